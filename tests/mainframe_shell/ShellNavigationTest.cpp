// A customer's way through the shell with the package's registry and pictures:
// pages not built yet open as the placeholder inside the navigation (title, back
// arrow, bottom menu), every back arrow is drawn, and the tabs answer after going back.
#include "ShellFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxTestPage.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/NavigationBar.h"

#include <QTest>

using namespace ax;

namespace axtest {

namespace {

axp::Button* backArrowOf(QObject* page) {
    auto* base = dynamic_cast<AxPageBase*>(page);
    return base ? qobject_cast<axp::Button*>(base->repraceLeftView()) : nullptr;
}

struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

} // namespace

TEST_F(ShellTest, TheStatusClockIsRedrawnAtEveryTurnOfTheMinute) {
    launch(0);
    axp::View* strip = delegate->window()->statusBar();
    ASSERT_NE(strip, nullptr);
    PaintCounter counter;
    strip->installEventFilter(&counter);
    const qint64 ms = axp::Clock::current().wallNow().toMSecsSinceEpoch();
    const axp::Millis toNextMinute = 60000 - ms % 60000;
    driver->advance(toNextMinute + 1); // the first paint of the shown window
    for (int minute = 0; minute < 2; ++minute) {
        driver->advance(59998);
        counter.paints = 0;
        driver->advance(2);
        EXPECT_GT(counter.paints, 0) << "minute " << minute;
    }
    strip->removeEventFilter(&counter);
}

TEST_F(ShellTest, PagesNotBuiltYetOpenInsideTheNavigation) {
    launch(0);
    // The trade tab: its first page is the trade home, with the bars around it.
    ASSERT_TRUE(driver->tap(driver->findByTag(515)));
    EXPECT_EQ(presentedId(), QStringLiteral("tradehomepage"));
    EXPECT_TRUE(root().navigationBar()->superview());
    EXPECT_TRUE(root().menuBar()->superview()) << "the bottom menu is the way out of a stack's first page";

    // The page the trade session shows after a login goes on the trade stack,
    // with a back arrow to the trade tab's first page.
    QObject* afterLogin = AxComponentFactory::createAndRegComponent(QStringLiteral("stocktradehome"), QVariant());
    ASSERT_TRUE(afterLogin);
    AxMessageCenter::sendMessage(2003, nullptr, nullptr, {{QStringLiteral("targetpage"), AxMessage::objectValue(afterLogin)}});
    driver->settle();
    EXPECT_EQ(root().presentedPage(), afterLogin);
    ASSERT_TRUE(qobject_cast<AxTestPage*>(afterLogin));
    EXPECT_TRUE(driver->find(QStringLiteral("当前链接页面正在建设中，敬请期待")));
    driver->record(QStringLiteral("placeholder_trade_tab"));
    EXPECT_TRUE(root().menuBar()->superview());
    axp::Button* back = backArrowOf(afterLogin);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->currentImage().isNull()) << "the back arrow is a picture of the package";
    ASSERT_TRUE(driver->tap(back));
    EXPECT_EQ(presentedId(), QStringLiteral("tradehomepage"));

    // Home again, then a placeholder pushed over home leads back to it. The home tab is
    // the bottom menu's: the trade home's own entries carry small tags too.
    const auto homeTabs = driver->views([&](axp::View* v) { return v->tag() == 16 && v->isDescendantOfView(root().menuBar()); });
    ASSERT_FALSE(homeTabs.isEmpty());
    ASSERT_TRUE(driver->tap(homeTabs.first()));
    EXPECT_EQ(presentedId(), QStringLiteral("homepagefornarv"));
    root().addNormalPage(QStringLiteral("delistingmarketpage"));
    driver->settle();
    back = backArrowOf(root().presentedPage());
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->currentImage().isNull());
    ASSERT_TRUE(driver->tap(back));
    EXPECT_EQ(presentedId(), QStringLiteral("homepagefornarv"));
}

TEST_F(ShellTest, ATabTappedAfterGoingBackIsHeard) {
    launch(0);
    ProbePage* pushed = newProbe(QStringLiteral("pushed"));
    root().addPageToTop(pushed, 0);
    driver->settle();
    axp::Button* back = backArrowOf(pushed);
    ASSERT_NE(back, nullptr);
    // The mouse as a person uses it: this back arrow fires on touch-down and the
    // release goes to it after it has left the window with its page.
    QTest::mousePress(back, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(back, Qt::LeftButton, {}, QPoint(10, 10));
    driver->settle();
    EXPECT_EQ(presentedId(), QStringLiteral("homepagefornarv"));
    auto* market = driver->findByTag(23);
    ASSERT_NE(market, nullptr);
    QTest::mouseClick(market, Qt::LeftButton, {}, QPoint(int(market->width() / 2), int(market->height() / 2)));
    driver->settle();
    EXPECT_EQ(root().currentMenuID(), 23);
    EXPECT_EQ(presentedId(), QStringLiteral("marketlistpage"));
}

} // namespace axtest
