#pragma once
// A phone on the virtual clock with a fresh sandbox, a key window and the driver.
#include "platform/Clock.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>

namespace axtest {

struct TablePhone : ::testing::Test {
    TestSandbox sandbox;
    axp::ScopedVirtualClock vc;
    axp::Window window;
    UiDriver ui{&window};
    TablePhone() { window.makeKeyAndVisible(); }
};

} // namespace axtest
