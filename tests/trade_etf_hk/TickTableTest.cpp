// The connect tick table, the minus and plus steps, the 9:00-9:15 window on Beijing time,
// the order types of the setting and the holdings' 亿 figures.
#include "trade/etf_hk_vote/AxHKTickTable.h"
#include "trade/etf_hk_vote/AxHuGangTongEntrustPage.h"
#include "trade/etf_hk_vote/AxHuGangTongHoldingPage.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using ax::AxHKTickTable;

AxHKTickTable hkTable()
{
    return AxHKTickTable({{"0.010", "0.250", "", "0.001"},
                          {"0.250", "0.500", "", "0.005"},
                          {"0.500", "10.000", "", "0.010"},
                          {"10.000", "20.000", "", "0.020"},
                          {"200.000", "500.000", "500.000", "0.200"}});
}

TEST(HKTickTable, ChoosesTheStepOfThePricesRange)
{
    const struct {
        double price;
        const char* current;
        const char* tick;
    } cases[] = {
        {0.012, "", "0.001"},     // first range, the counter's own text
        {0.25, "", "0.005"},      // a range's begin belongs to it
        {9.99, "", "0.010"},
        {15.0, "", "0.020"},
        {380.0, "", "0.200"},
        {500.0, "", "0.200000"},  // at the last upper limit: the largest step, "%f"
        {800.0, "0.1", "0.200000"},
        {100.0, "0.050", "0.050"}, // between ranges, below the limit: the tick stays
    };
    const AxHKTickTable t = hkTable();
    for (const auto& c : cases)
        EXPECT_EQ(t.tickFor(c.price, QString::fromLatin1(c.current)), QString::fromLatin1(c.tick)) << c.price;
    // The largest step is at least 0.01.
    const AxHKTickTable fine({{"0.010", "0.250", "0.250", "0.001"}});
    EXPECT_EQ(fine.tickFor(0.3, QString()), QStringLiteral("0.010000"));
    EXPECT_EQ(AxHKTickTable().tickFor(1.0, QStringLiteral("0.01")), QStringLiteral("0.01"));
}

TEST(HKTickTable, StepsNeverBelowOneTick)
{
    const struct {
        double price;
        const char* tick;
        bool up;
        const char* result;
    } cases[] = {
        {0.012, "0.01", false, "0.010"}, {0.025, "0.01", false, "0.015"}, {1.000, "", true, "1.001"},
        {1.000, "", false, "0.999"},      {0.0, "0.2", false, "0.200"},    {380.0, "0.200", true, "380.200"},
        {0.0005, "", false, "0.001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxHKTickTable().stepped(c.price, QString::fromLatin1(c.tick), c.up), QString::fromLatin1(c.result))
            << c.price << " " << c.tick;
}

// One tick down from a range's lower bound is the highest price of the range below on
// that range's own grid, never the bound less the upper range's tick.
TEST(HKTickTable, StepsDownAcrossALowerBoundOntoTheGridBelow)
{
    const AxHKTickTable t({{"0.010", "0.250", "", "0.001"},   {"0.250", "0.500", "", "0.005"},
                           {"0.500", "10.000", "", "0.010"},  {"10.000", "20.000", "", "0.020"},
                           {"20.000", "100.000", "", "0.050"}, {"200.000", "500.000", "", "0.200"},
                           {"500.000", "1000.000", "", "0.500"}, {"2000.000", "5000.000", "", "2.000"},
                           {"5000.000", "9995.000", "9995.000", "5.000"}});
    const struct {
        double price;
        const char* tick;
        bool up;
        const char* result;
    } cases[] = {
        {20.0, "0.050", false, "19.980"},   {500.0, "0.500", false, "499.800"}, {5000.0, "5.000", false, "4998.000"},
        {0.25, "0.005", false, "0.249"},    {10.0, "0.020", false, "9.990"},
        {20.01, "0.050", false, "19.980"},  // off the grid, still the top of the range below
        {20.05, "0.050", false, "20.000"},  // within the range: one of its own ticks
        {19.98, "0.020", true, "20.000"},   // up onto the bound
        {1000.0, "1.000", false, "999.000"}, // no range holds the price: the plain step
        {210.0, "0.200", false, "209.800"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.stepped(c.price, QString::fromLatin1(c.tick), c.up), QString::fromLatin1(c.result))
            << c.price << " " << c.tick;
}

TEST(HKTickTable, OpeningWarningReadsBeijingTime)
{
    const QTimeZone beijing(QByteArrayLiteral("Asia/Shanghai"));
    const QTimeZone newYork(QByteArrayLiteral("America/New_York"));
    const struct {
        int h, m, s;
        bool warns;
    } cases[] = {{8, 59, 59, false}, {9, 0, 0, true}, {9, 5, 0, true}, {9, 15, 59, true}, {9, 16, 0, false}};
    for (const auto& c : cases) {
        const QDateTime at(QDate(2026, 1, 5), QTime(c.h, c.m, c.s), beijing);
        EXPECT_EQ(AxHKTickTable::inOpeningWarning(at), c.warns) << c.h << ":" << c.m;
        // The same instant read on a device set to another zone.
        EXPECT_EQ(AxHKTickTable::inOpeningWarning(at.toTimeZone(newYork)), c.warns);
    }
}

TEST(HKOrderTypes, ParsesTheSettingAndKeepsTheListUsable)
{
    using P = QList<QPair<QString, QString>>;
    EXPECT_EQ(ax::AxHuGangTongEntrustPage::parseOrderTypes(QStringLiteral("HGZX:增强限价,HGXJ:竞价限价")),
              (P{{"HGZX", "增强限价"}, {"HGXJ", "竞价限价"}}));
    // Entries without a key or a title are left out.
    EXPECT_EQ(ax::AxHuGangTongEntrustPage::parseOrderTypes(QStringLiteral("HGXJ:竞价限价,BAD,:x,Y:")),
              (P{{"HGXJ", "竞价限价"}}));
    // Nothing usable: the default list.
    EXPECT_EQ(ax::AxHuGangTongEntrustPage::parseOrderTypes(QStringLiteral("nonsense")).size(), 2);
}

TEST(HKHoldings, BlockFiguresFromTenMillionInYi)
{
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"234567890.50", "2.346亿"}, {"9999999.99", "9999999.99"}, {"10000000", "0.100亿"}, {"0.00", "0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ax::AxHuGangTongHoldingPage::transferNum(QString::fromLatin1(c.value)), QString::fromUtf8(c.shown));
}

} // namespace
