#pragma once
// The drawing passes of the trend views: which store operation draws into which
// rectangle, in which order. The views' touch handling lives with the views.
#include <QColor>
#include <QImage>

namespace ax {

class AxTrendDataPackHD;
class AxChartCanvas;

// Screen sizes the layouts depend on (points).
struct AxTrendScreen {
    double width = 320;            // S_w
    double heightBelowStatus = 460; // S_h
    double mainHeight = 480;       // the whole screen's height
};

// AxSimpleTrendView: type 0 (first page, history popup), 100 (index tile), any other
// (order pages, head chart). `frameHeight` is the view's frame height.
// The left edge of the small chart's plot (type other than 0 and 100): right of its price
// labels, wider for prices whose labels need it.
double simpleTrendPlotLeft(const AxTrendDataPackHD& store);
void drawSimpleTrendView(AxTrendDataPackHD& store, int type, double w, double h, double frameHeight,
                         const QImage& background, const QColor& boundColor, const AxTrendScreen& screen,
                         AxChartCanvas& c);

struct AxTrendHDLayout {
    double A, P, T, Q;
};
AxTrendHDLayout trendHDLayout(const AxTrendScreen& screen);
// AxTrendHDView: the portrait chart.
void drawTrendHDView(AxTrendDataPackHD& store, const QColor& boundColor, const AxTrendScreen& screen, AxChartCanvas& c);
// AxTrendHorizontalView: the landscape chart.
void drawTrendHorizontalView(AxTrendDataPackHD& store, double w, double h, const QImage& background, AxChartCanvas& c);

// AxTrendStandardView: a portrait chart laid out in proportion to its frame, price 70 %
// and volume 30 % of the room left by three 15-point bands (legend, legends between the
// panes, time labels) and 2-point margins; the label column 39 wide ends 2 points left
// of the chart, which starts 41 points in and ends 2 points before the right edge.
struct AxTrendStandardLayout {
    double infoHeight = 15, calSep = 2, calWidth = 39, topHeight = 2, bottomHeight = 2, leftWidth = 0, rightWidth = 2;
    double priceTop = 17, leftSide = 41, boundWidth = 20;
    double priceHeight = 0, volumeTop = 0, volumeHeight = 0;
    // What setFrame computes for a frame of w by h; a frame narrower than 60 or lower
    // than three bands and 20 points changes nothing.
    void layoutForSize(double w, double h);
};
void drawTrendStandardView(AxTrendDataPackHD& store, const AxTrendStandardLayout& layout, const QColor& boundColor,
                           AxChartCanvas& c);
// AxHistoryTrendView: the fixed 220 by 165 history-day chart.
void drawHistoryTrendView(AxTrendDataPackHD& store, const QImage& background, const QColor& boundColor, AxChartCanvas& c);

} // namespace ax
