// The K-line store: merging pages of bars, the window of visible bars, the time texts.
#include "ChartFixture.h"
#include "ChartFrames.h"

#include <tuple>

using namespace ax;
using namespace charttest;

namespace {
struct KlineStore : ChartTest {
    AxKlineDataPackHD store;
};
} // namespace

TEST_F(KlineStore, OlderPageMergesInFrontAndKeepsTheWindow)
{
    auto newer = dayBars(90, 91);
    store.updateWithStockCompdayDatas(newer);
    EXPECT_EQ(store.pointNum(), 91);
    EXPECT_EQ(store.baseIndex(), 90);
    EXPECT_EQ(store.pillarNum(), 59);
    EXPECT_EQ(store.leftOffset(), 3);
    EXPECT_EQ(store.firstIndex(), 32);

    auto older = dayBars(0, 91); // its newest bar has the date of the oldest stored one
    older.back().close = 777;
    store.updateWithStockCompdayDatas(older);
    EXPECT_EQ(store.pointNum(), 181);
    EXPECT_EQ(store.baseIndex(), 180);
    EXPECT_EQ(store.packedBars()[90].close, 777) << "the overlapping bar comes from the new data";
    EXPECT_EQ(store.klineDataArr().size(), 181u);
    for (std::size_t i = 1; i < store.packedBars().size(); ++i)
        ASSERT_LT(store.packedBars()[i - 1].date, store.packedBars()[i].date);
}

TEST_F(KlineStore, RefreshReplacesOverlapAndAppendsTheNewest)
{
    store.updateWithStockCompdayDatas(dayBars(0, 10));
    auto refresh = dayBars(1, 10);
    for (auto& b : refresh)
        b.close += 500;
    store.updateWithStockCompdayDatas(refresh);
    ASSERT_EQ(store.pointNum(), 11);
    EXPECT_EQ(store.packedBars()[0].close, 10000) << "the oldest stored bar stays";
    EXPECT_EQ(store.packedBars()[1].close, 10501);
    EXPECT_EQ(store.packedBars()[10].close, 10510);
    EXPECT_EQ(store.baseIndex(), 10);
}

TEST_F(KlineStore, BarsDatedZeroAndRepeatedDatesAreNeverTaken)
{
    // On a first load and past the old bars alike.
    auto first = dayBars(0, 3);
    first.insert(first.begin() + 1, bar(0, 0, 0, 0, 0));
    first.push_back(first.back());
    store.updateWithStockCompdayDatas(first);
    EXPECT_EQ(store.pointNum(), 3);

    auto later = dayBars(3, 2);
    later.insert(later.begin(), bar(0, 1, 1, 1, 1));
    later.push_back(later.back());
    store.updateWithStockCompdayDatas(later);
    EXPECT_EQ(store.pointNum(), 5);
    for (const auto& b : store.packedBars())
        EXPECT_NE(b.date, 0u);
}

TEST_F(KlineStore, PeriodChangeDropsTheBarsAtTheNextUpdate)
{
    store.setPeriod(kPeriodDay);
    store.updateWithStockCompdayDatas(dayBars(0, 20));
    store.setPeriod(kPeriodDay);
    store.updateWithStockCompdayDatas(dayBars(20, 5));
    EXPECT_EQ(store.pointNum(), 25);
    store.setPeriod(kPeriodWeek);
    EXPECT_EQ(store.baseIndex(), -1);
    store.updateWithStockCompdayDatas(dayBars(100, 5));
    EXPECT_EQ(store.pointNum(), 5);
    EXPECT_EQ(store.baseIndex(), 4);

    store.setPeriod(kPeriodDay);
    store.updateWithStockCompdayDatas({});
    EXPECT_EQ(store.pointNum(), 0);
    EXPECT_EQ(store.baseIndex(), -1);
}

