#include "widgets/hint/AxAlertViewOfToast.h"

namespace ax {

AxAlertViewOfToast::AxAlertViewOfToast(const axp::Rect& frame, axp::View* superview) : axp::Control(frame, superview) {
    setClipsToBounds(true);
    setBackgroundColor(Qt::black);
    setCornerRadius(6);
    addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { tapBackground(); }, this);
    messageLabel_ = new axp::Label(axp::Rect(0, 0, frame.width(), frame.height()), this);
    messageLabel_->setBackgroundColor(Qt::transparent);
    messageLabel_->setTextColor(Qt::white);
    messageLabel_->setTextAlignment(axp::TextAlignment::Center);
    messageLabel_->setFont(axp::Font::systemFont(15));
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setLineBreakMode(axp::LineBreakMode::WordWrap);
}

void AxAlertViewOfToast::setFrame(const axp::Rect& frame) {
    axp::Control::setFrame(frame);
    if (messageLabel_) messageLabel_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxAlertViewOfToast::setMessage(const QString& message) { messageLabel_->setText(message.isNull() ? QString("") : message); }

void AxAlertViewOfToast::showInSuperView(axp::View* view) {
    if (!view) return;
    stopTimer();
    view->addSubview(this);
    autoDismissTimer_.start(kShowTime, false, [this] { timerFireMethod(); }, this);
}

void AxAlertViewOfToast::dismiss() {
    // A tap and the timer's later firing both end here; the first one deletes the
    // toast, which cancels the timer.
    stopTimer();
    removeFromSuperview();
    deleteLater();
}

} // namespace ax
