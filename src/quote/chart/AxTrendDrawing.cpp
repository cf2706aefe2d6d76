// Drawing of the intraday trend chart: grid, time lines, labels, curves, volume and
// trend bars, overlay, focus cross and boxes, legends and the clearing passes that
// leave a background image only under the price curve.
#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxTrendDataPackHD.h"

#include "platform/NumberText.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/model/AxStockModel.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace {
const QColor kGrid = chart_color::hex(0xd6d6d7);
const QColor kPriceCurve = chart_color::hex(0x328deb);
const QColor kSmallPriceCurve = chart_color::hex(0x0055a2);
const QColor kAverage = chart_color::hex(0xffbf00);
const QColor kPreClose = chart_color::hex(0xcc8c8c);
const QColor kVolumeUp = chart_color::hex(0xf97b7b);
const QColor kVolumeDown = chart_color::hex(0x83d17b);
const QColor kCross = chart_color::hex(0x676769);

QString minuteText(int m)
{
    const int hours = ((m + 1440) / 60) % 24;
    const int minutes = ((m % 60) + 60) % 60;
    return axp::fixedText(double(hours), 0) + QLatin1Char(':') + (minutes < 10 ? QStringLiteral("0") : QString()) +
           axp::fixedText(double(minutes), 0);
}
} // namespace

void AxTrendDataPackHD::drawBoundsInRect(double x, double y, double w, double h, int n, AxChartCanvas& c)
{
    c.save();
    c.setStrokeColor(kGrid);
    drawBoundLinesInRect(x, y, w, h, n, c);
    c.restore();
}

void AxTrendDataPackHD::drawBoundLinesInRect(double x, double y, double w, double h, int n, AxChartCanvas& c)
{
    for (int k = 0; k <= n + 1; ++k) {
        const double yk = trunc(y + (h - 1) / (n + 1) * k) + 0.5;
        if (k == 0 || k == n + 1)
            c.clearLineDash();
        else
            c.setLineDash({1, 1});
        c.strokeLine(trunc(x), yk, trunc(x + w), yk);
    }
    c.clearLineDash();
    c.strokeLine(trunc(x) + 0.5, trunc(y), trunc(x) + 0.5, trunc(y + h));
    c.strokeLine(trunc(x + w - 1) + 0.5, trunc(y), trunc(x + w - 1) + 0.5, trunc(y + h));
}

void AxTrendDataPackHD::drawTimeLineInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    c.setStrokeColor(kGrid);
    double sum = 0;
    for (const TypeTime& t : limitTime_) {
        const int len = t.close - t.open;
        sum += len;
        if (len > 0 && sum < double(totalTime_) - 5) {
            const double X = trunc(x + (w - 1) * sum / double(totalTime_) + 0.1) + 0.5;
            c.strokeLine(X, trunc(y + 0.1), X, trunc(y + h - 1 + 0.1));
        }
    }
}

void AxTrendDataPackHD::drawLabels(double x, double y, double w, double h, int r, AxChartCanvas& c, bool percent,
                                   bool simple, bool shifted)
{
    if (prePrice_ == 0 || r < 1)
        return;
    if (factor_ == 0)
        factor_ = 0.1;
    const int half = r / 2;
    const float t = float((h - 2) / r + 0.1);
    const double pre = double(prePrice_);
    // The shifted scale's pre-close lies yOffsetFactor of the half height above the
    // middle: every line's price moves down by that share of the scale.
    const double offset = shifted ? yOffsetFactor_ : 0;
    for (int i = 0; i <= r; ++i) {
        if (simple && i == half)
            continue;
        QString text;
        QColor color;
        if (offset != 0 && !percent) {
            const auto v = std::int64_t(trunc(pre + (half - i) * 2 * pre * factor_ / r - offset * pre * factor_));
            text = parser_ ? parser_->stringOfPrice(v) : axp::fixedText(double(v), 0);
            color = v > prePrice_ ? colors_.rise : v < prePrice_ ? colors_.fall : colors_.stable;
        } else if (i == half) {
            text = percent ? QStringLiteral("0.00%") : (parser_ ? parser_->stringOfPrice(prePrice_) : QString());
            color = colors_.stable;
        } else if (percent) {
            const double v = i < half ? (factor_ - factor_ / half * i) * 100 : (i - half) * (factor_ / half) * -100;
            text = (i < half ? QStringLiteral("+") : QString()) + axp::fixedText(v, 2) + QLatin1Char('%');
            color = i < half ? colors_.rise : colors_.fall;
        } else {
            const auto v = std::int64_t(trunc(pre + (half - i) * 2 * pre * factor_ / r));
            text = parser_ ? parser_->stringOfPrice(v) : axp::fixedText(double(v), 0);
            color = i < half ? colors_.rise : colors_.fall;
        }
        const double f = AxChartCanvas::fittingFontSize(text, 10, 5, w);
        const QSizeF s = AxChartCanvas::textSize(text, f);
        const double th = s.height();
        const double line = trunc(y + 0.1 + double(t) * i);
        double ty;
        if (i == 0)
            ty = trunc(line - (th - f + 1) / 2) + (simple ? 2 : 0);
        else if (i == r)
            ty = trunc(y + h - th + 0.1 + (th - f + 1) / 2) - (simple ? 2 : 0);
        else
            ty = trunc(line - th / 2);
        const double tx = percent ? trunc(x + w - s.width() + 0.1) : trunc(x);
        if (simple) {
            c.setFillColor(chart_color::white(0.4));
            c.fillRect(tx, ty, s.width(), th);
            color = chart_color::systemGray();
        }
        c.setFillColor(color);
        c.drawText(text, tx, ty, w, 10, 5, AxTextBreak::TruncateHead, true);
    }
}

