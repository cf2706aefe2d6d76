#pragma once
// An agreement read as a customer reads it: its button opens the client's reader, the text
// loads from the peer, "返回" closes the reader.
#include "uidriver/UiDriver.h"
#include "widgets/contract/AxAgreementReader.h"

#include <QPointer>
#include <functional>

namespace axtest {

using AgreementWait = std::function<bool(const std::function<bool()>&)>;

inline bool readAgreement(UiDriver& driver, const AgreementWait& wait, axp::View* button)
{
    if (!button || !driver.tap(button))
        return false;
    const auto loaded = [] {
        ax::AxAgreementReader* r = ax::AxAgreementReader::current();
        return r && r->superview() && r->hasLoaded();
    };
    if (!wait(loaded))
        return false;
    QPointer<ax::AxAgreementReader> reader = ax::AxAgreementReader::current();
    if (!driver.tap(reader->backButton()))
        return false;
    return wait([reader] { return !reader || !reader->superview(); });
}

// Each document of an e-contract pop-up (its readButtons, arrayChecks and isRead) read in
// the reader, then its box ticked; a box already ticked stays.
template <class Contract>
bool readAndTickContract(UiDriver& driver, const AgreementWait& wait, Contract* contract)
{
    if (!contract)
        return false;
    for (int i = 0; i < int(contract->arrayChecks().size()); ++i) {
        if (!contract->isRead(i) && !readAgreement(driver, wait, contract->readButtons().value(i)))
            return false;
        auto* box = contract->arrayChecks()[i];
        if (!box->isChecked() && (!driver.tap(box) || !box->isChecked()))
            return false;
    }
    return true;
}

template <class Buttons>
bool readAgreements(UiDriver& driver, const AgreementWait& wait, const Buttons& buttons)
{
    for (axp::View* b : buttons)
        if (!readAgreement(driver, wait, b))
            return false;
    return true;
}

} // namespace axtest
