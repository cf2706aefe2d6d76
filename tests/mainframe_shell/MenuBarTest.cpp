// The bottom menu bar: how many buttons it shows, where, the more button and
// its grid, and where taps go.
#include "MainFrame/menubar/AxMenuBar.h"
#include "uidriver/UiDriver.h"

#include "platform/Clock.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

AxMenuItemList entries(int n, std::uint64_t firstId = 100, int selectedAt = -1) {
    AxMenuItemList out;
    for (int i = 0; i < n; ++i) {
        auto e = std::make_shared<AxMenuItemInfo>(firstId + i, QStringLiteral("项%1").arg(i));
        e->setSelected(i == selectedAt);
        out.append(e);
    }
    return out;
}

struct Recorder : AxMenuBarHost {
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t id) override { ids << id; }
    void dismissMoreMenu() override { ++dismissed; }
    AxMenuBarDelegate* presentedMenuReceiver() override { return page; }
    QList<std::uint64_t> ids;
    int dismissed = 0;
    AxMenuBarDelegate* page = nullptr;
};

struct PageReceiver : AxMenuBarDelegate {
    void menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t id) override { ids << id; }
    QList<std::uint64_t> ids;
};

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        AxMenuBar::setHost(&host);
        window.addSubview(bar);
    }
    void TearDown() override { AxMenuBar::setHost(nullptr); }
    axp::ScopedVirtualClock clock;
    axp::Window window{axp::Rect(0, 0, 320, 568)};
    AxMenuBar* bar = new AxMenuBar(axp::Rect(0, 519, 320, 49));
    Recorder host;
};

TEST_F(MenuBarTest, ButtonsOnTheBarAndTheMoreGrid) {
    struct Case {
        int visible;
        int onBar;
        bool more;
        qreal gridHeight;
    };
    const Case cases[] = {{5, 5, false, -1}, {6, 6, false, -1}, {7, 6, true, 49}, {11, 6, true, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visible);
        AxMenuItemList list = entries(c.visible);
        auto hidden = std::make_shared<AxMenuItemInfo>(999, QStringLiteral("隐藏"));
        hidden->setHidden(true);
        list.insert(1, hidden);
        bar->loadItemsFromSource(list);
        EXPECT_EQ(bar->subviewsOfType<AxMenuItem>().size(), c.onBar);
        const auto shown = bar->subviewsOfType<AxMenuItem>();
        if (c.more) {
            ASSERT_EQ(bar->menuItems().value(5), bar->moreItem());
            EXPECT_EQ(bar->moreItem()->tag(), 4095);
            EXPECT_EQ(bar->moreItem()->titleForState(axp::ControlStateNormal), QStringLiteral("更多"));
            EXPECT_EQ(bar->moreContentView()->height(), c.gridHeight);
            EXPECT_EQ(bar->moreContentView()->subviewsOfType<AxMenuItem>().size(), c.visible - 5);
        } else {
            EXPECT_FALSE(bar->menuItems().contains(bar->moreItem()));
        }
        // The first button 4 points from the left; a full bar has no gaps.
        EXPECT_EQ(shown.first()->left(), 4);
        const qreal w = (320.0 - 8) / 6;
        if (c.visible == 5) {
            EXPECT_DOUBLE_EQ(shown.last()->right(), 320 - 6);
        }
        if (c.onBar == 6) {
            EXPECT_DOUBLE_EQ(shown[1]->left(), 4 + w);
        }
    }
}

TEST_F(MenuBarTest, ALoneButtonIsCentred) {
    bar->loadItemsFromSource(entries(1));
    AxMenuItem* only = bar->menuItems().value(0);
    ASSERT_TRUE(only);
    EXPECT_DOUBLE_EQ(only->center().x(), 160);
    EXPECT_TRUE(std::isfinite(only->left()));
}

TEST_F(MenuBarTest, ReloadIndexSkipsTheMoreButtonAndReusedButtonsKeepTheirLook) {
    bar->loadItemsFromSource(entries(8));
    AxMenuItemInfo other(777, QStringLiteral("新"));
    bar->reloadMenuAtIndex(5, other);
    EXPECT_EQ(bar->menuItems()[6]->titleForState(axp::ControlStateNormal), QStringLiteral("新"));
    EXPECT_EQ(bar->moreItem()->titleForState(axp::ControlStateNormal), QStringLiteral("更多"));
    const int cached = bar->cachedItemCount();
    bar->loadItemsFromSource(entries(8));
    EXPECT_EQ(bar->cachedItemCount(), cached);
    EXPECT_EQ(bar->menuItems()[6]->titleForState(axp::ControlStateNormal), QStringLiteral("新"));
}

TEST_F(MenuBarTest, SelectionInTheGridMarksTheMoreButton) {
    bar->loadItemsFromSource(entries(10, 100, 7));
    EXPECT_TRUE(bar->moreItem()->isSelected());
    EXPECT_TRUE(bar->menuItems()[8]->isSelected());
}

TEST_F(MenuBarTest, TapsGoToTheRootOrToThePresentedPage) {
    window.makeKeyAndVisible();
    axtest::UiDriver driver(&window);
    AxMenuItemList list = entries(3, 16);
    list.append(std::make_shared<AxMenuItemInfo>(4102, QStringLiteral("自定义")));
    bar->loadItemsFromSource(list);
    PageReceiver page;
    host.page = &page;
    ASSERT_TRUE(driver.tap(bar->menuItems()[1]));
    ASSERT_TRUE(driver.tap(bar->menuItems()[3]));
    EXPECT_EQ(host.ids, QList<std::uint64_t>{17});
    EXPECT_EQ(page.ids, QList<std::uint64_t>{4102});
    EXPECT_EQ(host.dismissed, 1);
    EXPECT_EQ(bar->clickedMenuItem(), bar->menuItems()[3]);
}

TEST_F(MenuBarTest, CustomListIsOnlyAGrid) {
    bar->loadItemsFromCustomSource(entries(3), false);
    EXPECT_TRUE(bar->subviewsOfType<AxMenuItem>().isEmpty());
    EXPECT_EQ(bar->moreContentView()->height(), 49);
    EXPECT_EQ(bar->moreContentView()->subviewsOfType<AxMenuItem>().size(), 3);
    bar->loadItemsFromCustomSource(entries(3), true);
    EXPECT_EQ(bar->moreContentView()->height(), 0);
    EXPECT_TRUE(bar->moreContentView()->subviews().isEmpty() ||
                bar->moreContentView()->subviewsOfType<AxMenuItem>().isEmpty());
}

} // namespace
