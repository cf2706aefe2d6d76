#pragma once
// The fund business support: the one process-wide object through which the open-end
// fund pages talk to the securities counter (system 103). It asks the fund's look-ups
// (fund 7413, TA accounts 7414, money 405, shares 7411, the cancellable orders 7410) and
// the checks before an order (client risk level 7424, risk match 7423, e-contract status
// 7439, the contract documents 729004 of the product system, the e-signature authority
// 28594), keeps the data of the fund being worked on between requests, and reports to the
// one page attached as its delegate.
//
// Money-moving requests go through the one request lifecycle (AxMoneyLifecycle): the
// support builds the orders (7401, 7402, 7403, 7406, 7475) that the pages confirm, and
// itself sends and answers the signing steps of the gate (TA account opening 7418,
// e-contract signing 7437/7438, authority signing 28498, client right 207, the default risk
// level 7425) and the order cancel 7404 of the query rows. The outcome of a gate step
// reaches the attached page (fundStepDidFinish); when no page takes it, the lifecycle
// shows it wherever the customer is.
//
// Answers of the look-ups are matched through two answer gates: one of the account (money,
// risk level, authority, the cancel list), one of the fund (a new fund starts a new cycle),
// so a late answer of the previous fund never fills the next. Every answer is judged by the
// one success rule of the counters (AxTradeAnswer). A risk match the counter refuses stops
// the order; only an over-risk match ("enable_flag" "0") may be accepted, on the page.
//
// The fund state belongs to one fund and one account: a new look-up starts it afresh, and
// it is dropped when the account that filled it is no longer the logged-in one (logout,
// switch), so that an order never carries another fund's or another client's values.
//
// Ownership and threads: the support lives for the process; the delegate is not owned
// and never called once destroyed (weak reference). Main thread only.
#include "config/AxMessage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Delegate.h"
#include "trade/query/AxQueryResultShaping.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/suitability/AxFundRiskModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <map>
#include <memory>

namespace ax {

// What a fund page hears from the support; every operation is optional (empty default).
class CallBackDateResolveFinishedDelegate : public virtual axp::Observed {
public:
    ~CallBackDateResolveFinishedDelegate() override = default;
    // The accepted fund information (the fund dictionary).
    virtual void dictionaryDataCallBack(const QVariantMap& fund) { (void)fund; }
    // The cancellable orders, shaped for the query table.
    virtual void dictionaryDataCallBack(const AxQueryListResult& orders) { (void)orders; }
    // Available money (405, enable_balance) or available shares (7411, enable_shares).
    virtual void propertiesDataCallBack(const QString& value) { (void)value; }
    // Rows a list delivers through the support (code search results of the query support).
    virtual void arrayDataCallBack(const QVariantList& rows) { (void)rows; }
    virtual void resetInputField() {}
    virtual void refreshTableDate() {}
    virtual void showFundRiskAlert() {}
    virtual void systemDefalutFundRiskAlert() {}
    virtual void exceedTradeRiskAlert(const QString& text) { (void)text; }
    virtual void confirmTradeRiskSumbit() {}
    virtual void fundRiskVosKel(qint64 opStatus) { (void)opStatus; }
    virtual void fundOpenAccountSuccess() {}
    virtual void etcContractSignSuccess() {}
    // The e-contract of the fund is to be signed (the purchase page shows its pop-up).
    virtual void fundSignEContract(const QString& fundCode, const QString& fundCompany, const QString& fundName,
                                   const QString& riskName, bool isWhetherMate)
    {
        (void)fundCode, (void)fundCompany, (void)fundName, (void)riskName, (void)isWhetherMate;
    }
    // The order flow stopped on a refusal or a failed answer of the gate.
    virtual void fundFlowFailed() {}
    // The e-contract status of the current fund was answered (a flow waiting for it goes on).
    virtual void fundEContractStatusKnown() {}
    // A signing step of the gate the page started has its outcome (placed, refused or
    // unknown). True when the page showed it and took the flow on; false leaves the words
    // to the lifecycle (the page is not on screen, or runs no flow).
    virtual bool fundStepDidFinish(const AxMoneyOutcome& outcome)
    {
        (void)outcome;
        return false;
    }
};

class AxFundBusinessSupport : public QObject,
                              public AxNetworkListener,
                              public AxMoneyObserver,
                              public AxMessageHandleDelegate,
                              public axp::AlertViewDelegate {
    Q_OBJECT
public:
    // Fixed sender ids of the gate's look-ups.
    enum Sender {
        kAuthorityQuerySender = 28594,
        kContractDocsSender = 729004,
    };
    static constexpr int kCancelResultTag = 1;

    static AxFundBusinessSupport& sharedManager();

    CallBackDateResolveFinishedDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CallBackDateResolveFinishedDelegate* d);
    // The page whose confirmed order runs its gate: the gate's answers (risk match, contract
    // status, signing steps, failures) go to it even after it left and another page took
    // the support; null when no gate runs. Not owned.
    void setFlowOwner(CallBackDateResolveFinishedDelegate* d);
    CallBackDateResolveFinishedDelegate* gateTarget() const;
    // Every pending look-up of the support is dropped; their answers never arrive (the
    // money-moving requests belong to the lifecycle and are answered all the same).
    void cancleNetworkListener();

