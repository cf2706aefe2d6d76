#include "widgets/form/AxSubmitWait.h"

#include <algorithm>

namespace ax {

AxSubmitWait::AxSubmitWait(axp::Button* button, std::function<void()> tapped)
    : axp::Control(axp::Rect(), button ? button->superview() : nullptr), button_(button), tapped_(std::move(tapped))
{
    setObjectName(QStringLiteral("submitWait"));
    setBackgroundColor(Qt::transparent);
    setUserInteractionEnabled(false);
    addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        if (waiting_ && tapped_)
            tapped_();
    }, this);
    follow();
}

void AxSubmitWait::follow()
{
    if (!button_)
        return;
    // Centred across on a point 5 + 20 in from the button's left end, reaching to the
    // button's right end; twice the box high, centred on the button (the box a quarter
    // down is then centred on it too).
    const axp::Rect b = button_->frame();
    const qreal half = std::max(b.width() - (5 + kBox / 2), kBox / 2);
    const qreal centre = b.x() + 5 + kBox / 2;
    setFrame(axp::Rect(centre - half, b.y() + b.height() / 2 - kBox, 2 * half, 2 * kBox));
}

bool AxSubmitWait::pointInside(const axp::Point& point) const
{
    if (!waiting_ || !button_)
        return false;
    const axp::Rect b = button_->frame();
    const axp::Point p(point.x() + frame().x(), point.y() + frame().y());
    return p.x() >= b.x() && p.x() < b.right() && p.y() >= b.y() && p.y() < b.bottom();
}

axp::View* AxSubmitWait::hitTest(const axp::Point& point)
{
    return !isHidden() && isUserInteractionEnabled() && pointInside(point) ? this : nullptr;
}

void AxSubmitWait::setButtonEnabled(bool on)
{
    enabledAfter_ = on;
    if (!waiting_ && button_)
        button_->setEnabled(on);
}

void AxSubmitWait::didAddSubview(axp::View* box)
{
    box_ = box;
    follow();
    box->setFrame(axp::Rect((width() - kBox) / 2, height() / 4, kBox, kBox));
    if (waiting_ || !button_)
        return;
    waiting_ = true;
    enabledAfter_ = button_->isEnabled();
    button_->setEnabled(false);
    // Faded as well: a button drawn in a colour rather than a picture looks no different
    // when it is only disabled.
    alphaAfter_ = button_->alpha();
    button_->setAlpha(alphaAfter_ * kFaded);
    if (superview())
        superview()->bringSubviewToFront(this);
    setUserInteractionEnabled(true);
}

void AxSubmitWait::willRemoveSubview(axp::View* subview)
{
    if (subview == box_.data())
        end();
}

void AxSubmitWait::end()
{
    box_ = nullptr;
    if (!waiting_)
        return;
    waiting_ = false;
    setUserInteractionEnabled(false);
    if (button_) {
        button_->setEnabled(enabledAfter_);
        button_->setAlpha(alphaAfter_);
    }
}

} // namespace ax
