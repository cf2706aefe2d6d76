#pragma once
// The wait of a form's submit button while its request is out. The view is what the form
// names as the host of the system's wait view: while the wait view is in it, the box
// stands on the button's left end, the button is disabled and faded (it no longer looks
// live) and keeps its words, and a tap on the button goes to `tapped` (the form's submit, which
// answers a second tap in words). Otherwise the view takes no touch at all.
//
// The host is laid out so that the system's own placement of its box (centred across,
// a quarter down) puts the box there: it reaches left of the button, but only the
// button's own area takes a finger.
#include "platform/ui/Control.h"

#include <QPointer>
#include <functional>

namespace axp {
class Button;
} // namespace axp

namespace ax {

class AxSubmitWait : public axp::Control {
    Q_OBJECT
public:
    static constexpr qreal kBox = 40; // the system wait view's side
    static constexpr qreal kFaded = 0.5; // the waiting button's opacity

    AxSubmitWait(axp::Button* button, std::function<void()> tapped);

    bool waiting() const { return waiting_; }
    // The box of the wait in it now (null when none).
    axp::View* box() const { return box_; }
    // The button's enabled state the form wants once the wait is over (while waiting the
    // button stays disabled).
    void setButtonEnabled(bool on);
    // Lays the host out again for where the button stands now.
    void follow();

    bool pointInside(const axp::Point& point) const override;
    // The button's area is this view's own while it waits, the box on it included.
    axp::View* hitTest(const axp::Point& point) override;

protected:
    void didAddSubview(axp::View* subview) override;
    void willRemoveSubview(axp::View* subview) override;

private:
    void end();

    QPointer<axp::Button> button_;
    std::function<void()> tapped_;
    QPointer<axp::View> box_;
    bool waiting_ = false;
    bool enabledAfter_ = true;
    qreal alphaAfter_ = 1;
};

} // namespace ax
