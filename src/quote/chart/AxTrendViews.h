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

} // namespace ax
