#include "widgets/alert/AxAlertViewManager.h"
#include "platform/ui/Application.h"

namespace ax {

AxAlertViewManager::AxAlertViewManager() {
    systemAnswer_.facade = this;
    axp::Application::sharedApplication().addLifecycleObserver(this, [this](axp::LifecycleEvent e) {
        if (e == axp::LifecycleEvent::WillResignActive && bDismissWhenAppWillResignActive_)
            dismissWithClickedButtonIndex(0, false);
    });
}

AxAlertViewManager::AxAlertViewManager(const QString& title, const QString& message,
                                       AxAlertViewManagerDelegate* delegate, const QString& cancelTitle,
                                       const QString& otherTitle, int style)
    : AxAlertViewManager() {
    pDelegate_ = delegate;
    pTitle_ = title;
    pMessage_ = message;
    pCancelButtonTitle_ = cancelTitle;
    pOtherButtonTitle_ = otherTitle;
    alertViewStyle_ = style;
}

AxAlertViewManager::~AxAlertViewManager() {
    dismissCustomAlertView(false);
    if (pAlertView_) {
        pAlertView_->setDelegate(nullptr);
        pAlertView_->dismissWithClickedButtonIndex(0, false);
    }
}

void AxAlertViewManager::show() {
    if (alertViewStyle_ != SystemAlert) return;
    if (pAlertView_) {
        pAlertView_->dismissWithClickedButtonIndex(pAlertView_->cancelButtonIndex(), false);
        pAlertView_ = nullptr;
    }
    QStringList others;
    if (!pOtherButtonTitle_.isEmpty()) others << pOtherButtonTitle_;
    auto* alert = new axp::AlertView(pTitle_, pMessage_, &systemAnswer_, pCancelButtonTitle_, others);
    pAlertView_ = alert;
    alert->show();
}

void AxAlertViewManager::showInSuperview(axp::View* view) {
    if (!view || (alertViewStyle_ != CommonAlert && alertViewStyle_ != InputAlert)) return;
    dismissCustomAlertView(false);
    const axp::Rect frame(0, 0, view->width(), view->height());
    if (alertViewStyle_ == InputAlert) {
        auto* a = new AxInputAlertView(frame, pTitle_, pMessage_, this, pCancelButtonTitle_, pOtherButtonTitle_);
        pInputAlertView_ = a;
        view->addSubview(a);
    } else {
        auto* a = new AxCommonAlertView(frame, pTitle_, pMessage_, this, pCancelButtonTitle_, pOtherButtonTitle_);
        pCommonAlertView_ = a;
        view->addSubview(a);
    }
}

void AxAlertViewManager::dismissWithClickedButtonIndex(qint64 index, bool animated) {
    if (alertViewStyle_ == SystemAlert) {
        if (pAlertView_) pAlertView_->dismissWithClickedButtonIndex(int(index), animated);
        pAlertView_ = nullptr;
        return;
    }
    dismissCustomAlertView(animated);
}

void AxAlertViewManager::dismissCustomAlertView(bool) {
    // deleteLater: this may run inside one of the alert's own button actions.
    for (axp::View* v : {static_cast<axp::View*>(pCommonAlertView_.data()), static_cast<axp::View*>(pInputAlertView_.data())})
        if (v) {
            v->removeFromSuperview();
            v->deleteLater();
        }
    pCommonAlertView_ = nullptr;
    pInputAlertView_ = nullptr;
}

axp::TextField* AxAlertViewManager::textFieldForInput() const {
    return pInputAlertView_ ? pInputAlertView_->inputTextField() : nullptr;
}

void AxAlertViewManager::alertViewClickedButtonAtIndex(axp::AlertView*, int index) {
    if (auto* d = pDelegate()) d->alertViewManagerClickedButtonAtIndex(this, index);
}

void AxAlertViewManager::willPresentAlertView(axp::AlertView*) {
    if (auto* d = pDelegate()) d->willPresentAlertViewManager(this);
}

void AxAlertViewManager::didPresentAlertView(axp::AlertView*) {
    if (auto* d = pDelegate()) d->didPresentAlertViewManager(this);
}

void AxAlertViewManager::customAlertViewClickedButtonAtIndex(axp::View*, qint64 index) {
    QPointer<AxAlertViewManager> self(this);
    if (auto* d = pDelegate()) d->alertViewManagerClickedButtonAtIndex(this, index);
    if (self) dismissCustomAlertView(false);
}

} // namespace ax