void AxTrendDataPackHD::drawPriceCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c,
                                           bool shifted)
{
    drawLabels(x, y, w, h, rows, c, false, false, shifted);
}

void AxTrendDataPackHD::drawPercentCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c)
{
    c.save();
    drawLabels(x, y, w, h, rows, c, true, false);
    c.restore();
}

void AxTrendDataPackHD::drawSimplePriceCalcInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c)
{
    drawLabels(x, y, w, h, rows, c, false, true);
}

void AxTrendDataPackHD::drawSimplePercentCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c)
{
    drawLabels(x, y, w, h, rows, c, true, true);
}

void AxTrendDataPackHD::drawVolumeCalInRect(double x, double y, double w, double h, int r, AxChartCanvas& c)
{
    if (!parser_ || r < 1)
        return;
    c.setFillColor(colors_.stable);
    c.setStrokeColor(colors_.stable);
    const float t = float((h - 2) / r + 0.1);
    double f = 10;
    for (int i = 0; i < r; ++i) {
        const std::int64_t v = (maxVolume_ - maxVolume_ * i / r) / hand();
        const QString text = stringWithAmountUnit(double(v));
        f = AxChartCanvas::fittingFontSize(text, 10, 5, w);
        const QSizeF s = AxChartCanvas::textSize(text, f);
        const double line = trunc(y + 0.1 + double(t) * i);
        const double ty = i == 0 ? trunc(line - (s.height() - f + 1) / 2) : trunc(line - s.height() / 2);
        c.drawText(text, trunc(x + w - s.width()), ty, w, 10, 5, AxTextBreak::TruncateHead, true);
    }
    const int lt = parser_->layoutType();
    const QString zero = lt == 4 || lt == 8 ? QStringLiteral("0(股)") : lt == 10 ? QStringLiteral("0") : QStringLiteral("0(手)");
    const QSizeF s = AxChartCanvas::textSize(zero, f);
    // The half-line shift would push the unit's closing bracket under the chart's frame.
    const double zx = std::min(trunc(x + w - s.width() + 0.1 + (s.height() - f + 1) / 2), trunc(x + w - s.width()));
    c.drawText(zero, zx, trunc(y + h - s.height() + 0.1), f);
}

void AxTrendDataPackHD::drawTimeCalInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    c.save();
    c.setFillColor(colors_.stable);
    const double ty = trunc(y + 0.1);
    const double total = double(totalTime_);
    double sum = 0;
    bool first = true;
    double prevLeft = 0, prevWidth = 0;
    bool havePrev = false;
    for (std::size_t s = 0; s < 4; ++s) {
        const TypeTime& t = limitTime_[s];
        const int len = t.close - t.open;
        sum += len;
        if (len <= 0 || sum >= total + 15)
            continue;
        if (first) {
            c.drawText(minuteText(t.open), trunc(x + 0.1) - 0.5, ty, 12);
            first = false;
        }
        QString label = minuteText(t.close);
        if (s < 3 && limitTime_[s + 1].open > t.close)
            label += QLatin1Char('|') + minuteText(limitTime_[s + 1].open);
        const double width = AxChartCanvas::textSize(label, 12).width();
        const double d = sum > total - 15 ? width : width / 2;
        const double left = trunc(x + w * sum / total - d + 0.1);
        const bool drawn = (s == 1 || s == 3) && (!havePrev || left >= trunc(prevLeft + prevWidth + 1));
        if (drawn)
            c.drawText(label, left, ty, 12);
        prevLeft = left;
        prevWidth = width;
        havePrev = true;
    }
    c.restore();
}

