#include "widgets/keyboards/AxKeyboards.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxSysConfig.h"
#include "widgets/keyboards/AxDefineKeyboardView.h"
#include "widgets/keyboards/AxStockKeyboardView.h"

namespace ax {

void axInstallKeyboards() {
    AxSysConfig::setKeyboardFactory([](int type, const axp::Rect& frame) -> std::unique_ptr<axp::View> {
        switch (type) {
        case AxKeyboardStock: return std::make_unique<AxStockV2KeyboardView>(frame);
        case AxKeyboardLetters: return std::make_unique<axSystemKeyboardView>(frame);
        case AxKeyboardFutures: return std::make_unique<AxFuturesKeyboardView>(frame);
        case AxKeyboardStockKeypad: return std::make_unique<AxStockKeyboardView>(frame);
        case AxKeyboardNumber: return std::make_unique<AxNumberKeyboardView>(frame);
        default: return nullptr;
        }
    });
    // The shell makes the usual three when the main interface opens.
    AxShellServiceHooks::shared().loadKeyboards = [] { AxSysConfig::sharedManager().loadKeyboards(); };
}

} // namespace ax
