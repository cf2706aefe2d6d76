// Drawing of the K-line chart: value ranges, candles, moving averages, volume and
// deal-money bars, scales, time axis, focus cross, ex-rights marks and day strips.
#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxKlineDataPackHD.h"

#include "platform/NumberText.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/model/AxStockModel.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace {
const QColor kCrossColor = chart_color::hex(0x676769);
const QColor kFocusBoxColor = chart_color::hex(0x9b9b9c);
const QColor kChuQuanColor = chart_color::hex(0xf24957);
} // namespace

double AxKlineDataPackHD::barLeft(std::int64_t j, double x) const
{
    return x + double(leftOffset_) + double(j - firstIndex()) * double(pillarWidth_ + 1);
}

double AxKlineDataPackHD::curveRow(double v, double y, double h) const
{
    const double range = upLimit_ - downLimit_;
    const double top = y + 1;
    if (!(std::fabs(range) > 0) || !std::isfinite(v))
        return std::max(trunc(top), trunc(y) + 1);
    const double r = trunc(top + (h - 3) * (upLimit_ - v) / range);
    return std::max(r, trunc(y) + 1);
}

// --- ranges ---------------------------------------------------------------------------------

void AxKlineDataPackHD::prepareDrawPrice()
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    const std::int64_t first = firstIndex();
    upLimit_ = double(bars_[size_t(first)].m_lMaxPrice);
    downLimit_ = double(bars_[size_t(first)].m_lMinPrice);
    auto lower = [&](double v) {
        if (v != 0 && v < downLimit_)
            downLimit_ = v;
    };
    auto widen = [&](double v) {
        if (!std::isfinite(v))
            return;
        upLimit_ = std::max(upLimit_, v);
        downLimit_ = std::min(downLimit_, v);
    };
    const std::vector<float>* ma[3] = {&indicators().ma1, &indicators().ma2, &indicators().ma3};
    for (std::int64_t i = first; i <= baseIndex_; ++i) {
        const StockCompDayData& b = bars_[size_t(i)];
        upLimit_ = std::max({upLimit_, double(b.m_lMaxPrice), double(b.m_lOpenPrice), double(b.m_lClosePrice)});
        lower(double(b.m_lMinPrice));
        lower(double(b.m_lOpenPrice));
        lower(double(b.m_lClosePrice));
        for (int k = 0; k < 3; ++k)
            if (i >= params_.ma[size_t(k)] - 1)
                widen((*ma[k])[size_t(i)]);
        widen(indicators().boll[size_t(i) * 3 + 1]);
        widen(indicators().boll[size_t(i) * 3 + 2]);
    }
    if (upLimit_ == downLimit_) {
        if (upLimit_ == 0) {
            upLimit_ = 1000;
        } else {
            upLimit_ *= 1.1;
            downLimit_ *= 0.9;
        }
    }
}

namespace {
// Without an opening time and a time-of-day formatter the projection is the bar itself.
constexpr std::int64_t kProjectionMinutes = 240;
} // namespace

void AxKlineDataPackHD::prepareDrawVolume()
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    vvTotal_ = std::uint64_t(std::max<std::int64_t>(packed_.back().total, 0) * 240 / kProjectionMinutes);
    upLimit_ = double(bars_[size_t(firstIndex())].m_lTotal);
    for (std::int64_t i = firstIndex(); i <= baseIndex_; ++i)
        upLimit_ = std::max(upLimit_, double(bars_[size_t(i)].m_lTotal));
    // The projection of the newest bar counts only while that bar is on screen.
    if (baseIndex_ == pointNum() - 1)
        upLimit_ = std::max(upLimit_, double(vvTotal_));
    downLimit_ = 0;
    if (upLimit_ == 0)
        upLimit_ = 100;
}

void AxKlineDataPackHD::prepareDrawDealMoney()
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    vvTotal_ = std::uint64_t(std::max(amountOf(bars_.back()), 0.0) * 240 / kProjectionMinutes);
    upLimit_ = amountOf(bars_[size_t(firstIndex())]);
    for (std::int64_t i = firstIndex(); i <= baseIndex_; ++i)
        upLimit_ = std::max(upLimit_, amountOf(bars_[size_t(i)]));
    if (baseIndex_ == pointNum() - 1)
        upLimit_ = std::max(upLimit_, double(vvTotal_));
    downLimit_ = 0;
    if (upLimit_ == 0)
        upLimit_ = 100;
}

