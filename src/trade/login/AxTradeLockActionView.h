#pragma once
// The transparent background of a login form, on which every row is placed: a tap on
// it (a touch that begins and ends on it without a drag or a scroll between) asks its
// delegate to end editing; a drag or a scroll of the form does not.
#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

namespace ax {

class AxTradeLockActionDelegete : public virtual axp::Observed {
public:
    virtual ~AxTradeLockActionDelegete() = default;
    virtual void removeTextFieldFocus() {}
};

class AxTradeLockActionView : public axp::View {
    Q_OBJECT
public:
    explicit AxTradeLockActionView(const axp::Rect& frame, axp::View* superview = nullptr);
    // Not owned; never called once destroyed.
    void setDelegate(AxTradeLockActionDelegete* d) { delegate_ = d; }
    bool actionLock() const { return actionLock_; }
    // The form's scroll clears it, so the touch that scrolled ends nothing.
    void setActionLock(bool on) { actionLock_ = on; }

    void touchesBegan(const axp::TouchSet& t) override;
    void touchesMoved(const axp::TouchSet& t) override;
    void touchesEnded(const axp::TouchSet& t) override;

private:
    bool actionLock_ = false;
    axp::WeakRef<AxTradeLockActionDelegete> delegate_;
};

} // namespace ax