void AxTrendDataPackHD::drawPriceCurvesInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (pointNum_ < 1)
        return;
    c.save();
    const double top = y + 1, half = (h - 2) * 0.5 + 0.1, mid = top + half + 0.1, s = scale();
    auto row = [&](double dev) {
        double py = mid - half * dev / s;
        if (py > mid + half)
            py = mid + half;
        if (py < top)
            py = top + 0.1;
        return py;
    };
    auto px = [&](std::int64_t i) { return x + 0.1 + w * double(i) / double(totalTime_); };
    auto curve = [&](auto dev) {
        for (std::int64_t i = 0; i < pointNum_; ++i) {
            const double py = row(dev(trend_[size_t(i)]));
            if (i == 0)
                c.moveTo(px(i) + 0.5, py + 0.5);
            else
                c.lineTo(px(i) + 0.5, trunc(py) + 0.5);
        }
        c.strokePath();
    };
    if (drawsAverage()) {
        c.setStrokeColor(kAverage);
        curve([&](const tagTrendData& t) {
            return prePrice_ != 0 ? (t.M_dAvgPrice - double(prePrice_)) / double(prePrice_) : 0.0;
        });
    }
    c.setStrokeColor(kPriceCurve);
    curve([&](const tagTrendData& t) { return double(signedDeviation(double(t.M_lNewPrice))); });
    if (halo_ && pointNum_ >= 2) {
        const std::int64_t n = pointNum_ - 1;
        halo_->position = QPointF(px(n) + 0.5, row(double(signedDeviation(double(trend_[size_t(n)].M_lNewPrice)))) + 0.5);
    }
    c.restore();
}

void AxTrendDataPackHD::drawCurrentPriceCurveInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (pointNum_ < 1)
        return;
    c.save();
    const double half = trunc((h - 2) * 0.5 + 0.1);
    const double y0 = trunc(y + 1 + half * (1 - yOffsetFactor_) + 0.1), s = scale();
    auto row = [&](double dev) {
        double py = trunc(y0 - half * dev / s);
        if (py > y0 + half)
            py = y0 + half;
        if (py < y + 1)
            py = trunc(y + 1 + 0.1);
        return py;
    };
    const double total = double(totalTime_);
    if (drawsAverage()) {
        c.setStrokeColor(kAverage);
        for (std::int64_t i = 0; i < pointNum_; ++i) {
            const double dev = prePrice_ != 0 ? (trend_[size_t(i)].M_dAvgPrice - double(prePrice_)) / double(prePrice_) : 0;
            const double px = trunc(trunc(x) + w * double(i) / total);
            if (i == 0)
                c.moveTo(px + 0.5, row(dev) + 0.5);
            else
                c.lineTo(px + 0.5, row(dev) + 0.5);
        }
        c.strokePath();
    }
    c.setStrokeColor(kSmallPriceCurve);
    c.setLineWidth(0.7);
    for (std::int64_t i = 0; i < pointNum_; ++i) {
        const double d = i == totalTime_ - 1 ? total - 1 : total;
        const double px = trunc(trunc(x) + w * double(i) / d);
        const double py = row(double(signedDeviation(double(trend_[size_t(i)].M_lNewPrice))));
        if (i == 0)
            c.moveTo(px, py + 0.5);
        else
            c.lineTo(px, py + 0.5);
    }
    c.strokePath();
    c.restore();
}