TEST_F(KlineStore, PanAndPinchBeforeTheNewPeriodsAnswerKeepPeriodsApart)
{
    store.setPeriod(kPeriodDay);
    store.updateWithStockCompdayDatas(dayBars(0, 90));
    store.setPeriod(kPeriodMinute1);
    // What the chart does while the answer is on its way.
    store.setBaseIndex(50);
    store.setPillarWidth(8);
    store.setTotalWidth(520);
    EXPECT_EQ(store.pointNum(), 0) << "the day bars went with the period";
    EXPECT_EQ(store.baseIndex(), -1);

    std::vector<AxKlinePackedBar> minutes;
    for (int i = 0; i < 90; ++i) // 2024-06-14 09:31 ...
        minutes.push_back(bar(std::uint64_t(2024 - 1990) * 100000000 + 614 * 10000 + 931 + std::uint64_t(i / 60 * 100 + i % 60),
                              5000, 5010, 4990, 5000));
    store.updateWithStockCompdayDatas(minutes);
    EXPECT_EQ(store.pointNum(), 90);
    EXPECT_EQ(store.baseIndex(), 89);
    for (const auto& b : store.packedBars())
        ASSERT_GT(b.date, 100000000u) << "a day bar among the minute bars";
}

TEST_F(KlineStore, WindowRules)
{
    store.updateWithStockCompdayDatas(dayBars(0, 100));
    store.setBaseIndex(500);
    EXPECT_EQ(store.baseIndex(), 99) << "clamped to the newest bar";
    store.setBaseIndex(10);
    EXPECT_EQ(store.baseIndex(), 58) << "a window before the first bar starts at the first bar";
    store.setBaseIndex(40);
    store.setPillarWidth(1); // 149 bars fit: more than lie left of the base
    EXPECT_EQ(store.pillarNum(), 149);
    EXPECT_EQ(store.baseIndex(), 99);
    EXPECT_EQ(store.firstIndex(), 0);

    store.setFocuseIndex(0);
    EXPECT_EQ(store.focuseIndex(), 0);
    store.setFocuseIndex(-1);
    EXPECT_EQ(store.focuseIndex(), -1);

    AxKlineDataPackHD empty;
    empty.setBaseIndex(3);
    EXPECT_EQ(empty.baseIndex(), -1);
}

TEST_F(KlineStore, TimeTextsAndBarObjects)
{
    store.setPeriod(kPeriodMinute1);
    const std::uint64_t minute = (2015 - 1990) * 100000000ull + 1214 * 10000ull + 1030;
    std::vector<AxKlinePackedBar> bars{bar(minute, 0, 0, 0, 5230, 10, 1234)};
    store.updateWithStockCompdayDatas(bars);
    EXPECT_EQ(store.timeOfIndex(0), "12-14 10:30");
    const StockCompDayData& b = store.klineDataArr()[0];
    EXPECT_EQ(b.m_lOpenPrice, 5230);
    EXPECT_EQ(b.m_lMaxPrice, 5230);
    EXPECT_EQ(b.m_lMinPrice, 5230);
    EXPECT_EQ(b.m_lMoney(), 1234 * 1000);
    EXPECT_EQ(store.dayOfBarDate(minute), 20151214);

    store.setPeriod(kPeriodDay);
    EXPECT_EQ(store.timeOfDate(20150605), "2015-06-05");
    store.setPeriod(7);
    EXPECT_EQ(store.timeOfDate(20150605), "20150605");
    // A period change drops the old period's bars; the new answer fills the list again.
    EXPECT_FALSE(store.dateList().has_value());
    store.updateWithStockCompdayDatas(bars);
    ASSERT_TRUE(store.dateList().has_value());
    EXPECT_EQ(store.dateList()->size(), 1);
    EXPECT_FALSE(AxKlineDataPackHD().dateList());
}

TEST(ChuQuanRecord, DatesInTheExchangeZone)
{
    // 2015-12-13 16:30 UTC is 2015-12-14 00:30 in the exchange's zone.
    EXPECT_EQ(ChuQuan::valueTimeFromSeconds(1450024200), 20151214);
}

// The moving averages are read from the bars as they are drawn: after older pages
// merged in front and an adjustment chosen afterwards, with no page asking for a
// recomputation in between.
TEST_F(KlineStore, IndicatorsFollowMergedPagesAndALaterAdjustment)
{
    const auto bars = walkBars(300);
    store.updateWithStockCompdayDatas(std::span(bars).subspan(150));
    store.updateWithStockCompdayDatas(std::span(bars).subspan(60, 90));
    store.updateWithStockCompdayDatas(std::span(bars).subspan(0, 60));
    ChuQuan e;
    e.valueTime = std::int64_t(bars[200].date);
    e.give = 0.5f;
    store.setChuQuanArr({e});
    store.chuQuanWithType(kChuQuanForward);

    const auto& held = store.klineDataArr();
    ASSERT_EQ(held.size(), 300u);
    ASSERT_NE(held[10].m_lClosePrice, std::int64_t(bars[10].close)) << "the adjustment must move the older bars";
    const int period = int(store.params().ma[0]);
    const auto& ma = store.indicators().ma1;
    for (std::size_t i : {std::size_t(10), std::size_t(149), std::size_t(150), std::size_t(199), std::size_t(299)}) {
        double sum = 0;
        for (std::size_t k = i + 1 - size_t(period); k <= i; ++k)
            sum += double(held[k].m_lClosePrice);
        EXPECT_NEAR(ma[i], sum / period, 0.01 * sum / period) << "bar " << i;
    }
}