    // --- look-up and accounts
    void searchFundCodeInfo(const QString& fundCode);
    void searchFundStockAccount(const QString& fundCompany);
    void fundAccountQuery();
    void searchFundShare(const QString& fundCode);

    // --- orders: built from the fund state now, for the page to confirm and the
    // lifecycle to send (amounts are the normalised texts of the one amount rule, widgets/form/AxAmountRule.h). The context
    // names the fund and captures the texts the confirmation shows ("fund_name", "nav",
    // "client_risk_name", "fund_risk_name").
    std::unique_ptr<AxMoneyRequest> fundSubscribe(const QString& fundCode, const QString& money, const QString& dividendFlag);
    std::unique_ptr<AxMoneyRequest> fundPurchase(const QString& fundCode, const QString& money, const QString& dividendFlag);
    // The cash product registration (7475); null when no builder was handed in.
    std::unique_ptr<AxMoneyRequest> sendCashRegister(const QString& fundCode, const QString& fundCompany, const QString& money);
    // The registration's packet class belongs to the cash-management family, a later
    // folder than this one; that family hands in the builder of its class (the packet
    // with fund code, company and retained amount set) when it is linked.
    using CashRegisterBuilder = std::function<std::shared_ptr<class AxTradePacket>(
        const QString& fundCode, const QString& fundCompany, const QString& money)>;
    static void setCashRegisterBuilder(CashRegisterBuilder builder);
    std::unique_ptr<AxMoneyRequest> fundRedemption(const QString& fundCode, const QString& redeemNum);
    std::unique_ptr<AxMoneyRequest> fundDividends(const QString& fundCode, const QString& dividendFlag);
    // The cancel of one order row: its confirmation drawn from the cancel that is sent
    // ("撤单确认"), the outcome in the support's own alert. `fundName`, `price` and `amount`
    // are what the row shows.
    void fundWithdraw(const QString& entrustNo, const QString& allotNo, const QString& allotDate, const QString& fundCode,
                      const QString& fundCompany, const QString& fundName = QString(), const QString& price = QString(),
                      const QString& amount = QString());
    void fundWithdrawList();
    // Column heads of the cancellable orders: pairs "a/b" of the first six titles, "操作".
    static QStringList processTitleStyle(const QStringList& shortTitles);