void AxTrendDataPackHD::drawCurrentPriceCurveInRectForTrade(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (pointNum_ < 1)
        return;
    c.save();
    c.setStrokeColor(colors_.line[0]);
    const double half = (h - 2) * 0.5 + 0.1, y0 = y + 1 + half * (1 - yOffsetFactor_) + 0.1, s = scale();
    for (std::int64_t i = 0; i < pointNum_; ++i) {
        double py = y0 - half * double(signedDeviation(double(trend_[size_t(i)].M_lNewPrice))) / s;
        if (py > y0 + half)
            py = y0 + half;
        if (py < y + 1)
            py = y + 1 + 0.1;
        const double px = x + 0.1 + (w - 1) * double(i) / double(totalTime_);
        if (i == 0)
            c.moveTo(px + 0.5, py + 0.5);
        else
            c.lineTo(px + 0.5, trunc(py) + 0.5);
    }
    c.strokePath();
    c.restore();
}

void AxTrendDataPackHD::drawPrePriceLineInRect(double x, double y, double w, double h, AxChartCanvas& c, int orientation)
{
    c.save();
    const double half = trunc((h - 2) * 0.5 + 0.1);
    const double Y = orientation == 1 ? trunc(y + 1 + half * (1 - yOffsetFactor_) + 0.1) : trunc(y + 1 + half + 0.1);
    c.setStrokeColor(kPreClose);
    c.setLineDash({3, 3});
    c.strokeLine(trunc(x), Y, w, Y);
    c.restore();
}

void AxTrendDataPackHD::drawVolumeChartInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (pointNum_ < 1)
        return;
    c.save();
    c.setStrokeColor(colors_.amount);
    const double B = y + h - 1 + 0.1;
    for (std::int64_t i = 0; i < pointNum_; ++i) {
        const tagTrendData& t = trend_[size_t(i)];
        double top = maxVolume_ < 1 ? B : B - (h - 2 + 0.1) * double(float(double(t.M_lVolume) / double(maxVolume_))) + 0.1;
        top = std::min(top, B);
        const bool fell = i > 0 && t.M_lNewPrice < trend_[size_t(i - 1)].M_lNewPrice;
        c.setStrokeColor(fell ? kVolumeDown : kVolumeUp);
        const double X = x + 0.1 + (w - 1) * double(i) / double(totalTime_) + 0.5;
        c.strokeLine(X, B, X, top);
    }
    c.restore();
}

void AxTrendDataPackHD::drawTrendChartInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (pointNum_ < 1)
        return;
    c.save();
    const double Z = trunc(y + h * 0.5 + 0.1), s2 = scale2();
    for (std::int64_t i = 0; i < pointNum_; ++i) {
        const double trend = trend_[size_t(i)].M_dTrend;
        const double X = trunc(trunc(x) + (w - 2) * double(i) / double(totalTime_)) + 0.5;
        c.setStrokeColor(trend > 0 ? colors_.rise : colors_.fall);
        c.strokeLine(X, Z, X, trunc(Z - trunc(h * 0.5) * trend / s2));
    }
    c.restore();
}

void AxTrendDataPackHD::drawOverlayCurveInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (overlayNum_ <= 0)
        return;
    c.setStrokeColor(colors_.overlay);
    const double half = (h - 2) * 0.5 + 0.1, mid = y + 1 + half + 0.1, s = scale();
    for (std::int64_t i = 0; i < overlayNum_; ++i) {
        const double py = std::clamp(mid - half * double(overlayData_[size_t(i)]) / s, mid - half, mid + half);
        const double px = x + 0.1 + (w - 1) * double(overlayOffset_ + i) / double(totalTime_);
        if (i == 0)
            c.moveTo(px + 0.5, py + 0.5);
        else
            c.lineTo(px + 0.5, trunc(py) + 0.5);
    }
    c.strokePath();
}

void AxTrendDataPackHD::drawOverlayInfoInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (overlayNum_ < 1)
        return;
    const QString text = QStringLiteral("─ ") + (overlayInfo_.isEmpty() ? QStringLiteral("--") : overlayInfo_);
    const double f = AxChartCanvas::fittingFontSize(text, 9, 8, w);
    const QSizeF s = AxChartCanvas::textSize(text, f);
    c.setFillColor(colors_.overlay);
    c.drawText(text, trunc(x + w - s.width() - 100), trunc(y + (h - s.height()) / 2), w, 9, 8, AxTextBreak::Clip);
}

