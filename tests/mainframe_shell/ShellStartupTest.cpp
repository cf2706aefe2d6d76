// Start-up hand-over, page stacks, swipe back, menu actions and the lifecycle of
// the application shell, driven through the UI like a person would and through Qt's
// application state and the window as the system does.
#include "ShellFixture.h"
#include "support/SystemLifecycle.h"

#include "MainFrame/shell/AxMenuActions.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "platform/FileUtil.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"

#include <QFile>

using namespace ax;

namespace axtest {

TEST_F(ShellTest, WithoutNetworkMainInterfaceOpensInWaitingStateWithHomePage) {
    launch(0);
    EXPECT_EQ(root().status(), AxViewController::SplashWaiting);
    EXPECT_EQ(root().currentMenuID(), 16);
    EXPECT_EQ(presentedId(), QStringLiteral("homepagefornarv")); // edition "mtpw"
    EXPECT_EQ(stackIds(16), QStringList{QStringLiteral("homepagefornarv")});
    EXPECT_EQ(stackIds(23), QStringList{QStringLiteral("marketlistpage")}); // pre-pushed, not shown
    ASSERT_TRUE(root().menuBar());
    EXPECT_TRUE(root().menuBar()->superview());
    EXPECT_FALSE(root().splashPage()->superview());
    const QString shot = driver->screenshot(QStringLiteral("mainframe_shell_main"));
    EXPECT_TRUE(QFile::exists(shot));
}

TEST_F(ShellTest, SplashResultHandsOverOnceTheSequenceRan) {
    launch(1, true);
    auto* splash = qobject_cast<AxSplashStandIn*>(root().splashPage());
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->startCount(), 1); // the network was there at registration
    EXPECT_EQ(root().status(), AxViewController::Running);
    EXPECT_EQ(network->removed, 1); // no load balancing: network changes no longer followed
    EXPECT_FALSE(root().splashPage()->superview());
    EXPECT_EQ(presentedId(), QStringLiteral("homepagefornarv"));

    // A late result changes nothing but is harmless.
    AxMessageCenter::sendMessage(2002, nullptr, nullptr, {{QStringLiteral("AxParamKey_Result"), false}});
    EXPECT_EQ(root().status(), AxViewController::Running);
}

TEST_F(ShellTest, TappingMarketShowsThePagePushedAtMainEntry) {
    launch(0);
    QObject* market = root().stackForMenuID(23)->first().get();
    ASSERT_TRUE(driver->tap(driver->findByTag(23)));
    EXPECT_EQ(root().currentMenuID(), 23);
    EXPECT_EQ(root().presentedPage(), market);
    EXPECT_EQ(root().menuBar()->clickedMenuItem()->tag(), 23);
    // Home again re-shows the home page on its own stack.
    ASSERT_TRUE(driver->tap(driver->findByTag(16)));
    EXPECT_EQ(presentedId(), QStringLiteral("homepagefornarv"));
    EXPECT_EQ(stackIds(23), QStringList{QStringLiteral("marketlistpage")});
}

TEST_F(ShellTest, PushingAPageAlreadyOnTheStackTruncatesIt) {
    launch(0);
    root().addPageToTop(newProbe(QStringLiteral("a")));
    root().addPageToTop(newProbe(QStringLiteral("b")));
    root().addPageToTop(newProbe(QStringLiteral("c")));
    EXPECT_EQ(stackIds(16), (QStringList{"homepagefornarv", "a", "b", "c"}));
    ProbePage* again = newProbe(QStringLiteral("b")); // a new instance under an id on the stack
    root().addPageToTop(again);
    EXPECT_EQ(stackIds(16), (QStringList{"homepagefornarv", "a", "b"}));
    EXPECT_EQ(root().presentedPage(), again);
    // Back pops the presented top and shows the one below it.
    root().back();
    EXPECT_EQ(presentedId(), QStringLiteral("a"));
    EXPECT_EQ(stackIds(16), (QStringList{"homepagefornarv", "a"}));
}

