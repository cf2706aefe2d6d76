#pragma once
// The one-line status hint: a thin strip near the top of the screen, laid over the
// key window above everything it shows (pages, alerts and the unlock prompt), taking
// no touches. One shared instance. A hint that arrives while another is showing or
// going away is dropped, not queued.
//
// Each timed hint schedules its own dismissal; a dismissal only ends the hint
// that scheduled it, so the pending dismissal of an earlier hint never cuts a
// later one short (a dropped hint schedules nothing).
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxAlertStatusBarWidget : public axp::View {
    Q_OBJECT
public:
    static AxAlertStatusBarWidget& sharedView();
    // White text, gone 1 s later.
    static void showHintWithStatus(const QString& status);
    // Red text, gone 2 s later.
    static void showAlertWithStatus(const QString& status);
    // White text, until an explicit dismiss().
    static void showHintWithStatusForWait(const QString& status);
    // Dismisses whatever hint is showing.
    static void dismiss();
    // Test only: drops the shared widget and its window.
    static void resetForTesting();

    // The bar colour has no effect: the strip keeps its own (clear) colour.
    void showWithStatusBar(const QString& status, const QColor& barColor, const QColor& textColor);
    void dismissHint();
    bool bAnimations() const { return bAnimations_; }
    axp::View* topBar();
    axp::Label* msgLabel();
    void setMsgLabel(axp::Label* label);
    static constexpr double kAnimation = 0.4; // seconds

private:
    AxAlertStatusBarWidget();
    static void showTimed(const QString& status, const QColor& textColor, axp::Millis showFor);
    bool bAnimations_ = false;
    quint64 generation_ = 0; // counts hints actually shown
    QPointer<axp::View> topBar_;
    QPointer<axp::Label> msgLabel_;
};

} // namespace ax
