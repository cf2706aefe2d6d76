#pragma once
// The listing record of one item of the auction market (quote market 12803) and the
// quote requests of the auction pages: the listing (a custom sort on the item's code,
// sort column 10058, fields -1 to -8 and the name) and the bids (the auction ticks).
#include "network/AxNetEvent.h"
#include "quote/protocol/frame/AxCodeInfo.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace ax {

class AxNetworkListener;

struct AxBiddingInfo {
    static constexpr std::int16_t kMarketType = 12803;
    static constexpr int kSortColumn = 10058;

    std::int64_t dbNewPrice = 0;          // latest price, the quote side's whole units (-1)
    std::int64_t dbLatestTime = 0;        // time of the latest price (-8)
    std::int32_t dbListDate = 0;          // listing date yyyyMMdd (-5)
    std::int64_t dbListPrice = 0;         // listing price (-2)
    std::int32_t dbMarginRatio = 0;       // deposit ratio, millionths of a percent (-3)
    std::int64_t dbValidListingTime = 0;  // listing end yyyyMMddHHmmss (-6)
    std::int64_t dbListRemainTime = 0;    // not filled by any request
    std::int64_t dbCompleteEndTime = 0;   // payment end yyyyMMddHHmmss (-7)
    std::int64_t dbFillMoneyRemainTime = 0;
    QString stockName;                    // (1)

    // The listing request of `code` (its market type given), sent with `sender`; the event
    // sent (its id matches the answer).
    static AxNetEvent sendListingRequest(const AxCodeInfo& code, int sender, AxNetworkListener* listener, bool withName);
    // The first row of a listing answer; none without a row (or a failed answer).
    static std::optional<AxBiddingInfo> fromAnswer(AxNetEvent& event);
    // The bid request of `code`: offset 0, at most 1000 bids.
    static void sendBidsRequest(const AxCodeInfo& code, int sender, AxNetworkListener* listener);
    // "yyyyMMdd/HH:mm:ss" of a 14-digit local time text; empty when it does not parse.
    static QString formateDateTime(const QString& text);
    // The countdown text from `now` to `end` ("%ld天%@小时%@分%@秒", the day count months ×
    // 30 + days); "0天00小时00分00秒" once the end has passed (or is unknown).
    static QString countdownText(const QDateTime& now, const QDateTime& end);
};

} // namespace ax
