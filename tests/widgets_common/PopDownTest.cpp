// The grid menu's layer and buttons, and the popover host.
#include "MainFrame/shell/AxViewController.h"
#include "widgets/popmenu/AxPopDownMenu.h"
#include "support/WidgetFixture.h"

using namespace ax;
using axtest::WidgetPhone;

namespace {

struct Menu : PopItemClickDelegate, AXPopoverDelegate {
    QStringList clicked;
    int canceled = 0, dismissed = 0, touches = 0;
    void itemClickedWithInfo(AxPopItemView*, const AxStockListTabbarItemInfo& info) override { clicked << info.title; }
    void popMenuCanceled() override { ++canceled; }
    void didDismissPopView(AXPopoverView*) override { ++dismissed; }
    void touchEnd() override { ++touches; }
};

struct PopDown : WidgetPhone {
    Menu menu;
    ~PopDown() override { AxViewController::resetForTesting(); }
};

QList<AxStockListTabbarItemInfo> items(int n) {
    QList<AxStockListTabbarItemInfo> out;
    for (int i = 0; i < n; ++i) out.append({QStringLiteral("项%1").arg(i), 0, {}, false});
    return out;
}

TEST_F(PopDown, GridRowsHoldThreeItemsAndATouchOnTheLayerCancels) {
    AxPopDownView layer;
    layer.setDelegate(&menu);
    for (auto [n, h] : {std::pair{1, 40.0}, std::pair{3, 40.0}, std::pair{4, 80.0}, std::pair{6, 80.0}, std::pair{7, 120.0}}) {
        layer.layoutGrid(items(n), 320, &menu);
        ui.settle();
        EXPECT_EQ(layer.getContentView()->height(), h) << n;
        EXPECT_EQ(layer.getContentView()->top(), (layer.height() - h) * 0.5);
    }
    window.addSubview(&layer);
    const auto grid = layer.getContentView()->subviewsOfType<AxPopItemView>();
    ASSERT_EQ(grid.size(), 7);
    EXPECT_EQ(grid[4]->frame(), axp::Rect(320.0 / 3, 40, 320.0 / 3, 40));
    ui.tap(grid[4]->menuItemBtn());
    EXPECT_EQ(menu.clicked, (QStringList{"项4"}));
    ui.tapAt(axp::Point(160, 30)); // on the dimming, outside the box
    EXPECT_EQ(menu.canceled, 1);
    EXPECT_TRUE(layer.isHidden());
    layer.removeFromSuperview();
}

TEST_F(PopDown, PopoverDimsOnceAndBlocksThePresentingViewUntilDismissed) {
    auto* page = new axp::View(axp::Rect(0, 20, 320, 548), &window);
    auto* host = new AXPopoverView(axp::Rect(40, 100, 240, 200), &menu);
    host->didPresentInView(page);
    host->didPresentInView(page);
    // One dimming over the page, beside the popover and just below it (a child of the
    // popover would be cut to the popover's bounds and never seen).
    int dims = 0;
    const auto siblings = window.subviews();
    for (axp::View* v : siblings) dims += v->tag() == AXPopoverView::kDimmingTag;
    EXPECT_EQ(dims, 1);
    ASSERT_NE(host->dimmingView(), nullptr);
    EXPECT_EQ(host->dimmingView()->frame(), page->frame());
    EXPECT_EQ(siblings.indexOf(host->dimmingView()) + 1, siblings.indexOf(host));
    EXPECT_EQ(host->superview(), &window);
    EXPECT_FALSE(page->isUserInteractionEnabled());
    ui.tapAt(axp::Point(160, 200));
    EXPECT_EQ(menu.touches, 1);
    host->didDismissPopView();
    EXPECT_TRUE(page->isUserInteractionEnabled());
    EXPECT_EQ(host->superview(), nullptr);
    EXPECT_EQ(host->dimmingView()->superview(), nullptr);
    EXPECT_EQ(menu.dismissed, 1);
    delete host;
}

} // namespace
