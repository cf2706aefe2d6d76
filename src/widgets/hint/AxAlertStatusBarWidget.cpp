#include "widgets/hint/AxAlertStatusBarWidget.h"
#include "platform/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"

namespace ax {

namespace {
// Never destroyed at exit: widgets cannot outlive the application object.
AxAlertStatusBarWidget*& sharedRef() {
    static AxAlertStatusBarWidget* w = nullptr;
    return w;
}
} // namespace

AxAlertStatusBarWidget::AxAlertStatusBarWidget() : axp::View(axp::Screen::main().bounds()) {
    setUserInteractionEnabled(false);
    setBackgroundColor(Qt::transparent);
    setAlpha(0);
    setAutoresizingMask(axp::AutoresizingFlexibleWidth | axp::AutoresizingFlexibleHeight);
}

AxAlertStatusBarWidget& AxAlertStatusBarWidget::sharedView() {
    // Main thread only, like every view; made on first use.
    auto& w = sharedRef();
    if (!w) w = new AxAlertStatusBarWidget();
    return *w;
}

void AxAlertStatusBarWidget::resetForTesting() {
    auto& w = sharedRef();
    if (!w) return;
    w->removeFromSuperview();
    delete w;
    w = nullptr;
}

namespace {
// The strip takes the status strip's place at the top of the screen, on a dark band of its
// own: the pages lie below the status strip, so it covers none of their controls (the
// title bar, the tab rows, the stock page's price head), and its white text reads over
// the clock it hides for its second.
constexpr double kStripTop = 0;
double stripHeight() { return axp::Screen::main().statusBarHeight(); }
const QColor kStripBand(0x33, 0x33, 0x33);
} // namespace

axp::View* AxAlertStatusBarWidget::topBar() {
    if (!topBar_) {
        topBar_ = new axp::View(axp::Rect(0, kStripTop, axp::Screen::main().width(), stripHeight()));
        topBar_->setBackgroundColor(kStripBand);
        topBar_->setUserInteractionEnabled(false);
        topBar_->setParent(this); // owned while detached; re-parented when shown
    }
    return topBar_;
}

axp::Label* AxAlertStatusBarWidget::msgLabel() {
    if (!msgLabel_) {
        auto* l = new axp::Label(axp::Rect(0, 0, topBar()->width(), stripHeight()), topBar());
        l->setBackgroundColor(Qt::transparent);
        l->setTextAlignment(axp::TextAlignment::Center);
        l->setBaselineAdjustment(axp::BaselineAdjustment::AlignCenters);
        l->setFont(axp::Font::systemFont(10));
        l->setAdjustsFontSizeToFitWidth(true);
        msgLabel_ = l;
    }
    return msgLabel_;
}

void AxAlertStatusBarWidget::setMsgLabel(axp::Label* label) { msgLabel_ = label; }

void AxAlertStatusBarWidget::showWithStatusBar(const QString& status, const QColor&, const QColor& textColor) {
    if (bAnimations_) return;
    // The key window's own top layer: a window of its own would need a window system
    // that composes transparent windows over one another.
    axp::Window* window = axp::Window::keyWindow();
    if (!window) return;
    axp::View* bar = topBar();
    bar->setHidden(false);
    bar->setFrame(axp::Rect(0, kStripTop, window->width(), stripHeight()));
    // An overlay of the window: above the status strip (and the link words it may show),
    // which the window keeps above its pages.
    window->addOverlay(bar);
    window->bringSubviewToFront(bar);
    axp::Label* label = msgLabel();
    label->setFrame(axp::Rect(0, 0, window->width(), stripHeight()));
    bar->addSubview(label);
    label->setHidden(false);
    label->setText(status);
    label->setTextColor(textColor);
    ++generation_;
    axp::ViewAnimation::animate(kAnimation, [this, label] {
        bAnimations_ = true;
        label->setAlpha(1);
    });
}

void AxAlertStatusBarWidget::dismissHint() {
    QPointer<axp::Label> label = msgLabel();
    QPointer<axp::View> bar = topBar();
    axp::ViewAnimation::animate(
        kAnimation, [label] { if (label) label->setAlpha(0); },
        [this, label, bar](bool) {
            bAnimations_ = false;
            // Detached, the label and the strip stay owned by the widget.
            if (label) {
                label->removeFromSuperview();
                label->setParent(this);
            }
            if (bar) {
                bar->removeFromSuperview();
                bar->setParent(this);
            }
        },
        this);
}

void AxAlertStatusBarWidget::showTimed(const QString& status, const QColor& textColor, axp::Millis showFor) {
    AxAlertStatusBarWidget& w = sharedView();
    const quint64 before = w.generation_;
    w.showWithStatusBar(status, Qt::black, textColor);
    if (showFor <= 0 || w.generation_ == before) return; // dropped: nothing to dismiss
    const quint64 mine = w.generation_;
    axp::after(showFor, &w, [mine] {
        AxAlertStatusBarWidget& s = sharedView();
        if (s.generation_ == mine) s.dismissHint();
    });
}

void AxAlertStatusBarWidget::showHintWithStatus(const QString& status) { showTimed(status, Qt::white, 1000); }
void AxAlertStatusBarWidget::showAlertWithStatus(const QString& status) { showTimed(status, Qt::red, 2000); }
void AxAlertStatusBarWidget::showHintWithStatusForWait(const QString& status) { showTimed(status, Qt::white, 0); }
void AxAlertStatusBarWidget::dismiss() { sharedView().dismissHint(); }

} // namespace ax
