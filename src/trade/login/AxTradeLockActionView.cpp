#include "trade/login/AxTradeLockActionView.h"

namespace ax {

AxTradeLockActionView::AxTradeLockActionView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
}

void AxTradeLockActionView::touchesBegan(const axp::TouchSet& t)
{
    actionLock_ = true;
    axp::View::touchesBegan(t);
}

void AxTradeLockActionView::touchesMoved(const axp::TouchSet& t)
{
    actionLock_ = false;
    axp::View::touchesMoved(t);
}

void AxTradeLockActionView::touchesEnded(const axp::TouchSet& t)
{
    const bool tapped = actionLock_;
    actionLock_ = false;
    if (tapped)
        if (AxTradeLockActionDelegete* d = delegate_.get())
            d->removeTextFieldFocus();
    axp::View::touchesEnded(t);
}

} // namespace ax
