#pragma once
// The intraday trend store of one chart: up to 571 minute points of one security for
// one day, the session table that turns a point index into a clock time, the price and
// volume scales, an overlay index curve, the focus point, the halo on the newest
// point, and the trend drawing.
#include "quote/chart/AxChartColors.h"

#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace ax {

class AxStockBasicInfo;
class AxChartCanvas;

struct tagTrendData {
    std::int64_t M_lNewPrice = 0;
    std::int64_t M_lVolume = 0;
    double M_dAvgPrice = 0; // the lead line for the two lead indexes
    double M_dTrend = 0;    // lead indexes: (rise - fall) / 10000
};

struct TypeTime {
    std::int16_t open = 0;
    std::int16_t close = 0;
};

// The records a trend is loaded from (adapter points for the quote protocol's items).
struct AxTrendAnsItem {      // trend answer item
    std::uint32_t newPrice = 0;
    std::uint32_t total = 0; // cumulative volume
};
struct AxTrendLeadItem {     // lead-index answer item
    std::int32_t newPrice = 0;
    std::int32_t total = 0;
    std::int16_t lead = 0;
    std::int32_t riseTrend = 0;
    std::int32_t fallTrend = 0;
};
struct AxTrendHisItem {      // history-day item
    std::int64_t newPrice = 0;
    std::int64_t total = 0;
};
struct AxTrendRealtime {     // pushed realtime record with its point index
    std::int64_t newPrice = 0;
    std::int64_t total = 0;
    std::int16_t lead = 0;
    std::int16_t riseTrend = 0;
    std::int16_t fallTrend = 0;
    std::int16_t time = 0;
};

// Adapter points for the quote protocol's trend and lead items.
template <class Item>
AxTrendAnsItem trendItemFromWire(const Item& w)
{
    return {static_cast<std::uint32_t>(w.getNewPrice()), static_cast<std::uint32_t>(w.getTotal())};
}
template <class Item>
AxTrendLeadItem leadItemFromWire(const Item& w)
{
    return {static_cast<std::int32_t>(w.getNewprice()), static_cast<std::int32_t>(w.getTotal()),
            static_cast<std::int16_t>(w.getLead()), static_cast<std::int32_t>(w.getRiseTrend()),
            static_cast<std::int32_t>(w.getFallTrend())};
}

// The same over an answer's whole list.
template <class Items, class From>
auto itemsFromWire(const Items& wire, From from)
{
    std::vector<decltype(from(*std::begin(wire)))> out;
    for (const auto& w : wire)
        out.push_back(from(w));
    return out;
}
template <class Items>
std::vector<AxTrendAnsItem> trendItemsFromWire(const Items& wire) { return itemsFromWire(wire, [](const auto& w) { return trendItemFromWire(w); }); }
template <class Items>
std::vector<AxTrendLeadItem> leadItemsFromWire(const Items& wire) { return itemsFromWire(wire, [](const auto& w) { return leadItemFromWire(w); }); }

class AxTrendDelegate {
public:
    virtual ~AxTrendDelegate() = default;
    virtual void requestHistoryData() {}
    virtual void dataChangeByUser() {}
    virtual void userMoveToDirection(std::int64_t) {}
    virtual void updateTrendData(const tagTrendData&, std::int64_t prePrice, const QString& time) {}
    virtual void endUpdatesTrendData() {}
    // A touch ended on the small chart (AxTrendTouchViews.h).
    virtual void userTouchesEndOnView(class AxSimpleTrendView*) {}
};

// The pulsing mark on the newest point: what a view's layer shows.
struct AxTrendHalo {
    double radius = 3.0;
    QColor color = chart_color::hex(0x328deb);
    double opacity = 0.8;
    bool hidden = true;
    QPointF position;
};

class AxTrendDataPackHD {
public:
    static constexpr int kMaxPoints = 571;

