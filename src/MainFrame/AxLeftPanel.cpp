#include "MainFrame/AxLeftPanel.h"

#include "platform/ui/Gesture.h"
#include "platform/ui/Screen.h"

namespace ax {

namespace {
constexpr qreal kPanelMargin = 60; // what stays visible of the page when open
constexpr double kTransitionSeconds = 0.5;
} // namespace

AxLeftPanel::AxLeftPanel(axp::View* rootView, axp::View* panel, QObject* parent)
    : QObject(parent), root_(rootView), panel_(panel) {}

bool AxLeftPanel::isOpen() const { return root_ && panel_ && panel_->superview() == root_.data(); }

qreal AxLeftPanel::shift() const { return axp::Screen::main().width() - kPanelMargin; }

void AxLeftPanel::moveOthers(qreal dx) {
    const axp::Rect statusFrame(0, 0, axp::Screen::main().width(), axp::Screen::main().statusBarHeight());
    for (axp::View* v : root_->subviews()) {
        if (v == panel_.data() || v->frame() == statusFrame) continue;
        v->setLeft(v->left() + dx);
    }
}

void AxLeftPanel::onExpandLeftView(bool open, bool animated) {
    if (open && !isOpen()) moveViewRightForLeftPanel(animated);
    else if (!open && isOpen()) restoreViewRemoveLeftPanel(animated);
}

void AxLeftPanel::moveViewRightForLeftPanel(bool animated) {
    if (!root_ || !panel_ || isOpen()) return;
    moveOthers(shift());
    const axp::Screen& screen = axp::Screen::main();
    panel_->setFrame(axp::Rect(0, 20, shift(), screen.height() - 20));
    root_->addSubview(panel_);
    if (animated) {
        axp::Transition t;
        t.type = axp::TransitionType::Push;
        t.subtype = axp::TransitionSubtype::FromLeft;
        t.duration = kTransitionSeconds;
        t.timing = axp::TimingFunction::EaseInEaseOut;
        root_->addTransition(t, QStringLiteral("expand"));
    }
}

void AxLeftPanel::restoreViewRemoveLeftPanel(bool animated) {
    if (!root_ || !panel_ || !isOpen()) return;
    panel_->removeFromSuperview();
    moveOthers(-shift());
    if (animated) {
        axp::Transition t;
        t.type = axp::TransitionType::Push;
        t.subtype = axp::TransitionSubtype::FromRight;
        t.duration = kTransitionSeconds;
        t.timing = axp::TimingFunction::EaseInEaseOut;
        root_->addTransition(t, QStringLiteral("restore"));
    }
}

axp::SwipeGestureRecognizer* AxLeftPanel::swipe() const {
    return qobject_cast<axp::SwipeGestureRecognizer*>(swipe_.data());
}

void AxLeftPanel::setGestureRecognizer(bool on) {
    if (!root_) return;
    if (on) {
        if (swipe_) return;
        auto* s = new axp::SwipeGestureRecognizer([this](axp::GestureRecognizer* r) { onSwipeThePage(r); }, this);
        s->setDirection(axp::SwipeGestureRecognizer::Right);
        swipe_ = s;
        root_->addGestureRecognizer(s);
    } else if (swipe_) {
        root_->removeGestureRecognizer(swipe_);
        swipe_ = nullptr;
    }
}

void AxLeftPanel::onSwipeThePage(axp::GestureRecognizer* recognizer) {
    auto* s = qobject_cast<axp::SwipeGestureRecognizer*>(recognizer);
    if (!s) return;
    if (s->direction() == axp::SwipeGestureRecognizer::Right) {
        onExpandLeftView(true, true);
        s->setDirection(axp::SwipeGestureRecognizer::Left);
    } else {
        onExpandLeftView(false, true);
        s->setDirection(axp::SwipeGestureRecognizer::Right);
    }
}

} // namespace ax
