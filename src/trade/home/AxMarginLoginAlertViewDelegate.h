#pragma once
// The listener of the margin login pop-up (trade/margin/pages/AxMarginLoginAlertView):
// told once, queued, that the normal-counter session is bound (`loginSuccess`) or that the
// customer cancelled the form (`loginFailed`). It stands here, below the pop-up, so that
// the more-trade page of this folder can listen to the pop-up it opens for the OTC login.
#include "platform/ui/Delegate.h"

namespace ax {

class AxMarginLoginAlertViewDelegate : public virtual axp::Observed {
public:
    virtual ~AxMarginLoginAlertViewDelegate() = default;
    virtual void loginSuccess() = 0;
    virtual void loginFailed() = 0;
};

} // namespace ax