    AxTrendDataPackHD();
    ~AxTrendDataPackHD();
    AxTrendDataPackHD(const AxTrendDataPackHD&) = delete;
    AxTrendDataPackHD& operator=(const AxTrendDataPackHD&) = delete;

    // --- security -----------------------------------------------------------------
    const std::shared_ptr<AxStockBasicInfo>& parser() const { return parser_; }
    void setParser(std::shared_ptr<AxStockBasicInfo> p);
    // A table whose span is known (minutes + 1) may bring it along.
    void setLimitTime(const std::array<TypeTime, 4>& table, std::int64_t totalTime = 0)
    {
        limitTime_ = table;
        if (totalTime > 0)
            totalTime_ = totalTime;
    }
    const std::array<TypeTime, 4>& limitTime() const { return limitTime_; }
    std::int64_t prePrice() const { return prePrice_; }
    void setPrePrice(std::int64_t p) { prePrice_ = p; }
    double yOffsetFactor() const { return yOffsetFactor_; }
    void setYOffsetFactor(double f) { yOffsetFactor_ = f; }
    std::int64_t pointNum() const { return pointNum_; }
    std::int64_t totalTime() const { return totalTime_; }
    std::int64_t focuseIndex() const { return focusIndex_; }
    void setFocuseIndex(std::int64_t i);
    void setDelegate(std::weak_ptr<AxTrendDelegate> d) { delegate_ = std::move(d); }
    void setTrendLineColor(const QColor& c) { colors_.line[0] = c; }
    AxChartColors& colors() { return colors_; }
    void clearData();
    QString timeOfIndex(std::int64_t i) const;

    // --- loading --------------------------------------------------------------------
    void updateWithAnsTrendDatas(std::span<const AxTrendAnsItem> items);
    void updateWithLeadTrendDatas(std::span<const AxTrendLeadItem> items);
    void updateWithHisTrendDatas(std::span<const AxTrendHisItem> items);
    void refreshData();
    bool hasStorage() const { return !std::holds_alternative<std::monostate>(storage_); }
    void loadPointsForAnsTrendDatas(std::span<const AxTrendAnsItem> items);
    void loadPointsForLeadTrendDatas(std::span<const AxTrendLeadItem> items);
    void loadPointsForHisTrendDatas(std::span<const AxTrendHisItem> items);

    // --- pushes and overlay -----------------------------------------------------------
    // Applies one push to the newest point or appends the next minute; false when the
    // push does not fit (other minute, no price, cumulative volume not grown).
    bool updateWithRealTimeData(const AxTrendRealtime& rt);
    void updateOverlayWithLeadTrendDatas(std::span<const AxTrendLeadItem> items, const AxStockBasicInfo& index);
    bool updateOverlayWithRealTimeData(const AxTrendRealtime& rt, const AxStockBasicInfo& index);
    void clearOverlay();
    std::int64_t overlayNum() const { return overlayNum_; }
    const QString& overlayInfo() const { return overlayInfo_; }

    // --- halo ---------------------------------------------------------------------------
    void addPulsingHalo();
    AxTrendHalo* halo() { return halo_ ? &*halo_ : nullptr; }
    void startPulsing();
    void endPulsing();

    // --- values read by the drawing and the tests ---------------------------------------
    const tagTrendData& point(std::int64_t i) const { return trend_[size_t(i)]; }
    double factor() const { return factor_; }
    double factor2() const { return factor2_; }
    double backFactor() const { return backFator_; }
    std::int64_t maxVolume() const { return maxVolume_; }
    std::int64_t lastTwoTotal(int i) const { return lastTwoTotal_[size_t(i)]; }
    float overlayValue(std::int64_t i) const { return overlayData_[size_t(i)]; }

