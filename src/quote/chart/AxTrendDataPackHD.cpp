#include "quote/chart/AxTrendDataPackHD.h"

#include "quote/protocol/model/AxSimpleInit.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/model/AxStockModel.h"

#include <algorithm>
#include <cmath>

namespace ax {

AxTrendDataPackHD::AxTrendDataPackHD() : colors_(AxChartColors::fromStyleSheet()) {}
AxTrendDataPackHD::~AxTrendDataPackHD() = default;

std::int64_t AxTrendDataPackHD::hand() const
{
    // Every division by the hand size goes through here: an index may carry 0.
    return parser_ ? std::max<std::int64_t>(parser_->hand(), 1) : 1;
}

bool AxTrendDataPackHD::isLead() const { return parser_ && parser_->isTrendLead(); }

bool AxTrendDataPackHD::drawsAverage() const
{
    if (!parser_)
        return true;
    return isLead() || !(parser_->index() || parser_->layoutType() == 3);
}

void AxTrendDataPackHD::setParser(std::shared_ptr<AxStockBasicInfo> p)
{
    if (!p)
        return;
    if (p != parser_) {
        const std::int32_t heldType = parser_ ? parser_->type() : 0;
        if (p->type() != heldType)
            rebuildSessions(*p);
        parser_ = p;
    }
    prePrice_ = p->previousPrice();
}

void AxTrendDataPackHD::rebuildSessions(const AxStockBasicInfo& p)
{
    const auto sessions = AxStockInfoDataImpl::sharedManager().getOpenCloseTime(std::int16_t(p.type()));
    if (sessions.empty()) {
        if (p.future()) {
            limitTime_ = {TypeTime{555, 630}, TypeTime{630, 690}, TypeTime{780, 840}, TypeTime{840, 900}};
            totalTime_ = 256;
        } else {
            limitTime_ = {TypeTime{570, 630}, TypeTime{630, 690}, TypeTime{780, 840}, TypeTime{840, 900}};
            totalTime_ = 241;
        }
        return;
    }
    limitTime_ = {};
    std::int64_t total = 0;
    if (sessions.size() == 2 && !p.future()) {
        std::size_t j = 0;
        for (const auto& s : sessions) {
            const std::int16_t open = s.openTime(), close = s.closeTime();
            limitTime_[j].open = open;
            if (close > open) {
                const auto mid = std::int16_t(open + (close - open) / 2);
                limitTime_[j].close = mid;
                limitTime_[j + 1] = {mid, close};
                j += 2;
            } else {
                j += 1;
            }
            total += close - open;
        }
    } else {
        for (std::size_t k = 0; k < 3 && k < sessions.size(); ++k) {
            limitTime_[k] = {sessions[k].openTime(), sessions[k].closeTime()};
            total += sessions[k].closeTime() - sessions[k].openTime();
        }
    }
    totalTime_ = total + 1;
}

void AxTrendDataPackHD::setFocuseIndex(std::int64_t i)
{
    if (pointNum_ <= 0)
        return;
    focusIndex_ = std::min(i, pointNum_ - 1);
}

void AxTrendDataPackHD::clearData()
{
    prePrice_ = 0;
    overlayNum_ = -1;
    pointNum_ = -1;
    maxVolume_ = 0;
    factor_ = 0;
}

QString AxTrendDataPackHD::timeOfIndex(std::int64_t i) const
{
    auto text = [](int minute) {
        const int m = (minute % 1440 + 1440) % 1440;
        auto two = [](int v) { return QString(QLatin1Char(char('0' + v / 10))) + QLatin1Char(char('0' + v % 10)); };
        return two(m / 60) + QLatin1Char(':') + two(m % 60);
    };
    if (i < 0)
        return QStringLiteral("--");
    std::int64_t r = i;
    for (std::size_t s = 0; s < 4; ++s) {
        const TypeTime& t = limitTime_[s];
        const std::int64_t len = t.close - t.open;
        if (s > 0 && t.open == t.close)
            return text(limitTime_[s - 1].close);
        if (r < len)
            return text(int(t.open + r));
        if (r == len) {
            if (s == 3 || limitTime_[s + 1].open == 0)
                return text(t.close);
            r = 0; // a boundary shows the next segment's open
            continue;
        }
        r -= len;
    }
    return QStringLiteral("--");
}

// --- loading ----------------------------------------------------------------------------

void AxTrendDataPackHD::updateWithAnsTrendDatas(std::span<const AxTrendAnsItem> items)
{
    if (prePrice_ < 1)
        storage_ = std::vector<AxTrendAnsItem>(items.begin(), items.end());
    else
        loadPointsForAnsTrendDatas(items);
}

void AxTrendDataPackHD::updateWithLeadTrendDatas(std::span<const AxTrendLeadItem> items)
{
    if (prePrice_ < 1)
        storage_ = std::vector<AxTrendLeadItem>(items.begin(), items.end());
    else
        loadPointsForLeadTrendDatas(items);
}

void AxTrendDataPackHD::updateWithHisTrendDatas(std::span<const AxTrendHisItem> items)
{
    if (prePrice_ < 1)
        storage_ = std::vector<AxTrendHisItem>(items.begin(), items.end());
    else
        loadPointsForHisTrendDatas(items);
}

void AxTrendDataPackHD::refreshData()
{
    if (prePrice_ <= 0)
        return;
    auto kept = std::move(storage_);
    storage_ = std::monostate{};
    if (auto* a = std::get_if<std::vector<AxTrendAnsItem>>(&kept))
        loadPointsForAnsTrendDatas(*a);
    else if (auto* l = std::get_if<std::vector<AxTrendLeadItem>>(&kept))
        loadPointsForLeadTrendDatas(*l);
    else if (auto* h = std::get_if<std::vector<AxTrendHisItem>>(&kept))
        loadPointsForHisTrendDatas(*h);
}

namespace {
template <class Item>
std::int64_t pointsOf(std::span<const Item> items, std::int64_t price(const Item&))
{
    const auto n = std::int64_t(std::min<std::size_t>(items.size(), AxTrendDataPackHD::kMaxPoints));
    return n >= 2 && price(items[size_t(n - 1)]) == 0 ? n - 1 : n;
}
} // namespace

// Today's trend and a history day are read alike: each point's price (the point before's
// where a minute has none), its average price from the amount traded so far, its volume,
// and the scales they need. Where they differ the day differs: today's trend follows the
// day's high and low for the scale's offset and starts a first minute without a price at
// the security's previous price; a history day starts it at that day's own previous close.
template <class Item>
void AxTrendDataPackHD::loadPointsWithVolume(std::span<const Item> items, bool today)
{
    pointNum_ = pointsOf<Item>(items, [](const Item& i) { return std::int64_t(i.newPrice); });
    factor_ = 0;
    maxVolume_ = 0;
    lastTwoTotalAmount_ = {0, 0};
    lastTwoTotal_ = {0, 0};
    if (today)
        dayHigh_ = dayLow_ = double(prePrice_);
    const double hd = double(hand());
    std::int64_t v0 = 0;
    for (std::int64_t i = 0; i < pointNum_; ++i) {
        const auto& item = items[size_t(i)];
        const auto p = std::int64_t(item.newPrice);
        const std::int64_t v = item.total != 0 ? std::int64_t(item.total) : v0;
        tagTrendData& t = trend_[size_t(i)];
        lastTwoTotalAmount_[0] = lastTwoTotalAmount_[1];
        lastTwoTotal_[0] = lastTwoTotal_[1];
        lastTwoTotalAmount_[1] += double(float(p) * float(double(v - v0) / hd));
        t.M_lVolume = v - v0;
        if (p != 0) {
            t.M_lNewPrice = p;
            const double hands = double(v) / hd;
            t.M_dAvgPrice = hands > 0 ? double(float(lastTwoTotalAmount_[1] / hands))
                                      : (i > 0 ? trend_[size_t(i - 1)].M_dAvgPrice : double(p));
            if (today) {
                dayHigh_ = std::max(dayHigh_, double(p));
                dayLow_ = std::min(dayLow_, double(p));
            }
        } else if (i > 0) {
            t.M_lNewPrice = trend_[size_t(i - 1)].M_lNewPrice;
            t.M_dAvgPrice = trend_[size_t(i - 1)].M_dAvgPrice;
        } else {
            t.M_lNewPrice = today && parser_ ? parser_->previousPrice() : prePrice_;
            t.M_dAvgPrice = double(prePrice_);
        }
        if (prePrice_ >= 1) {
            raise(factor_, deviation(double(t.M_lNewPrice)));
            raise(factor_, deviation(t.M_dAvgPrice));
            maxVolume_ = std::max(maxVolume_, t.M_lVolume);
        }
        lastTwoTotal_[1] = v;
        v0 = v;
    }
    if (factor_ < 0.0001)
        factor_ = 0.02;
    if (maxVolume_ == 0)
        maxVolume_ = 100;
    backFator_ = factor_;
    raiseForOverlay();
    if (today)
        updateYOffsetFactor();
}

void AxTrendDataPackHD::loadPointsForAnsTrendDatas(std::span<const AxTrendAnsItem> items) { loadPointsWithVolume(items, true); }

void AxTrendDataPackHD::updateYOffsetFactor()
{
    const double down = std::abs(dayLow_ - double(prePrice_)), up = std::abs(dayHigh_ - double(prePrice_));
    yOffsetFactor_ = down > up && prePrice_ > 0 && factor_ > 0 ? (down - up) / double(prePrice_) / factor_ * 0.5 : 0;
}

void AxTrendDataPackHD::loadPointsForLeadTrendDatas(std::span<const AxTrendLeadItem> items)
{
    factor_ = 0;
    factor2_ = 0;
    pointNum_ = pointsOf<AxTrendLeadItem>(items, [](const AxTrendLeadItem& i) { return std::int64_t(i.newPrice); });
    lastTwoTotal_ = {0, 0};
    const double pre = double(prePrice_);
    for (std::int64_t i = 0; i < pointNum_; ++i) {
        const auto& item = items[size_t(i)];
        tagTrendData& t = trend_[size_t(i)];
        lastTwoTotal_[0] = lastTwoTotal_[1];
        if (item.newPrice != 0) {
            t.M_lNewPrice = item.newPrice;
            t.M_dAvgPrice = pre + pre * item.lead / 10000.0;
        } else if (i > 0) {
            t.M_lNewPrice = trend_[size_t(i - 1)].M_lNewPrice;
            t.M_dAvgPrice = trend_[size_t(i - 1)].M_dAvgPrice;
        } else {
            const std::int64_t open = parser_ ? parser_->openPrice() : 0;
            t.M_lNewPrice = open != 0 ? open : prePrice_;
            t.M_dAvgPrice = double(t.M_lNewPrice);
        }
        t.M_lVolume = i == 0 ? item.total : item.total - items[size_t(i - 1)].total;
        t.M_dTrend = double(item.riseTrend - item.fallTrend) / 10000.0;
        if (prePrice_ >= 1) {
            raise(factor_, deviation(double(t.M_lNewPrice)));
            raise(factor_, deviation(t.M_dAvgPrice));
            raise(factor2_, std::abs(t.M_dTrend) / 0.8);
        }
        maxVolume_ = std::max(maxVolume_, t.M_lVolume);
        lastTwoTotal_[1] = item.total;
    }
    if (factor_ < 0.0001)
        factor_ = 0.02;
    if (factor2_ < 0.0001)
        factor2_ = 0.02;
    if (maxVolume_ == 0)
        maxVolume_ = 100;
    // The price scale, which clearing an overlay restores (not the trend bars' scale).
    backFator_ = factor_;
    raiseForOverlay();
}

void AxTrendDataPackHD::loadPointsForHisTrendDatas(std::span<const AxTrendHisItem> items) { loadPointsWithVolume(items, false); }

void AxTrendDataPackHD::raiseForOverlay()
{
    // A held overlay curve stays inside the scale a reload computes from the stock.
    for (std::int64_t i = 0; i < overlayNum_; ++i)
        raise(factor_, std::abs(double(overlayData_[size_t(i)])));
}

// --- pushes ------------------------------------------------------------------------------

bool AxTrendDataPackHD::updateWithRealTimeData(const AxTrendRealtime& rt)
{
    const std::int64_t t = rt.time, n = pointNum_, p = rt.newPrice, v = rt.total;
    const double pre = double(prePrice_);
    const bool sameMinute = t + 1 == n && n >= 1;
    const bool nextMinute = t == n && n >= 0 && n < kMaxPoints;
    if (!sameMinute && !nextMinute)
        return false;
    if (p == 0 || v <= lastTwoTotal_[sameMinute ? 0 : 1])
        return false;
    if (nextMinute) {
        pointNum_ = n + 1;
        lastTwoTotal_[0] = lastTwoTotal_[1];
    }
    lastTwoTotal_[1] = v;
    tagTrendData& pt = trend_[size_t(pointNum_ - 1)];
    pt.M_lVolume = v - lastTwoTotal_[0];
    maxVolume_ = std::max(maxVolume_, pt.M_lVolume);
    if (isLead()) {
        pt.M_lNewPrice = p;
        pt.M_dAvgPrice = pre + pre * rt.lead / 10000.0;
        pt.M_dTrend = double(rt.riseTrend - rt.fallTrend) / 10000.0;
        raise(factor_, deviation(double(p)));
        raise(factor_, std::abs(rt.lead) / 10000.0);
        raise(factor2_, std::abs(pt.M_dTrend) / 0.8);
        raise(backFator_, factor_);
        return true;
    }
    const double hd = double(hand());
    if (sameMinute)
        lastTwoTotalAmount_[1] = lastTwoTotalAmount_[0] + double(p) * double(v - lastTwoTotal_[0]) / hd;
    else {
        lastTwoTotalAmount_[0] = lastTwoTotalAmount_[1];
        lastTwoTotalAmount_[1] += double(p) * double(v - lastTwoTotal_[0]) / hd;
    }
    pt.M_lNewPrice = p;
    const std::int64_t hands = v / std::int64_t(hd);
    if (hands > 0) // no hands traded yet: the average stays what it was
        pt.M_dAvgPrice = lastTwoTotalAmount_[1] / double(hands);
    else if (nextMinute && pointNum_ >= 2)
        pt.M_dAvgPrice = trend_[size_t(pointNum_ - 2)].M_dAvgPrice;
    const double d = double(float(deviation(double(p))));
    raise(factor_, d);
    raise(backFator_, d);
    // A new high or low of the day moves the shift of the small charts with it, so that
    // the day's range stays inside them (the shift is the load's otherwise).
    if (prePrice_ >= 1) {
        if (dayHigh_ <= 0 || dayLow_ <= 0)
            dayHigh_ = dayLow_ = pre;
        dayHigh_ = std::max(dayHigh_, double(p));
        dayLow_ = std::min(dayLow_, double(p));
        updateYOffsetFactor();
    }
    return true;
}

void AxTrendDataPackHD::updateOverlayWithLeadTrendDatas(std::span<const AxTrendLeadItem> items,
                                                        const AxStockBasicInfo& index)
{
    if (parser_ && parser_->future())
        return;
    overlayNum_ = std::int64_t(std::min<std::size_t>(items.size(), kMaxPoints));
    overlayInfo_ = index.name();
    const double P = double(index.previousPrice());
    for (std::int64_t i = 0; i < overlayNum_; ++i) {
        const auto q = items[size_t(i)].newPrice;
        float& o = overlayData_[size_t(i)];
        if (P == 0)
            o = 0;
        else if (q != 0)
            o = float((q - P) / P);
        else if (i > 0)
            o = overlayData_[size_t(i - 1)];
        else
            o = index.openPrice() != 0 ? float((double(index.openPrice()) - P) / P) : 0.f;
        raise(factor_, std::abs(double(o)));
    }
}

bool AxTrendDataPackHD::updateOverlayWithRealTimeData(const AxTrendRealtime& rt, const AxStockBasicInfo& index)
{
    const std::int64_t t = rt.time, m = overlayNum_;
    const double P = double(index.previousPrice());
    if (rt.newPrice == 0 || P == 0 || m < 0)
        return false;
    std::int64_t at;
    if (t + 1 == m)
        at = m - 1;
    else if (t == m && m < kMaxPoints)
        at = overlayNum_++;
    else
        return false;
    overlayData_[size_t(at)] = float((double(rt.newPrice) - P) / P);
    raise(factor_, std::abs(double(overlayData_[size_t(at)])));
    return true;
}

void AxTrendDataPackHD::clearOverlay()
{
    overlayNum_ = -1;
    factor_ = backFator_;
}

void AxTrendDataPackHD::addPulsingHalo()
{
    if (!halo_)
        halo_.emplace();
}

void AxTrendDataPackHD::startPulsing()
{
    if (halo_ && halo_->hidden && pointNum_ > 1)
        halo_->hidden = false;
}

void AxTrendDataPackHD::endPulsing()
{
    if (halo_)
        halo_->hidden = true;
}

} // namespace ax
