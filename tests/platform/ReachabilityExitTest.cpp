// A network monitor that lives in a static made before the monitors' own
// bookkeeping (as the network controller's instance is) still ends cleanly when
// the process exits.
#include "platform/Reachability.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<axp::Reachability>>& monitorsHeldByAStatic() {
    static std::vector<std::unique_ptr<axp::Reachability>> held;
    return held;
}

TEST(ReachabilityAtExit, MonitorsDestroyedAfterTheRegistryEndCleanly) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: statics in launch order
    EXPECT_EXIT(
        {
            auto& held = monitorsHeldByAStatic();  // made first, so destroyed last
            for (int i = 0; i < 64; ++i) {
                held.push_back(axp::Reachability::reachabilityForInternetConnection());
                held.back()->startNotifier();
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