// --- candles and curves --------------------------------------------------------------------

void AxKlineDataPackHD::drawDayDatasInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    c.setLineWidth(0.5);
    const double R = upLimit_ - downLimit_;
    if (!(std::fabs(R) > 0))
        return;
    auto row = [&](double v) {
        double r = trunc(y + 0.5 + h * (upLimit_ - v) / R);
        if (r > y + h)
            r = trunc(y + h);
        if (r < y + 0.5)
            r = trunc(y + 0.5);
        return r;
    };
    auto len = [&](double d) { return std::max(0.0, trunc(h * d / R)); };
    for (std::int64_t j = firstIndex(); j <= baseIndex_; ++j) {
        StockCompDayData& b = bars_[size_t(j)];
        if (b.m_lMaxPrice == 0)
            b.m_lMaxPrice = std::max(b.m_lOpenPrice, b.m_lClosePrice);
        if (b.m_lMinPrice == 0)
            b.m_lMinPrice = std::min(b.m_lOpenPrice, b.m_lClosePrice);
        const double o = double(b.m_lOpenPrice), cl = double(b.m_lClosePrice);
        const double hi = double(b.m_lMaxPrice), lo = double(b.m_lMinPrice);
        const double yHigh = row(hi);
        const double upper = len(hi - std::max(o, cl)), lower = len(std::min(o, cl) - lo);
        double body = len(std::fabs(o - cl));
        if (yHigh + body > y + h)
            body = std::max(0.0, trunc(y + h - yHigh));
        const double xl = trunc(barLeft(j, x) + 0.1);
        const double xc = xl + double(pillarWidth_ / 2);
        const bool falling = o > cl;
        c.setStrokeColor(falling ? colors_.fall : colors_.rise);
        c.setFillColor(falling ? colors_.fall : chart_color::clear());
        c.moveTo(xc, yHigh);
        c.lineTo(xc, yHigh + 0.5 + upper);
        c.moveTo(xc, yHigh + 0.5 + upper + body);
        c.lineTo(xc, yHigh + 0.5 + upper + body + lower);
        c.strokePath();
        const double top = row(falling ? o : cl);
        double bodyHeight = len(std::fabs(o - cl));
        if (top + bodyHeight > y + h)
            bodyHeight = std::max(0.0, trunc(y + h - top));
        c.addRect(xl + 0.5, top, double(pillarWidth_ - 1), bodyHeight);
        c.fillStrokePath();
    }
}

void AxKlineDataPackHD::drawMACurve(const std::vector<float>& ma, std::int64_t offset, double x, double y, double w,
                                    double h, AxChartCanvas& c)
{
    const std::int64_t s = std::max({offset, baseIndex_ - pillarNum_ + 1, firstIndex()});
    if (s > baseIndex_ || baseIndex_ >= pointNum() || s < 0)
        return;
    for (std::int64_t j = s; j <= baseIndex_; ++j) {
        const double cx = trunc(barLeft(j, x) + double(pillarWidth_ / 2)) + 0.5;
        const double cy = curveRow(ma[size_t(j)], y, h) + 0.5;
        if (j == s)
            c.moveTo(cx, cy);
        else
            c.lineTo(cx, cy);
    }
    c.strokePath();
}

void AxKlineDataPackHD::drawMACurvesInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (baseIndex_ < 0)
        return;
    const std::vector<float>* ma[3] = {&indicators().ma1, &indicators().ma2, &indicators().ma3};
    for (int k = 0; k < 3; ++k) {
        c.setStrokeColor(colors_.line[size_t(k)]);
        c.setFillColor(colors_.line[size_t(k)]);
        drawMACurve(*ma[k], params_.ma[size_t(k)] - 1, x, y, w, h, c);
    }
}

void AxKlineDataPackHD::drawMAInfoInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    const std::vector<float>* ma[3] = {&indicators().ma1, &indicators().ma2, &indicators().ma3};
    double px = x + 1;
    for (int k = 0; k < 3; ++k) {
        const std::int64_t period = params_.ma[size_t(k)];
        QString value = QStringLiteral("--");
        // The average of P bars exists from bar P - 1 on.
        std::int64_t at = focusIndex_ >= 0 && focusIndex_ < pointNum() ? focusIndex_ : pointNum() - 1;
        if (at < period - 1)
            at = -1;
        if (at >= 0 && parser_)
            value = parser_->stringOfPurePrice(std::int64_t((*ma[k])[size_t(at)]));
        else if (at >= 0)
            value = QString::number(std::int64_t((*ma[k])[size_t(at)]));
        c.setFillColor(colors_.line[size_t(k)]);
        const QSizeF s = c.drawText(QStringLiteral("MA") + QString::number(period) + QLatin1Char(':') + value, px, y, 8);
        if (s.width() > 1)
            px += s.width() + 5;
    }
}

