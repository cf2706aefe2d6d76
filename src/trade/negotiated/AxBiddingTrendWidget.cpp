#include "trade/negotiated/AxBiddingTrendWidget.h"

#include "platform/NumberText.h"
#include "platform/ui/ScrollView.h"
#include "quote/chart/AxChartCanvas.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace ax {

namespace {

axp::Label* biddingLabel(const axp::Rect& frame, axp::View* parent, const QColor& colour, const QString& text)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(11));
    l->setTextColor(colour);
    l->setText(text);
    return l;
}

double wholeOf(double v) { return std::floor(v); }

} // namespace

AxBiddingTrendWidget::AxBiddingTrendWidget(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
    valueStrip_ = new axp::View(axp::Rect(), this);
    valueStrip_->setBackgroundColor(Qt::transparent);
    biddingLabel(axp::Rect(5, 0, 30, 34), this, Qt::white, QStringLiteral("时间:"));
    timeLabel_ = biddingLabel(axp::Rect(), this, Qt::yellow, QStringLiteral("--"));
    biddingLabel(axp::Rect(140, 0, 30, 34), this, Qt::white, QStringLiteral("价格:"));
    priceLabel_ = biddingLabel(axp::Rect(), this, Qt::red, QStringLiteral("--"));
    // Each text whole inside the chart's width: a long one shrinks rather than losing its end.
    timeLabel_->setAdjustsFontSizeToFitWidth(true);
    priceLabel_->setAdjustsFontSizeToFitWidth(true);
    focusLine_ = new axp::View(axp::Rect(40, 34, 1, 0), this);
    focusLine_->setBackgroundColor(QColor(QStringLiteral("#ededed")));
    focusLine_->setHidden(true);
    layoutSubviews();
}

void AxBiddingTrendWidget::layoutSubviews()
{
    const double W = width(), H = height();
    valueStrip_->setFrame(axp::Rect(0, 34, 40, std::max(0.0, H - 34)));
    timeLabel_->setFrame(axp::Rect(35, 0, std::max(0.0, std::min(W - 30, 140.0 - 35)), 34));
    priceLabel_->setFrame(axp::Rect(170, 0, std::max(0.0, std::min(W - 30, W - 170)), 34));
    const axp::Rect line = focusLine_->frame();
    focusLine_->setFrame(axp::Rect(line.x(), 34, 1, std::max(0.0, H - 34)));
    drawCoordinate();
    setNeedsDisplay();
}

void AxBiddingTrendWidget::setData(const QList<AxBiddingTrendModel>& points)
{
    points_.clear();
    for (int i = 0; i < points.size(); ++i) {
        AxBiddingTrendModel m = points[i];
        m.index = i;
        points_ << m;
    }
    if (!points_.isEmpty()) {
        const auto [lo, hi] = std::minmax_element(points_.cbegin(), points_.cend(),
                                                  [](const auto& a, const auto& b) { return a.value < b.value; });
        min_ = lo->value;
        max_ = hi->value;
        selected_ = int(points_.size()) - 1;
    }
    drawCoordinate();
    drawSelectInfo();
    setNeedsDisplay();
}

QList<axp::Label*> AxBiddingTrendWidget::valueLabels() const
{
    QList<axp::Label*> out;
    for (axp::View* v : valueStrip_->subviews())
        if (auto* l = qobject_cast<axp::Label*>(v))
            out << l;
    return out;
}

void AxBiddingTrendWidget::drawCoordinate()
{
    for (axp::View* v : valueStrip_->subviews())
        delete v;
    if (points_.isEmpty())
        return;
    const double H = height();
    const double step = (hi() - lo()) / 8;
    // Each label at its price's height; the lowest and the highest stay inside the strip
    // (whole, not cut by the chart's bottom or top).
    const double lowestTop = std::max(0.0, H - 34 - 15);
    for (int i = 0; i <= 8; ++i) {
        const double y = std::clamp(H - 39 - i * (H - 34) / 8, 0.0, lowestTop);
        auto* l = new axp::Label(axp::Rect(5, y, 35, 15), valueStrip_);
        l->setBackgroundColor(Qt::transparent);
        l->setFont(axp::Font::systemFont(10));
        l->setTextColor(QColor(QStringLiteral("#ff0000")));
        l->setText(QString::number(static_cast<long long>(lo() + i * step)));
    }
}

