#include "trade/negotiated/AxBiddingInfo.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "quote/protocol/answers/AxAuctionDDXInvest.h"
#include "quote/protocol/answers/AxQuoteSort.h"

#include <QDateTime>
#include <QTimeZone>

namespace ax {

AxNetEvent AxBiddingInfo::sendListingRequest(const AxCodeInfo& code, int sender, AxNetworkListener* listener, bool withName)
{
    auto p = std::make_shared<AxQuoteCustomSort>();
    p->setMarketType(std::int16_t(code.codeTypePattern()));
    p->addCodeInfo(code);
    p->setColId(kSortColumn);
    p->setSortOrder(1);
    p->setBegin(0);
    p->setCount(1);
    std::vector<int> fields{-1, -2, -3, -4, -5, -6, -7, -8};
    if (withName)
        fields.push_back(1);
    p->addFields(fields);
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    AxNetworkController::sendRequest(ev, listener);
    return ev;
}

std::optional<AxBiddingInfo> AxBiddingInfo::fromAnswer(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (event.getReturnCode() != 0 || !body || body->getDatalen() == 0)
        return std::nullopt;
    AxQuoteCustomSort answer(AxFromStream{}, *body);
    const AxAnsCustomSort* data = answer.getAnsCustomSortData();
    if (!data || !data->getSortData() || data->getSortData()->empty())
        return std::nullopt;
    const AxFieldRowView& row = data->getSortData()->front().fieldBean;
    AxBiddingInfo info;
    info.dbNewPrice = row.intValue(-1);
    info.dbListPrice = row.intValue(-2);
    info.dbMarginRatio = std::int32_t(row.intValue(-3));
    info.dbListDate = std::int32_t(row.intValue(-5));
    info.dbValidListingTime = row.intValue(-6);
    info.dbCompleteEndTime = row.intValue(-7);
    info.dbLatestTime = row.intValue(-8);
    info.stockName = row.text(1).value_or(QString()).trimmed();
    return info;
}

void AxBiddingInfo::sendBidsRequest(const AxCodeInfo& code, int sender, AxNetworkListener* listener)
{
    auto p = std::make_shared<AxQuoteDynAuctionTick>();
    p->setCodeInfo(code);
    p->setOffset(0);
    p->setCount(1000);
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    AxNetworkController::sendRequest(ev, listener);
}

QString AxBiddingInfo::formateDateTime(const QString& text)
{
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyyMMddHHmmss"));
    return t.isValid() ? t.toString(QStringLiteral("yyyyMMdd/HH:mm:ss")) : QString();
}

QString AxBiddingInfo::countdownText(const QDateTime& now, const QDateTime& end)
{
    if (!end.isValid() || now.secsTo(end) <= 0)
        return QStringLiteral("0天00小时00分00秒");
    // Whole months, then days, then the time of day left: the calendar's difference.
    QDateTime from = now;
    int months = 0;
    while (from.addMonths(1) <= end) {
        from = from.addMonths(1);
        ++months;
    }
    qint64 secs = from.secsTo(end);
    const qint64 days = secs / 86400;
    secs %= 86400;
    auto two = [](qint64 v) { return v <= 9 ? QStringLiteral("0%1").arg(v) : QString::number(v); };
    // The years of the difference are not shown; the day count takes the months as 30 days.
    return QStringLiteral("%1天%2小时%3分%4秒")
        .arg(QString::number((months % 12) * 30 + days), two(secs / 3600), two(secs / 60 % 60), two(secs % 60));
}

} // namespace ax