// --- volume -----------------------------------------------------------------------------------

bool AxKlineDataPackHD::volumeInShares() const
{
    const int lt = parser_ ? parser_->layoutType() : 0;
    return lt == 4 || lt == 8; // Hong Kong kinds count in shares
}

std::int64_t AxKlineDataPackHD::volumeUnit() const
{
    return volumeInShares() || !parser_ ? 1 : std::max<std::int64_t>(parser_->hand(), 1);
}

double AxKlineDataPackHD::volumeOf(const StockCompDayData& b) const
{
    return double(b.m_lTotal / volumeUnit());
}

double AxKlineDataPackHD::amountOf(const StockCompDayData& b) const
{
    // An index's bars carry their deal money a thousand times coarser.
    return double(b.m_lMoney()) * (parser_ && parser_->index() ? 1000.0 : 1.0);
}

namespace {
template <class Value>
void drawBars(AxKlineDataPackHD& s, double x, double y, double h, AxChartCanvas& c, Value value)
{
    const double yb = trunc(y + h - 2) + 0.5;
    const auto& bars = s.klineDataArr();
    for (std::int64_t j = s.firstIndex(); j <= s.baseIndex(); ++j) {
        const StockCompDayData& b = bars[size_t(j)];
        double height = trunc((h - 3) * value(b) / s.upLimit() + 0.1);
        height = std::min(height, trunc(h - 3));
        const bool falling = b.m_lClosePrice < b.m_lOpenPrice;
        c.setStrokeColor(falling ? s.colors().fall : s.colors().rise);
        c.setFillColor(falling ? s.colors().fall : chart_color::clear());
        c.addRect(trunc(s.barLeft(j, x)) + 0.5, yb, double(s.pillarWidth() - 1), -height);
        c.fillStrokePath();
    }
}
} // namespace

void AxKlineDataPackHD::drawVolumeChartInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    drawBars(*this, x, y, h, c, [](const StockCompDayData& b) { return double(b.m_lTotal); });
}

void AxKlineDataPackHD::drawDealMoneyChartInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    drawBars(*this, x, y, h, c, [this](const StockCompDayData& b) { return amountOf(b); });
}

void AxKlineDataPackHD::drawVolumeInIdxRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    const std::int64_t newest = pointNum() - 1;
    if (period_ == kPeriodDay && baseIndex_ == newest) {
        const double yb = trunc(y + h - 2) + 0.5;
        const double height = std::min(trunc((h - 3) * double(vvTotal_) / upLimit_ + 0.1), trunc(h - 3));
        c.setFillColor(chart_color::clear());
        c.setStrokeColor(chart_color::systemYellow());
        if (std::int64_t(vvTotal_) != bars_[size_t(newest)].m_lTotal)
            c.setLineDash({2, 2});
        else
            c.clearLineDash();
        c.addRect(trunc(barLeft(newest, x)) + 0.5, yb, double(pillarWidth_ - 1), -height);
        c.fillStrokePath();
    }
    drawVolumeChartInRect(x, y, w, h, c);
}

// --- scales -----------------------------------------------------------------------------------

namespace {
// Right-aligned in (x, w) at a row; a background box first when asked.
// The box behind a scale text laid over the bars of a lower pane: faint, so that the bars
// under the figures (the newest days, at the strip's right end) still show.
constexpr double kOverBars = 0.4;

void scaleText(AxChartCanvas& c, const QString& text, double x, double w, int i, int n, double y, double h,
               double alpha, bool background)
{
    const double actual = AxChartCanvas::fittingFontSize(text, 10, 5, w);
    const QSizeF s = AxChartCanvas::textSize(text, actual);
    double ty;
    if (i == 0)
        ty = y;
    else if (i == n)
        ty = y + h - (s.height() + actual - 1) / 2;
    else
        ty = y + h * i / n - s.height() / 2;
    ty = trunc(ty);
    const double tx = trunc(x + w - std::min(s.width(), w));
    if (background) {
        c.setFillColor(chart_color::white(alpha));
        c.fillRect(tx, ty, s.width(), s.height());
    }
    c.setFillColor(chart_color::systemGray());
    c.drawText(text, tx, ty, w, 10, 5, AxTextBreak::TruncateHead);
}
} // namespace

