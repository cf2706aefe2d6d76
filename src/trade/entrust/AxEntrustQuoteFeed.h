#pragma once
// The quote push of an order form's security: once the form has its quotes it follows
// the realtime push of exactly that security (code and code type) and hands each pushed
// record to the form; a new security replaces the subscription, and stopping (reset,
// page hidden, page gone) drops it with any delivery still waiting. Owned by its page.
#include "network/AxAutoPushManager.h"
#include "quote/chart/AxTrendDataPackHD.h"

#include <functional>
#include <memory>

namespace ax {

class AxBaseRealtimeData;
class AxStockBasicInfo;

class AxEntrustQuoteFeed : public AxAutoPushDelegate {
public:
    using Sink = std::function<void(const std::shared_ptr<const AxBaseRealtimeData>&)>;
    // A sink that also takes the record's point of the intraday trend.
    using PointSink = std::function<void(const std::shared_ptr<const AxBaseRealtimeData>&, const AxTrendRealtime&)>;
    explicit AxEntrustQuoteFeed(Sink sink);
    explicit AxEntrustQuoteFeed(PointSink sink);
    ~AxEntrustQuoteFeed() override;
    AxEntrustQuoteFeed(const AxEntrustQuoteFeed&) = delete;
    AxEntrustQuoteFeed& operator=(const AxEntrustQuoteFeed&) = delete;

    // Follows the push of `security` (nothing without one).
    void follow(const std::shared_ptr<AxStockBasicInfo>& security);
    void stop();
    bool following() const { return security_ != nullptr; }

    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords& records) override;

private:
    PointSink sink_;
    std::shared_ptr<AxStockBasicInfo> security_;
};

} // namespace ax
