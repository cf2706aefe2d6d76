// The dataset's row cursor and cells: values always land in the row the cursor names.
#include "CodecTestUtil.h"

#include "network/AxBusinessTable.h"
#include "network/AxNetEvent.h"

#include <gtest/gtest.h>

#include <utility>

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

TEST(BusinessTable, ValuesWrittenOnAReceivedTableTakeTheirCell)
{
    AxBusinessTable sent(103, 1);
    sent.addStringColumn("s");
    sent.addIntColumn("i");
    sent.addColumn("r", AxBusinessTable::kTypeRaw);
    for (int r = 1; r <= 3; ++r) {
        sent.appendRow();
        sent.setStringValue("s", QString("s%1").arg(r));
        sent.setInt("i", r);
        sent.setObject("r", QByteArray("\0x", 2) + QByteArray::number(r));
    }
    AxBusinessTable t = roundTrip(sent);

    t.locateRow(2);
    t.setStringValue("s", "replaced");
    t.addLongColumn("late"); // no received cells: only what is written
    t.setLong("late", 7);
    t.appendRow(); // row 4, defaults in every column
    t.setInt("i", 40);

    AxBusinessTable back = roundTrip(t);
    ASSERT_EQ(back.getRowCount(), 5);
    const QVariantList want[] = {
        {"s1", 1, QByteArray("\0x1", 3), QVariant()},
        {"replaced", 2, QByteArray("\0x2", 3), 7},
        {"s3", 3, QByteArray("\0x3", 3), QVariant()},
        {"", 40, QByteArray(), 0},
    };
    for (const QVariantList& row : want) {
        ASSERT_TRUE(back.nextRow());
        SCOPED_TRACE(back.getRow());
        EXPECT_EQ(back.getString("s"), row[0].toString());
        EXPECT_EQ(back.getInt("i"), row[1].toInt());
        EXPECT_EQ(back.getObject("r").toByteArray(), row[2].toByteArray());
        EXPECT_EQ(back.getLong("late"), row[3].toLongLong());
    }
    // In memory a received cell and a written one read alike; a cell of the late
    // column that was never written has no value.
    t.locateRow(1);
    EXPECT_EQ(t.getObject("i"), QVariant(1));
    EXPECT_FALSE(t.getObject("late").isValid());
    t.locateRow(2);
    EXPECT_EQ(t.getObject("s"), QVariant(QString("replaced")));
    EXPECT_EQ(t.getObject("late"), QVariant(qlonglong(7)));
}

TEST(BusinessTable, TextsInAnotherCharacterSet)
{
    const AxCharSet gb18030 = 0x80000632;
    AxBusinessTable t(103, 1, gb18030);
    ASSERT_EQ(t.getCharset(), gb18030);
    EXPECT_FALSE(t.setCharset(12345));
    t.addStringColumn(QString::fromUtf8("名称"));
    t.appendRow();
    t.setStringValue(QString::fromUtf8("名称"), QString::fromUtf8("鹏丰银行"));
    auto packed = t.pack();
    ASSERT_NE(packed, nullptr);
    // Two bytes per character in GB18030, not three as in UTF-8.
    EXPECT_EQ(packed->getDatalen(), 20 + (4 + 1 + 6) + (8 + 1));
    AxBusinessTable back = roundTrip(t);
    ASSERT_TRUE(back.nextRow());
    EXPECT_EQ(back.getString(QString::fromUtf8("名称")), QString::fromUtf8("鹏丰银行"));
}

} // namespace

// Answers decoded one after another with layouts alike in all but one byte (a name, a
// type, a count, the encoding), more layouts than are remembered, each read as its own;
// and cells found right at every length around the 64-byte steps of the reader.
TEST(BusinessTable, EveryLayoutAndCellLengthReadsAsItself)
{
    struct Layout {
        std::vector<std::pair<QString, char>> columns;
        AxCharSet encoding;
    };
    const std::vector<Layout> layouts = {
        {{{"a", 'S'}, {"b", 'S'}}, kAxCharSetUTF8},
        {{{"a", 'S'}, {"c", 'S'}}, kAxCharSetUTF8},
        {{{"a", 'S'}, {"b", 'I'}}, kAxCharSetUTF8},
        {{{"a", 'S'}, {"b", 'S'}, {"d", 'D'}}, kAxCharSetUTF8},
        {{{"a", 'S'}}, kAxCharSetUTF8},
        {{{"a", 'S'}, {"b", 'S'}}, kAxCharSetASCII},
        {{{"a", 'S'}, {"b", 'R'}}, kAxCharSetUTF8},
    };
    for (int round = 0; round < 3; ++round) {
        for (std::size_t li = 0; li < layouts.size(); ++li) {
            const Layout& l = layouts[li];
            AxBusinessTable t(103, 1, l.encoding);
            for (const auto& [name, type] : l.columns)
                t.addColumn(name, type);
            // Cell lengths 0 .. 70 in turn, so that cell ends fall on every position of
            // a 64-byte block and blocks hold from none to many ends.
            const int rows = 40;
            int length = static_cast<int>(li) + round;
            for (int r = 0; r < rows; ++r) {
                t.appendRow();
                for (std::size_t c = 0; c < l.columns.size(); ++c) {
                    const int n = length++ % 71;
                    const int ci = static_cast<int>(c);
                    if (l.columns[c].second == 'I')
                        t.setIntForIndex(ci, (r * 7919 - 50000) * (n % 3));
                    else if (l.columns[c].second == 'D')
                        t.setDoubleForIndex(ci, r * 1000.25 + n);
                    else
                        t.setStringValueForIndex(ci, n == 0 ? QString("") : QString::number(r % 10).repeated(n));
                }
            }
            auto packed = t.pack();
            ASSERT_TRUE(packed);
            AxBusinessTable back(0, 0, l.encoding);
            ASSERT_TRUE(back.unpack(0, packed.get())) << li;
            ASSERT_EQ(back.getColumnCount(), static_cast<int>(l.columns.size())) << li;
            for (std::size_t c = 0; c < l.columns.size(); ++c) {
                EXPECT_EQ(back.getColumnName(static_cast<int>(c)), l.columns[c].first) << li;
                EXPECT_EQ(back.getColumnType(static_cast<int>(c)), l.columns[c].second) << li;
            }
            ASSERT_EQ(back.getRowCount(), rows + 1) << li;
            t.beforeFirst();
            while (t.nextRow() && back.nextRow())
                for (int c = 0; c < t.getColumnCount(); ++c)
                    EXPECT_EQ(back.getStringWithIndex(c), t.getStringWithIndex(c)) << li << " row " << t.getRow();

            // The same bytes cut anywhere in the cells are cut short, never misread.
            for (int cut : {1, 2, 17, 64, 65}) {
                AxByteData shorter = AxByteData::initWith(packed->data(), packed->getDatalen() - cut);
                AxBusinessTable s(0, 0, l.encoding);
                EXPECT_FALSE(s.unpack(0, &shorter)) << li << " cut " << cut;
                EXPECT_EQ(s.decodeStatus(), AxBusinessTable::DecodeStatus::Truncated) << li << " cut " << cut;
                EXPECT_EQ(s.getColumnCount(), 0) << li;
            }
        }
    }
}

