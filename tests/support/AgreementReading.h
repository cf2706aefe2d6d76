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

template <class Buttons>
bool readAgreements(UiDriver& driver, const AgreementWait& wait, const Buttons& buttons)
{
    for (axp::View* b : buttons)
        if (!readAgreement(driver, wait, b))
            return false;
    return true;
}

} // namespace axtest
