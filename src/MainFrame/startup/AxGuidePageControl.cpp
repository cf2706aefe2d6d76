#include "MainFrame/startup/AxGuidePageControl.h"

#include "platform/ui/View.h"

#include <algorithm>

namespace ax {

namespace {
constexpr qreal kDot = 7;
constexpr qreal kGap = 9;
} // namespace

AxGuidePageControl::AxGuidePageControl(const axp::Rect& frame, axp::View* superview) : axp::Control(frame, superview) {
    setBackgroundColor(Qt::transparent);
}

void AxGuidePageControl::setNumberOfPages(int n) {
    pages_ = std::max(0, n);
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    rebuild();
}

void AxGuidePageControl::setCurrentPage(int page) {
    current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
    for (int i = 0; i < dots_.size(); ++i) {
        axp::ImageView* dot = dots_[i];
        if (!dot) continue;
        const bool on = i == current_;
        if (!otherImage_.isNull() || !currentImage_.isNull()) dot->setImage(on ? currentImage_ : otherImage_);
        else dot->setBackgroundColor(on ? QColor(Qt::white) : QColor(255, 255, 255, 90));
    }
}

void AxGuidePageControl::setDotImages(const axp::Image& other, const axp::Image& current) {
    otherImage_ = other;
    currentImage_ = current;
    setCurrentPage(current_);
}

void AxGuidePageControl::setFrame(const axp::Rect& frame) {
    axp::Control::setFrame(frame);
    rebuild();
}

void AxGuidePageControl::rebuild() {
    for (axp::ImageView* dot : dots_) delete dot;
    dots_.clear();
    const qreal total = pages_ * kDot + std::max(0, pages_ - 1) * kGap;
    const qreal x0 = (width() - total) / 2;
    const qreal y = (height() - kDot) / 2;
    for (int i = 0; i < pages_; ++i) {
        auto* dot = new axp::ImageView(axp::Rect(x0 + i * (kDot + kGap), y, kDot, kDot), this);
        dot->setCornerRadius(kDot / 2);
        dot->setUserInteractionEnabled(false);
        dots_.append(dot);
    }
    setCurrentPage(current_);
}

void AxGuidePageControl::touchesEnded(const axp::TouchSet& touches) {
    axp::Control::touchesEnded(touches);
    if (touches.isEmpty() || pages_ == 0) return;
    const axp::Point at = touches.first().locationInView(this);
    const int next = std::clamp(current_ + (at.x() < width() / 2 ? -1 : 1), 0, pages_ - 1);
    if (next == current_) return;
    setCurrentPage(next);
    sendActionsForControlEvents(axp::ControlEventValueChanged);
}

} // namespace ax
