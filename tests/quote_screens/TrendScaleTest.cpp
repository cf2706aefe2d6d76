// The head's intraday curve against its own price scale, as the shipped page draws it:
// whichever way the day went, and however the pushes move it on, a minute's price is
// drawn at the height the price labels give that price, and the whole curve stays
// between the day's low and high.
#include "Screens.h"
#include "support/DrawnTrend.h"

#include "peer/quote/QuoteHistory.h"

using namespace ax;

namespace {

struct Day {
    const char* name;
    AxCodeInfo code;
    // The price at a minute, in ticks from the previous close.
    std::function<int(int)> ticks;
};

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);

class TrendScale : public screenstest::Screens {
protected:
    // One trade a minute at each day's price of the minute.
    void tradeMinute(const std::vector<Day>& days, int m)
    {
        auto& fixture = quotes->fixture();
        for (const Day& d : days) {
            axpeer::QuoteFixture::Security* s = fixture.find(d.code);
            s->price = s->prevClose + d.ticks(m) * s->tick;
            if (m == 0)
                s->open = s->high = s->low = s->price;
            s->high = std::max(s->high, s->price);
            s->low = std::min(s->low, s->price);
            s->volume += 100 * s->hand;
            s->amount += double(s->price) / s->unit * double(100 * s->hand);
        }
        fixture.setMinute(m);
        quotes->history().record();
    }
    // The minutes 0 .. last traded before the page opens.
    void tradeMorning(const std::vector<Day>& days, int last)
    {
        quotes->history().startDay();
        for (int m = 0; m <= last; ++m) {
            if (m > 0)
                quotes->history().advanceMinutes(1);
            tradeMinute(days, m);
        }
    }

    // Checks the head chart of `page` for `code` at both pixel scales: every fourth
    // minute at its labels' height, every drawn column inside the day's range.
    void checkCurve(AxNewCompositePage* page, const AxCodeInfo& code, const QString& shot)
    {
        AxSimpleTrendView* view = page->headView()->headChartView()->simpleTrendView();
        const auto* s = quotes->fixture().find(code);
        const double unit = s->unit, tick = double(s->tick) / unit;
        const auto points = quotes->history().trendOf(code);
        // Where the drawing put each minute across (its curve's own x); the height is
        // read from the pixels.
        AxRecordingCanvas rec;
        view->drawInto(rec, view->width(), view->height());
        std::vector<QPointF> curve;
        for (const AxCanvasOp& op : rec.ops)
            if (op.kind == AxCanvasOp::Stroke && op.stroke == view->trendDataPack()->colors().line[0] &&
                op.lines.size() == 1 && op.lines.front().size() == points.size())
                curve = op.lines.front();
        ASSERT_EQ(curve.size(), points.size());
        driver->record(shot, view);
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(scale);
            const axtest::DrawnTrend drawn(view, scale);
            ASSERT_TRUE(drawn.hasScale()) << drawn.labels().size();
            // Within the line's width and joins on whole rows, a pixel, and the rounding of
            // the labels' prices to the cent they show.
            const double slack = 2 + 1 / scale + 0.005 / drawn.pricePerPoint();
            for (std::size_t m = 2; m < points.size(); m += 4) {
                SCOPED_TRACE(m);
                const double price = points[m].first / unit;
                const auto at = drawn.curveAt(curve[m].x());
                ASSERT_TRUE(at) << "no curve drawn at minute " << m;
                const double row = drawn.rowOf(price);
                EXPECT_GE(row, at->first - slack) << "price " << price << " drawn at " << drawn.priceAt(at->first);
                EXPECT_LE(row, at->second + slack) << "price " << price << " drawn at " << drawn.priceAt(at->second);
            }
            const double low = double(s->low) / unit, high = double(s->high) / unit;
            const double margin = slack * drawn.pricePerPoint() + tick;
            for (const auto& [x, top, bottom] : drawn.curveColumns()) {
                EXPECT_LE(drawn.priceAt(top), high + margin) << "at x " << x;
                EXPECT_GE(drawn.priceAt(bottom), low - margin) << "at x " << x;
            }
        }
    }
};

} // namespace

TEST_F(TrendScale, EveryMinuteIsDrawnAtThePriceItsLabelsGiveOnRisingAndFallingDays)
{
    constexpr int kMinutes = 60;
    const std::vector<Day> days = {
        {"falling", kPf, [](int m) { return -m / 2; }},
        {"rising", AxCodeInfo(QStringLiteral("600036"), 0x1101), [](int m) { return m * 7 / 4; }},
        {"down then up", AxCodeInfo(QStringLiteral("000001"), 0x1201),
         [](int m) { return m <= 30 ? -m * 3 / 2 : -45 + (m - 30) * 2; }},
    };
    tradeMorning(days, kMinutes);
    launchScreens();
    for (const Day& d : days) {
        SCOPED_TRACE(d.name);
        AxNewCompositePage* page = openStock(d.code);
        ASSERT_NE(page, nullptr) << d.code.getCode().toStdString();
        ASSERT_TRUE(waitFor([&] { return page->headView()->headChartView()->trendDataPack()->pointNum() == kMinutes + 1; }));
        checkCurve(page, d.code, QStringLiteral("trend_scale_%1").arg(d.code.getCode()));
        root().back();
        ASSERT_TRUE(waitFor([&] { return presented<AxNewCompositePage>() == nullptr; }));
    }
}

// A day that fell in the morning and climbs to a new high on the pushes while the page
// is shown: the chart's scale moves with the day, so the new high is drawn where its
// label says and not cut off at the top.
TEST_F(TrendScale, PushesToANewHighKeepTheCurveOnItsScale)
{
    constexpr int kMorning = 40, kLast = 80;
    const std::vector<Day> day = {
        {"fell, then climbs", kPf, [](int m) { return m <= kMorning ? -m * 3 / 4 : -30 + (m - kMorning) * 3 / 2; }}};
    tradeMorning(day, kMorning);
    launchScreens();
    AxNewCompositePage* page = openStock(kPf);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(subscribed());
    const auto& store = page->headView()->headChartView()->trendDataPack();
    for (int m = kMorning + 1; m <= kLast; ++m) {
        quotes->history().advanceMinutes(1);
        tradeMinute(day, m);
        quotes->push();
        ASSERT_TRUE(waitFor([&] { return store->pointNum() == m + 1; }, 20)) << "minute " << m;
    }
    ASSERT_GT(quotes->fixture().find(kPf)->high, quotes->fixture().find(kPf)->prevClose);
    checkCurve(page, kPf, QStringLiteral("trend_scale_pushed"));
}