void AxBiddingTrendWidget::drawSelectInfo()
{
    if (points_.isEmpty()) {
        timeLabel_->setHidden(true);
        priceLabel_->setHidden(true);
        return;
    }
    timeLabel_->setHidden(false);
    priceLabel_->setHidden(false);
    const int i = focusLine_->isHidden() ? int(points_.size()) - 1 : std::clamp(selected_, 0, int(points_.size()) - 1);
    const AxBiddingTrendModel& p = points_[i];
    priceLabel_->setText(axp::fixedText(p.value, 2));
    timeLabel_->setText(formateDateTime(p.date + p.time));
}

QString AxBiddingTrendWidget::formateDateTime(const QString& text)
{
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyyMMddHHmmss"));
    return t.isValid() ? t.toString(QStringLiteral("yyyyMMdd/HH:mm:ss")) : text;
}

int AxBiddingTrendWidget::getFocusIndexFromCoordinate(const axp::Point& p) const
{
    const int c = int(points_.size());
    if (c <= 1)
        return 0;
    const double step = (width() - 52) / (c - 1);
    if (step <= 0)
        return 0;
    int k = int(wholeOf((p.x() - 40) / step));
    if (p.x() - 40 - k * step >= step / 2)
        ++k;
    return std::clamp(k, 0, c - 1);
}

double AxBiddingTrendWidget::getCoordinateXFromFocusIndex(int index) const
{
    const int c = int(points_.size());
    return c == 1 ? 40 + index * (width() - 52) : 40 + index * (width() - 52) / std::max(1, c - 1);
}

void AxBiddingTrendWidget::drawInto(AxChartCanvas& g) const
{
    const double W = width(), H = height();
    // The frame: the chart area's outline (no inner lines), solid, half-point aligned.
    const double left = 40, top = 34, w = W - 50, h = H - 34;
    g.save();
    g.setStrokeColor(boundColor_);
    g.setLineWidth(1);
    for (int k = -1; k <= 0; ++k) {
        const double y = wholeOf(top + (h - 1) / 1 * (k + 1)) + 0.5;
        g.strokeLine(wholeOf(left), y, wholeOf(left + w), y);
    }
    for (int j = 0; j <= 1; ++j) {
        const double x = wholeOf(left + (w - 1) * j) + 0.5;
        g.strokeLine(x, wholeOf(top), x, wholeOf(top + h));
    }
    // The price line: one segment from each point to the next.
    const int c = int(points_.size());
    if (c >= 2 && hi() > lo()) {
        g.setStrokeColor(trendLineColor_);
        for (int i = 0; i < c; ++i) {
            const double x = 40 + (W - 52) * i / (c - 1);
            const double y = H - (H - 34) * (points_[i].value - lo()) / (hi() - lo());
            i == 0 ? g.moveTo(x, y) : g.lineTo(x, y);
        }
        g.strokePath();
    }
    g.restore();
}

void AxBiddingTrendWidget::drawRect(QPainter& p, const axp::Rect&)
{
    const double w = width(), h = height();
    if (w < 1 || h < 1)
        return;
    const double scale = std::max(1.0, p.device() ? p.device()->devicePixelRatioF() : 1.0);
    AxImageCanvas canvas(int(w), int(h), scale);
    drawInto(canvas);
    p.drawImage(QRectF(0, 0, int(w), int(h)), canvas.image());
}

void AxBiddingTrendWidget::focusAt(const axp::Point& p)
{
    focusLine_->setHidden(false);
    selected_ = getFocusIndexFromCoordinate(p);
    const double x = std::clamp(points_.isEmpty() ? p.x() : getCoordinateXFromFocusIndex(selected_), 40.0, width() - 10);
    focusLine_->setFrame(axp::Rect(x, 34, 1, std::max(0.0, height() - 34)));
    drawSelectInfo();
}

void AxBiddingTrendWidget::touchesBegan(const axp::TouchSet& touches)
{
    if (!touches.isEmpty())
        focusAt(convertFromWindow(touches.first().windowLocation));
}

void AxBiddingTrendWidget::touchesMoved(const axp::TouchSet& touches)
{
    if (touches.isEmpty())
        return;
    const axp::Point p = convertFromWindow(touches.first().windowLocation);
    focusAt(p);
    if (p.x() >= 40 && p.y() >= 34 && fatherScrollView_)
        fatherScrollView_->setScrollEnabled(false);
}

void AxBiddingTrendWidget::touchEnd()
{
    selected_ = points_.isEmpty() ? -1 : int(points_.size()) - 1;
    if (fatherScrollView_)
        fatherScrollView_->setScrollEnabled(true);
    drawSelectInfo();
}

void AxBiddingTrendWidget::touchesEnded(const axp::TouchSet&) { touchEnd(); }
void AxBiddingTrendWidget::touchesCancelled(const axp::TouchSet&) { touchEnd(); }

} // namespace ax
