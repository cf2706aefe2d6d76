// The row record's font fitting and the detail lines of the result lists.
#include "config/AxSysConfig.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "trade/query/AxTableCellContentDTO.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {
double widthAt(const QString& text, double size)
{
    return AxSysConfig::sizeForString(text, axp::Font::systemFont(size)).width();
}
} // namespace

TEST(ResultCells, FontFitting)
{
    const QString text = QStringLiteral("委托数量与成交数量 1234567");
    struct Case {
        double labelWidth;
        double expectedSize;
        int expectedLines;
    } cases[] = {
        {widthAt(text, 15) + 1, 15, 1},   // fits: unchanged
        {widthAt(text, 12) + 0.5, 12, 1}, // the largest size that fits
        {widthAt(text, 9) + 0.5, 9, 1},
        {widthAt(text, 7) + 0.5, 8, 0},   // fits only below 8: 8 points on several lines
        {2, 8, 0},                        // fits at no size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labelWidth);
        axp::Label label(axp::Rect(0, 0, c.labelWidth, 20));
        label.setFont(axp::Font::systemFont(15));
        label.setNumberOfLines(1);
        AxTableCellContentDTO::autoResizeLabelFontWith(&label, text, 15);
        EXPECT_DOUBLE_EQ(axp::Font::pointSize(label.font()), c.expectedSize);
        EXPECT_EQ(label.numberOfLines(), c.expectedLines);
    }
}

TEST(ResultCells, DetailLinesOnePerTitle)
{
    const auto cells = AxTradeSearchDetailTableCell::buildSearchDetailTableCell(
        {QStringLiteral("证券代码"), QStringLiteral("证券名称"), QStringLiteral("委托编号")},
        {QStringLiteral("600000"), QStringLiteral("鹏丰银行")}, Qt::darkGray);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1]->titleLabel()->text(), QStringLiteral("证券名称"));
    EXPECT_EQ(cells[1]->valueLabel()->text(), QStringLiteral("鹏丰银行"));
    EXPECT_EQ(cells[2]->titleLabel()->text(), QStringLiteral("委托编号"));
    EXPECT_TRUE(cells[2]->valueLabel()->text().isEmpty());
    EXPECT_DOUBLE_EQ(cells[0]->titleLabel()->frame().x(), 50);
    EXPECT_FALSE(cells[0]->isSelected());
}
