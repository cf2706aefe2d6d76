#pragma once
// A phone on the virtual clock with a fresh sandbox (the built package as the
// application bundle), a key window and the UI driver.
#include "platform/Clock.h"
#include "platform/ui/Screen.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>

namespace axtest {

struct WidgetPhone : ::testing::Test {
    TestSandbox sandbox;
    axp::ScopedVirtualClock vc;
    axp::Window window;
    UiDriver ui{&window};
    WidgetPhone() { window.makeKeyAndVisible(); }
};

} // namespace axtest
