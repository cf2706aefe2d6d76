#pragma once
// A form in a scroll view that makes room for the keyboard: still while no keyboard is
// up; while one shows, its content grows (by default by the keyboard's height over its
// resting size), scrolling is on and the form lifts what must be seen (a field scrolled
// up); when the keyboard hides it scrolls back to its top, takes its resting size again
// and is still. A form taller than its frame at rest (scrollsAtRest) goes back to its
// top as well, and scrolls then too. The notices are heard while the form is in a window.
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"

#include <functional>

namespace ax {

class AxKeyboardForm : public axp::ScrollView {
    Q_OBJECT
public:
    explicit AxKeyboardForm(const axp::Rect& frame, axp::View* superview);

    // The content size while no keyboard is up (the frame's size at first).
    void setRestingContentSize(const axp::Size& size);
    const axp::Size& restingContentSize() const { return resting_; }
    // The content size while a keyboard of `keyboardHeight` is up.
    void setGrownContentSize(std::function<axp::Size(qreal keyboardHeight)> grown) { grown_ = std::move(grown); }
    // What the form does once grown (and again by lift() while the keyboard stays up, when
    // another field takes it).
    void setLift(std::function<void()> lift) { lift_ = std::move(lift); }
    void lift();
    // Scrolling also while no keyboard is up (a form taller than its frame); off by default.
    void setScrollsAtRest(bool on);
    bool scrollsAtRest() const { return atRest_; }
    // Scrolls `by` points from the top, yet never so far that `field` leaves the top edge.
    void scrollUp(axp::View* field, qreal by);
    bool keyboardUp() const { return up_; }

    void willMoveToWindow(axp::Window* window) override;
    // The notices (a keyboard of the platform's 216 points unless told).
    void keyboardWillShow(qreal keyboardHeight = 216);
    void keyboardWillHide();

private:
    axp::Size resting_;
    std::function<axp::Size(qreal)> grown_;
    std::function<void()> lift_;
    bool up_ = false;
    bool atRest_ = false;
    axp::KeyboardWatch keyboard_;
};

} // namespace ax