// Pages added at either end of the bars held, one after another, leave the store as
// one answer with all of them would: the same bars, the same adjusted prices, the
// same indicators, with and without an ex-rights event.
TEST_F(KlineStore, PagesAtEitherEndMatchOneWholeAnswer)
{
    const auto bars = walkBars(400);
    auto same = [](const AxKlineDataPackHD& a, const AxKlineDataPackHD& b) {
        ASSERT_EQ(a.pointNum(), b.pointNum());
        for (std::size_t i = 0; i < size_t(a.pointNum()); ++i) {
            const auto &x = a.klineDataArr()[i], &y = b.klineDataArr()[i];
            ASSERT_EQ(a.packedBars()[i].date, b.packedBars()[i].date) << i;
            ASSERT_EQ(std::tie(x.m_lDate, x.m_lOpenPrice, x.m_lMaxPrice, x.m_lMinPrice, x.m_lClosePrice, x.moneyStored,
                               x.m_lTotal),
                      std::tie(y.m_lDate, y.m_lOpenPrice, y.m_lMaxPrice, y.m_lMinPrice, y.m_lClosePrice, y.moneyStored,
                               y.m_lTotal))
                << "bar " << i;
        }
        const auto &p = a.indicators(), &q = b.indicators();
        EXPECT_EQ(p.ma1, q.ma1);
        EXPECT_EQ(p.macd, q.macd);
        EXPECT_EQ(p.kdj, q.kdj);
        EXPECT_EQ(p.dmi, q.dmi);
        EXPECT_EQ(p.cci, q.cci);
        EXPECT_EQ(p.asi, q.asi);
    };
    ChuQuan e;
    e.valueTime = std::int64_t(bars[250].date);
    e.give = 0.5f;
    for (bool withEvent : {false, true}) {
        SCOPED_TRACE(withEvent ? "with an event" : "without events");
        AxKlineDataPackHD whole, paged;
        whole.updateWithStockCompdayDatas(std::span(bars).subspan(0, 390));
        paged.updateWithStockCompdayDatas(std::span(bars).subspan(200, 100));
        if (withEvent) {
            for (auto* s : {&whole, &paged}) {
                s->setChuQuanArr({e});
                s->chuQuanWithType(kChuQuanForward);
            }
        }
        for (std::size_t page : {std::size_t(100), std::size_t(0)})
            paged.updateWithStockCompdayDatas(std::span(bars).subspan(page, 100));
        paged.updateWithStockCompdayDatas(std::span(bars).subspan(300, 90)); // newer bars after the last
        same(whole, paged);
        EXPECT_EQ(paged.baseIndex(), 389);
        // A bar pushed after them and a refreshed last bar.
        whole.updateWithStockCompdayDatas(std::span(bars).subspan(390, 1));
        paged.updateWithStockCompdayDatas(std::span(bars).subspan(390, 1));
        auto refreshed = bars[390];
        refreshed.close += 70;
        whole.updateWithStockCompdayDatas(std::span(&refreshed, 1));
        paged.updateWithStockCompdayDatas(std::span(&refreshed, 1));
        same(whole, paged);
    }
}

