#pragma once
// A fresh sandbox on the built package and freshly loaded settings.
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "support/TestSandbox.h"

#include <gtest/gtest.h>
#include <memory>

namespace startuptest {

struct StartupFixture : ::testing::Test {
    void SetUp() override {
        sandbox = std::make_unique<axtest::TestSandbox>();
        relaunch();
    }
    void TearDown() override {
        ax::AxMessageCenter::removeAllListeners();
        ax::AxConfigration::resetForTesting();
        sandbox.reset();
    }
    // A new process on the same sandbox, as far as the settings go.
    static void relaunch() {
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
    }
    std::unique_ptr<axtest::TestSandbox> sandbox;
};

} // namespace startuptest
