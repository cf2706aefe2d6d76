// The steppers and limit colour of the negotiated order forms, the block-trade steps, and
// the auction chart drawn into a recording canvas.
#include "quote/chart/AxChartCanvas.h"
#include "trade/negotiated/AxBiddingInfo.h"
#include "trade/negotiated/AxBiddingTrendWidget.h"
#include "trade/negotiated/AxDzjyEntrustPage.h"
#include "trade/negotiated/AxNegotiatedOrderPage.h"
#include "trade/negotiated/AxShareTransferMarketPage.h"

#include <gtest/gtest.h>

namespace {

using namespace ax;

TEST(NegotiatedSteppers, PriceAndAmountFollowOneRule)
{
    struct Case {
        const char* text;
        int direction;
        double step;
        int places;
        const char* expected; // nullptr: nothing written
    } cases[] = {
        {"0.50", -1, 0.01, 2, "0.49"}, // down never goes to the floor of 1.00
        {"0.01", -1, 0.01, 2, nullptr}, // one step stays
        {"", -1, 0.01, 2, nullptr},     // nothing typed: nothing written
        {"", 1, 0.01, 2, "0.01"},
        {"10.00", 1, 0.01, 2, "10.01"},
        {"0.001", -1, 0.001, 3, nullptr},
        {"1.235", -1, 0.001, 3, "1.234"},
        {"0.015", -1, 0.01, 2, "0.01"}, // floors at one step
    };
    for (const Case& c : cases) {
        const std::optional<QString> got = negotiatedstep::price(QString::fromLatin1(c.text), c.direction, c.step, c.places);
        if (c.expected)
            EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.expected)) << c.text;
        else
            EXPECT_FALSE(got.has_value()) << c.text << " gave " << got.value_or(QString()).toStdString();
    }
    struct AmountCase {
        const char* text;
        int direction;
        long long lot;
        const char* expected;
    } amounts[] = {
        {"1", -1, 1, "0"}, {"", 1, 1, "1"}, {"", -1, 100, nullptr}, {"50", -1, 100, "0"}, {"300", 1, 100, "400"},
    };
    for (const AmountCase& c : amounts) {
        const std::optional<QString> got = negotiatedstep::amount(QString::fromLatin1(c.text), c.direction, c.lot);
        if (c.expected)
            EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.expected)) << c.text;
        else
            EXPECT_FALSE(got.has_value()) << c.text; // never a negative lot
    }
}

TEST(NegotiatedSteppers, PriceColourAgainstTheDaysLimits)
{
    // Limits 10.00 and 8.00 at price unit 1000.
    EXPECT_TRUE(negotiatedstep::priceOutsideLimits(QStringLiteral("10.01"), 1000, 10000, 8000));
    EXPECT_TRUE(negotiatedstep::priceOutsideLimits(QStringLiteral("7.99"), 1000, 10000, 8000));
    EXPECT_FALSE(negotiatedstep::priceOutsideLimits(QStringLiteral("10.00"), 1000, 10000, 8000));
    EXPECT_FALSE(negotiatedstep::priceOutsideLimits(QStringLiteral("8.00"), 1000, 10000, 8000));
    // Without limits any positive price is fine; zero is not.
    EXPECT_FALSE(negotiatedstep::priceOutsideLimits(QStringLiteral("99.00"), 1000, 0, 0));
    EXPECT_TRUE(negotiatedstep::priceOutsideLimits(QStringLiteral("0"), 1000, 0, 0));
}

TEST(NegotiatedSteppers, BlockTradeStepsByCodeType)
{
    EXPECT_DOUBLE_EQ(axDzjyPriceStep(4354, false), 0.001);
    EXPECT_DOUBLE_EQ(axDzjyPriceStep(4610, false), 0.001);
    EXPECT_DOUBLE_EQ(axDzjyPriceStep(0x1101, true), 0.001);
    EXPECT_DOUBLE_EQ(axDzjyPriceStep(0x1101, false), 0.01);
    ASSERT_NE(AxDzjyMode::of(5), nullptr);
    EXPECT_STREQ(AxDzjyMode::of(5)->entrustProp, "c");
    EXPECT_TRUE(AxDzjyMode::of(5)->sell);
    EXPECT_FALSE(AxDzjyMode::of(5)->contactRows);
    EXPECT_EQ(AxDzjyMode::of(6), nullptr);
}

TEST(ShareTransferMarkets, SettingEntriesAreTrimmedAndBrokenOnesSkipped)
{
    const QList<AxMarketNameAndType> m = AxMarketNameAndType::parse(QStringLiteral(" A - 1c01 ,broken, B-1c02,-1c03,C-xyz"));
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].name, QStringLiteral("A"));
    EXPECT_EQ(m[0].type, 0x1C01);
    EXPECT_EQ(m[1].type, 0x1C02);
    EXPECT_TRUE(AxMarketNameAndType::parse(QString()).isEmpty());
}

QList<AxBiddingTrendModel> flatSeries(int n, double value)
{
    QList<AxBiddingTrendModel> out;
    for (int i = 0; i < n; ++i)
        out << AxBiddingTrendModel{0, value, QStringLiteral("0930%1").arg(i % 60, 2, 10, QLatin1Char('0')), QStringLiteral("20150612")};
    return out;
}

axp::TouchSet touchAt(const axp::View& v, double x, double y, axp::TouchPhase phase)
{
    axp::Touch t;
    t.phase = phase;
    t.windowLocation = v.convertToWindow(axp::Point(x, y));
    return {t};
}