// The newest bar follows today's figures: a day bar takes them whole, the bar of the
// current week or month grows by what volume and amount grew since the figures it held,
// a day, week or month without its bar gets one, and a minute chart is left alone.
TEST_F(KlineStore, TheNewestBarFollowsTodaysFigures)
{
    auto b = [](std::uint64_t date, std::int64_t open, std::int64_t high, std::int64_t low, std::int64_t close,
                std::int64_t total, std::int64_t money) {
        return AxKlinePackedBar{date, open, high, low, close, money, total, 0};
    };
    auto today = [](std::uint64_t date, std::int64_t open, std::int64_t high, std::int64_t low, std::int64_t close,
                    std::int64_t total, double amount) { return AxKlineToday{date, open, high, low, close, total, amount}; };
    struct Case {
        const char* name;
        std::int64_t period;
        std::vector<AxKlinePackedBar> bars;
        std::optional<AxKlineToday> included; // what the bars came with
        AxKlineToday now;
        bool changes;
        std::int64_t count;
        AxKlinePackedBar newest;
    };
    const std::vector<Case> cases = {
        {"day: today's bar takes the figures", kPeriodDay,
         {b(20260105, 1000, 1010, 990, 1000, 500, 50), b(20260106, 1000, 1020, 995, 1015, 300, 30)}, std::nullopt,
         today(20260106, 1000, 1030, 980, 1025, 800, 81000), true, 2, b(20260106, 1000, 1030, 980, 1025, 800, 81)},
        {"day: a new day gets its bar", kPeriodDay, {b(20260105, 1000, 1010, 990, 1000, 500, 50)}, std::nullopt,
         today(20260106, 1002, 1008, 1001, 1004, 100, 10000), true, 2, b(20260106, 1002, 1008, 1001, 1004, 100, 10)},
        {"week: grows from the figures it came with", kPeriodWeek,
         {b(20260102, 900, 950, 890, 940, 4000, 400), b(20260106, 940, 1000, 930, 990, 2500, 250)},
         today(20260106, 960, 1000, 955, 990, 1000, 100000), today(20260106, 960, 1040, 955, 1035, 1600, 160000), true, 2,
         b(20260106, 940, 1040, 930, 1035, 3100, 310)},
        {"week: later in the same week", kPeriodWeek, {b(20260105, 940, 1000, 930, 990, 2500, 250)},
         today(20260105, 960, 1000, 955, 990, 1000, 100000), today(20260108, 990, 995, 920, 925, 700, 70000), true, 1,
         b(20260108, 940, 1000, 920, 925, 3200, 320)},
        {"month: a new month gets its bar", kPeriodMonth, {b(20251231, 900, 990, 880, 950, 90000, 9000)}, std::nullopt,
         today(20260102, 955, 970, 950, 960, 1200, 120000), true, 2, b(20260102, 955, 970, 950, 960, 1200, 120)},
        {"day: bars newer than today stay", kPeriodDay, {b(20260107, 1000, 1010, 990, 1000, 500, 50)}, std::nullopt,
         today(20260106, 1000, 1030, 980, 1025, 800, 80000), false, 1, b(20260107, 1000, 1010, 990, 1000, 500, 50)},
        {"minutes: left alone", kPeriodMinute5, {b(3601060935, 1000, 1010, 990, 1000, 500, 50)}, std::nullopt,
         today(20260106, 1000, 1030, 980, 1025, 800, 80000), false, 1, b(3601060935, 1000, 1010, 990, 1000, 500, 50)},
        {"no trade yet", kPeriodDay, {b(20260106, 1000, 1010, 990, 1000, 500, 50)}, std::nullopt,
         today(20260106, 0, 0, 0, 0, 0, 0), false, 1, b(20260106, 1000, 1010, 990, 1000, 500, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AxKlineDataPackHD k;
        k.setPeriod(c.period);
        k.setTotalWidth(300);
        k.updateWithStockCompdayDatas(c.bars);
        k.setTodayIncluded(c.included);
        EXPECT_EQ(k.updateWithToday(c.now), c.changes);
        ASSERT_EQ(k.pointNum(), c.count);
        const AxKlinePackedBar& n = k.packedBars().back();
        EXPECT_EQ(std::tie(n.date, n.open, n.high, n.low, n.close, n.total, n.money),
                  std::tie(c.newest.date, c.newest.open, c.newest.high, c.newest.low, c.newest.close, c.newest.total,
                           c.newest.money));
        // The bar objects the chart draws are the bars held; the window shows the newest.
        ASSERT_EQ(k.klineDataArr().size(), std::size_t(c.count));
        EXPECT_EQ(k.klineDataArr().back().m_lClosePrice, c.newest.close);
        EXPECT_EQ(k.baseIndex(), c.count - 1);
        // The same figures again change nothing.
        EXPECT_FALSE(k.updateWithToday(c.now));
    }
}
