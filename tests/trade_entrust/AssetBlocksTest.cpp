// The asset summary blocks of the holdings page: the older grid of block buttons and the
// current summary with its hint/value grid, expand and explanation buttons.
#include "support/WidgetFixture.h"

#include "config/AxConfigration.h"
#include "trade/entrust/AxInfoBlockWidget.h"

using namespace ax;
using namespace axtest;

namespace {

struct AssetBlocksTest : WidgetPhone {
    struct Delegate : AxInfoBlockWidgetDelegate {
        void selectInfoBtn(AxInfoBlockBtn* b) override { selected << b->tag(); }
        void expandInfoBtn(axp::Button* b) override { expanded << b->isSelected(); }
        QList<int> selected;
        QList<bool> expanded;
    } delegate;
};

std::shared_ptr<const AxInfoBlockData> block(const char* title, const char* number)
{
    auto d = std::make_shared<AxInfoBlockData>();
    d->title = QString::fromUtf8(title);
    d->numStr = QString::fromUtf8(number);
    d->titleColor = QStringLiteral("#999999");
    d->numStrColor = QStringLiteral("#383838");
    return d;
}

} // namespace

TEST_F(AssetBlocksTest, GridLaysThreeBlocksPerRowWithSeparatorsAndReportsTaps)
{
    auto* grid = new AxInfoBlockWidget(axp::Rect(0, 20, 320, 101), &window);
    grid->setShowType(1);
    grid->setShowNum(3);
    grid->setInfoArray({block("总资产", "100000.00"), block("可用", "80000.00"), block("市值", "20000.00"),
                        block("盈亏", "-250.00")});
    grid->setDelegate(&delegate);
    grid->showLayout();
    EXPECT_EQ(grid->showRow(), 2);
    ASSERT_EQ(grid->widgetArray().size(), 4);
    EXPECT_EQ(grid->widgetArray()[0]->frame(), axp::Rect(0, 0, 106, 50));
    EXPECT_EQ(grid->widgetArray()[1]->frame().x(), 107);
    EXPECT_EQ(grid->widgetArray()[2]->frame().x(), 214);
    EXPECT_EQ(grid->widgetArray()[3]->frame(), axp::Rect(0, 50, 106, 50));
    QList<double> vertical;
    for (axp::View* l : grid->separatorLines())
        if (l->width() == 1)
            vertical << l->frame().x();
    EXPECT_EQ(vertical, (QList<double>{106, 212, 106})); // the second row: after its one block
    ui.record(QStringLiteral("h1-asset-grid"));
    ASSERT_TRUE(ui.tap(grid->widgetArray()[2]));
    EXPECT_EQ(delegate.selected, QList<int>{2});

    // The number steps down from bold 16 while wider than a third of the screen.
    EXPECT_EQ(AxInfoBlockBtn::numberFontAndTop(QStringLiteral("100.00")), (std::pair<double, double>(16, 26)));
    EXPECT_EQ(AxInfoBlockBtn::numberFontAndTop(QStringLiteral("12345678901234567890123")).second, 32);
}

TEST_F(AssetBlocksTest, SummaryGridRebuildsOnlyWhenTheCellCountChanges)
{
    auto* summary = new AxInfoBlockWidgetEx(axp::Rect(0, 20, 320, 169), &window);
    summary->setDelegate(&delegate);
    summary->setBottomGirdCount(4);
    ASSERT_EQ(summary->arrayForBottomHintLabel().size(), 4);
    QList<double> lines;
    for (axp::View* l : summary->arrayForSeparateLine())
        lines << (l->height() < 1 ? l->frame().y() : -l->frame().x());
    EXPECT_EQ(lines, (QList<double>{70, 114, 158, -160}));
    EXPECT_EQ(summary->arrayForBottomHintLabel()[3]->frame(), axp::Rect(170, 70 + 1 + 44 + 11, 60, 21));
    summary->resetBottomHintTextArray({QStringLiteral("总资产"), QStringLiteral("可用"), QStringLiteral("市值"), QStringLiteral("可取")});
    summary->resetBottomValueText(QStringLiteral("100000.00"), 0);
    summary->resetBottomValueText(QStringLiteral("x"), 9); // outside: ignored
    summary->setBottomGirdCount(4);                        // same count: the texts stay
    EXPECT_EQ(summary->readBottomValueLabelAtIndex(0)->text(), QStringLiteral("100000.00"));
    EXPECT_EQ(summary->readBottomValueLabelAtIndex(9), nullptr);
    summary->topValueLabel()->setText(QStringLiteral("-250.00"));
    ui.record(QStringLiteral("h1-asset-summary"));

    ASSERT_TRUE(summary->expandBtn()->isSelected());
    summary->expandBtnPress(summary->expandBtn());
    EXPECT_EQ(delegate.expanded, QList<bool>{false});
    summary->topBtnClick();
    EXPECT_EQ(ui.alertButtons(), QStringList{QStringLiteral("确定")});
    ASSERT_TRUE(ui.pressAlertButton(0));

    // Without the profit-and-loss row the grid starts at 40 and there is no large value.
    AxConfigration::writeConfigWithKey(QStringLiteral("today_profit_loss_value_visibility"), QStringLiteral("false"));
    auto* plain = new AxInfoBlockWidgetEx(axp::Rect(0, 200, 320, 139), &window);
    plain->setBottomGirdCount(3);
    EXPECT_EQ(plain->topValueLabel(), nullptr);
    EXPECT_EQ(plain->expandBtn(), nullptr);
    EXPECT_EQ(plain->arrayForSeparateLine().first()->frame().y(), 40);
    EXPECT_EQ(plain->arrayForBottomHintLabel()[2]->frame().x(), 10); // the third cell starts row two
}
