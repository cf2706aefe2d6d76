#include "widgets/form/AxKeyboardForm.h"

#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace ax {

AxKeyboardForm::AxKeyboardForm(const axp::Rect& frame, axp::View* superview)
    : axp::ScrollView(frame, superview), resting_(frame.size())
{
    setBackgroundColor(Qt::transparent);
    setContentSize(resting_);
    setScrollEnabled(false);
}

void AxKeyboardForm::setRestingContentSize(const axp::Size& size)
{
    resting_ = size;
    if (!up_)
        setContentSize(size);
}

void AxKeyboardForm::setScrollsAtRest(bool on)
{
    atRest_ = on;
    if (!up_)
        setScrollEnabled(on);
}

void AxKeyboardForm::willMoveToWindow(axp::Window* window)
{
    axp::ScrollView::willMoveToWindow(window);
    keyboard_.follow(
        this, window, [this](const axp::KeyboardNotice& n) { keyboardWillShow(n.frameEnd.height()); },
        [this](const axp::KeyboardNotice&) { keyboardWillHide(); });
}

void AxKeyboardForm::keyboardWillShow(qreal h)
{
    up_ = true;
    setContentSize(grown_ ? grown_(h) : axp::Size(resting_.width(), resting_.height() + h));
    setScrollEnabled(true);
    lift();
}

void AxKeyboardForm::lift()
{
    if (up_ && lift_)
        lift_();
}

void AxKeyboardForm::scrollUp(axp::View* field, qreal by)
{
    const qreal top = field->convertRectToView(field->bounds(), this).top();
    setContentOffset(axp::Point(0, std::max<qreal>(0, std::min(by, top - 4))), true);
}

void AxKeyboardForm::keyboardWillHide()
{
    up_ = false;
    setContentOffset(axp::Point(0, 0), true);
    setContentSize(resting_);
    setScrollEnabled(atRest_);
}

} // namespace ax
