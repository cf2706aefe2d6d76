#include "quote/chart/AxTrendTouchViews.h"

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/protocol/model/AxStockModel.h"

#include <QPainter>
#include <cmath>

namespace ax {

namespace {
constexpr double kHDLeft = 35, kHDWidth = 271;
constexpr axp::Millis kQuickTouch = 500;

void drawHalo(AxTrendDataPackHD* s, AxChartCanvas& c)
{
    AxTrendHalo* h = s ? s->halo() : nullptr;
    if (!h || h->hidden || h->position.isNull())
        return;
    c.save();
    QColor col = h->color;
    col.setAlphaF(float(h->opacity));
    c.setFillColor(col);
    c.fillEllipse(h->position.x() - h->radius, h->position.y() - h->radius, 2 * h->radius, 2 * h->radius);
    c.restore();
}
} // namespace

AxTrendViewBase::AxTrendViewBase(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
}

AxTrendScreen AxTrendViewBase::screen()
{
    const axp::Screen& s = axp::Screen::main();
    AxTrendScreen out;
    out.width = s.width();
    out.heightBelowStatus = s.pageSize().height();
    out.mainHeight = s.height();
    return out;
}

void AxTrendViewBase::drawRect(QPainter& p, const axp::Rect&)
{
    const double w = width(), h = height();
    axPaintThroughImage(p, w, h, [&](AxImageCanvas& canvas) {
        drawInto(canvas, w, h);
        drawHalo(store_.get(), canvas);
    });
}

// --- small chart ----------------------------------------------------------------------

AxSimpleTrendView::AxSimpleTrendView(const axp::Rect& frame, axp::View* superview) : AxTrendViewBase(frame, superview)
{
    boundColor_ = Qt::white;
    backImage_ = axp::Image::named(QStringLiteral("mintrendbg")).pixels();
}

void AxSimpleTrendView::drawInto(AxChartCanvas& c, double w, double h)
{
    if (!store_)
        return;
    // Every small chart can show the halo of a pushed point.
    store_->addPulsingHalo();
    drawSimpleTrendView(*store_, type_, w, h, height(), backImage_, boundColor_, screen(), c);
}

void AxSimpleTrendView::touchesEnded(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesEnded(touches);
    if (auto d = delegate())
        d->userTouchesEndOnView(this);
}

// --- portrait chart ---------------------------------------------------------------------

void AxTrendHDView::drawInto(AxChartCanvas& c, double, double)
{
    if (store_)
        drawTrendHDView(*store_, boundColor_, screen(), c);
}

void AxTrendHDView::focusAt(double x)
{
    AxTrendDataPackHD& s = *store_;
    const std::int64_t n = s.pointNum(), total = std::max<std::int64_t>(1, s.totalTime());
    std::int64_t f;
    if (x < kHDLeft)
        f = 0;
    else if (x > trunc(double(n) * kHDWidth / double(total) + kHDLeft))
        f = n - 1;
    else
        f = std::int64_t((x - kHDLeft + 0.99) * double(total) / kHDWidth);
    s.setFocuseIndex(f);
}

void AxTrendHDView::touchesBegan(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesBegan(touches);
    const axp::Point p = touches.front().locationInView(this);
    timestamp_ = touches.front().timestamp;
    beginPoint_ = p;
    if (!store_ || store_->pointNum() < 1)
        return;
    if (std::abs(p.x() - endPoint_.x()) < 10 && isSecondClick_) {
        store_->setFocuseIndex(-1);
        isSecondClick_ = false;
        setNeedsDisplay();
        return;
    }
    isSecondClick_ = true;
    focusAt(p.x());
    setNeedsDisplay();
}

void AxTrendHDView::touchesMoved(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesMoved(touches);
    if (!store_ || store_->pointNum() < 1)
        return;
    focusAt(touches.front().locationInView(this).x());
    if (isHasLine_)
        setNeedsDisplay();
}

void AxTrendHDView::reportSwipe(const axp::Point& end)
{
    const double dx = end.x() - beginPoint_.x();
    auto d = delegate();
    if (!d)
        return;
    if (dx < -80)
        d->userMoveToDirection(1);
    else if (dx > 80)
        d->userMoveToDirection(-1);
}

void AxTrendHDView::touchesEnded(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesEnded(touches);
    const axp::Touch& t = touches.front();
    setNeedsDisplay();
    if (t.timestamp - timestamp_ < kQuickTouch) {
        endPoint_ = t.locationInView(this);
        reportSwipe(endPoint_);
    }
    isHasLine_ = store_ && store_->focuseIndex() != -1;
}

void AxTrendHDView::touchesCancelled(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesCancelled(touches);
    if (store_)
        store_->setFocuseIndex(-1);
    setNeedsDisplay();
    const axp::Touch& t = touches.front();
    if (t.timestamp - timestamp_ < kQuickTouch)
        reportSwipe(t.locationInView(this));
}

// --- landscape chart ---------------------------------------------------------------------

AxTrendHorizontalView::AxTrendHorizontalView(const axp::Rect& frame, axp::View* superview)
    : AxTrendViewBase(frame, superview)
{
    boundColor_ = QColor(0xf9, 0xf9, 0xf9);
    backImage_ = axp::Image::named(QStringLiteral("mintrendbg")).pixels();
}

void AxTrendHorizontalView::drawInto(AxChartCanvas& c, double w, double h)
{
    if (store_)
        drawTrendHorizontalView(*store_, w, h, backImage_, c);
}

bool AxTrendHorizontalView::focusAt(double x)
{
    const double K = width() - 70;
    if (!store_ || store_->pointNum() < 1 || x < 35 || x > 35 + K || K <= 0)
        return false;
    store_->setFocuseIndex(std::int64_t((x - 35) * double(store_->totalTime()) / K));
    setNeedsDisplay();
    return true;
}

void AxTrendHorizontalView::touchesBegan(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesBegan(touches);
    focusAt(touches.front().locationInView(this).x());
}

void AxTrendHorizontalView::touchesMoved(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesMoved(touches);
    focusAt(touches.front().locationInView(this).x());
}

void AxTrendHorizontalView::touchesEnded(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesEnded(touches);
    if (store_)
        store_->setFocuseIndex(-1);
    if (auto d = delegate())
        d->endUpdatesTrendData();
    setNeedsDisplay();
}

void AxTrendHorizontalView::touchesCancelled(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesCancelled(touches);
    if (store_)
        store_->setFocuseIndex(-1);
    setNeedsDisplay();
}

// --- proportional portrait chart ---------------------------------------------------------

AxTrendStandardView::AxTrendStandardView(const axp::Rect& frame, axp::View* superview) : AxTrendViewBase(frame, superview)
{
    layout_.layoutForSize(frame.width(), frame.height());
}

void AxTrendStandardView::setFrame(const axp::Rect& frame)
{
    AxTrendViewBase::setFrame(frame);
    layout_.layoutForSize(frame.width(), frame.height());
}

void AxTrendStandardView::drawInto(AxChartCanvas& c, double, double)
{
    if (store_)
        drawTrendStandardView(*store_, layout_, boundColor_, c);
}

void AxTrendStandardView::focusAt(double x)
{
    AxTrendDataPackHD& s = *store_;
    const double L = layout_.leftSide, B = std::max(1.0, layout_.boundWidth);
    const std::int64_t n = s.pointNum(), total = std::max<std::int64_t>(1, s.totalTime());
    std::int64_t f;
    if (x < L)
        f = 0;
    else if (x > trunc(double(n) * B / double(total) + L))
        f = n - 1;
    else
        f = std::int64_t((x - L + 0.99) * double(total) / B);
    s.setFocuseIndex(f);
}

void AxTrendStandardView::touchesBegan(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesBegan(touches);
    const axp::Touch& t = touches.front();
    timestamp_ = t.timestamp;
    lastPoint_ = t.locationInView(this);
    if (!store_ || store_->pointNum() < 1)
        return;
    focusAt(lastPoint_.x());
    setNeedsDisplay();
}

void AxTrendStandardView::touchesMoved(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesMoved(touches);
    if (!store_ || store_->pointNum() < 1)
        return;
    focusAt(touches.front().locationInView(this).x());
    setNeedsDisplay();
}

void AxTrendStandardView::touchEnds(const axp::Touch& t)
{
    if (store_)
        store_->setFocuseIndex(-1);
    setNeedsDisplay();
    if (t.timestamp - timestamp_ >= kQuickTouch)
        return;
    const double dx = t.locationInView(this).x() - lastPoint_.x();
    if (auto d = delegate()) {
        if (dx < -80)
            d->userMoveToDirection(1);
        else if (dx > 80)
            d->userMoveToDirection(-1);
    }
}

void AxTrendStandardView::touchesEnded(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesEnded(touches);
    touchEnds(touches.front());
}

void AxTrendStandardView::touchesCancelled(const axp::TouchSet& touches)
{
    AxTrendViewBase::touchesCancelled(touches);
    touchEnds(touches.front());
}

// --- history-day chart -----------------------------------------------------------------------

AxHistoryTrendView::AxHistoryTrendView(const axp::Rect& frame, axp::View* superview) : AxTrendViewBase(frame, superview)
{
    backImage_ = axp::Image::named(QStringLiteral("mintrendbg")).pixels();
}

void AxHistoryTrendView::drawInto(AxChartCanvas& c, double, double)
{
    if (store_)
        drawHistoryTrendView(*store_, backImage_, boundColor_, c);
}

} // namespace ax