void AxTrendDataPackHD::drawFocusPriceLineInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (focusIndex_ < 0 || focusIndex_ >= pointNum_)
        return;
    c.save();
    c.setStrokeColor(kCross);
    c.setFillColor(kCross);
    const double X = trunc(x + (w - 1) * double(focusIndex_) / double(totalTime_) + 0.1);
    c.strokeLine(X + 0.5, trunc(y + 1 + 0.1), X + 0.5, trunc(y + h - 1 + 0.1));
    const double band = parser_ && parser_->layoutType() == 3 ? 0 : 40;
    const double half = trunc((h - 20 - band) * 0.5 + 0.1);
    const tagTrendData& t = trend_[size_t(focusIndex_)];
    const double Y = trunc(trunc(y + 1 + half + 0.1) - half * double(signedDeviation(double(t.M_lNewPrice))) / scale());
    c.strokeLine(trunc(x + 1 + 0.1), Y + 0.5, trunc(x + w - 1 + 0.1), Y + 0.5);
    c.fillEllipse(X - 2.5, Y - 2.5, 6, 6);
    c.restore();
    if (auto d = delegate_.lock())
        d->updateTrendData(t, prePrice_, timeOfIndex(focusIndex_));
}

void AxTrendDataPackHD::drawFocusVolumeLineInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (focusIndex_ < 0 || focusIndex_ >= pointNum_)
        return;
    c.save();
    c.setStrokeColor(kCross);
    const double X = trunc(x + (w - 1) * double(focusIndex_) / double(totalTime_) + 0.1);
    c.strokeLine(X + 0.5, trunc(y + 1 + 0.1), X + 0.5, trunc(y + h - 1 + 0.1));
    c.restore();
}

void AxTrendDataPackHD::drawFocusPriceInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (focusIndex_ < 0 || focusIndex_ >= pointNum_)
        return;
    const tagTrendData& t = trend_[size_t(focusIndex_)];
    double Y = y + h * 0.5 + 0.1 - h * 0.5 * double(signedDeviation(double(t.M_lNewPrice))) / scale() - 7;
    if (Y < y)
        Y = y;
    else if (Y > y + h - 7)
        Y = y + h - 7;
    c.save();
    c.setFillColor(kCross);
    c.fillRect(x, Y, w, 14);
    const QString pre = parser_ ? parser_->stringOfPrice(prePrice_) : QString();
    const QSizeF ref = AxChartCanvas::textSize(pre, 10);
    c.setFillColor(chart_color::white());
    c.drawText(parser_ ? parser_->stringOfPrice(t.M_lNewPrice) : QString(), x + (w - ref.width()) / 2,
               trunc(Y) + (14 - ref.height()) / 2 + 1, w, 9, 4, AxTextBreak::Clip);
    c.restore();
}

void AxTrendDataPackHD::drawFocusPercentCalInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (focusIndex_ < 0 || focusIndex_ >= pointNum_)
        return;
    const float dev = signedDeviation(double(trend_[size_t(focusIndex_)].M_lNewPrice));
    const QString text = axp::fixedText(double(dev * 100), 2) + QLatin1Char('%');
    const double half = trunc((h - 2) * 0.5 + 0.1);
    double Y = trunc(trunc(y + 1 + half + 0.1) - half * double(dev) / scale()) - 7;
    if (Y < y)
        Y = y;
    else if (Y > y + h - 7)
        Y = y + h - 7;
    const double f = AxChartCanvas::fittingFontSize(text, 10, 8, w - 2);
    const QSizeF s = AxChartCanvas::textSize(text, f);
    c.save();
    c.setFillColor(kCross);
    c.fillRect(trunc(x), Y, s.width(), 14);
    c.setFillColor(chart_color::white());
    c.drawText(text, trunc(x), trunc(Y) + (14 - s.height()) / 2 + 1, w - 2, 9, 8, AxTextBreak::Clip);
    c.restore();
}

void AxTrendDataPackHD::drawFocusTimeInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (focusIndex_ < 0 || focusIndex_ >= pointNum_)
        return;
    const QString text = timeOfIndex(focusIndex_);
    const QSizeF s = AxChartCanvas::textSize(text, 10);
    const double bx = x + (w - 1) * double(focusIndex_) / double(totalTime_) + 0.1 - s.width() / 2;
    c.save();
    c.setFillColor(kCross);
    c.fillRect(bx - 3, y + 0.1, s.width() + 6, 14);
    c.setFillColor(chart_color::white());
    c.drawText(text, QRectF(bx, y + 0.1, s.width(), s.height()), 10, AxTextAlign::Center);
    c.restore();
}

