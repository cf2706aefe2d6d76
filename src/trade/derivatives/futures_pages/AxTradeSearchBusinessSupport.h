#pragma once
// What the futures query pages share: the column headers of a list, the currency names,
// and the cancel of a futures order, which takes three requests: the contract margin
// query (1510) names the exchange of the order's contract, the futures account query
// (1500) the client's seat on that exchange, then the cancel (1005) goes out with both,
// through the one request lifecycle: confirmed ("是否撤单？", drawn from the cancel that is
// sent) or, when the row's own confirmation was shown already, submitted at once. A
// cancel whose exchange or seat is not known is refused with a message, never sent.
//
// The instance lives for the process; the page that asked a cancel hears its end only
// while it lives (a weak reference), so a page that went away is never called, and the
// outcome is then the lifecycle's notice.
#include "network/AxNetworkListener.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace ax {

class AxTradeSearchBusinessSupport final : public AxNetworkListener {
public:
    static AxTradeSearchBusinessSupport& sharedManager();

    // Titles 0/1, 2/3, 4/5 joined as "upper/lower" (at most six; an odd last stands
    // alone), then "操作" when the rows carry an action.
    static QStringList processTitleStyle(const QStringList& titles, bool withAction);
    // "0" 人民币, "1" 美元, "2" 港元; any other code as it is.
    static QString getMoneyNameByType(const QString& type);

    // Starts the cancel of order `entrustNo` of `contractCode`; `cancelled` runs once the
    // success notice is dismissed, when `owner` still lives. With `confirm` the cancel is
    // confirmed before it goes; without, the caller's own confirmation was shown.
    void futsWithdrawByContractCode(const QString& contractCode, const QString& entrustNo, QObject* owner,
                                    std::function<void()> cancelled, bool confirm = false);
    // The cancel as it goes out once the exchange and seat are known.
    std::unique_ptr<AxMoneyRequest> cancelRequest(const QString& seatNo) const;
    // Drops a cancel under way (its answers are ignored from now on).
    void cancleNetworkListener();
    QString entrustNo() const { return entrustNo_; }
    QString futuExchType() const { return futuExchType_; }

    bool onNetResponse(AxNetEvent& event) override;

private:
    // The outcome of a cancel reaches the page that asked while it lives and is shown.
    struct CancelRelay final : AxMoneyObserver {
        AxTradeSearchBusinessSupport* support = nullptr;
        bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    };
    AxTradeSearchBusinessSupport() { relay_.support = this; }
    void fail(const QString& text);
    void responseForContract(AxNetEvent& event);
    void responseForAccount(AxNetEvent& event);

    QString entrustNo_, futuExchType_, contractCode_;
    bool confirm_ = false;
    CancelRelay relay_;
    int contractBailQueryEventID_ = 0, fundAccountQueryEventID_ = 0;
    QPointer<QObject> owner_;
    std::function<void()> cancelled_;
};

} // namespace ax
