#pragma once
// The start-up page as the root controller uses it: a full-screen view that runs
// the start-up sequence and reports its result as bus message 2002 with the
// boolean parameter "AxParamKey_Result".
//
// Until the real start-up page is registered (AxViewController::setSplashFactory)
// the root uses AxSplashStandIn, which runs no steps and reports its result at
// the next turn of the main loop.
#include "platform/ui/View.h"

namespace ax {

class AxSplashScreen : public axp::View {
    Q_OBJECT
public:
    using axp::View::View;
    // Starts (or restarts) the sequence; the result comes later as message 2002.
    virtual void splashStart() = 0;
    // The registration view is on screen: the root then keeps the splash up.
    virtual bool isRegViewOnScreen() const { return false; }
};

class AxSplashStandIn final : public AxSplashScreen {
    Q_OBJECT
public:
    explicit AxSplashStandIn(const axp::Rect& frame);
    void splashStart() override;
    // What the next run reports (false: no server was asked, the main interface
    // opens in state -2 and the next network change runs it again).
    void setResult(bool ok) { result_ = ok; }
    int startCount() const { return starts_; }

private:
    bool result_ = false;
    int starts_ = 0;
};

} // namespace ax