void AxKlineDataPackHD::drawPriceCalInRect(double x, double y, double w, double h, int n, AxChartCanvas& c,
                                           bool background)
{
    if (n < 0)
        return;
    for (int i = 0; i <= n; ++i) {
        const double v = n == 0 ? upLimit_ : upLimit_ - i * (upLimit_ - downLimit_) / n;
        const QString text = parser_ ? parser_->stringOfPurePrice(std::int64_t(trunc(v))) : QString();
        scaleText(c, text, x, w, i, std::max(n, 1), y, h, 0.6, background);
    }
}

void AxKlineDataPackHD::drawVolumeCalInRect(double x, double y, double w, double h, int n, AxChartCanvas& c,
                                            bool background)
{
    if (!parser_ || n < 1)
        return;
    // The range is in shares; the texts count in the unit the bottom text names.
    const double unit = double(volumeUnit());
    // Laid over the bars (the portrait chart), each figure stands on a faint box of its own
    // size, through which the bars under it show.
    for (int i = 0; i < n; ++i)
        scaleText(c, stringWithAmountUnit(trunc((upLimit_ - i * upLimit_ / n) / unit)), x, w, i, n, y, h, kOverBars,
                  background);
    // The unit text at the bottom, on no box.
    scaleText(c, volumeInShares() ? QStringLiteral("0(股)") : QStringLiteral("0(手)"), x, w, n, n, y, h, kOverBars, false);
}

void AxKlineDataPackHD::drawDealMoneyCalInRect(double x, double y, double w, double h, int n, AxChartCanvas& c,
                                               bool background)
{
    if (!parser_ || n < 1)
        return;
    for (int i = 0; i < n; ++i)
        scaleText(c, stringWithAmountUnit(upLimit_ - i * upLimit_ / n), x, w, i, n, y, h, kOverBars, background);
    scaleText(c, QStringLiteral("0"), x, w, n, n, y, h, kOverBars, false);
}

void AxKlineDataPackHD::drawTimeCalInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    c.setStrokeColor(colors_.time);
    c.setFillColor(colors_.time);
    const QString first = timeOfIndex(firstIndex());
    const QSizeF fs = AxChartCanvas::textSize(first, 10);
    double fx = trunc(x + 1);
    if (fx + fs.width() > x + w)
        fx = x + w - fs.width();
    c.drawText(first, fx, trunc(y + 1), 10);
    if (baseIndex_ > firstIndex()) {
        const QString last = timeOfIndex(baseIndex_);
        const double lx = x + w - AxChartCanvas::textSize(last, 10).width();
        if (lx >= fx + fs.width())
            c.drawText(last, lx, trunc(y + 1), 10);
    }
}

// --- focus ------------------------------------------------------------------------------------

void AxKlineDataPackHD::drawFocusPriceLineInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    const std::int64_t f = focusIndex_;
    if (f < 0 || f >= pointNum())
        return;
    const double xf = trunc(barLeft(f, x) + double(pillarWidth_ / 2)) + 0.5;
    c.save();
    c.setStrokeColor(kCrossColor);
    c.strokeLine(xf, trunc(y + 1), xf, trunc(y + h - 2));
    const double range = upLimit_ - downLimit_;
    if (std::fabs(range) > 0) {
        const double yf =
            trunc(y + 1 + (h - 63) * (upLimit_ - double(bars_[size_t(f)].m_lClosePrice)) / range) + 0.5;
        c.strokeLine(trunc(x + 1), yf, trunc(x + w - 2), yf);
    }
    c.restore();
    if (auto d = delegate_.lock())
        d->updateKLineData(&bars_[size_t(f)], f > 0 ? &bars_[size_t(f - 1)] : nullptr);
}

void AxKlineDataPackHD::drawFocusTimeLineInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    const std::int64_t f = focusIndex_;
    if (f < 0 || f >= pointNum())
        return;
    const double xf = trunc(barLeft(f, x) + double(pillarWidth_ / 2)) + 0.5;
    c.setStrokeColor(colors_.focus);
    c.strokeLine(xf, trunc(y + 1), xf, trunc(y + h - 2));
}

