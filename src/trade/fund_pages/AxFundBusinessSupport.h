#pragma once
// The fund business support: the one process-wide object through which the open-end
// fund pages talk to the securities counter (system 103). It builds and sends their
// requests (fund look-up 7413, TA accounts 7414, money 405, shares 7411, the orders
// 7401-7406 and 7475, the cancellable orders 7410 and the cancel 7404), runs the checks
// before an order (client risk level 7424 and its setting 7425, risk match 7423, TA
// account opening 7418, e-contract status 7439, the contract documents 729004 of the
// product system, signing 7437/7438, the e-signature authority 28594/28498 and the
// client right 207), keeps the data of the fund being worked on between requests, shows
// the results that need no page, and reports everything else to the one page attached
// as its delegate.
//
// Answers are matched by the event id recorded for each kind of request (only the newest
// request of a kind is answered) and then by fixed sender ids. Every answer is judged by
// the one success rule of the counters (AxTradeAnswer): a refusal in the dataset is a
// refusal, whatever the event says.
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
#include "trade/suitability/AxFundRiskModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <map>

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
    virtual void resetInputField() {}
    virtual void refreshTableDate() {}
    virtual void showFundRiskAlert() {}
    virtual void systemDefalutFundRiskAlert() {}
    virtual void exceedTradeRiskAlert(const QString& text) { (void)text; }
    virtual void confirmTradeRiskSumbit() {}
    virtual void fundRiskVosKel(qint64 opStatus) { (void)opStatus; }
    virtual void fundOpenAccountSuccess() {}
    virtual void etcContractSignSuccess() {}
    // The order flow stopped on a refusal or a failed answer of the gate or the order.
    virtual void fundFlowFailed() {}
};

class AxFundBusinessSupport : public QObject,
                              public AxNetworkListener,
                              public AxMessageHandleDelegate,
                              public axp::AlertViewDelegate {
    Q_OBJECT
public:
    // Fixed sender ids of the gate.
    enum Sender {
        kOpenAccountSender = 210,
        kSignSender = 7437,
        kReSignSender = 7438,
        kAuthorityQuerySender = 28594,
        kContractDocsSender = 729004,
        kAuthoritySignSender = 28498,
        kAddRightSender = 207
    };
    static constexpr int kRefusedMatchTag = 9999;
    static constexpr int kCommitmentTag = 9998;
    static constexpr int kCancelResultTag = 1;

    static AxFundBusinessSupport& sharedManager();

    CallBackDateResolveFinishedDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CallBackDateResolveFinishedDelegate* d) { delegate_ = d; }
    // Every pending request of the support is dropped; their answers never arrive.
    void cancleNetworkListener();

    // --- look-up and accounts
    void searchFundCodeInfo(const QString& fundCode);
    void searchFundStockAccount(const QString& fundCompany);
    void fundAccountQuery();
    void searchFundShare(const QString& fundCode);
    // --- orders (amounts are the normalised texts of AxFundAmount)
    void fundSubscribe(const QString& fundCode, const QString& money, const QString& dividendFlag);
    void fundPurchase(const QString& fundCode, const QString& money, const QString& dividendFlag);
    void sendCashRegister(const QString& fundCode, const QString& fundCompany, const QString& money);
    void fundRedemption(const QString& fundCode, const QString& redeemNum);
    void fundDividends(const QString& fundCode, const QString& dividendFlag);
    void fundWithdraw(const QString& entrustNo, const QString& allotNo, const QString& allotDate, const QString& fundCode,
                      const QString& fundCompany);
    void fundWithdrawList();
    // Column heads of the cancellable orders: pairs "a/b" of the first six titles, "操作".
    static QStringList processTitleStyle(const QStringList& shortTitles);

    // --- the gate
    void sendFundRiskLevelQuery();
    void sendFundRiskSetting();
    void sendFundTradeRisk(const QString& fundCode, const QString& businessFlag);
    void sendFundEContractStatus(const QString& fundCode, const QString& fundCompany);
    void sendFundEcontractQuery(AxNetworkListener* listener, const QString& fundCode, const QString& prodKind);
    void sendSignContractPacket(const QString& fundCode, const QString& fundCompany);
    void sendReSignContractPacket(const QString& fundCode, const QString& fundCompany);
    void sendAuthorityQueryRequest(AxNetworkListener* listener);
    void sendAuthoritySignRequest(AxNetworkListener* listener);
    void sendAddAuthorityRequest(AxNetworkListener* listener);
    void sendFundAuthorizeOpenAccount(const QString& fundCompany);
    // The current fund must be signed: e-contract status "0" or "3" and product type "1".
    static bool shouldSignContract();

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

    // The alerts the support itself shows (refused match, commitment letter, cancel result).
    QList<axp::AlertView*> openAlerts() const;
    // Back to the state of a new process (tests).
    void resetForTesting();

private:
    enum class Kind {
        Subscribe, Purchase, Redeem, Dividend, Capital, FundQuote, FundAccount, Shares, WithdrawList, Withdraw,
        RiskLevel, TradeRisk, RiskSetting, EContractStatus, CashRegister
    };
    AxFundBusinessSupport();
    ~AxFundBusinessSupport() override;
    // Drops the fund state when another account is logged in than the one it belongs to.
    void checkOwner();
    void clearFundState();
    void clearAccountState();
    bool send(Kind kind, const std::shared_ptr<class AxTradePacket>& packet);
    bool sendFixed(int sender, const std::shared_ptr<class AxTradePacket>& packet, AxNetworkListener* listener);
    void sendOrder(Kind kind, const QString& fundCode, const QString& money, const QString& dividendFlag);
    void showAlert(const QString& message, int tag, const QStringList& others = {});
    void failFlow();

    void responseForFundQuote(AxNetEvent& event);
    void responseForFundAccount(AxNetEvent& event);
    void responseForOrder(Kind kind, AxNetEvent& event);
    void responseForWithdrawList(AxNetEvent& event);
    void responseForWithdraw(AxNetEvent& event);
    void responseForRiskLevel(AxNetEvent& event);
    void responseForTradeRisk(AxNetEvent& event);
    void responseForEContractStatus(AxNetEvent& event);
    void responseForContractDocs(AxNetEvent& event);
    void responseForOpenAccount(AxNetEvent& event);

    axp::WeakRef<CallBackDateResolveFinishedDelegate> delegate_;
    std::map<Kind, int> eventIds_;
    AxFundRiskModel fundRiskmodel_;
    QString owner_; // the account whose fund state this is
    QList<QPointer<axp::AlertView>> alerts_;
};

} // namespace ax
