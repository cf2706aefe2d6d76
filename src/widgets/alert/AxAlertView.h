#pragma once
// An image-based modal pane with one or two buttons over the key window (the
// base of the trading login's unlock view). While one press is being handled by
// its delegate, presses on every AxAlertView are ignored. The alert belongs to
// the window while shown and deletes itself when disposed.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"

namespace ax {

class AxAlertView;

class AxAlertViewDelegate : public virtual axp::Observed {
public:
    virtual void AxAlertViewButtonClicked(AxAlertView* alert, axp::Button* button) {}
};

class AxAlertView : public axp::View {
    Q_OBJECT
public:
    AxAlertView(const QString& title, const QString& message);

    void show();
    void dispose(bool animated);
    // Moves the pane down by `offset` points (animation "moveAlert").
    void changeAlertHeight(qreal offset);
    // Adds a control to the pane (owned with it).
    void addControl(axp::View* control);
    axp::View* controlAtIndex(int index) const;
    axp::Button* button1() const { return button1_; }
    // Made on first use; the first button then moves to the left half.
    axp::Button* button2();
    axp::Label* label1() const { return label1_; }
    axp::Label* label2() const { return label2_; }
    axp::View* alertView() const { return paneView_; }
    AxAlertViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxAlertViewDelegate* d) { delegate_ = d; }
    // Whether a press is being handled somewhere.
    static bool isHandlingPress();

private:
    axp::Button* makeButton(const axp::Rect& frame);
    void pressed(axp::Button* button);
    axp::WeakRef<AxAlertViewDelegate> delegate_;
    axp::View* paneView_;
    axp::Label* label1_;
    axp::Label* label2_;
    axp::Button* button1_;
    axp::Button* button2_ = nullptr;
    QList<QPointer<axp::View>> otherControls_;
};

} // namespace ax
