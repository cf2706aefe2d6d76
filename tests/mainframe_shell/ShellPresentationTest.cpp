// Where the root puts a page (cache types), what bars it builds for it
// (navigation and menu statuses), going back from an empty stack, the forced
// orientation and the banner.
#include "ShellFixture.h"

#include "MainFrame/framework/AxPage.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/NavigationBar.h"

#include <numbers>

using namespace ax;

namespace axtest {

TEST_F(ShellTest, BarsFollowThePageStatuses) {
    struct Case {
        int nav, menu, cache;
        std::int64_t menuId;
        bool navBar, search, menuBar;
        qreal pageHeight;
    };
    // 568 high: 20 status strip, 44 navigation bar, 49 bottom menu.
    const Case cases[] = {
        {0, 0, 0, 16, true, true, true, 568 - 20 - 44 - 49},
        {0, 0, 6, 16, true, false, true, 568 - 20 - 44 - 49},  // trade-stack page: no search button
        {0, 0, 0, 515, true, false, true, 568 - 20 - 44 - 49}, // trade entry: no search button
        {1, 0, 0, 16, false, false, true, 568 - 20 - 49},
        {2, 1, 0, 16, true, false, false, 568 - 20 - 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nav << "/" << c.menu << "/" << c.cache << " in " << c.menuId);
        launch(0);
        root().reloadMenuAtSelected(c.menuId);
        ProbePage* p = newProbe(QStringLiteral("p"));
        p->setNavigationStatus(c.nav);
        p->setMenuStatus(c.menu);
        p->setPageCacheType(c.cache);
        root().addPageToTop(p, 0);
        EXPECT_EQ(root().navigationBar()->superview() != nullptr, c.navBar);
        EXPECT_EQ(p->repraceRightView() != nullptr, c.search);
        EXPECT_EQ(root().menuBar()->superview() != nullptr, c.menuBar);
        EXPECT_EQ(p->height(), c.pageHeight);
        TearDown();
        SetUp();
    }
}

TEST_F(ShellTest, CacheTypesChooseTheStack) {
    launch(0);
    // With the trade entry selected every kept page goes on the trade stack.
    root().reloadMenuAtSelected(515);
    for (int t : {0, 4, 5}) {
        ProbePage* p = newProbe(QStringLiteral("t%1").arg(t));
        p->setPageCacheType(t);
        root().addPageToTop(p, 0);
    }
    EXPECT_EQ(root().stackForMenuID(515)->size(), 3);
    // Elsewhere a trade-stack page counts as a page of the current stack.
    root().reloadMenuAtSelected(18);
    ProbePage* six = newProbe(QStringLiteral("six"));
    six->setPageCacheType(6);
    root().addPageToTop(six, 0);
    EXPECT_EQ(stackIds(18), QStringList{QStringLiteral("six")});
    // A page that is not kept leaves the registry once it is replaced.
    ProbePage* once = newProbe(QStringLiteral("once"));
    once->setPageCacheType(1);
    root().addPageToTop(once, 0);
    EXPECT_EQ(stackIds(18), QStringList{QStringLiteral("six")});
    EXPECT_TRUE(once->repraceLeftView()); // a back arrow: the stack is not empty
    root().addPageToTop(newProbe(QStringLiteral("next")), 0);
    EXPECT_FALSE(root().components().contains(QStringLiteral("once")));
}

TEST_F(ShellTest, BackOnAnEmptyStackOpensTradeLogin) {
    launch(0);
    root().reloadMenuAtSelected(515);
    root().back();
    EXPECT_EQ(presentedId(), QStringLiteral("tradeloginpage"));
    // 2004 from a page whose login failed does the same.
    AxMessageCenter::sendMessage(2004, nullptr, nullptr, {});
    EXPECT_EQ(presentedId(), QStringLiteral("tradeloginpage"));
}

TEST_F(ShellTest, APageThatWantsLandscapeTurnsTheRootView) {
    launch(0);
    ProbePage* p = newProbe(QStringLiteral("land"));
    p->wants = axp::InterfaceOrientation::LandscapeLeft;
    root().addPageToTop(p, 0);
    EXPECT_EQ(root().pageOrientation(), axp::InterfaceOrientation::LandscapeLeft);
    const QTransform t = root().view()->transform();
    EXPECT_NEAR(std::atan2(t.m12(), t.m11()), std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(root().view()->center(), axp::Point(320.0 / 2 - 10, 568.0 / 2));
    // Asking again for the recorded orientation does nothing.
    root()._forceRotateToOrientation(axp::InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(root().view()->center(), axp::Point(320.0 / 2 - 10, 568.0 / 2));
}

TEST_F(ShellTest, BannerDropsTextsWhileItIsShown) {
    launch(0);
    root().displayNotification(QStringLiteral("请您先切换账号，再重新操作!"));
    root().displayNotification(QStringLiteral("第二条"));
    EXPECT_TRUE(root().isNotificationAnimating());
    EXPECT_EQ(root().notificationText(), QStringLiteral("请您先切换账号，再重新操作!"));
    driver->advance(2000);
    EXPECT_FALSE(root().isNotificationAnimating());
    root().displayNotification(QStringLiteral("第二条"));
    EXPECT_EQ(root().notificationText(), QStringLiteral("第二条"));
}

} // namespace axtest