void AxKlineDataPackHD::drawFocusPriceInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    const std::int64_t f = focusIndex_;
    if (f < 0 || f >= pointNum())
        return;
    const double close = double(bars_[size_t(f)].m_lClosePrice);
    const QString text = parser_ ? parser_->stringOfPurePrice(std::int64_t(close)) : QString::number(std::int64_t(close));
    const double actual = AxChartCanvas::fittingFontSize(text, 10, 8, w - 2);
    const QSizeF s = AxChartCanvas::textSize(text, actual);
    const double range = upLimit_ - downLimit_;
    double top = std::fabs(range) > 0 ? trunc(y + 1 + (h - 3) * (upLimit_ - close) / range - 7) : trunc(y);
    top = std::clamp(top, y, y + h - 7);
    const double left = trunc(x + w - s.width() - 2);
    c.save();
    c.setFillColor(kFocusBoxColor);
    c.fillRect(left, top, s.width() + 2, 14);
    c.setFillColor(chart_color::white());
    c.drawText(text, left + 2, top + (14 - s.height()) / 2 + 1, w - 2, 9, 8, AxTextBreak::Clip);
    c.restore();
}

void AxKlineDataPackHD::drawFocusTimeInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    const std::int64_t f = focusIndex_;
    if (f < 0 || f >= pointNum())
        return;
    const QString text = timeOfIndex(f);
    const QSizeF s = AxChartCanvas::textSize(text, 10);
    const double centre = barLeft(f, x) + double(pillarWidth_ / 2);
    double left = trunc(centre - s.width() / 2);
    if (left > x + w - s.width() + 6)
        left = trunc(x + w - s.width() - 3);
    if (left < x)
        left = trunc(x);
    const double top = trunc(y + 0.1);
    c.save();
    c.fillRect(left - 3, top, s.width() + 6, s.height());
    c.setFillColor(chart_color::white());
    c.drawText(text, QRectF(left, top, s.width(), s.height()), 10, AxTextAlign::Center);
    c.restore();
}

void AxKlineDataPackHD::drawFocusFigure(double (AxKlineDataPackHD::*figureOf)(const StockCompDayData&) const, double x,
                                        double y, AxChartCanvas& c, bool background) const
{
    const std::int64_t f = focusIndex_;
    if (f < 0 || f >= pointNum())
        return;
    const QString text = stringWithAmountUnit((this->*figureOf)(bars_[size_t(f)]));
    const QSizeF s = AxChartCanvas::textSize(text, 10);
    c.save();
    if (background) {
        c.setFillColor(chart_color::white(0.6));
        c.fillRect(trunc(x), trunc(y + 0.1), s.width(), s.height());
    }
    c.setFillColor(chart_color::systemGray());
    c.drawText(text, QRectF(trunc(x), trunc(y + 0.1), s.width(), s.height()), 10, AxTextAlign::Center);
    c.restore();
}

void AxKlineDataPackHD::drawFocusVolumeInRect(double x, double y, double w, double h, AxChartCanvas& c,
                                              bool background)
{
    drawFocusFigure(&AxKlineDataPackHD::volumeOf, x, y, c, background);
}

void AxKlineDataPackHD::drawFocusDealMoneyInRect(double x, double y, double w, double h, AxChartCanvas& c,
                                                 bool background)
{
    drawFocusFigure(&AxKlineDataPackHD::amountOf, x, y, c, background);
}

// --- ex-rights marks, separators, day strips ------------------------------------------------------

std::vector<AxKlineDataPackHD::ChuQuanMark> AxKlineDataPackHD::chuQuanMarksInRect(double x, double y, double w,
                                                                                   double h) const
{
    std::vector<ChuQuanMark> out;
    if ((period_ != kPeriodDay && period_ != kPeriodWeek && period_ != kPeriodMonth) || pillarNum_ <= 0)
        return out;
    for (std::int64_t i = baseIndex_; i > baseIndex_ - pillarNum_ && i >= 0 && i < pointNum(); --i) {
        const std::int64_t date = beChuQuan(i);
        if (date <= 0)
            continue;
        const double xc = trunc(x + w * double(i - firstIndex()) / double(pillarNum_));
        const double left = std::max(0.0, xc + double(pillarWidth_ / 2) - 10);
        out.push_back({i, date, left, h - 10, 20, 20});
    }
    return out;
}