TEST_F(ShellTest, PanFromTheLeftEdgeGoesBackOnlyPastTheThreshold) {
    struct Case {
        qreal fromX, toX;
        bool goesBack;
    };
    const Case cases[] = {{5, 140, true}, {5, 80, false}, {40, 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromX << " -> " << c.toX);
        launch(0);
        root().addPageToTop(newProbe(QStringLiteral("detail")));
        driver->advance(400);
        driver->pan(axp::Point(c.fromX, 300), axp::Point(c.toX, 300));
        driver->advance(400);
        EXPECT_EQ(presentedId(), c.goesBack ? QStringLiteral("homepagefornarv") : QStringLiteral("detail"));
        EXPECT_FALSE(root().isMoving());
        EXPECT_EQ(root().contentView()->left(), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(ShellTest, QueryFunctionHandsItsPageToTheTradeSessionAs5201) {
    launch(0);
    FakeTradeSession session;
    AxTradeSessionHooks::install(&session);
    root().forwordWithMenuOnClick(583);
    ASSERT_EQ(session.numbers, QList<std::uint64_t>{5201});
    auto* page = qobject_cast<ProbePage*>(session.targets.value(0).data());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->componentID(), QStringLiteral("tradeStockSearchPage"));
    EXPECT_EQ(page->params.value(QStringLiteral("AxTradeSearchKeyForFuncId")).toString(), QStringLiteral("421"));
    EXPECT_EQ(page->params.value(QStringLiteral("AxTradeSearchKeyForTargetName")).toString(),
              QStringLiteral("tradeHistoryEntrustPage"));
    // The page is not shown by the root itself: the session decides (login first).
    EXPECT_NE(root().presentedPage(), page);
}

TEST_F(ShellTest, BottomMenuIdsOutsideTheRootsTableOpenTheirFunction) {
    launch(0);
    root().menuBarClickedWithMenuID(nullptr, 21); // "设置" on an edition's bar
    EXPECT_EQ(presentedId(), QStringLiteral("level1page"));
}

TEST_F(ShellTest, EnteringTheBackgroundTellsThePageAndStoresPendingSettings) {
    launch(1, true);
    driver->advance(1);
    ASSERT_EQ(root().status(), AxViewController::Running);
    auto* home = qobject_cast<ProbePage*>(root().presentedPage());
    ASSERT_TRUE(home);
    home->calls.clear();
    AxConfigration::writeConfigWithKey(QStringLiteral("shell_probe_pending"), QStringLiteral("kept"));
    // The window is minimised: the application resigns active and enters the background.
    minimiseWindow(delegate->window());
    EXPECT_EQ(home->calls, (QStringList{"willDisappear", "didDisappear"}));
    const QString file = axp::Sandbox::documentsDir() + QStringLiteral("/data.plist");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("shell-probe-pending"));

    home->calls.clear();
    restoreWindow(delegate->window());
    EXPECT_EQ(home->calls, (QStringList{"willDisplay", "didDisplay"}));
}

TEST_F(ShellTest, TradeLockRunsOnlyWithAnAccountLoggedIn) {
    launch(0);
    FakeTradeSession session;
    AxTradeSessionHooks::install(&session);
    // Another program in front and back (Qt's application state), without and with an
    // account logged in.
    qtApplicationState(Qt::ApplicationInactive);
    qtApplicationState(Qt::ApplicationActive);
    EXPECT_TRUE(session.lockChecks.isEmpty());
    session.loggedIn = true;
    qtApplicationState(Qt::ApplicationInactive);
    driver->advance(5000);
    qtApplicationState(Qt::ApplicationActive);
    ASSERT_EQ(session.lockChecks.size(), 1);
    EXPECT_EQ(session.lockChecks[0], axp::Clock::current().wallSeconds() - 5);
}

TEST(MenuActionTable, EveryIdAppearsOnceWithAComponent) {
    QSet<std::uint64_t> seen;
    for (const auto& e : AxMenuActions::table()) {
        EXPECT_FALSE(seen.contains(e.menuId)) << e.menuId;
        seen.insert(e.menuId);
        if (e.kind != AxMenuActionKind::LogoutConfirm) {
            EXPECT_TRUE(e.component) << e.menuId;
        }
    }
    EXPECT_EQ(seen.size(), 127);
    EXPECT_EQ(AxMenuActions::find(16), nullptr);
}

} // namespace axtest

namespace axtest {

TEST_F(ShellTest, BecomingInactiveClosesConfirmationDialogsAndTheFirstAlert) {
    launch(0);
    auto* d1 = new axp::AlertView(QStringLiteral("委托确认"), QStringLiteral("买入"), nullptr, QStringLiteral("确定"));
    auto* d2 = new axp::AlertView(QStringLiteral("委托确认"), QStringLiteral("卖出"), nullptr, QStringLiteral("确定"));
    auto* other = new axp::AlertView(QStringLiteral("提示"), QStringLiteral("其他"), nullptr, QStringLiteral("确定"));
    other->show();
    d1->show();
    AxAppDelegate::addTradeConfirmAlertView(d1);
    d2->show();
    AxAppDelegate::addTradeConfirmAlertView(d2);
    EXPECT_EQ(delegate->tradeConfirmAlertViewArray().size(), 2);
    qtApplicationState(Qt::ApplicationInactive);
    driver->advance(1000);
    EXPECT_TRUE(driver->alerts().isEmpty());
    EXPECT_TRUE(delegate->tradeConfirmAlertViewArray().isEmpty());
    qtApplicationState(Qt::ApplicationActive);
}

} // namespace axtest
