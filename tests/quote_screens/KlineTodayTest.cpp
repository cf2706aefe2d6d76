// The newest K-line bar while the chart is shown: the day chart's bar of today, and the
// week's and the month's bars of the current period, follow the pushed trades as the
// peer's own bars of that period stand after them, on the head chart of the stock page
// and on the landscape chart it opens.
#include "Screens.h"

#include "peer/quote/QuoteHistory.h"
#include "quote/chart/AxKlineDataPackHD.h"
#include "quote/stock/landscape/AxNewCompositeHorizontalController.h"

using namespace ax;

namespace {

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);

class KlineToday : public screenstest::Screens {
protected:
    // Whether the store's newest bar is the peer's newest bar of the period now.
    ::testing::AssertionResult followsThePeer(const AxKlineDataPackHD& k, std::uint16_t period) const
    {
        if (k.pointNum() < 1)
            return ::testing::AssertionFailure() << "no bars";
        const auto peer = quotes->history().barsOf(kPf, period).back();
        const AxKlinePackedBar& b = k.packedBars().back();
        // The pushed amount is a single-precision figure: a unit of the bar's thousands either way.
        if (b.date == peer.date && b.open == peer.open && b.high == peer.high && b.low == peer.low &&
            b.close == peer.close && b.total == peer.volume && std::abs(b.money - std::int64_t(peer.money)) <= 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "bar " << b.date << " " << b.open << "/" << b.high << "/" << b.low << "/"
                                             << b.close << " vol " << b.total << " money " << b.money << ", peer "
                                             << peer.date << " " << peer.open << "/" << peer.high << "/" << peer.low
                                             << "/" << peer.close << " vol " << peer.volume << " money " << peer.money;
    }
    // Trades that move the price away from what the chart was given, one minute each,
    // each pushed; the last close differs from the first.
    void tradeAndPush(int trades) { market->step(trades, 1); }
};

const struct {
    const char* segment;
    std::int64_t period;
    std::uint16_t wire;
} kPeriods[] = {
    {"日K", kPeriodDay, 0x0010},
    {"周K", kPeriodWeek, 0x0080},
    {"月K", kPeriodMonth, 0x0090},
};

} // namespace

TEST_F(KlineToday, TheHeadChartsNewestBarFollowsThePushes)
{
    market->step(20, 1);
    launchScreens();
    AxNewCompositePage* page = openStock(kPf);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(subscribed());
    AxHeadChartView* chart = page->headView()->headChartView();
    for (const auto& p : kPeriods) {
        SCOPED_TRACE(p.segment);
        ASSERT_TRUE(driver->tap(QString::fromUtf8(p.segment)));
        ASSERT_TRUE(waitFor([&] {
            const auto& k = chart->klineView()->klineDataPack();
            return k && k->period() == p.period && k->pointNum() > 0 && !k->isRequesting() && followsThePeer(*k, p.wire);
        })) << followsThePeer(*chart->klineView()->klineDataPack(), p.wire).message();
        const std::int64_t bars = chart->klineView()->klineDataPack()->pointNum();
        const auto before = chart->klineView()->klineDataPack()->packedBars().back();
        for (int round = 0; round < 4; ++round) {
            tradeAndPush(3);
            ASSERT_TRUE(waitFor([&] { return followsThePeer(*chart->klineView()->klineDataPack(), p.wire); }, 20))
                << followsThePeer(*chart->klineView()->klineDataPack(), p.wire).message();
        }
        const auto& k = *chart->klineView()->klineDataPack();
        EXPECT_EQ(k.pointNum(), bars) << "today's trades move the bar of today's period, they add none";
        EXPECT_GT(k.packedBars().back().total, before.total);
        // The window keeps the newest bar at its right edge.
        EXPECT_EQ(k.baseIndex(), k.pointNum() - 1);
    }
    driver->record(QStringLiteral("kline_today_head"));
}

TEST_F(KlineToday, TheLandscapeChartsNewestDayBarFollowsThePushes)
{
    market->step(20, 1);
    launchScreens();
    AxNewCompositePage* page = openStock(kPf);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->tap(page->headView()->headChartView()->container()));
    ASSERT_TRUE(waitFor([&] { return page->horizontalController() != nullptr; }));
    AxNewCompositeHorizontalController* screen = page->horizontalController();
    const auto days = driver->views([&](axp::View* v) {
        return axtest::UiDriver::textOf(v) == QStringLiteral("日K") && v->isDescendantOfView(screen);
    });
    ASSERT_FALSE(days.isEmpty());
    ASSERT_TRUE(driver->tap(days.front()));
    AxKlineDataPackHD& k = screen->compositeNetEvent().klineDataPack();
    ASSERT_TRUE(waitFor([&] { return k.period() == kPeriodDay && k.pointNum() > 0 && !k.isRequesting(); }));
    ASSERT_TRUE(subscribed());
    for (int round = 0; round < 3; ++round) {
        tradeAndPush(3);
        ASSERT_TRUE(waitFor([&] { return followsThePeer(screen->compositeNetEvent().klineDataPack(), 0x0010); }, 20))
            << followsThePeer(screen->compositeNetEvent().klineDataPack(), 0x0010).message();
    }
    driver->record(QStringLiteral("kline_today_landscape"));
}

// The minute bars of today are the day's trades: the newest closes at the price traded
// now and is dated no later than the bar the current minute forms; the 5- and 60-minute
// bars of today hold the day's volume. A page asking for them gets these bars.
TEST_F(KlineToday, TodaysMinuteBarsAreTheDaysTrades)
{
    market->step(20, 1);
    const auto* s = quotes->fixture().find(kPf);
    ASSERT_NE(s, nullptr);
    const auto trend = quotes->history().trendOf(kPf);
    ASSERT_FALSE(trend.empty());
    const std::uint32_t dayVolume = trend.back().second;
    const QDate today = axpeer::QuoteHistory::tradeDate();
    const int now = quotes->history().minute();
    for (const auto& [period, step] : {std::pair{std::uint16_t(0x0030), 5}, {std::uint16_t(0x0060), 60}}) {
        SCOPED_TRACE(step);
        const auto bars = quotes->history().barsOf(kPf, period);
        ASSERT_FALSE(bars.empty());
        EXPECT_EQ(std::int64_t(bars.back().close), s->price) << "the newest bar closes at the price traded now";
        const std::uint32_t latest = *axpeer::QuoteHistory::minuteDate(
            today, axpeer::QuoteHistory::clockOfMinute(std::min((now / step + 1) * step, axpeer::QuoteHistory::kMinutesPerDay)));
        EXPECT_LE(bars.back().date, latest) << "a bar of today's future";
        const std::uint32_t dayStart = *axpeer::QuoteHistory::minuteDate(today, 0);
        std::uint64_t volume = 0;
        for (const auto& b : bars)
            if (b.date > dayStart)
                volume += b.volume;
        EXPECT_EQ(volume, dayVolume) << "today's bars hold the day's volume";
    }
}
