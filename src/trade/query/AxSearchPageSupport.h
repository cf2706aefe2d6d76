#pragma once
// The process-wide query support service of the older query pages: a page hands it a
// function and parameters, the service builds and sends the request, and hands the
// shaped answer back to the one page that is its delegate. It never makes pages; it talks
// to the user only through "提示" alerts and the root's banner.
//
// Each request keeps what it was asked with (function, system, target, paging, the
// delegate it was asked for): an answer is shaped by its own query's rules and reaches
// only the page that asked, and only while that page is still the delegate. Of each kind
// of query (its sender id) only the latest asked counts, for the account logged in
// (widgets/form/AxFormAnswers); each row action's answer reaches its own callback.
#include "network/AxNetworkListener.h"
#include "platform/ui/Delegate.h"
#include "quote/selfstock/AxSearchCodeInfo.h"
#include "trade/query/AxQueryResultShaping.h"
#include "widgets/form/AxFormAnswers.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace ax {

class AxNetEvent;
class AxTradePacket;

// StockSearchDataResolveDelegate: every operation optional.
class StockSearchDataResolveDelegate : public virtual axp::Observed {
public:
    virtual ~StockSearchDataResolveDelegate() = default;
    // A list answer; nothing when a first-page list query failed.
    virtual void dictionaryDataCallBack(const AxQueryListResult* result) { (void)result; }
    // A later page of a list failed (its error has been shown); the rows stay.
    virtual void listQueryFailed() {}
    virtual void arrayDataCallBack(const QList<AxSearchCodeInfo>& found) { (void)found; }
    virtual void propertiesDataCallBack(const QString& value) { (void)value; }
    // The same value with the sender id of the request it answers (funds 1104, limits
    // 1105, 1115, 1001, 1106, 1116), so a page that asks several kinds sorts each answer
    // by its own request, whatever order they come in.
    virtual void propertiesDataCallBack(const QString& value, int senderId)
    {
        (void)senderId;
        propertiesDataCallBack(value);
    }
    virtual void tableDetailCallBack(const QStringList& titles, const QStringList& values) { (void)titles, (void)values; }
    // Query again (an order was accepted, a row action's result alert was dismissed).
    virtual void refreshTableDate() {}
    virtual void getMarginBiaodiData(const QStringList& codes) { (void)codes; }
};

using AxSearchParams = QMap<QString, QString>;

class AxSearchPageSupport : public AxNetworkListener {
public:
    // Sender ids of the requests this service sends.
    enum Sender : int {
        kPosition = 1001, kEntrust = 1002, kDetail = 1003, kSzLofEntrust = 1004, kCodeSearch = 1005,
        kList = 1103, kBankCapital = 1104, kPurchaseAmount = 1105, kRedeemAmount = 1106,
        kSubscribeAmount = 1115, kSzLofMaxAmount = 1116,
    };

    static AxSearchPageSupport& sharedManager();
    // Why the last first-page list query failed (the counter's words, or the transport's),
    // for the list that is told of it with nothing.
    const QString& lastListFailure() const { return lastListFailure_; }
    // The words of a list or detail query that its counter did not answer in time.
    static QString queryTimedOutText() { return QStringLiteral("查询超时，请稍后重试"); }

    // A page shown: it becomes the delegate; answers pending for another page are dropped.
    void resetListenerForDelegate(StockSearchDataResolveDelegate* page);
    // A page hidden or gone: only the current delegate lets go.
    void cancelListenerForDelegate(StockSearchDataResolveDelegate* page);
    void cancleNetworkListener();
    StockSearchDataResolveDelegate* delegate() const { return delegate_.get(); }

    // Set by the page before each list query.
    QString targetName;

    // List queries (sender 1103). "bjhgBusinessType" is taken out of `params`.
    void sendTradeQueryAction(int subSysNo, int fundId, AxSearchParams& params);
    void sendTradeQueryWithCode(int subSysNo, int fundId, AxSearchParams& params, const QString& stockCode);
    // Detail query (sender 1003).
    void sendTableDetailQueryAction(int subSysNo, int fundId, const AxSearchParams& params);

    // Listed-fund orders, amounts and lookups.
    void sendEntrustRequest(const QString& stockCode, const QString& stockAccount, const QString& exchangeType,
                            const QString& balance, const QString& entrustBs, const QString& entrustProp);
    void sendSZLOFEntrustRequest(const QString& stockCode, const QString& stockAccount, const QString& exchangeType,
                                 const QString& balance, const QString& entrustProp, const QString& entrustPrice,
                                 const QString& seatNo);
    void searchEnablePurchaseAmount(const QString& stockCode, const QString& exchangeType);
    void searchEnableSubscribeAmount(const QString& stockCode, const QString& exchangeType);
    void stockEnableRedeemAmount(const QString& stockCode, const QString& stockAccount, const QString& exchangeType);
    void sendAvailableRedeemAmountRequest(const std::optional<AxSearchParams>& row);
    void searchSZLOFMaxEntrustAmount(const QString& stockCode, const QString& exchangeType, const QString& stockAccount,
                                     const QString& entrustProp);
    void bankCapitalQuery();
    void sendCodeSearchRequest(const QString& code);

    // A row action's request (packet complete, stamp included) sent through the service
    // under `senderId`; `answered` gets its answer, errors of the event included.
    using ActionAnswer = std::function<void(AxNetEvent& answer)>;
    void sendAction(const std::shared_ptr<AxTradePacket>& packet, int senderId, ActionAnswer answered);
    // The delegate queries again (a row action's result alert was dismissed).
    void refreshDelegate();

    bool onNetResponse(AxNetEvent& event) override;

    // The detail answer's message when it holds no data row, by function.
    static QString emptyDetailText(int fundId);

private:
    QString lastListFailure_;
    AxSearchPageSupport() = default;
    struct Pending {
        int sender = 0;
        AxQueryContext context;
        axp::WeakRef<StockSearchDataResolveDelegate> delegate;
        QString answerColumn; // amount lookups: the column handed to the page
        ActionAnswer action;
    };
    void send(AxNetEvent& event, Pending pending);
    void sendStamped(int system, int function, int sender, const QList<std::pair<QString, QString>>& columns,
                     const QString& answerColumn = QString());
    void listQuery(int subSysNo, int fundId, AxSearchParams& params, const std::optional<QString>& code);
    StockSearchDataResolveDelegate* target(const Pending& p) const;

    axp::WeakRef<StockSearchDataResolveDelegate> delegate_;
    QMap<int, Pending> pending_; // by event id
    AxFormAnswers answers_;      // a query per sender id, and one per row action
    int nextAction_ = 1;
    // The quoted-repo kind the delegate's list was first asked with.
    int bjhgBusinessType_ = 0;
    axp::WeakRef<StockSearchDataResolveDelegate> bjhgOwner_;
};

} // namespace ax
