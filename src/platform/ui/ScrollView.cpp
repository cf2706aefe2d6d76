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

void ScrollView::handlePan() {
    const Point mn = minimumOffset(), mx = maximumOffset();
    switch (pan_->state()) {
    case GestureState::Began: {
        settleTimer_.invalidate();
        decelerating_ = false;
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
        if (!bounces_) o = Point(std::clamp(o.x(), mn.x(), mx.x()), std::clamp(o.y(), mn.y(), mx.y()));
        setContentOffset(o);
        break;
    }
    case GestureState::Ended:
    case GestureState::Cancelled: {
        dragging_ = false;
        const Point o = contentOffset();
        Point target(std::clamp(o.x(), mn.x(), mx.x()), std::clamp(o.y(), mn.y(), mx.y()));
        if (paging_ && width() > 0 && height() > 0) {
            const Point v = pan_->velocityInView(this);
            auto page = [](qreal off, qreal size, qreal vel, qreal lo, qreal hi) {
                qreal p = std::round(off / size);
                if (vel < -300) p = std::floor(off / size) + 1; // finger moving left or up: next page
                if (vel > 300) p = std::ceil(off / size) - 1;
                return std::clamp(p * size, lo, hi);
            };
            target = Point(page(o.x(), width(), v.x(), mn.x(), mx.x()), page(o.y(), height(), v.y(), mn.y(), mx.y()));
        }
        const bool decelerate = target != o;
        if (ScrollViewDelegate* d = delegate_.get()) d->scrollViewDidEndDraggingWillDecelerate(this, decelerate);
        if (decelerate) settle(target, true);
        break;
    }
    default: break;
    }
}

void ScrollView::settle(const Point& target, bool notify) {
    decelerating_ = true;
    if (notify)
        if (ScrollViewDelegate* d = delegate_.get()) d->scrollViewWillBeginDecelerating(this);
    QPointer<ScrollView> self(this);
    // Ends exactly on the edge or page, so pages can test for "resting at the bottom".
    settleTimer_.start(300, false, [self, target] {
        if (!self) return;
        self->setContentOffset(target);
        self->decelerating_ = false;
        if (ScrollViewDelegate* d = self->delegate_.get()) d->scrollViewDidEndDecelerating(self);
    }, this);
}

} // namespace axp
