// Item, title and grid views: the strip that goes with an empty title, item
// rows from dictionaries, grid items that report their id, aligned labels.
#include "TablePhone.h"
#include "platform/ui/Image.h"
#include "widgets/grid/AxItemViews.h"

using namespace ax;
using namespace axp;
using axtest::TablePhone;

namespace {

struct Grid : InfoGridViewItemDelegate {
    QStringList ids;
    void selectedGrid(const QString& id) override { ids << id; }
};

TEST_F(TablePhone, GridItemsReportTheirIdAndSwitchIconsOnlyWithBothAndCanClick) {
    Grid grid;
    const Image icon = Image::withColor(Qt::red, Size(50, 50)), high = Image::withColor(Qt::blue, Size(50, 50));
    struct Case {
        bool canClick;
        bool bothIcons;
        bool switches;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        auto* item = new AxInfoGridViewItem(Rect(0, 100, 80, 90), &window);
        item->canClick = c.canClick;
        item->infoItemID = QStringLiteral("trade.buy");
        item->setDelegate(&grid);
        item->setFrame(Rect(0, 0, 80, 90), icon, c.bothIcons ? high : Image(), QStringLiteral("买入"), Qt::gray);
        EXPECT_EQ(item->enterText()->frame(), Rect(0, 45, 80, 30));
        EXPECT_EQ(item->enterImage()->frame(), Rect(15, 0, 50, 50));
        window.sendTouch(TouchPhase::Began, Point(40, 120));
        EXPECT_EQ(item->enterImage()->isHidden(), c.switches);
        window.sendTouch(TouchPhase::Ended, Point(40, 120));
        EXPECT_FALSE(item->enterImage()->isHidden());
        delete item;
    }
    EXPECT_EQ(grid.ids, QStringList(3, QStringLiteral("trade.buy")));
    {
        Grid gone;
        auto* item = new AxInfoGridViewItem(Rect(0, 100, 80, 90), &window);
        item->setDelegate(&gone);
        item->setFrame(Rect(0, 0, 80, 90), icon, high, "x", QColor());
        // `gone` ends here; the item must not reach it afterwards.
    }
    ASSERT_TRUE(ui.views([](View* v) { return dynamic_cast<AxInfoGridViewItem*>(v) != nullptr; }).size() == 1);
    ui.tapAt(Point(40, 120)); // no delegate left: nothing, no crash
}

TEST_F(TablePhone, ItemViewWithoutTitleHasNoStripAndListsShowTheirDictionaries) {
    auto* item = new AxItemView(QString(), QStringLiteral("基金经理：张三"), &window);
    item->setFrame(Rect(0, 20, 320, 100));
    EXPECT_EQ(item->upview()->frame(), Rect());
    EXPECT_EQ(item->bottomview()->frame(), Rect(0, 0, 320, 100));
    EXPECT_EQ(item->valueText()->frame(), Rect(15, 10, 290, 75));

    auto* titled = new AxItemView(QStringLiteral("基金概况"), QStringLiteral("v"), &window);
    titled->setFrame(Rect(0, 130, 320, 100));
    EXPECT_EQ(titled->bottomview()->frame().y(), 40.0);
    EXPECT_EQ(titled->titleText()->frame(), Rect(15, 10, 301, 20));

    auto* list = new AxTitleAndTableView(Rect(0, 240, 320, 200), &window);
    list->setContentArray({{{"fund_item", "成立日期"}, {"fund_item_value", "2015-01-01"}}, {{"fund_item", "规模"}}});
    list->_reloadData();
    EXPECT_EQ(list->contentView()->frame(), Rect(0, 40, 320, 160));
    auto* row1 = static_cast<AxItemTableViewCell*>(list->contentView()->cellForRowAtIndexPath(IndexPath{0, 1}));
    ASSERT_NE(row1, nullptr);
    EXPECT_EQ(row1->leftOne()->text(), "规模");
    EXPECT_EQ(row1->rightOne()->text(), "");
    EXPECT_EQ(row1->rightOne()->frame(), Rect(165, 0, 140, 25));
    EXPECT_EQ(list->contentView()->rectForRowAtIndexPath(IndexPath{0, 1}).y(), 25.0);
}

TEST_F(TablePhone, VerticallyAlignedLabelPlacesItsTextAndTreatsUnknownValuesAsMiddle) {
    VerticallyAlignedLabel l(Rect(0, 0, 200, 100));
    l.setText(QStringLiteral("公告"));
    const Rect b = l.bounds();
    l.setVerticalAlignment(0);
    EXPECT_EQ(l.textRectForBounds(b, 1).y(), 0.0);
    l.setVerticalAlignment(2);
    const Rect bottom = l.textRectForBounds(b, 1);
    EXPECT_DOUBLE_EQ(bottom.bottom(), 100.0);
    l.setVerticalAlignment(1);
    const Rect middle = l.textRectForBounds(b, 1);
    l.setVerticalAlignment(5);
    EXPECT_EQ(l.textRectForBounds(b, 1), middle);
    EXPECT_DOUBLE_EQ(middle.y(), (100 - middle.height()) / 2);
}

} // namespace
