#include "widgets/alert/AxAlertView.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ax {

namespace {
bool g_handlingPress = false;

axp::Label* whiteLabel(const axp::Rect& r, const QString& text, axp::View* parent) {
    auto* l = new axp::Label(r, parent);
    l->setTextAlignment(axp::TextAlignment::Center);
    l->setBackgroundColor(Qt::transparent);
    l->setTextColor(Qt::white);
    l->setText(text);
    return l;
}
} // namespace

bool AxAlertView::isHandlingPress() { return g_handlingPress; }

AxAlertView::AxAlertView(const QString& title, const QString& message) : axp::View(axp::Rect()) {
    setBackgroundColor(QColor::fromRgbF(0.4, 0.4, 0.4, 0.8));
    auto* pane = new axp::ImageView(axp::Rect((axp::Screen::main().pageSize().width() - 288) / 2, 130, 288, 173), this);
    pane->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("alert_background.png")));
    pane->setUserInteractionEnabled(true);
    paneView_ = pane;
    label1_ = whiteLabel(axp::Rect(10, 5, 264, 28), title, pane);
    label2_ = whiteLabel(axp::Rect(10, 28, 264, 80), message, pane);
    label2_->setFont(axp::Font::systemFont(16));
    label2_->setNumberOfLines(0);
    label2_->setLineBreakMode(axp::LineBreakMode::WordWrap);
    button1_ = makeButton(axp::Rect(5, 115, 264, 43));
}

axp::Button* AxAlertView::makeButton(const axp::Rect& frame) {
    auto* b = new axp::Button(axp::ButtonType::Custom, frame, paneView_);
    b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_alertBtn_default")), axp::ControlStateNormal);
    b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_alertBtn_onClick")),
                          axp::ControlStateHighlighted);
    b->addTarget(axp::ControlEventTouchUpInside, [this, b](axp::Control*) { pressed(b); }, this);
    return b;
}

axp::Button* AxAlertView::button2() {
    if (!button2_) {
        button2_ = makeButton(axp::Rect(149, 115, 120, 43));
        button1_->setFrame(axp::Rect(19, 115, 120, 43));
    }
    return button2_;
}

void AxAlertView::pressed(axp::Button* button) {
    if (g_handlingPress) return;
    auto* d = delegate();
    if (!d) return;
    g_handlingPress = true;
    d->AxAlertViewButtonClicked(this, button);
    g_handlingPress = false;
}

void AxAlertView::show() {
    axp::Window* w = axp::Window::keyWindow();
    if (!w) return;
    setFrame(w->bounds());
    w->addSubview(this);
    w->bringSubviewToFront(this);
}

void AxAlertView::dispose(bool animated) {
    paneView_->setAlpha(0);
    if (!animated) {
        removeFromSuperview();
        deleteLater();
        return;
    }
    axp::Transition fade;
    fade.type = axp::TransitionType::Fade;
    fade.duration = 0.3;
    QPointer<AxAlertView> self(this);
    fade.didStop = [self](bool) {
        if (!self) return;
        self->removeFromSuperview();
        self->deleteLater();
    };
    addTransition(fade);
}

void AxAlertView::changeAlertHeight(qreal offset) {
    axp::ViewAnimation::beginAnimations(QStringLiteral("moveAlert"));
    paneView_->setTop(paneView_->top() + offset);
    axp::ViewAnimation::commitAnimations();
}

void AxAlertView::addControl(axp::View* control) {
    if (!control) return;
    if (otherControls_.isEmpty()) otherControls_.reserve(8);
    otherControls_.append(control);
    paneView_->addSubview(control);
}

axp::View* AxAlertView::controlAtIndex(int index) const { return otherControls_.value(index).data(); }

} // namespace ax