void AxTrendDataPackHD::drawPricesInfoInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    c.save();
    double px = trunc(x);
    auto put = [&](const QString& text, const QColor& color, bool value) {
        const QSizeF s = AxChartCanvas::textSize(text, 9);
        c.setFillColor(color);
        c.drawText(text, px, trunc(y + (h - s.height()) / 2), 9);
        px += s.width() + 2 + (value ? 8 : 0);
    };
    const bool have = pointNum_ > 0;
    const std::int64_t k = focusIndex_ >= 0 && focusIndex_ < pointNum_ ? focusIndex_ : pointNum_ - 1;
    auto valueColor = [&](double v, const QColor& same) {
        return v > double(prePrice_) ? colors_.rise : v < double(prePrice_) ? colors_.fall : same;
    };
    auto price = [&](std::int64_t v) { return parser_ ? parser_->stringOfPrice(v) : axp::fixedText(double(v), 0); };
    put(QStringLiteral("现价 "), colors_.line[0], false);
    if (have)
        put(price(trend_[size_t(k)].M_lNewPrice), valueColor(double(trend_[size_t(k)].M_lNewPrice), colors_.line[0]), true);
    else
        put(QStringLiteral("--"), colors_.stable, true);
    if (drawsAverage()) {
        put(isLead() ? QStringLiteral("领先") : QStringLiteral("均价"), colors_.line[1], false);
        if (have) {
            const auto avg = std::int64_t(trunc(trend_[size_t(k)].M_dAvgPrice));
            put(price(avg), valueColor(double(avg), colors_.line[1]), true);
        } else {
            put(QStringLiteral("--"), colors_.stable, true);
        }
    }
    c.restore();
}

void AxTrendDataPackHD::drawVolumeInfoInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    const std::int64_t k = focusIndex_ >= 0 && focusIndex_ < pointNum_ ? focusIndex_ : pointNum_ - 1;
    const QString text = QStringLiteral("成交量 ") +
                         (pointNum_ > 0 ? stringWithAmountUnit(double(trend_[size_t(k)].M_lVolume / hand()))
                                        : QStringLiteral("--"));
    const QSizeF s = AxChartCanvas::textSize(text, 9);
    c.drawText(text, trunc(x), trunc(y + (h - s.height()) / 2), 9);
}

void AxTrendDataPackHD::clearRightInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (pointNum_ < 1) {
        c.clearRect(x, y, w, h);
        return;
    }
    const double X = trunc(x + 0.1) + w * double(pointNum_) / double(totalTime_);
    if (X < x + w)
        c.clearRect(X, y, x + w - X, h);
}

void AxTrendDataPackHD::clearTopInRect(double x, double y, double w, double h, AxChartCanvas& c, int orientation)
{
    if (pointNum_ < 1)
        return;
    c.save();
    const double half = trunc((h - 2) * 0.5 + 0.1);
    const double halfLevel = orientation == 1 ? half : half * (1 - yOffsetFactor_);
    const double y0 = trunc(y + 1 + halfLevel + 0.1), s = scale();
    c.moveTo(x, y);
    double lastX = x;
    for (std::int64_t i = 0; i < pointNum_; ++i) {
        const double px = i == totalTime_ - 1 ? trunc(x) + w : trunc(x) + (w - 1) * double(i) / double(totalTime_);
        double py = y0 - half * double(signedDeviation(double(trend_[size_t(i)].M_lNewPrice))) / s;
        if (py > y0 + half)
            py = y0 + half;
        if (py < y + 1)
            py = y + 1 + 0.1;
        c.lineTo(px, py + 0.5);
        lastX = px;
    }
    if (lastX < x + w) {
        c.lineTo(lastX, y + h);
        c.lineTo(x + w, y + h);
    }
    c.lineTo(x + w, y);
    c.closePath();
    c.setClearBlend(true);
    c.fillPath();
    c.setClearBlend(false);
    c.restore();
}

void AxTrendDataPackHD::clearBottomInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    c.clearRect(x, y, w, h);
}

void AxTrendDataPackHD::drawSeperateLine(double x1, double y1, double x2, double y2, AxChartCanvas& c)
{
    c.save();
    c.setLineWidth(0.5);
    c.setStrokeColor(chart_color::systemLightGray(0.3));
    c.strokeLine(x1, y1, x2, y2);
    c.restore();
}

} // namespace ax