// Answers of one layout share its columns; a column added to one received table (or a
// copy of one) leaves the others and the next answers as they were read.
TEST(BusinessTable, AColumnAddedToOneAnswerLeavesTheOthersOfItsLayout)
{
    AxBusinessTable sent(103, 1);
    sent.addStringColumn("code");
    sent.addIntColumn("amount");
    sent.appendRow();
    sent.setStringValue("code", "600000");
    sent.setInt("amount", 5);
    const auto packed = sent.pack();
    ASSERT_TRUE(packed);

    AxBusinessTable first(0, 0);
    AxBusinessTable second(0, 0);
    ASSERT_TRUE(first.unpack(0, packed.get()));
    ASSERT_TRUE(second.unpack(0, packed.get()));
    AxBusinessTable copy = second;
    first.addIntColumn("late");
    copy.addStringColumn("later");
    AxBusinessTable third(0, 0);
    ASSERT_TRUE(third.unpack(0, packed.get()));

    EXPECT_EQ(first.getColumnCount(), 3);
    EXPECT_EQ(first.getColumnName(2), QString("late"));
    EXPECT_EQ(copy.getColumnCount(), 3);
    EXPECT_EQ(copy.getColumnName(2), QString("later"));
    for (const AxBusinessTable* t : {&second, &third}) {
        ASSERT_EQ(t->getColumnCount(), 2);
        EXPECT_EQ(t->getColumnName(0), QString("code"));
        EXPECT_EQ(t->getColumnName(1), QString("amount"));
        EXPECT_EQ(t->findColumn("late"), -1);
    }
    third.locateRow(1);
    EXPECT_EQ(third.getString("code"), QString("600000"));
    EXPECT_EQ(third.getInt("amount"), 5);
}

TEST(BusinessTable, ADatasetReadFromAReceivedBodyKeepsItsCellsWhateverHappensToTheEvent)
{
    // The body of a received answer shares the frame's bytes with the dataset read from
    // it: a change made to the body afterwards, a new body and the end of the event leave
    // the dataset's cells as received.
    AxBusinessTable sent(103, 1);
    sent.addStringColumn("code");
    sent.addIntColumn("amount");
    for (int r = 0; r < 40; ++r) {
        sent.appendRow();
        sent.setStringValue("code", QString("6000%1").arg(r));
        sent.setInt("amount", r * 100);
    }
    AxNetEvent answer(103, 1, sent.pack().get());
    answer.setToken(QStringLiteral("t"));
    const AxByteData frame = answer.pack();

    auto ev = AxNetEvent::initWithDataStream(frame, true);
    ASSERT_FALSE(ev->isBroken());
    AxBusinessTable got(0, 0);
    const AxByteData* received = std::as_const(*ev).getMessageBody();
    ASSERT_NE(received, nullptr);
    ASSERT_TRUE(got.unpack(0, received));
    AxBusinessTable copy = got;

    AxByteData* body = ev->getMessageBody();
    const QByteArray before = axtest::toQByteArray(*body);
    for (int i = 20; i < body->getDatalen(); ++i)
        body->data()[i] = 'X'; // the body changed in place: its own bytes from now on
    EXPECT_NE(axtest::toQByteArray(*ev->getMessageBody()), before);
    EXPECT_EQ(ev->getMessageBody(), body);
    EXPECT_EQ(ev->getToken(), QStringLiteral("t"));
    body->append("tail", 4);
    ev->jolvMessage().setRawDataTag(QStringLiteral("8"), AxByteData::initWith("other", 5));
    ev.reset();

    for (AxBusinessTable* t : {&got, &copy}) {
        ASSERT_EQ(t->getRowCount(), 41);
        for (int r = 1; r <= 40; ++r) {
            t->locateRow(r);
            EXPECT_EQ(t->getString("code"), QString("6000%1").arg(r - 1)) << r;
            EXPECT_EQ(t->getInt("amount"), (r - 1) * 100) << r;
        }
    }
}
