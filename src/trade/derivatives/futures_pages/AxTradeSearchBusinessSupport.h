#pragma once
// What the futures query pages share: the column headers of a list, the currency names,
// and the cancel of a futures order, which takes three requests: the contract margin
// query (1510) names the exchange of the order's contract, the futures account query
// (1500) the client's seat on that exchange, then the cancel (1005) goes out with both.
// A cancel whose exchange or seat is not known is refused with a message, never sent.
//
// The instance lives for the process; the page that asked a cancel hears its end only
// while it lives (a weak reference), so a page that went away is never called.
#include "network/AxNetworkListener.h"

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
    // success notice is dismissed, when `owner` still lives.
    void futsWithdrawByContractCode(const QString& contractCode, const QString& entrustNo, QObject* owner,
                                    std::function<void()> cancelled);
    // Drops a cancel under way (its answers are ignored from now on).
    void cancleNetworkListener();
    QString entrustNo() const { return entrustNo_; }
    QString futuExchType() const { return futuExchType_; }

    bool onNetResponse(AxNetEvent& event) override;

private:
    AxTradeSearchBusinessSupport() = default;
    void fail(const QString& text);
    void responseForContract(AxNetEvent& event);
    void responseForAccount(AxNetEvent& event);
    void responseForCancel(AxNetEvent& event);

    QString entrustNo_, futuExchType_;
    int contractBailQueryEventID_ = 0, fundAccountQueryEventID_ = 0, entrustCancelEventID_ = 0;
    QPointer<QObject> owner_;
    std::function<void()> cancelled_;
};

} // namespace ax
