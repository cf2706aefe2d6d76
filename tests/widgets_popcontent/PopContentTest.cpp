// The quote lists' tab strip: plain tabs choose at once, a tab with inner items
// opens the grid on the dimming layer, and the layer gives the focus back.
#include "MainFrame/shell/AxViewController.h"
#include "widgets/popmenu/AxPopContentView.h"
#include "support/WidgetFixture.h"

using namespace ax;
using axtest::WidgetPhone;

namespace {

struct Tabs : AxTabbarDelegate {
    QStringList chosen;
    int lastPosition = 0;
    void itemDidSelectItem(const AxStockListTabbarItemInfo& item) override { chosen << item.title; }
    void segmentLastPosition() override { ++lastPosition; }
};

AxStockListTabbarItemInfo tab(const QString& title, qint32 type = 0, int inner = 0, bool ignore = false) {
    AxStockListTabbarItemInfo t{title, type, {}, ignore};
    for (int i = 0; i < inner; ++i) t.innerItems.append({QStringLiteral("%1-%2").arg(title).arg(i), 0, {}, false});
    return t;
}

struct PopContent : WidgetPhone {
    Tabs tabs;
    axp::View* root = AxViewController::sharedManager().view();
    AxPopContentView* strip = nullptr;
    PopContent() {
        root->setFrame(window.bounds());
        window.addSubview(root);
        strip = new AxPopContentView(axp::Rect(0, 64, 320, 40), root);
        strip->setDelegate(&tabs);
        strip->layoutWithInfoList({tab("沪深"), tab("板块", 0, 5), tab("港股", 0, 0, true), tab("全球", 1, 3)});
        ui.settle();
    }
    ~PopContent() override {
        delete strip;
        root->removeFromSuperview();
        AxViewController::resetForTesting();
    }
    axp::Button* tabButton(int i) { return strip->segment()->segments()[i]; }
    QList<AxPopItemView*> grid() { return strip->popContentView()->getContentView()->subviewsOfType<AxPopItemView>(); }
};

TEST_F(PopContent, TabWithInnerItemsOpensTheGridAndAChoiceClosesIt) {
    ui.tap(tabButton(0));
    EXPECT_EQ(tabs.chosen, (QStringList{"沪深"}));

    ui.tap(tabButton(1));
    EXPECT_TRUE(tabs.chosen.size() == 1) << "a tab with a grid chooses nothing yet";
    AxPopDownView* layer = strip->popContentView();
    EXPECT_FALSE(layer->isHidden());
    EXPECT_EQ(layer->superview(), root);
    ASSERT_EQ(grid().size(), 5);
    EXPECT_EQ(layer->getContentView()->height(), 80);
    ui.record(QStringLiteral("widgets_popcontent_grid"));

    ui.tap(grid()[3]->menuItemBtn());
    EXPECT_EQ(tabs.chosen, (QStringList{"沪深", "板块-3"}));
    EXPECT_TRUE(layer->isHidden());
    EXPECT_EQ(strip->segment()->focusIndex(), 1);
    EXPECT_EQ(strip->formerSelectIndex(), 1);
}

TEST_F(PopContent, TouchOnTheLayerPutsTheFocusBack) {
    ui.tap(tabButton(1));
    ASSERT_FALSE(strip->popContentView()->isHidden());
    ui.tapAt(axp::Point(160, 100)); // above the box, on the dimming
    EXPECT_TRUE(strip->popContentView()->isHidden());
    EXPECT_EQ(strip->segment()->focusIndex(), 0);
    EXPECT_EQ(tabs.lastPosition, 1);
    EXPECT_TRUE(tabs.chosen.isEmpty());
}

TEST_F(PopContent, IgnoredTabIsReportedButKeepsTheFocusWhereItWas) {
    ui.tap(tabButton(2));
    EXPECT_EQ(tabs.chosen, (QStringList{"港股"}));
    EXPECT_EQ(strip->segment()->focusIndex(), 0);
    EXPECT_TRUE(tabButton(0)->isSelected());
    EXPECT_FALSE(tabButton(2)->isSelected());
}

TEST_F(PopContent, GridOfANonDefaultTypeIsLaidOutButTheLayerStaysHidden) {
    ui.tap(tabButton(3));
    EXPECT_EQ(grid().size(), 3);
    EXPECT_EQ(strip->popContentView()->superview(), root);
    EXPECT_TRUE(strip->popContentView()->isHidden());
    EXPECT_TRUE(tabs.chosen.isEmpty());
}

} // namespace
