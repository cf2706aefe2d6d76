#pragma once
// A phone with the built package, fresh settings and the custom keyboards
// registered, on the virtual clock.
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigration.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "platform/Clock.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"
#include "widgets/keyboards/AxKeyboards.h"

#include <gtest/gtest.h>

namespace axtest {

struct Phone : ::testing::Test {
    axp::ScopedVirtualClock vc;
    TestSandbox sandbox;
    std::unique_ptr<axp::Window> window;
    std::unique_ptr<UiDriver> ui;

    Phone() {
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxSysConfig::freeInstance(); // keyboards of an earlier test go
        ax::axInstallKeyboards();
        ax::AxPageWidth = 320;
        setting("need_system_keyboard", "false");
        window = std::make_unique<axp::Window>();
        window->makeKeyAndVisible();
        ui = std::make_unique<UiDriver>(window.get());
    }
    ~Phone() override {
        window.reset();
        ax::AxSysConfig::freeInstance();
    }
    static void setting(const char* key, const char* value) {
        ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(key), QString::fromLatin1(value));
    }
    static void feature(const char* id, bool on) {
        ax::AxRequirementsConfig::sharedManager().enableRequireItem(
            {{"id", QString::fromLatin1(id)}, {"name", "x"}, {"type", "a"}, {"enable", on ? "true" : "false"}});
    }
};

} // namespace axtest
