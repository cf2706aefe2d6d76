// The root's left function panel: made at main entry, off screen until opened,
// opened and closed by the root's operations and by its swipe, closed by every
// presentation; a row opens its function's page through the bus.
#include "ShellFixture.h"

#include "MainFrame/AxFuncitonListView.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"

using namespace ax;

namespace axtest {

TEST_F(ShellTest, LeftPanelIsMadeAtMainEntryWithTheRootAsDelegate) {
    launch(0);
    AxFuncitonListView* panel = root().listMenuView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame(), axp::Rect(0, 0, 320 - 44, 568 - 44));
    EXPECT_EQ(panel->delegate(), static_cast<AxFuncitonListViewDelegate*>(&root()));
    EXPECT_EQ(panel->superview(), nullptr) << "off screen until opened";

    // A repeated start-up keeps the panel it made.
    root().initAndEnterMain();
    EXPECT_EQ(root().listMenuView(), panel);
}

TEST_F(ShellTest, LeftPanelOpensOnceClosesAndEveryPresentationClosesIt) {
    launch(0);
    AxFuncitonListView* panel = root().listMenuView();
    ASSERT_NE(panel, nullptr);
    axp::View* rootView = root().view();
    const qreal navLeft = root().navigationBar()->left();

    root().onExpandLeftView(true, true);
    root().onExpandLeftView(true, true);  // already open: nothing moves again
    EXPECT_EQ(panel->superview(), rootView);
    EXPECT_EQ(panel->frame(), axp::Rect(0, 20, 320 - 60, 568 - 20));
    EXPECT_EQ(root().navigationBar()->left(), navLeft + 260);
    EXPECT_EQ(root().sysBarView()->left(), 0) << "the status strip stays";
    EXPECT_EQ(rootView->lastTransitionKey(), "expand");

    root().onExpandLeftViewAnimated();  // toggles: closes
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_EQ(root().navigationBar()->left(), navLeft);
    EXPECT_EQ(rootView->lastTransitionKey(), "restore");

    // A page shown while the panel is open takes it away first.
    root().onExpandLeftView(true, false);
    ASSERT_EQ(panel->superview(), rootView);
    root().addPageToTop(newProbe(QStringLiteral("next")), 0);
    EXPECT_EQ(presentedId(), QStringLiteral("next"));
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_EQ(root().navigationBar()->left(), navLeft);
    auto* shown = qobject_cast<axp::View*>(root().presentedPage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->left(), 0) << "the page is not pushed aside";
}

TEST_F(ShellTest, LeftPanelRowOpensItsFunctionPage) {
    launch(0);
    AxFuncitonListView* panel = root().listMenuView();
    ASSERT_NE(panel, nullptr);
    panel->setObjectArray({std::make_shared<AxFuncObject>(QStringLiteral("持仓查询"), QStringLiteral("probe"),
                                                          QStringLiteral("panel-holding"))});
    panel->reloadData();
    root().onExpandLeftView(true, false);
    driver->settle();

    axp::TableViewCell* cell = panel->contentTable()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver->tap(cell));
    EXPECT_EQ(presentedId(), QStringLiteral("panel-holding"));
    auto* page = qobject_cast<ProbePage*>(root().presentedPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("持仓查询"));
    EXPECT_EQ(panel->superview(), nullptr) << "the presentation closed the panel";
}

TEST_F(ShellTest, LeftPanelSwipeOpensAndClosesWhileTheRecogniserIsOn) {
    launch(0);
    AxFuncitonListView* panel = root().listMenuView();
    ASSERT_NE(panel, nullptr);
    driver->swipe(axp::Point(100, 300), axp::Point(250, 300));
    EXPECT_EQ(panel->superview(), nullptr) << "no recogniser yet";

    root().setGestureRecognizer(true);
    root().setGestureRecognizer(true);  // made once
    ASSERT_NE(root().leftPanelSwipe(), nullptr);
    driver->swipe(axp::Point(100, 300), axp::Point(250, 300));
    EXPECT_EQ(panel->superview(), root().view());
    EXPECT_EQ(root().leftPanelSwipe()->direction(), axp::SwipeGestureRecognizer::Left);
    driver->swipe(axp::Point(300, 300), axp::Point(150, 300));
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_EQ(root().leftPanelSwipe()->direction(), axp::SwipeGestureRecognizer::Right);

    root().setGestureRecognizer(false);
    EXPECT_EQ(root().leftPanelSwipe(), nullptr);
    driver->swipe(axp::Point(100, 300), axp::Point(250, 300));
    EXPECT_EQ(panel->superview(), nullptr);
}

} // namespace axtest
