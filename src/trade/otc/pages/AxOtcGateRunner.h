#pragma once
// The steps before an OTC product order is confirmed, run for one order at a time: the
// e-signature agreement ("电子签名约定书", the right added by 207), the product's
// e-contract (its records asked for the code being ordered, 28385; the pop-up; the
// signing, 28384) and the risk confirmation ("风险确认"), in the order axOtcGateNext
// decides. The right and the signing go through the request lifecycle with the runner
// as their observer; the rest are dialogs over the key window.
//
// The page starts the runner with what "提交" took from its form and is told once: the
// road reached the order's confirmation (`reached`), or it ended (a cancel, a refusal,
// stop()). The runner belongs to its page (a Qt child) and goes with it; a runner that is
// gone is never called by its dialogs.
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "trade/otc/AxOtcProductInfoData.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/suitability/AxFundSignContractView.h"
#include "widgets/contract/AxSignContractView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace ax {

class AxOtcGateRunner : public QObject,
                        public AxMoneyObserver,
                        public AxNetworkListener,
                        public AxSignContractViewDelegate,
                        public AxFundSignContractProtocol,
                        public axp::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kContractQuerySender = 28385;
    static constexpr int kRiskTag = 200, kAgreementTag = 300;

    struct Order {
        QString code, taNo, contentUrl;
        AxOtcGateFacts facts;
    };
    explicit AxOtcGateRunner(QObject* owner);
    ~AxOtcGateRunner() override;

    // Runs the road of `order`; `reached` once the confirmation is next, `ended` when it
    // stops before. Nothing happens while a road runs.
    bool start(const Order& order, std::function<void()> reached, std::function<void()> ended);
    // Ends the road (the form changed): its dialogs close, nothing more is sent.
    void stop();
    bool running() const { return running_; }
    const Order& order() const { return order_; }
    // The dialog of the step on screen (the agreement or the contract), or null.
    axp::View* dialog() const { return dialog_; }

    bool onNetResponse(AxNetEvent& event) override;
    void signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index) override;
    void SignContract(AxFundSignContractViewBase* view, int tag) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    void willPresentAlertView(axp::AlertView* alert) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void advance();
    void end(bool reached);
    void showAgreement();
    void showContract();
    void showRiskConfirm();

    bool running_ = false;
    Order order_;
    std::function<void()> reached_, ended_;
    enum class Pending { None, Right, Signing } pending_ = Pending::None;
    QPointer<axp::View> dialog_;
    // The contract query belongs to its road (the product, its registrar and the road's
    // number): the answer of a road an edit stopped never drives the next one.
    AxFormAnswers answers_;
    std::uint64_t road_ = 0;
};

} // namespace ax
