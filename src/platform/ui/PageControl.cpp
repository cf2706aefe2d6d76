#include "platform/ui/PageControl.h"

#include <QPainter>

namespace axp {

namespace {
constexpr qreal kDot = 7, kPitch = 16;
}

PageControl::PageControl(const Rect& frame, View* superview) : Control(frame, superview) {}

void PageControl::setNumberOfPages(int n) {
    pages_ = std::max(0, n);
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    displayed_ = current_;
    update();
}

void PageControl::setCurrentPage(int page) {
    current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
    displayed_ = current_;
    update();
}

void PageControl::updateCurrentPageDisplay() {
    displayed_ = current_;
    update();
}

Size PageControl::sizeForNumberOfPages(int n) const { return Size(n > 0 ? (n - 1) * kPitch + kDot : 0, 37); }

Rect PageControl::dotRect(int i) const {
    const qreal total = sizeForNumberOfPages(pages_).width();
    const qreal x0 = (width() - total) / 2;
    return Rect(x0 + i * kPitch, (height() - kDot) / 2, kDot, kDot);
}

void PageControl::endTrackingWithTouch(const Touch&) {}

void PageControl::touchesEnded(const TouchSet& touches) {
    const bool inside = isTracking() && !touches.isEmpty() && pointInside(touches.first().locationInView(this));
    Control::touchesEnded(touches);
    if (!inside || !isEnabled() || pages_ <= 1) return;
    const qreal x = touches.first().locationInView(this).x();
    const int next = std::clamp(current_ + (x < width() / 2 ? -1 : 1), 0, pages_ - 1);
    if (next != current_) {
        current_ = next;
        if (!defers_) displayed_ = current_;
        update();
        endTrackingWithTouch(touches.first());
        sendActionsForControlEvents(ControlEventValueChanged);
        return;
    }
    endTrackingWithTouch(touches.first());
}

void PageControl::drawRect(QPainter& p, const Rect&) {
    if (pages_ == 0 || (hidesForSingle_ && pages_ == 1)) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < pages_; ++i) {
        p.setBrush(i == displayed_ ? currentDot_ : dot_);
        p.drawEllipse(dotRect(i));
    }
}

} // namespace axp