TEST(BiddingTrendWidget, EqualPricesDrawALevelLineWithLabelsFrom800To1200)
{
    AxBiddingTrendWidget w(axp::Rect(0, 0, 300, 234));
    w.setData(flatSeries(5, 1000));
    QStringList labels;
    for (axp::Label* l : w.valueLabels())
        labels << l->text();
    EXPECT_EQ(labels, (QStringList{"800", "850", "900", "950", "1000", "1050", "1100", "1150", "1200"}));
    AxRecordingCanvas c;
    w.drawInto(c);
    const AxCanvasOp* line = nullptr;
    for (const AxCanvasOp& op : c.ops)
        if (op.kind == AxCanvasOp::Stroke && op.stroke == QColor(QStringLiteral("#FF0000")))
            line = &op;
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->lines.size(), 1u);
    ASSERT_EQ(line->lines[0].size(), 5u);
    // Level, through the middle of the chart area (34 .. 234).
    for (const QPointF& p : line->lines[0])
        EXPECT_DOUBLE_EQ(p.y(), 234 - 200.0 / 2);
    EXPECT_DOUBLE_EQ(line->lines[0].front().x(), 40);
    EXPECT_DOUBLE_EQ(line->lines[0].back().x(), 300 - 12);
    // The info bar shows the last tick.
    EXPECT_EQ(w.priceLabel()->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(w.timeLabel()->text(), QStringLiteral("20150612/09:30:04"));
    // Drawing again draws the same.
    AxRecordingCanvas again;
    w.drawInto(again);
    EXPECT_EQ(again.ops.size(), c.ops.size());
}

TEST(BiddingTrendWidget, TouchesSelectTheNearestPointAndEndOnTheLast)
{
    AxBiddingTrendWidget w(axp::Rect(0, 0, 300, 234));
    QList<AxBiddingTrendModel> s = flatSeries(5, 1000);
    s[1].value = 1100;
    w.setData(s);
    EXPECT_TRUE(w.focusLine()->isHidden());
    // Right of the chart: the last point, the line at W − 10 at most.
    w.touchesBegan(touchAt(w, 299, 100, axp::TouchPhase::Began));
    EXPECT_EQ(w.selectedIndex(), 4);
    EXPECT_FALSE(w.focusLine()->isHidden());
    EXPECT_LE(w.focusLine()->frame().x(), 290);
    // Over the second point (x = 40 + 62): its price is shown.
    w.touchesMoved(touchAt(w, 100, 100, axp::TouchPhase::Moved));
    EXPECT_EQ(w.selectedIndex(), 1);
    EXPECT_EQ(w.priceLabel()->text(), QStringLiteral("1100.00"));
    // Left of it: the first point at x 40.
    w.touchesMoved(touchAt(w, 5, 100, axp::TouchPhase::Moved));
    EXPECT_EQ(w.selectedIndex(), 0);
    EXPECT_DOUBLE_EQ(w.focusLine()->frame().x(), 40);
    w.touchesEnded(touchAt(w, 5, 100, axp::TouchPhase::Ended));
    EXPECT_EQ(w.selectedIndex(), 4);
    EXPECT_EQ(w.priceLabel()->text(), QStringLiteral("1000.00"));
}

TEST(BiddingTrendWidget, OnePointDrawsNoLineAndAnEmptySeriesNoLabels)
{
    AxBiddingTrendWidget w(axp::Rect(0, 0, 300, 234));
    w.setData(flatSeries(1, 500));
    EXPECT_EQ(w.valueLabels().first()->text(), QStringLiteral("300"));
    EXPECT_EQ(w.valueLabels().last()->text(), QStringLiteral("700"));
    AxRecordingCanvas c;
    w.drawInto(c);
    for (const AxCanvasOp& op : c.ops)
        EXPECT_NE(op.stroke, QColor(QStringLiteral("#FF0000")));
    w.touchesBegan(touchAt(w, 200, 100, axp::TouchPhase::Began));
    EXPECT_EQ(w.selectedIndex(), 0);
    EXPECT_DOUBLE_EQ(w.focusLine()->frame().x(), 40);

    AxBiddingTrendWidget empty(axp::Rect(0, 0, 300, 234));
    empty.setData({});
    EXPECT_TRUE(empty.valueLabels().isEmpty());
    EXPECT_TRUE(empty.priceLabel()->isHidden());
    EXPECT_EQ(AxBiddingTrendWidget::formateDateTime(QStringLiteral("20150612093005")), QStringLiteral("20150612/09:30:05"));
}

TEST(BiddingCountdown, DaysTakeMonthsAsThirtyAndAPassedEndShowsZero)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0, 0));
    struct Case {
        QDateTime end;
        const char* text;
    } cases[] = {
        {now.addDays(2).addSecs(3 * 3600 + 4 * 60 + 5), "2天03小时04分05秒"},
        {QDateTime(QDate(2026, 4, 12), QTime(9, 0, 0)), "32天00小时00分00秒"},
        {now.addSecs(59), "0天00小时00分59秒"},
        {now.addSecs(-1), "0天00小时00分00秒"},
        {now, "0天00小时00分00秒"},
        {QDateTime(), "0天00小时00分00秒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ax::AxBiddingInfo::countdownText(now, c.end), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(ax::AxBiddingInfo::formateDateTime(QStringLiteral("20260310093005")), QStringLiteral("20260310/09:30:05"));
    EXPECT_TRUE(ax::AxBiddingInfo::formateDateTime(QStringLiteral("2026031")).isEmpty());
}

} // namespace