void AxKlineDataPackHD::drawChuQuanInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    c.setFillColor(kChuQuanColor);
    for (const auto& m : chuQuanMarksInRect(x, y, w, h))
        c.drawText(QStringLiteral("q"), QRectF(m.x, m.y, m.w, m.h), 12, AxTextAlign::Center);
}

void AxKlineDataPackHD::drawSeperateLine(double x1, double y1, double x2, double y2, AxChartCanvas& c)
{
    c.save();
    c.setLineWidth(0.5);
    c.setStrokeColor(chart_color::systemLightGray(0.3));
    c.strokeLine(x1, y1, x2, y2);
    c.restore();
}

std::int64_t AxKlineDataPackHD::infoIndex() const
{
    if (focusIndex_ >= 0 && focusIndex_ < pointNum())
        return focusIndex_;
    return pointNum() - 1;
}

void AxKlineDataPackHD::drawDayInfo(double x, double y, double w, double h, AxChartCanvas& c, bool full)
{
    const int columns = full ? 7 : 6;
    const double colW = (w - 10) / columns;
    const std::int64_t k = infoIndex();
    const bool have = k >= 0;
    const StockCompDayData* b = have ? &bars_[size_t(k)] : nullptr;
    const StockCompDayData* p = have && k > 0 ? &bars_[size_t(k - 1)] : nullptr;
    auto price = [&](std::int64_t v) { return parser_ ? parser_->stringOfPurePrice(v) : QString::number(v); };
    auto compare = [&](double a, double ref) {
        if (!p)
            return colors_.stable;
        return a > ref ? colors_.rise : a < ref ? colors_.fall : colors_.stable;
    };
    struct Item { QString label, value; QColor color; };
    std::vector<Item> items;
    const QString dash = QStringLiteral("--");
    if (!have) {
        for (const char* l : {"开", "高", "低", "收", "幅", "量", "额"})
            items.push_back({QString::fromUtf8(l), dash, colors_.stable});
    } else {
        const double pc = p ? double(p->m_lClosePrice) : 0;
        items.push_back({QStringLiteral("开"), price(b->m_lOpenPrice), compare(double(b->m_lOpenPrice), pc)});
        items.push_back({QStringLiteral("高"), price(b->m_lMaxPrice), compare(double(b->m_lMaxPrice), pc)});
        items.push_back({QStringLiteral("低"), price(b->m_lMinPrice), compare(double(b->m_lMinPrice), pc)});
        items.push_back({QStringLiteral("收"), price(b->m_lClosePrice), compare(double(b->m_lClosePrice), pc)});
        const bool debt = !full && parser_ && parser_->future() &&
                          (period_ == kPeriodDay || period_ == kPeriodWeek || period_ == kPeriodMonth);
        const double vk = debt ? double(b->m_nationalDebtRatio) : double(b->m_lClosePrice);
        const double vp = p ? (debt ? double(p->m_nationalDebtRatio) : double(p->m_lClosePrice)) : 0;
        const QString change = p && vp != 0 ? axp::fixedText(double(float((vk - vp) / vp * 100)), 2) + QLatin1Char('%')
                                            : dash;
        items.push_back({QStringLiteral("幅"), change, compare(vk, vp)});
        // Both strips, like the volume pane, count the volume in hands and the amount
        // in currency units.
        items.push_back({QStringLiteral("量"), stringWithAmountUnit(volumeOf(*b)), colors_.amount});
        items.push_back({QStringLiteral("额"), stringWithAmountUnit(amountOf(*b)), colors_.amount});
    }
    if (!full) {
        const bool indexKind = parser_ && (parser_->type() & 0xF0FF) == 0x1000;
        items.erase(items.begin() + (indexKind ? 5 : 6));
    }
    for (int i = 0; i < columns; ++i) {
        const double left = trunc(x + 5 + colW * i);
        const QSizeF ls = AxChartCanvas::textSize(items[size_t(i)].label, 12);
        const double ty = trunc(y + 1 + (h - ls.height()) / 2);
        c.setFillColor(colors_.other);
        c.drawText(items[size_t(i)].label, left, ty, 12);
        c.setFillColor(items[size_t(i)].color);
        c.drawText(items[size_t(i)].value, left + 13, ty, colW - 11, 12, 8, AxTextBreak::Clip, true);
    }
}

void AxKlineDataPackHD::drawDayInfoDataInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    drawDayInfo(x, y, w, h, c, false);
}

void AxKlineDataPackHD::drawDayFullInfoDataInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    drawDayInfo(x, y, w, h, c, true);
}

} // namespace ax
