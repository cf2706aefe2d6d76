#pragma once
// The subscription ("认购", fundSubscribePage, 7401) and purchase ("申购",
// fundPurchasePage, 7402) pages of open-end funds: twins over one class. The user types
// or receives a code, sees the fund's name, NAV and minimum amounts and the available
// money, enters an amount and confirms; then the order passes the gate before it is
// sent once:
//   1. risk-assessment alerts when the page is shown (requirement "1-21-5-13");
//   2. opening of a TA account with the fund company when the client has none (7418);
//   3. the e-signature agreement (28498) in the new e-contract procedure ("1");
//   4. the risk match of client and fund (7423, business flag "22"), with the excess-risk
//      alert and the investor commitment letter;
//   5. signing of the fund's e-contract (7437, or 7438 to re-sign) in its pop-up.
// The order is built and confirmed first (the confirmation drawn from it); the gate runs
// between the confirmation and the sending, inside the request lifecycle, and the same
// request goes out at its end, once. The risk match is asked once per order: a match that
// passed before the e-contract was signed is not asked again. A fund that needs an
// e-contract waits for its status; a status that could not be read stops the order. A
// counter's refusal of the risk match stops it too. A step refused or failed ends the
// flow; the form keeps its values and the order button works again. The amount goes out
// as the one amount rule normalises it (widgets/form/AxAmountRule.h).
#include "MainFrame/framework/AxComponentRef.h"
#include "trade/fund/AxFundBasePage.h"
#include "platform/ui/AlertView.h"
#include "trade/suitability/AxFundSignContractView.h"
#include "widgets/contract/AxSignContractView.h"

#include <QPointer>

namespace ax {

class AxFundBuyPage : public AxFundBasePage,
                      public axp::AlertViewDelegate,
                      public AxFundSignContractProtocol,
                      public AxSignContractViewDelegate {
    Q_OBJECT
public:
    enum AlertTag {
        kDefaultRiskTag = 101, kNeverDoneTag = 102, kExpiredTag = 103, kVosKelTag = 104,
        kExcessRiskTag = 105, kOpenAccountTag = 210, kAgreementTag = 207, kLetterOrderTag = 9998, kLetterContractTag = 9999
    };

    AxFundBuyPage(const axp::Rect& frame, bool subscribe);

    bool isSubscribe() const { return pageType_ == kSubscribe; }
    QString getFundCode() const;
    QString getMoney() const;
    const QString& getFundCompany() const { return fundCompany_; }
    axp::TextField* enableField() const { return enableField_; }
    axp::Label* leastMoneyLabel() const { return leastMoney_; }
    // The e-contract pop-up while it is shown.
    AxFundSignContractView* contractView() const { return contractView_; }
    // The six risk texts.
    static QString riskText(const char* which);
    // The confirmation text of an order: drawn from the request that will be sent.
    QString confirmationText(const AxMoneyRequest& order) const;
    // The order being confirmed or run through the gate (null when none).
    bool flowRunning() const { return flowRunning_; }

    bool inputFieldValidate() override;
    void resetInputField() override;
    void resetLabels() override;

    // Support callbacks.
    void dictionaryDataCallBack(const QVariantMap& fund) override;
    void propertiesDataCallBack(const QString& value) override;
    void systemDefalutFundRiskAlert() override;
    void showFundRiskAlert() override;
    void fundRiskVosKel(qint64 opStatus) override;
    void exceedTradeRiskAlert(const QString& text) override;
    void confirmTradeRiskSumbit() override;
    void fundOpenAccountSuccess() override;
    void etcContractSignSuccess() override;
    void fundFlowFailed() override;
    void fundEContractStatusKnown() override;
    bool fundStepDidFinish(const AxMoneyOutcome& outcome) override;
    void fundSignEContract(const QString& fundCode, const QString& fundCompany, const QString& fundName,
                           const QString& riskName, bool isWhetherMate) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void componentDidDisappear() override;

    // Alerts, agreement views and the e-contract pop-up.
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    void willPresentAlertView(axp::AlertView* alert) override;
    void signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index) override;
    void SignContract(AxFundSignContractViewBase* view, int tag) override;

protected:
    void displayRequests() override;

private:
    void showAlert(const QString& title, const QString& message, int tag, const QStringList& others = {QStringLiteral("取消")});
    void runGate(std::function<void()> proceed, std::function<void()> abandon);
    void formChanged() override;
    void askRiskSetting(const QString& question);
    void afterConfirmation();
    void newEtcContractProcedure();
    void showSignatureAgreement();
    void showAccountRisk();
    void dealContractAndEntrust();
    void etcNormalProcedure();
    void signEContract();
    void finalEntrust();
    void sendTradeRisk(int type);
    void endFlow();

    QString fundCompany_, fundCompanyName_, enOtherFlag_, fundRiskName_;
    qint64 vosKelOpStatus_ = 0;
    int confirmTradeRiskSumbitType_ = 0;
    bool flowRunning_ = false;
    bool riskMatched_ = false;      // the risk match of this order passed (or was accepted)
    bool waitingContract_ = false;  // the order waits for the fund's e-contract status
    // The order between its confirmation and its sending: its packet (the risk match's
    // flag is written into it) and the lifecycle's two ways on.
    std::shared_ptr<AxTablePacket> gated_;
    QString gatedCode_;
    std::function<void()> proceed_, abandon_;
    // The page keeps itself while a confirmed order's gate runs, so that an order whose
    // page was left still goes once the counter has answered the gate.
    AxComponentRef keepAlive_;
    axp::TextField* enableField_;
    axp::Label* leastMoney_;
    QPointer<AxFundSignContractView> contractView_;
};

class AxSubscribePage : public AxFundBuyPage {
    Q_OBJECT
public:
    static QObject* createSubscribePage(const QVariant& params);
    AxSubscribePage() : AxFundBuyPage(fundPageFrame(), true) {}
};

class AxPurchasePage : public AxFundBuyPage {
    Q_OBJECT
public:
    static QObject* createPurchasePage(const QVariant& params);
    AxPurchasePage() : AxFundBuyPage(fundPageFrame(), false) {}
};

} // namespace ax
