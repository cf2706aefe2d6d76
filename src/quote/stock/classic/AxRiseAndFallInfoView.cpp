#include "quote/stock/classic/AxRiseAndFallInfoView.h"

#include "config/AxConfigrationHelpers.h"
#include "quote/chart/AxChartCanvas.h"

#include <QPainter>
#include <cmath>

namespace ax {

namespace {

QColor stripCss(const char* block, const QColor& fallback)
{
    const QColor c = AxConfigrationHelpers::uiColorOfCSS(QString::fromLatin1(block), QStringLiteral("fc"));
    return c.isValid() ? c : fallback;
}

// A price text right-aligned to `right`: measured as it will be drawn (12 points,
// shrinking to 8 within 50), then drawn from its left end within `width`.
void drawPrice(AxChartCanvas& c, const QString& text, double right, double width)
{
    const double size = AxChartCanvas::fittingFontSize(text, 12, 8, 50);
    const double measured = std::min(50.0, AxChartCanvas::textSize(text, size).width());
    c.drawText(text, std::floor(right - measured), 3, width, 12, 8, AxTextBreak::Clip, true);
}

} // namespace

AxRiseAndFallInfoView::AxRiseAndFallInfoView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
}

void AxRiseAndFallInfoView::setStaticInfo(const AxStockStaticInfo& s)
{
    staticInfo_ = s;
    setNeedsDisplay();
}

void AxRiseAndFallInfoView::clearStaticInfo()
{
    staticInfo_.reset();
    setNeedsDisplay();
}

void AxRiseAndFallInfoView::draw(AxChartCanvas& c, const axp::Rect& r) const
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    c.setFillColor(stripCss("qhint", QColor(QStringLiteral("#676769"))));
    c.setStrokeColor(stripCss("qbound", QColor(QStringLiteral("#d6d6d7"))));
    c.setLineWidth(1);
    for (int k = 0; k <= 4; ++k) {
        const double xk = std::floor(x + (w - 1) * 0.25 * k) + 0.5;
        if (k == 1 || k == 3)
            c.setLineDash({1, 1});
        else
            c.clearLineDash();
        c.strokeLine(xk, std::floor(y), xk, std::floor(y + h));
    }
    c.clearLineDash();
    c.strokeLine(std::floor(x), std::floor(y) + 0.5, std::floor(x + w), std::floor(y) + 0.5);

    c.drawText(QStringLiteral("涨停"), 10, 3, 12);
    c.drawText(QStringLiteral("跌停"), 105, 3, 12);
    if (!staticInfo_)
        return;
    c.setFillColor(stripCss("qrise", QColor(QStringLiteral("#f24957"))));
    drawPrice(c, staticInfo_->zhangting(), 85, 80);
    c.setFillColor(stripCss("qfall", QColor(QStringLiteral("#07ae4c"))));
    drawPrice(c, staticInfo_->dieting(), 177, 48);
}

void AxRiseAndFallInfoView::drawRect(QPainter& p, const axp::Rect&)
{
    if (width() <= 0 || height() <= 0)
        return;
    AxImageCanvas c(static_cast<int>(width()), static_cast<int>(height()), 2.0);
    draw(c, axp::Rect(0, 0, width(), height()));
    p.drawImage(QRectF(0, 0, width(), height()), c.image());
}

} // namespace ax
