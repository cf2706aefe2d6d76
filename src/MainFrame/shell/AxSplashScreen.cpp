#include "MainFrame/shell/AxSplashScreen.h"

#include "config/AxMessageCenter.h"

namespace ax {

AxSplashStandIn::AxSplashStandIn(const axp::Rect& frame) : AxSplashScreen(frame) {
    setBackgroundColor(QColor(QStringLiteral("#f3f3f4")));
    setObjectName(QStringLiteral("splash"));
}

void AxSplashStandIn::splashStart() {
    ++starts_;
    // Posted, never sent inside this call: the root is still in its own
    // network-change handler.
    AxMessageCenter::postMessage(2002, this, nullptr, {{QStringLiteral("AxParamKey_Result"), result_}});
}

} // namespace ax