    // --- the gate: look-ups
    void sendFundRiskLevelQuery();
    void sendFundTradeRisk(const QString& fundCode, const QString& businessFlag);
    void sendFundEContractStatus(const QString& fundCode, const QString& fundCompany);
    void sendFundEcontractQuery(AxNetworkListener* listener, const QString& fundCode, const QString& prodKind);
    void sendAuthorityQueryRequest(AxNetworkListener* listener);
    // --- the gate: signing steps, sent through the lifecycle at once (the customer's
    // acceptance was the step's own view); false when the lifecycle refused to send.
    // 7425 is the exception: its question is the lifecycle's confirmation, whose
    // "取消" runs `declined`.
    bool sendFundRiskSetting(const QString& question = QString(), std::function<void()> declined = {});
    bool sendSignContractPacket(const QString& fundCode, const QString& fundCompany);
    bool sendReSignContractPacket(const QString& fundCode, const QString& fundCompany);
    bool sendAuthoritySignRequest();
    bool sendAddAuthorityRequest();
    bool sendFundAuthorizeOpenAccount(const QString& fundCompany);
    // The current fund must be signed: e-contract status "0" or "3" and product type "1".
    static bool shouldSignContract();
    // The e-contract status is known for the current fund (its 7439 was answered).
    bool eContractStatusKnown() const { return !eContractStatus.isEmpty(); }
    // A 7439 of the current fund waits for its answer.
    bool eContractStatusPending() const;

    // --- state
    QString fundCode, fundCompany, fundName, chargeType, fundRiskLevel, riskName;
    QString oFundType, oFundTypeName, endDate, ContractType, fundProductType;
    QString stockAccount, transAccount;
    bool accountHasOpen = false;
    QString riskFlag;
    const AxFundRiskModel& fundRiskmodel() const { return fundRiskmodel_; }
    bool fundRiskCheck = false;
    QString eContractStatus, eContractNo, eContractUrls;
    QString targetName;
    bool needSearchFundAccount = false;

    bool onNetResponse(AxNetEvent& event) override;
    bool handleMessage(AxMessage& message) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

    // The alerts the support itself shows (cancel results).
    QList<axp::AlertView*> openAlerts() const;
    // Back to the state of a new process (tests).
    void resetForTesting();

private:
    enum class Kind {
        Capital, FundQuote, FundAccount, Shares, WithdrawList, RiskLevel, TradeRisk, EContractStatus, ContractDocs,
        AuthorityStatus
    };
    AxFundBusinessSupport();
    ~AxFundBusinessSupport() override;
    // Drops the fund state when another account is logged in than the one it belongs to.
    void checkOwner();
    void clearFundState();
    void clearAccountState();
    // Every request of both gates is forgotten (a reset, another or no account).
    void dropAsked();
    // The gate of a kind: the fund's or the account's.
    AxAnswerGate& gateOf(Kind kind);
    bool send(Kind kind, const std::shared_ptr<class AxTradePacket>& packet, int sender = 0);
    std::unique_ptr<AxMoneyRequest> orderRequest(const std::shared_ptr<class AxTradePacket>& packet, const QString& code);
    std::unique_ptr<AxMoneyRequest> buyRequest(bool subscribe, const QString& code, const QString& money,
                                               const QString& dividendFlag);
    bool submitStep(const std::shared_ptr<class AxTradePacket>& packet, const QString& code);
    void showAlert(const QString& message, int tag, const QStringList& others = {});
    void failFlow();
    std::optional<Kind> kindOf(const AxNetEvent& event) const;

    void responseForFundQuote(AxNetEvent& event);
    void responseForFundAccount(AxNetEvent& event);
    void responseForWithdrawList(AxNetEvent& event);
    void responseForRiskLevel(AxNetEvent& event);
    void responseForTradeRisk(AxNetEvent& event);
    void responseForEContractStatus(AxNetEvent& event);
    void responseForContractDocs(AxNetEvent& event);

    axp::WeakRef<CallBackDateResolveFinishedDelegate> delegate_;
    axp::WeakRef<CallBackDateResolveFinishedDelegate> flowOwner_;
    AxAnswerGate accountGate_, fundGate_;
    std::map<int, Kind> asked_; // event id → kind of the look-ups on the wire
    AxFundRiskModel fundRiskmodel_;
    QString owner_; // the account whose fund state this is
    QString lookedUp_; // the fund code of the newest look-up
    QList<QPointer<axp::AlertView>> alerts_;
};

} // namespace ax
