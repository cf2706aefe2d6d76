#pragma once
// A toast: a black rounded box with a white message that goes by itself 3 s
// after it is shown, or at once when tapped. It lives in the view it was shown in
// and is deleted when it goes (its timer with it).
#include "platform/Timer.h"
#include "platform/ui/Control.h"

namespace ax {

class AxAlertViewOfToast : public axp::Control {
    Q_OBJECT
public:
    explicit AxAlertViewOfToast(const axp::Rect& frame, axp::View* superview = nullptr);
    void setFrame(const axp::Rect& frame) override;
    void setMessage(const QString& message); // "" for none
    axp::Label* messageLabel() const { return messageLabel_; }
    void showInSuperView(axp::View* view);
    void dismiss();
    void tapBackground() { dismiss(); }
    void timerFireMethod() { dismiss(); }
    void stopTimer() { autoDismissTimer_.invalidate(); }
    bool isTimerRunning() const { return autoDismissTimer_.isValid(); }
    static constexpr axp::Millis kShowTime = 3000;

private:
    axp::Label* messageLabel_ = nullptr;
    axp::Timer autoDismissTimer_;
};

} // namespace ax
