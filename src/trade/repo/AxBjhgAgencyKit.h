#pragma once
// What the two agency service pages ("溪采联" and "溪资联") share: the supplementary
// agreement shown between a registration's confirmation and its sending, the session stamp
// of their requests (system 103, the stamp first so the page's columns are the ones sent),
// the capital query of their "可用资金" row, the layout of their confirm and reset buttons,
// and the words of their outcomes.
#include "network/AxNetworkListener.h"
#include "network/AxTradePacket.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/contract/AxSignContractView.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace axp {
class Button;
}

namespace ax {

// The registration's supplementary agreement: its gate shows the agreement; accepting it
// (the consent ticked) sends the registration, declining drops it.
class AxBjhgSupplementaryAgreement : public AxSignContractViewDelegate {
public:
    using Gate = std::function<void(std::function<void()> proceed, std::function<void()> abandon)>;
    Gate gate();
    // The page leaves: an open agreement closes and the registration is not sent.
    void dismiss();
    void signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index) override;

private:
    QPointer<AxSignContractView> view_;
    std::function<void()> proceed_, abandon_;
};

struct AxBjhgAgencyKit {
    // `packet` on system 103 with a request row and the logged-in session's stamp; null
    // without a session.
    static std::shared_ptr<AxTradePacket> stamped(std::shared_ptr<AxTradePacket> packet);
    // The money of the fund account (405, "money_type" "0") under `sender`.
    static void sendCapitalQuery(AxNetworkListener* listener, int sender);
    // Reset left and confirm right, each half the width; the confirm alone, centred, when
    // `confirmOnly`.
    static void layoutButtons(axp::Button* confirm, axp::Button* reset, double width, double y, bool confirmOnly);
    // Submits `request` (a follow-up needing no confirmation) tagged with `kind`.
    static void submit(std::unique_ptr<AxMoneyRequest> request, int kind, AxMoneyObserver* observer);
    // The answer's "serial_no" of a placed request.
    static QString serialOf(const AxMoneyOutcome& outcome);
    // A refused or unknown outcome's words in a "提示" box.
    static void showFailure(const AxMoneyOutcome& outcome);
    static void message(const QString& text);
};

} // namespace ax
