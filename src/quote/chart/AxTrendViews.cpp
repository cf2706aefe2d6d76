#include "quote/chart/AxTrendViews.h"

#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxTrendDataPackHD.h"
#include "quote/protocol/model/AxStockModel.h"

#include <algorithm>

namespace ax {

namespace {
bool hongKongIndex(const AxTrendDataPackHD& s) { return s.parser() && s.parser()->layoutType() == 3; }

// The five lines across a chart at its quarters (solid at its edges and in the middle,
// dotted between), in the stroke colour in force.
void drawQuarterLinesAcross(double x, double y, double w, double h, AxChartCanvas& c)
{
    for (int k = 0; k <= 4; ++k) {
        const double X = trunc(x + (w - 1) * k / 4) + 0.5;
        if (k == 1 || k == 3)
            c.setLineDash({1, 1});
        else
            c.clearLineDash();
        c.strokeLine(X, trunc(y), X, trunc(y + h));
    }
}

// The index tile's grid, in the stroke colour in force.
void drawBoundInRectForFirstPage(double x, double y, double w, double h, AxChartCanvas& c)
{
    drawQuarterLinesAcross(x, y, w, h, c);
    for (int k = 0; k <= 4; ++k) {
        const double Y = trunc(y + (h - 1) * k / 4) + 0.5;
        if (k % 2)
            c.setLineDash({1, 1});
        else
            c.clearLineDash();
        c.strokeLine(trunc(x), Y, trunc(x + w), Y);
    }
    c.clearLineDash();
}
} // namespace

double simpleTrendPlotLeft(const AxTrendDataPackHD& s)
{
    // The price column is 26 points; an index's figures ("3220.48") need more to be read,
    // so the plot moves right by what their widest label needs at 9 points.
    double L = 34;
    if (s.parser() && s.prePrice() > 0) {
        const double f = s.factor() == 0 ? 0.1 : s.factor();
        const QString widest = s.parser()->stringOfPrice(std::int64_t(double(s.prePrice()) * (1 + 2 * f)));
        L = std::max(L, trunc(8 + AxChartCanvas::textSize(widest, 9).width() + 1));
    }
    return L;
}

void drawSimpleTrendView(AxTrendDataPackHD& s, int type, double w, double h, double frameHeight,
                         const QImage& background, const QColor& boundColor, const AxTrendScreen& screen,
                         AxChartCanvas& c)
{
    if (type == 0) {
        const double V = hongKongIndex(s) ? 0 : 30, P = h - V - 15;
        s.addPulsingHalo();
        c.drawImage(background, QRectF(0, 0, w, h));
        s.clearRightInRect(0, 0, w, h, c);
        s.clearTopInRect(0, 0, w, P, c, 1);
        AxTrendDataPackHD::drawSeperateLine(0, P, w, P, c);
        s.drawPrePriceLineInRect(0, 0, w, P, c);
        s.drawPriceCurvesInRect(0, 0, w, P, c);
        s.clearBottomInRect(0, h - 15 - V, w, V + 15, c);
        s.drawTimeCalInRect(0, h - 15 - V, w, 15, c);
        AxTrendDataPackHD::drawSeperateLine(0, h - V, w, h - V, c);
        s.drawVolumeChartInRect(0, h - V, w, V, c);
        s.drawSimplePriceCalcInRect(0, 0, w, P, 2, c);
        s.drawSimplePercentCalInRect(0, 0, w, P, 2, c);
        return;
    }
    if (type == 100) {
        c.drawImage(background, QRectF(0, 0, 148, 58));
        s.clearRightInRect(0, 0, 150, 60, c);
        s.clearTopInRect(0, 0, 150, 60, c);
        c.setStrokeColor(boundColor);
        drawBoundInRectForFirstPage(0, 0, 150, 60, c);
        s.drawCurrentPriceCurveInRect(0, 0, 150, 60, c);
        return;
    }
    double H = frameHeight;
    if (screen.mainHeight == 667 || screen.mainHeight == 736)
        H -= 100;
    H = trunc(H);
    // The layout's width for a full-width chart, but never wider than the view's own
    // plot: beside the bid/ask pane the view is narrower, and a wider time axis would
    // put the session's later minutes under the pane, cut off.
    const double L = simpleTrendPlotLeft(s);
    const double W = std::min(screen.width / 320 * 276, w - L);
    c.drawImage(background, QRectF(L, 4, W, H - 5));
    s.clearRightInRect(L, 4, W, H - 5, c);
    s.clearTopInRect(L, 4, W, H - 5, c);
    c.setStrokeColor(boundColor);
    s.drawCurrentPriceCurveInRectForTrade(L, 4, W, H - 6, c);
    AxTrendDataPackHD::drawBoundsInRect(L, 4, W, H - 5, 3, c);
    // The labels end at the grid's bottom line: two points lower the lowest one's
    // figures would run out of the view, which clips them. They follow the curve's
    // shifted scale: a falling day's curve is drawn higher, and so are its prices.
    s.drawPriceCalInRect(8, 5, L - 8, H - 6, 4, c, true);
}

AxTrendHDLayout trendHDLayout(const AxTrendScreen& screen)
{
    AxTrendHDLayout l;
    l.A = screen.heightBelowStatus - 93 - 27 - 47;
    l.P = (l.A - 60) / 5 * 3 + 40;
    l.T = l.P + 36;
    l.Q = l.A - l.T - 18;
    return l;
}

void drawTrendHDView(AxTrendDataPackHD& s, const QColor& boundColor, const AxTrendScreen& screen, AxChartCanvas& c)
{
    const auto [A, P, T, Q] = trendHDLayout(screen);
    c.setStrokeColor(boundColor);
    AxTrendDataPackHD::drawBoundLinesInRect(35, 18, 271, P, 3, c);
    AxTrendDataPackHD::drawBoundLinesInRect(35, T, 271, Q, 1, c);
    c.setLineDash({1, 1});
    s.drawTimeLineInRect(35, 18, 271, P, c);
    s.drawTimeLineInRect(35, T, 271, Q, c);
    c.clearLineDash();
    s.drawPriceCalInRect(0, 18, 33, P, 4, c);
    s.drawPercentCalInRect(266, 19, 40, P - 2, 4, c);
    s.drawVolumeCalInRect(0, T, 33, Q, 2, c);
    s.drawPriceCurvesInRect(35, 18, 271, P, c);
    s.drawOverlayCurveInRect(35, 18, 271, P, c);
    s.drawOverlayInfoInRect(35, P + 21, 271, 15, c);
    s.drawFocusPriceInRect(0, 18, 33, P, c);
    s.drawVolumeChartInRect(35, T, 271, Q, c);
    s.drawTimeCalInRect(35, A - 18, 271, 15, c);
    s.drawPricesInfoInRect(35, 3, 271, 15, c);
    s.drawVolumeInfoInRect(35, P + 21, 271, 15, c);
    // The cross operation expects the price area with its time and volume bands below.
    s.drawFocusPriceLineInRect(35, 18, 271, P + (hongKongIndex(s) ? 20 : 60), c);
    s.drawFocusVolumeLineInRect(35, T, 271, Q, c);
    s.drawFocusTimeInRect(35, A - 18, 271, 15, c);
    if (s.parser() && s.parser()->isTrendLead())
        s.drawTrendChartInRect(35, 18, 271, P, c);
}

void drawTrendHorizontalView(AxTrendDataPackHD& s, double w, double h, const QImage& background, AxChartCanvas& c)
{
    const bool hk = hongKongIndex(s);
    const double V = hk ? 0 : 40, K = w - 70, P = h - 20 - V;
    c.drawImage(background, QRectF(35, 0, K, P));
    s.clearRightInRect(35, 0, K, P, c);
    s.clearTopInRect(35, 0, K, P, c, 1);
    AxTrendDataPackHD::drawBoundsInRect(35, 0, K, P, 3, c);
    c.setStrokeColor(chart_color::hex(0xd6d6d7));
    c.setLineDash({1, 1});
    s.drawTimeLineInRect(35, 0, K, P, c);
    s.drawTimeLineInRect(35, P + 20, K, V, c);
    c.clearLineDash();
    s.drawPriceCalInRect(0, 0, 35, P, 4, c);
    s.drawPercentCalInRect(w - 35, 0, 35, P, 4, c);
    if (!hk) {
        AxTrendDataPackHD::drawBoundsInRect(35, P + 20, K, V, 1, c);
        s.drawVolumeCalInRect(0, P + 20, 35, V, 2, c);
    }
    s.addPulsingHalo();
    s.drawPriceCurvesInRect(35, 0, K, P, c);
    s.drawOverlayCurveInRect(35, 0, K, P, c);
    s.drawOverlayInfoInRect(35, P + 3, K, 15, c);
    s.drawVolumeChartInRect(35, P + 20, K, V, c);
    s.drawTimeCalInRect(35, P, K, 20, c);
    s.drawFocusPriceLineInRect(35, 0, K, h, c);
    s.drawFocusPriceInRect(0, 0, 35, P, c);
    s.drawFocusPercentCalInRect(w - 35, 0, 35, P, c);
    s.drawFocusTimeInRect(35, P, K, 20, c);
}

void AxTrendStandardLayout::layoutForSize(double w, double h)
{
    if (w < 60 || h < 3 * infoHeight + 20)
        return;
    const double room = h - 3 * infoHeight - topHeight - bottomHeight;
    priceHeight = trunc(room * 0.7);
    volumeHeight = room - priceHeight;
    boundWidth = trunc(w - leftSide - rightWidth);
    volumeTop = priceTop + priceHeight + infoHeight;
}

void drawTrendStandardView(AxTrendDataPackHD& s, const AxTrendStandardLayout& l, const QColor& boundColor,
                           AxChartCanvas& c)
{
    const double L = l.leftSide, B = l.boundWidth, pt = l.priceTop, P = l.priceHeight, vt = l.volumeTop,
                 V = l.volumeHeight, band = l.infoHeight;
    const double labels = L - l.calSep - l.calWidth;
    c.setStrokeColor(boundColor);
    AxTrendDataPackHD::drawBoundsInRect(L, pt, B, P, 3, c);
    AxTrendDataPackHD::drawBoundsInRect(L, vt, B, V, 1, c);
    c.setLineDash({1, 1});
    s.drawTimeLineInRect(L, pt, B, P, c);
    s.drawTimeLineInRect(L, vt, B, V, c);
    c.clearLineDash();
    s.drawPriceCalInRect(labels, pt, l.calWidth, P, 4, c);
    s.drawPercentCalInRect(L + B - 40, pt + 1, 40, P - 2, 4, c);
    s.drawVolumeCalInRect(labels, vt, l.calWidth, V, 2, c);
    s.drawPriceCurvesInRect(L, pt, B, P, c);
    s.drawOverlayCurveInRect(L, pt, B, P, c);
    s.drawOverlayInfoInRect(L, pt + P, B, band, c);
    s.drawFocusPriceInRect(labels, pt, l.calWidth, P, c);
    s.drawVolumeChartInRect(L, vt, B, V, c);
    s.drawTimeCalInRect(L, vt + V, B, band, c);
    s.drawPricesInfoInRect(L, pt - band, B, band, c);
    s.drawVolumeInfoInRect(L, pt + P, B, band, c);
    // As on the portrait chart: the cross operation expects the bands below the prices.
    s.drawFocusPriceLineInRect(L, pt, B, P + (hongKongIndex(s) ? 20 : 60), c);
    s.drawFocusVolumeLineInRect(L, vt, B, V, c);
    s.drawFocusTimeInRect(L, vt + V, B, band, c);
    if (s.parser() && s.parser()->isTrendLead())
        s.drawTrendChartInRect(L, pt, B, P, c);
}

void drawHistoryTrendView(AxTrendDataPackHD& s, const QImage& background, const QColor& boundColor, AxChartCanvas& c)
{
    const double x = 24, y = 0, w = 172, h = 165;
    c.drawImage(background, QRectF(25, 1, 170, 163));
    s.clearRightInRect(x, y, w, h, c);
    s.clearTopInRect(x, y, w, 100, c);
    c.setStrokeColor(boundColor);
    // Quarter lines across, as on the index tile; along, solid at the top, at two thirds
    // (the prices' bottom) and at the bottom, dotted at the sixths between.
    drawQuarterLinesAcross(x, y, w, h, c);
    for (const auto& [sixths, solid] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, false}, std::pair{3, false},
                                       std::pair{4, true}, std::pair{5, false}, std::pair{6, true}}) {
        const double Y = trunc(y + (h - 1) * sixths / 6) + 0.5;
        if (solid)
            c.clearLineDash();
        else
            c.setLineDash({1, 1});
        c.strokeLine(trunc(x), Y, trunc(x + w), Y);
    }
    c.clearLineDash();
    s.drawCurrentPriceCurveInRect(x, 0, w, 100, c);
    s.drawVolumeChartInRect(x, 100, w, 50, c);
    // The labels follow the curve's shifted scale, as on the other small charts.
    s.drawPriceCalInRect(0, 0, 22, 100, 4, c, true);
    s.drawPercentCalInRect(198, 0, 22, 100, 4, c);
    s.drawVolumeCalInRect(0, 100, 22, 50, 2, c);
}

} // namespace ax
