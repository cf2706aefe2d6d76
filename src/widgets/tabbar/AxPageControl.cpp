#include "widgets/tabbar/AxPageControl.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace ax {

AxPageControl::AxPageControl(const axp::Rect& frame, axp::View* superview) : axp::PageControl(frame, superview) {
    biOS6_ = axp::Device::current().systemVersionNumber() > 5.9;
    controlType_ = 0;
}

QColor AxPageControl::dotColor(bool current) const {
    const char* dots = "#929292";
    const char* now = "#2f2f2f";
    if (controlType_ == 1) std::swap(dots, now);
    else if (controlType_ == 2) dots = "#c8c8c8", now = "#e61624";
    return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(current ? now : dots));
}

void AxPageControl::setImageNormal(const axp::Image& image) {
    if (image == imageNormal_) return;
    imageNormal_ = image;
    if (!biOS6_) updateDots();
    else setPageIndicatorTintColor(dotColor(false));
}

void AxPageControl::setImageHighlight(const axp::Image& image) {
    if (image == imageHighlight_) return;
    imageHighlight_ = image;
    if (!biOS6_) updateDots();
    else setCurrentPageIndicatorTintColor(dotColor(true));
}

void AxPageControl::setCurrentPage(int page) {
    axp::PageControl::setCurrentPage(page);
    if (!biOS6_) updateDots();
}

void AxPageControl::updateCurrentPageDisplay() {
    axp::PageControl::updateCurrentPageDisplay();
    if (!biOS6_) updateDots();
}

void AxPageControl::endTrackingWithTouch(const axp::Touch& touch) {
    axp::PageControl::endTrackingWithTouch(touch);
    if (!biOS6_) updateDots();
}

void AxPageControl::updateDots() {
    const auto dots = subviewsOfType<axp::ImageView>();
    for (int i = 0; i < dots.size(); ++i) {
        const axp::Image& pic = i == currentPage() ? imageHighlight_ : imageNormal_;
        if (!pic.isNull()) dots[i]->setImage(pic);
    }
}

} // namespace ax
