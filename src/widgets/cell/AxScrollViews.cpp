#include "widgets/cell/AxScrollViews.h"

namespace ax {

// The scroll view itself keeps touches; View's handling is what hands them on.
void AxScrollViewEx::touchesBegan(const axp::TouchSet& t) {
    if (!isDragging()) axp::View::touchesBegan(t);
}
void AxScrollViewEx::touchesMoved(const axp::TouchSet& t) {
    if (!isDragging()) axp::View::touchesMoved(t);
}
void AxScrollViewEx::touchesEnded(const axp::TouchSet& t) {
    if (!isDragging()) axp::View::touchesEnded(t);
}
void AxScrollViewEx::touchesCancelled(const axp::TouchSet& t) {
    if (!isDragging()) axp::View::touchesCancelled(t);
}

void AxActionScrollView::touchesBegan(const axp::TouchSet&) { moved_ = false; }

void AxActionScrollView::touchesMoved(const axp::TouchSet&) { moved_ = true; }

void AxActionScrollView::touchesEnded(const axp::TouchSet&) {
    if (!moved_)
        if (auto* d = dynamic_cast<AxActionScrollViewDelegate*>(delegate())) d->userTouchesEndWithoutMove();
    moved_ = false;
}

void AxScrollView::touchesEnded(const axp::TouchSet&) {
    if (auto* d = delForHideKeyBoard()) d->hideKeyBoard();
}

} // namespace ax
