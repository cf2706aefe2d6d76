#include "platform/ui/ScrollView.h"
#include "platform/ui/Gesture.h"

#include <cmath>

namespace axp {

ScrollView::ScrollView(const Rect& frame, View* superview) : View(frame, superview) {
    setClipsToBounds(true);
    pan_ = new PanGestureRecognizer([this](GestureRecognizer*) { handlePan(); }, this);
    addGestureRecognizer(pan_);
}

ScrollView::~ScrollView() = default;

void ScrollView::setContentSize(const Size& s) {
    contentSize_ = s;
    setNeedsLayout();
}

void ScrollView::setContentInset(const EdgeInsets& e) {
    inset_ = e;
    setNeedsLayout();
}

void ScrollView::setScrollEnabled(bool on) {
    scrollEnabled_ = on;
    pan_->setEnabled(on);
}

Point ScrollView::minimumOffset() const { return Point(-inset_.left, -inset_.top); }

Point ScrollView::maximumOffset() const {
    const Point mn = minimumOffset();
    return Point(std::max(mn.x(), contentSize_.width() + inset_.right - width()),
                 std::max(mn.y(), contentSize_.height() + inset_.bottom - height()));
}

void ScrollView::setContentOffset(const Point& p) {
    // An offset set from code while settling stops the movement where it is put.
    if (decelerating_ && !inFrame_ && !dragging_) {
        settleTimer_.invalidate();
        legs_.clear();
        decelerating_ = false;
    }
    if (p == contentOffset()) return;
    View::setBounds(Rect(p, frame().size()));
    contentOffsetChanged();
    if (ScrollViewDelegate* d = delegate_.get()) d->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Point& p, bool animated) {
    setContentOffset(p);
    if (!animated) return;
    QPointer<ScrollView> self(this);
    animationTimer_.start(300, false, [self] {
        if (self)
            if (ScrollViewDelegate* d = self->delegate_.get()) d->scrollViewDidEndScrollingAnimation(self);
    }, this);
}

void ScrollView::scrollRectToVisible(const Rect& r, bool animated) {
    Point o = contentOffset();
    if (r.bottom() > o.y() + height()) o.setY(r.bottom() - height());
    if (r.top() < o.y()) o.setY(r.top());
    if (r.right() > o.x() + width()) o.setX(r.right() - width());
    if (r.left() < o.x()) o.setX(r.left());
    const Point mn = minimumOffset(), mx = maximumOffset();
    o = Point(std::clamp(o.x(), mn.x(), mx.x()), std::clamp(o.y(), mn.y(), mx.y()));
    setContentOffset(o, animated);
}

Point ScrollView::clampOffset(const Point& p) const {
    const Point mn = minimumOffset(), mx = maximumOffset();
    return Point(std::clamp(p.x(), mn.x(), mx.x()), std::clamp(p.y(), mn.y(), mx.y()));
}

void ScrollView::stopSettling() {
    settleTimer_.invalidate();
    legs_.clear();
    decelerating_ = false;
}

void ScrollView::handlePan() {
    switch (pan_->state()) {
    case GestureState::Began: {
        stopSettling();
        dragging_ = true;
        dragStart_ = contentOffset();
        if (ScrollViewDelegate* d = delegate_.get()) d->scrollViewWillBeginDragging(this);
        [[fallthrough]];
    }
    case GestureState::Changed: {
        const Point t = pan_->translationInView(this);
        Point o = dragStart_ - t;
        const bool canX = contentSize_.width() > width() || bounceH_;
        const bool canY = contentSize_.height() > height() || bounceV_;
        if (!canX) o.setX(dragStart_.x());
        if (!canY) o.setY(dragStart_.y());
        if (!bounces_) o = clampOffset(o);
        setContentOffset(o);
        break;
    }
    case GestureState::Ended:
    case GestureState::Cancelled: {
        dragging_ = false;
        const Point o = contentOffset();
        Point v = pan_->state() == GestureState::Ended ? pan_->velocityInView(this) : Point();
        if (contentSize_.width() <= width() && !bounceH_) v.setX(0);
        if (contentSize_.height() <= height() && !bounceV_) v.setY(0);
        const bool beyond = clampOffset(o) != o;
        const bool decelerate = settleTarget(o, v) != o || (!paging_ && v != Point());
        if (ScrollViewDelegate* d = delegate_.get()) d->scrollViewDidEndDraggingWillDecelerate(this, decelerate);
        if (!decelerate || dragging_) break;
        // Taken again: the delegate may have changed the insets (a pull header kept in view).
        const Point now = contentOffset();
        const Point target = settleTarget(now, v);
        QList<QPair<Point, Millis>> legs;
        if (paging_ || v == Point() || beyond) {
            legs.append({target, kSettleMs});
        } else {
            // Coasting: the distance a velocity decaying by the rate each millisecond covers.
            const double k = decelerationRate_ / (1.0 - decelerationRate_) / 1000.0;
            Point free = now - v * k;
            const Point edge = clampOffset(free);
            if (bounces_ && free != edge) {
                // Overshoot the edge a little, then spring back onto it.
                const qreal over = 60;
                const Point beyond(edge.x() + std::clamp(free.x() - edge.x(), -over, over),
                                   edge.y() + std::clamp(free.y() - edge.y(), -over, over));
                legs.append({beyond, kSettleMs});
                legs.append({edge, kSettleMs});
            } else {
                legs.append({edge, kSettleMs * 2});
            }
        }
        decelerating_ = true;
        if (ScrollViewDelegate* d = delegate_.get()) d->scrollViewWillBeginDecelerating(this);
        runLegs(legs);
        break;
    }
    default: break;
    }
}

Point ScrollView::settleTarget(const Point& o, const Point& v) const {
    const Point mn = minimumOffset(), mx = maximumOffset();
    Point target = clampOffset(o);
    if (paging_ && width() > 0 && height() > 0) {
        auto page = [](qreal off, qreal size, qreal vel, qreal lo, qreal hi) {
            qreal p = std::round(off / size);
            if (vel < -300) p = std::floor(off / size) + 1; // finger moving left or up: next page
            if (vel > 300) p = std::ceil(off / size) - 1;
            return std::clamp(p * size, lo, hi);
        };
        target = Point(page(o.x(), width(), v.x(), mn.x(), mx.x()), page(o.y(), height(), v.y(), mn.y(), mx.y()));
    }
    return target;
}

void ScrollView::runLegs(QList<QPair<Point, Millis>> legs) {
    legs_ = std::move(legs);
    legFrom_ = contentOffset();
    legElapsed_ = 0;
    nextFrame();
}

void ScrollView::nextFrame() {
    if (legs_.isEmpty()) {
        settleTimer_.invalidate();
        decelerating_ = false;
        if (ScrollViewDelegate* d = delegate_.get()) d->scrollViewDidEndDecelerating(this);
        return;
    }
    // Frames of kFrameMs; the last one of a leg is shortened to land on its end.
    const Millis step = std::max<Millis>(1, std::min(kFrameMs, legs_.first().second - legElapsed_));
    QPointer<ScrollView> self(this);
    settleTimer_.start(step, false, [self, step] {
        if (!self || self->legs_.isEmpty()) return;
        self->inFrame_ = true;
        self->legElapsed_ += step;
        const auto [target, duration] = self->legs_.first();
        if (self->legElapsed_ >= duration) {
            // The leg ends on its target itself: no residue of the easing.
            self->legs_.removeFirst();
            self->legFrom_ = target;
            self->legElapsed_ = 0;
            self->setContentOffset(target);
        } else {
            const double t = double(self->legElapsed_) / double(duration);
            const double eased = 1.0 - (1.0 - t) * (1.0 - t); // ease out
            self->setContentOffset(self->legFrom_ + (target - self->legFrom_) * eased);
        }
        if (!self) return;
        self->inFrame_ = false;
        // The delegate may have started a drag or stopped the movement meanwhile.
        if (self->decelerating_) self->nextFrame();
    }, this);
}

} // namespace axp
