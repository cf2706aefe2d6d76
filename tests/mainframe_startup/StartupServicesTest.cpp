#include "MainFrame/startup/AxStartupServices.h"
#include "MainFrame/startup/AxUserActionCenter.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxShellHooks.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupServicesTest, OneCallWiresTheShellAndRegistersThePages) {
    ax::resetShellHooksForTesting();
    ax::registerStartupServices();
    EXPECT_TRUE(ax::AxShellServiceHooks::shared().installExceptionHandler);
    EXPECT_TRUE(ax::AxShellServiceHooks::shared().showNewbleGuide);
    EXPECT_TRUE(ax::AxUserActionHooks::installed());
    for (auto [cls, sel] : {std::pair{"AxExceptionLogPage", "createPage:"}, {"AxOpGuide", "createGuidePage:"}}) {
        const ax::AxClassInfo* info = ax::AxClassRegistry::classNamed(QString::fromLatin1(cls));
        ASSERT_TRUE(info) << cls;
        EXPECT_TRUE(info->selectors.contains(QString::fromLatin1(sel))) << cls;
    }
    ax::resetShellHooksForTesting();
    ax::AxUserActionRecorder::setSendFunction({});
}

} // namespace
