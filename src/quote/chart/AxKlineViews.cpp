#include "quote/chart/AxKlineViews.h"

#include "quote/chart/AxChartCanvas.h"

#include <QPainter>
#include <cmath>

namespace ax {

namespace {
const QColor kLineColor = QColor::fromRgbF(0.196f, 0.335f, 0.922f, 1.0f);
} // namespace

AxKlineViewBase::AxKlineViewBase(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
}

void AxKlineViewBase::refresh()
{
    if (store_)
        store_->generateIndicatrix();
    setNeedsDisplay();
}

void AxKlineViewBase::drawRect(QPainter& p, const axp::Rect&)
{
    const double w = width(), h = height();
    axPaintThroughImage(p, w, h, [&](AxImageCanvas& canvas) { drawInto(canvas, w, h); });
}

// --- compact chart ------------------------------------------------------------------

void AxKlineHDView::drawInto(AxChartCanvas& c, double W, double H)
{
    c.setStrokeColor(boundColor_);
    AxKlineDataPackHD* s = store_.get();
    if (!s || s->baseIndex() < 0)
        return;
    s->prepareDrawPrice();
    s->drawMAInfoInRect(0, 0, W, H - 55, c);
    AxKlineDataPackHD::drawSeperateLine(0, 10, W, 10, c);
    s->drawDayDatasInRect(0, 10, W, H - 55, c);
    s->drawMACurvesInRect(0, 10, W, H - 55, c);
    AxKlineDataPackHD::drawSeperateLine(0, H - 45, W, H - 45, c);
    s->drawPriceCalInRect(W - 30, 10, 30, H - 55, 1, c, true);
    if (s->idxType() == kIdxDealMoney) {
        s->prepareDrawDealMoney();
        s->drawDealMoneyChartInRect(0, H - 30, W, 30, c);
        s->drawDealMoneyCalInRect(W - 30, H - 30, 30, 30, 1, c, true);
    } else if (s->idxType() == kIdxVolume) {
        s->prepareDrawVolume();
        s->drawVolumeChartInRect(0, H - 30, W, 30, c);
        s->drawVolumeCalInRect(W - 30, H - 30, 30, 30, 1, c, true);
    }
    AxKlineDataPackHD::drawSeperateLine(0, H - 30, W, H - 30, c);
    s->drawTimeCalInRect(0, H - 45, W, 15, c);
    s->drawChuQuanInRect(0, 10, W, H - 45, c);
}

void AxKlineInfoView::drawInto(AxChartCanvas& c, double W, double H)
{
    if (store_)
        store_->drawDayInfoDataInRect(0, 0, W, H, c);
}

// --- landscape chart ------------------------------------------------------------------

AxKlineHorizontalView::AxKlineHorizontalView(const axp::Rect& frame, axp::View* superview)
    : AxKlineViewBase(frame, superview)
{
    auto* dbl = new axp::TapGestureRecognizer([this](axp::GestureRecognizer* g) { doubleTapAction(g); }, this);
    dbl->setNumberOfTapsRequired(2);
    auto* pan = new axp::PanGestureRecognizer([this](axp::GestureRecognizer* g) { panAction(g); }, this);
    auto* press = new axp::LongPressGestureRecognizer([this](axp::GestureRecognizer* g) { longPressAction(g); }, this);
    press->setMinimumPressDuration(0.3);
    for (axp::GestureRecognizer* g : {static_cast<axp::GestureRecognizer*>(dbl), static_cast<axp::GestureRecognizer*>(pan),
                                      static_cast<axp::GestureRecognizer*>(press)}) {
        g->setDelegate(this);
        g->setCancelsTouchesInView(false);
        addGestureRecognizer(g);
    }
}

static void drawFrame(double x, double y, double w, double h, int n, AxChartCanvas& c)
{
    c.save();
    QColor grey(Qt::lightGray);
    grey.setAlphaF(0.3f);
    c.setStrokeColor(grey);
    for (int k = 0; k <= n + 1; ++k) {
        const double yy = trunc(y + (h - 1) / (n + 1) * k) + 0.5;
        if (k == 0 || k == n + 1)
            c.clearLineDash();
        else
            c.setLineDash({1, 1});
        c.strokeLine(trunc(x), yy, trunc(x + w), yy);
    }
    c.clearLineDash();
    c.strokeLine(trunc(x) + 0.5, y, trunc(x) + 0.5, y + h);
    c.strokeLine(trunc(x + w - 1) + 0.5, y, trunc(x + w - 1) + 0.5, y + h);
    c.restore();
}

void AxKlineHorizontalView::drawInto(AxChartCanvas& c, double W, double H)
{
    c.setStrokeColor(boundColor_);
    c.save();
    c.setFillColor(infoBackColor_);
    if (infoBackColor_.alpha() > 0)
        c.fillRect(0, 0, W, 15);
    c.restore();
    AxKlineDataPackHD* s = store_.get();
    if (s)
        s->setTotalWidth(std::int64_t(W - kScaleWidth));
    const double X = kScaleWidth, CW = W - kScaleWidth;
    drawFrame(X, 0, CW, H - 60, 3, c);
    drawFrame(X, H - 40, CW, 40, 0, c);
    if (!s)
        return;
    if (s->baseIndex() >= 0) {
        s->prepareDrawPrice();
        s->drawDayDatasInRect(X, 0, CW, H - 60, c);
        s->drawMACurvesInRect(X, 0, CW, H - 60, c);
        s->drawMAInfoInRect(X, 0, CW, H - 60, c);
        s->drawPriceCalInRect(10, 0, 30, H - 60, 4, c, false);
        s->drawTimeCalInRect(X, H - 60, CW, 20, c);
        s->drawFocusTimeLineInRect(X, H - 60, CW, 20, c);
        s->drawFocusPriceLineInRect(X, 0, CW, H, c);
        s->drawFocusPriceInRect(X, 0, CW, H - 60, c);
        s->drawFocusTimeInRect(X, H - 60, CW, 20, c);
        if (s->idxType() == kIdxVolume) {
            s->prepareDrawVolume();
            s->drawVolumeChartInRect(X, H - 40, CW, 40, c);
            s->drawVolumeCalInRect(10, H - 40, 30, 40, 1, c, false);
            s->drawFocusVolumeInRect(X, H - 40, CW, 40, c, true);
        } else if (s->idxType() == kIdxDealMoney) {
            s->prepareDrawDealMoney();
            s->drawDealMoneyChartInRect(X, H - 40, CW, 40, c);
            s->drawDealMoneyCalInRect(10, H - 40, 30, 40, 1, c, false);
            s->drawFocusDealMoneyInRect(X, H - 40, CW, 40, c, true);
        } else if (s->idxType() > 0 && s->idxType() < kIdxDealMoney) {
            s->prepareDrawIndex();
            s->drawIndexDataInRect(X, H - 40, CW, 40, c);
            s->drawIndexInfoInRect(X, H - 40, CW, 40, c);
        }
    }
    if (s->idxType() != kIdxVolume && s->idxType() != kIdxDealMoney)
        s->drawIdxCalInRect(10, H - 40, 30, 40, 2, c);
    if (drawPress_) {
        c.save();
        c.setLineWidth(0.5);
        c.setStrokeColor(kLineColor);
        for (const QVariant& v : arrayPoint_) {
            const QVariantMap m = v.toMap();
            const QPointF b = m.value(QStringLiteral("begin")).toPointF();
            const QPointF e = m.value(QStringLiteral("end")).toPointF();
            c.strokeLine(b.x(), b.y(), e.x(), e.y());
        }
        c.restore();
    }
    if (s->baseIndex() >= 0)
        s->drawChuQuanInRect(X, 0, CW, H - 60, c);
}

bool AxKlineHorizontalView::gestureRecognizerShouldBegin(axp::GestureRecognizer* g)
{
    const axp::Point p = g->locationInView(this);
    return !(p.x() <= kScaleWidth || p.y() > height() - 60 || drawPress_);
}

void AxKlineHorizontalView::changeTabbar()
{
    if (auto d = delegate())
        d->changeTabbar(store_ && store_->focuseIndex() != -1 ? 0 : 1);
}

void AxKlineHorizontalView::doubleTapAction(axp::GestureRecognizer*)
{
    if (store_ && store_->focuseIndex() >= 0) {
        store_->setFocuseIndex(-1);
        if (auto d = delegate())
            d->endUpdateKLineData();
    }
    changeTabbar();
    setNeedsDisplay();
}

void AxKlineHorizontalView::panAction(axp::GestureRecognizer* g)
{
    auto* pan = static_cast<axp::PanGestureRecognizer*>(g);
    AxKlineDataPackHD* s = store_.get();
    if (!s)
        return;
    if (g->state() != axp::GestureState::Changed) {
        pan->setTranslation(axp::Point(0, 0), this);
        setNeedsDisplay();
        return;
    }
    // One request at a time; a focused bar holds the window still.
    if (s->isRequesting() || s->focuseIndex() != -1)
        return;
    if (pan->translationInView(this).x() > 0) {
        s->setBaseIndex(s->baseIndex() - 2);
        if (s->baseIndex() < s->pillarNum() && !s->isRequesting()) {
            if (auto d = delegate())
                d->requestHistoryData();
            return;
        }
    } else {
        s->setBaseIndex(std::min(s->baseIndex() + 2, s->pointNum() - 1));
    }
    pan->setTranslation(axp::Point(0, 0), this);
    setNeedsDisplay();
}

void AxKlineHorizontalView::longPressAction(axp::GestureRecognizer* g)
{
    AxKlineDataPackHD* s = store_.get();
    if (!s)
        return;
    const axp::GestureState st = g->state();
    if (st == axp::GestureState::Began || st == axp::GestureState::Changed) {
        const double x = g->locationInView(this).x();
        if (x <= kScaleWidth)
            return;
        std::int64_t f = std::int64_t((x - kScaleWidth - double(s->leftOffset()) + 2) / double(s->pillarWidth() + 1) +
                                      double(s->firstIndex()));
        f = std::min(f, s->lastIndex());
        if (f != s->focuseIndex())
            s->setFocuseIndex(f);
    } else {
        if (auto d = delegate())
            d->endUpdateKLineData();
    }
    changeTabbar();
    setNeedsDisplay();
}

void AxKlineHorizontalView::dataShowMove(std::int64_t n)
{
    AxKlineDataPackHD* s = store_.get();
    if (!s)
        return;
    if (s->firstIndex() == 0 && n < 0 && s->focuseIndex() == 0) {
        if (auto d = delegate())
            d->requestHistoryData();
        return;
    }
    const std::int64_t t = std::min(s->focuseIndex() + n, s->pointNum() - 1);
    if (t == s->focuseIndex())
        return;
    if (s->focuseIndex() >= 0)
        s->setFocuseIndex(t);
    s->setBaseIndex(std::min(s->baseIndex() + n, s->pointNum() - 1));
    if (auto d = delegate())
        d->dataChangeByUser();
}

bool AxKlineHorizontalView::inDrawArea(const axp::Point& p) const
{
    return p.x() >= kScaleWidth && p.x() <= width() && p.y() >= 0 && p.y() <= height() - 60;
}

void AxKlineHorizontalView::touchesBegan(const axp::TouchSet& touches)
{
    AxKlineViewBase::touchesBegan(touches);
    drawing_ = false;
    tapStart_.reset();
    if (touches.size() == 1 && !drawPress_)
        tapStart_ = touches.front().locationInView(this);
    if (drawPress_ && touches.size() == 1 && store_ && store_->focuseIndex() == -1) {
        const axp::Point p = touches.front().locationInView(this);
        if (inDrawArea(p)) {
            beginPoint_ = p;
            dicPoint_ = QVariantMap{{QStringLiteral("begin"), QPointF(p)}};
            drawing_ = true;
        }
    }
}

void AxKlineHorizontalView::touchesMoved(const axp::TouchSet& touches)
{
    AxKlineViewBase::touchesMoved(touches);
    if (tapStart_ && (touches.size() != 1 || std::abs(touches.front().locationInView(this).x() - tapStart_->x()) > 10 ||
                      std::abs(touches.front().locationInView(this).y() - tapStart_->y()) > 10))
        tapStart_.reset();
    if (touches.size() == 2 && !drawPress_ && store_) {
        AxKlineDataPackHD* s = store_.get();
        s->setFocuseIndex(-1);
        if (auto d = delegate())
            d->endUpdateKLineData();
        changeTabbar();
        const axp::Point p = touches[0].locationInView(this), q = touches[1].locationInView(this);
        const double dx = p.x() - q.x(), dy = p.y() - q.y();
        const double d = dx * dx + dy * dy;
        const axp::Point m((p.x() + q.x()) / 2, (p.y() + q.y()) / 2);
        if (std::abs(d - lastDistance_) > 900) {
            const std::int64_t w = s->pillarWidth();
            if (d > lastDistance_ && w < 25)
                s->setPillarWidth(w + 2);
            else if (d < lastDistance_ && w >= 2)
                s->setPillarWidth(std::max<std::int64_t>(2, w - 2));
            lastDistance_ = d;
            beginPoint_ = m;
        } else if (std::abs(m.x() - beginPoint_.x()) > 10) {
            dataShowMove(m.x() > beginPoint_.x() ? -1 : 1);
            lastDistance_ = d;
            beginPoint_ = m;
        }
    } else if (drawing_ && touches.size() == 1) {
        endDrawnLineAt(touches.front().locationInView(this));
    }
    setNeedsDisplay();
}

bool AxKlineHorizontalView::endDrawnLineAt(const axp::Point& p)
{
    if (!inDrawArea(p))
        return false;
    dicPoint_[QStringLiteral("end")] = QPointF(p);
    if (arrayPoint_.isEmpty() || arrayPoint_.last().toMap().value(QStringLiteral("begin")) != dicPoint_.value(QStringLiteral("begin")))
        arrayPoint_.append(dicPoint_);
    else
        arrayPoint_.last() = dicPoint_;
    return true;
}

void AxKlineHorizontalView::touchesEnded(const axp::TouchSet& touches)
{
    AxKlineViewBase::touchesEnded(touches);
    if (drawing_ && touches.size() == 1 && endDrawnLineAt(touches.front().locationInView(this)))
        setNeedsDisplay();
    drawing_ = false;
    if (tapStart_ && touches.size() == 1) {
        if (const auto m = markAt(touches.front().locationInView(this)))
            if (auto d = delegate())
                d->chuQuanBtnClicked(m->index, m->date);
    }
    tapStart_.reset();
}

std::optional<AxKlineDataPackHD::ChuQuanMark> AxKlineHorizontalView::markAt(const axp::Point& p) const
{
    if (!store_ || store_->baseIndex() < 0)
        return std::nullopt;
    // The frame drawInto gives the marks; a finger gets a few points around the 20.
    for (const auto& m : store_->chuQuanMarksInRect(kScaleWidth, 0, width() - kScaleWidth, height() - 60))
        if (QRectF(m.x - 6, m.y - 6, m.w + 12, m.h + 12).contains(QPointF(p.x(), p.y())))
            return m;
    return std::nullopt;
}

} // namespace ax
