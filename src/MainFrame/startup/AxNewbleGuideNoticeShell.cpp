// The guide's wiring to the root controller, apart from the guide itself so that
// using the guide does not bring in the whole shell.
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "MainFrame/startup/AxNewbleGuideNotice.h"

namespace ax {

void AxNewbleGuideNotice::registerWithShell() {
    setHost([] { return AxViewController::sharedManager().view(); },
            [] { AxViewController::sharedManager().showSplashView(true); });
    AxShellServiceHooks::shared().showNewbleGuide = [] { showNotice(); };
}

} // namespace ax