    // --- drawing --------------------------------------------------------------------------
    static void drawBoundsInRect(double x, double y, double w, double h, int innerLines, AxChartCanvas& c);
    // The same lines in the stroke colour in force (the HD view's own grid).
    static void drawBoundLinesInRect(double x, double y, double w, double h, int innerLines, AxChartCanvas& c);
    void drawTimeLineInRect(double x, double y, double w, double h, AxChartCanvas& c);
    // `shifted`: the labels of the small charts' shifted scale (their pre-close line moved
    // by yOffsetFactor), so that each label gives the price the curve is drawn at on its
    // line; otherwise the centred scale, the pre-close in the middle.
    void drawPriceCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c, bool shifted = false);
    void drawPercentCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c);
    void drawSimplePriceCalcInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c);
    void drawSimplePercentCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c);
    void drawVolumeCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c);
    void drawTimeCalInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawPriceCurvesInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawCurrentPriceCurveInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawCurrentPriceCurveInRectForTrade(double x, double y, double w, double h, AxChartCanvas& c);
    void drawPrePriceLineInRect(double x, double y, double w, double h, AxChartCanvas& c, int orientation = 0);
    void drawVolumeChartInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawTrendChartInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawOverlayCurveInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawOverlayInfoInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawFocusPriceLineInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawFocusVolumeLineInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawFocusPriceInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawFocusPercentCalInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawFocusTimeInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawPricesInfoInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawVolumeInfoInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void clearRightInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void clearBottomInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void clearTopInRect(double x, double y, double w, double h, AxChartCanvas& c, int orientation = 0);
    static void drawSeperateLine(double x1, double y1, double x2, double y2, AxChartCanvas& c);

private:
    // The points of today's trend (`today`) or of a history day, both with their volume.
    template <class Item>
    void loadPointsWithVolume(std::span<const Item> items, bool today);
    void raiseForOverlay();
    void rebuildSessions(const AxStockBasicInfo& p);
    std::int64_t hand() const;
    bool isLead() const;
    bool drawsAverage() const;
    double scale() const { return factor_ > 0.0001 ? factor_ : 0.1; }
    double scale2() const { return factor2_ > 0.0001 ? factor2_ : 0.1; }
    double deviation(double p) const { return prePrice_ != 0 ? std::abs(p - double(prePrice_)) / double(prePrice_) : 0; }
    float signedDeviation(double p) const
    {
        return prePrice_ != 0 ? float((p - double(prePrice_)) / double(prePrice_)) : 0.f;
    }
    void raise(double& f, double v) { if (v > f) f = v; }
    // The shift of the small charts from the day's extremes and the price scale.
    void updateYOffsetFactor();
    void drawLabels(double x, double y, double w, double h, int rows, AxChartCanvas& c, bool percent, bool simple,
                    bool shifted = false);

    std::shared_ptr<AxStockBasicInfo> parser_;
    std::weak_ptr<AxTrendDelegate> delegate_;
    std::array<tagTrendData, kMaxPoints> trend_{};
    std::int64_t pointNum_ = 0;
    std::int64_t totalTime_ = 240;
    std::array<TypeTime, 4> limitTime_{TypeTime{570, 630}, TypeTime{630, 690}, TypeTime{780, 840}, TypeTime{840, 900}};
    std::int64_t prePrice_ = 0;
    double factor_ = 0, factor2_ = 0;
    double backFator_ = 0;
    double yOffsetFactor_ = 0;
    double dayHigh_ = 0, dayLow_ = 0; // of the trend loaded and the pushes since
    std::int64_t maxVolume_ = 0;
    std::array<std::int64_t, 2> lastTwoTotal_{0, 0};
    std::array<double, 2> lastTwoTotalAmount_{0, 0};
    std::int64_t overlayNum_ = -1;
    std::int32_t overlayOffset_ = 0;
    std::array<float, kMaxPoints> overlayData_{};
    QString overlayInfo_;
    std::variant<std::monostate, std::vector<AxTrendAnsItem>, std::vector<AxTrendLeadItem>, std::vector<AxTrendHisItem>>
        storage_;
    std::int64_t focusIndex_ = -1;
    std::optional<AxTrendHalo> halo_;
    AxChartColors colors_;
};

} // namespace ax
