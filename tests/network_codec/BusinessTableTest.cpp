// The dataset's row cursor and cells: values always land in the row the cursor names.
#include "CodecTestUtil.h"

#include "network/AxBusinessTable.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

AxBusinessTable roundTrip(AxBusinessTable& t)
{
    auto packed = t.pack();
    AxBusinessTable back(0, 0, t.getCharset());
    EXPECT_TRUE(packed && back.unpack(0, packed.get()));
    return back;
}

TEST(BusinessTable, NameRowIsNeverOverwritten)
{
    AxBusinessTable t(103, 1);
    t.addStringColumn("fund_account");
    t.setStringValue("fund_account", "123"); // cursor still on the name row
    EXPECT_EQ(t.getColumnName(0), QString("fund_account"));
    t.appendRow();
    t.setStringValue("fund_account", "123");
    EXPECT_EQ(t.getString("fund_account"), QString("123"));
    EXPECT_EQ(t.getColumnName(0), QString("fund_account"));
}

TEST(BusinessTable, ColumnAddedLaterFillsTheRowTheCursorNames)
{
    AxBusinessTable t(103, 1);
    t.addStringColumn("a");
    t.appendRow();
    t.setStringValue("a", "a1");
    t.appendRow();
    t.setStringValue("a", "a2");
    t.addIntColumn("late");  // no value in rows 1 and 2 yet
    t.addStringColumn("never");
    t.setInt("late", 22);    // cursor on row 2

    AxBusinessTable back = roundTrip(t);
    ASSERT_TRUE(back.nextRow());
    EXPECT_EQ(back.getString("a"), QString("a1"));
    EXPECT_EQ(back.getString("late"), QString("0")); // an empty cell of an 'I' column reads 0
    EXPECT_EQ(back.getString("never"), QString(""));
    ASSERT_TRUE(back.nextRow());
    EXPECT_EQ(back.getString("a"), QString("a2"));
    EXPECT_EQ(back.getInt("late"), 22);

    t.locateRow(1);
    EXPECT_FALSE(t.getObject("late").isValid());
    EXPECT_FALSE(t.getObject("never").isValid());
}

TEST(BusinessTable, CursorAndColumnRules)
{
    AxBusinessTable t(103, 1);
    EXPECT_EQ(t.pack(), nullptr); // no column
    t.addStringColumn("x");
    t.addIntColumn("x");
    EXPECT_EQ(t.getColumnCount(), 1);
    EXPECT_EQ(t.getColumnType(0), 'S');
    EXPECT_EQ(t.findColumn("X"), -1);
    EXPECT_EQ(t.getColumnName(5), QString(""));
    EXPECT_EQ(t.getColumnType(-1), 0);

    // Columns without rows: N = 0, and the decoded table has no data row.
    AxBusinessTable empty = roundTrip(t);
    EXPECT_EQ(empty.getRowCount(), 1);
    EXPECT_FALSE(empty.nextRow());
    EXPECT_FALSE(empty.getString("x").has_value());

    t.appendRow();
    t.appendRow();
    EXPECT_EQ(t.getRow(), 2);
    t.locateRow(t.getRowCount()); // out of range: unchanged
    EXPECT_EQ(t.getRow(), 2);
    t.locateRow(0);
    EXPECT_TRUE(t.nextRow());
    EXPECT_TRUE(t.nextRow());
    EXPECT_FALSE(t.nextRow());
    t.setObject("x", QVariant());      // ignored
    t.setObject("absent", QString("v")); // ignored
    EXPECT_EQ(t.getString("x"), QString(""));
}

TEST(BusinessTable, TypedValuesSurviveTheWire)
{
    AxBusinessTable t(103, 1);
    t.addIntColumn("i");
    t.addLongColumn("l");
    t.addDoubleColumn("d");
    t.addStringColumn("s");
    t.appendRow();
    t.setInt("i", -2147483647 - 1);
    t.setLong("l", 9223372036854775807LL);
    t.setDouble("d", 0.1);
    t.setStringValue("s", QString::fromUtf8("委托=成功"));

    AxBusinessTable back = roundTrip(t);
    ASSERT_TRUE(back.nextRow());
    EXPECT_EQ(back.getInt("i"), -2147483647 - 1);
    EXPECT_EQ(back.getLong("l"), 9223372036854775807LL);
    EXPECT_DOUBLE_EQ(back.getDouble("d"), 0.1);
    EXPECT_EQ(back.getString("s"), QString::fromUtf8("委托=成功"));
    EXPECT_EQ(back.getIntWithIndex(3), 0);
}

TEST(BusinessTable, TextsInAnotherCharacterSet)
{
    const AxCharSet gb18030 = 0x80000632;
    AxBusinessTable t(103, 1, gb18030);
    ASSERT_EQ(t.getCharset(), gb18030);
    EXPECT_FALSE(t.setCharset(12345));
    t.addStringColumn(QString::fromUtf8("名称"));
    t.appendRow();
    t.setStringValue(QString::fromUtf8("名称"), QString::fromUtf8("浦发银行"));
    auto packed = t.pack();
    ASSERT_NE(packed, nullptr);
    // Two bytes per character in GB18030, not three as in UTF-8.
    EXPECT_EQ(packed->getDatalen(), 20 + (4 + 1 + 6) + (8 + 1));
    AxBusinessTable back = roundTrip(t);
    ASSERT_TRUE(back.nextRow());
    EXPECT_EQ(back.getString(QString::fromUtf8("名称")), QString::fromUtf8("浦发银行"));
}

} // namespace
