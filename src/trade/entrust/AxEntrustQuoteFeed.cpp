#include "trade/entrust/AxEntrustQuoteFeed.h"

#include "network/AxNetworkController.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustForm.h"

namespace ax {

AxEntrustQuoteFeed::AxEntrustQuoteFeed(Sink sink)
{
    if (sink)
        sink_ = [sink = std::move(sink)](const std::shared_ptr<const AxBaseRealtimeData>& record, const AxTrendRealtime&) {
            sink(record);
        };
}

AxEntrustQuoteFeed::AxEntrustQuoteFeed(PointSink sink) : sink_(std::move(sink)) {}

AxEntrustQuoteFeed::~AxEntrustQuoteFeed() { AxNetworkController::unregisterAutoPush(this); }

void AxEntrustQuoteFeed::follow(const std::shared_ptr<AxStockBasicInfo>& security)
{
    if (!security) {
        stop();
        return;
    }
    security_ = security;
    // Registering again replaces the codes of an earlier security.
    AxNetworkController::registerAutoPush(this);
}

void AxEntrustQuoteFeed::stop()
{
    security_.reset();
    AxNetworkController::unregisterAutoPush(this);
}

std::optional<QList<AxPushCode>> AxEntrustQuoteFeed::getAutoPushDataWithPushType(int)
{
    return entrustform::pushCodesOf(security_);
}

void AxEntrustQuoteFeed::onAutoPushDataArrived(const AxPushRecords& records)
{
    // The sink may stop or replace the feed: keep the security of this delivery.
    const std::shared_ptr<AxStockBasicInfo> security = security_;
    if (!security || !sink_)
        return;
    for (const auto& [record, point] : entrustform::pushedPointsOf(records, *security)) {
        if (security_ != security)
            return;
        sink_(record, point);
    }
}

} // namespace ax
