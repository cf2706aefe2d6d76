// Ex-rights adjustment: forward, backward and fixed date, mainland and Hong Kong.
#include "ChartFixture.h"

using namespace ax;
using namespace charttest;

namespace {

ChuQuan mainland(std::int64_t day, float sg, float pg, float pgPrice, float give)
{
    ChuQuan e;
    e.valueTime = day;
    e.sg = sg;
    e.pg = pg;
    e.pgPrice = pgPrice;
    e.give = give;
    return e;
}

ChuQuan hongKong(std::int64_t day, float factor)
{
    ChuQuan e;
    e.valueTime = e.exDate = std::int32_t(day);
    e.ratioAdjustingFactor = factor;
    e.type = 1;
    return e;
}

struct Host : AxKlineDelegate {
    int refreshed = 0;
    void refreshKlineSetting() override { ++refreshed; }
};

struct ChuQuanStore : ChartTest {
    AxKlineDataPackHD store;
    std::vector<AxKlinePackedBar> bars;
    void SetUp() override
    {
        ChartTest::SetUp();
        for (int i = 0; i < 20; ++i) // 2020-01-01 ... 2020-01-20, close 11000 before bar 10, 9818 from it
            bars.push_back(bar(20200101 + std::uint64_t(i), i < 10 ? 11000 : 9818, i < 10 ? 11000 : 9818,
                               i < 10 ? 11000 : 9818, i < 10 ? 11000 : 9818));
        store.updateWithStockCompdayDatas(bars);
    }
    std::int64_t close(std::size_t i) const { return store.klineDataArr()[i].m_lClosePrice; }
};

} // namespace

TEST_F(ChuQuanStore, ForwardAndBackwardWithOneEvent)
{
    auto host = std::make_shared<Host>();
    store.setDelegate(host);
    store.setChuQuanArr({mainland(20200111, 0.1f, 0, 0, 0.2f)});
    store.chuQuanWithType(kChuQuanForward);
    EXPECT_EQ(store.chuQuanArr()[0].index, 10);
    EXPECT_EQ(close(9), 9818) << "(11000 - 200) / 1.1";
    EXPECT_EQ(close(10), 9818);
    EXPECT_EQ(store.packedBars()[9].close, 11000) << "the packed bars keep what was received";
    EXPECT_EQ(store.chuQuanType(), kChuQuanForward);
    EXPECT_EQ(host->refreshed, 1);

    store.chuQuanWithType(kChuQuanBackward);
    EXPECT_EQ(close(9), 11000);
    EXPECT_EQ(close(10), 11000) << "1.1 * 9818 + 200 = 10999.8, to the nearest";

    store.chuQuanWithType(kChuQuanNone);
    EXPECT_EQ(close(9), 11000);
    EXPECT_EQ(close(10), 9818);
    host.reset();
    store.chuQuanWithType(kChuQuanForward); // a destroyed host is not called
}

TEST_F(ChuQuanStore, RightsTermUsesTheRightsSharesOnly)
{
    // 0.2 bonus and 0.1 rights shares at 5000: only the rights shares are paid for.
    store.setChuQuanArr({mainland(20200111, 0.2f, 0.1f, 5000, 0)});
    store.chuQuanWithType(kChuQuanForward);
    EXPECT_EQ(close(0), std::llround((11000 + 0.1 * 5000) / 1.3));
}

TEST_F(ChuQuanStore, TwoEventsInAnyOrderAreCumulative)
{
    // Given newest first: sorted on receipt.
    store.setChuQuanArr({mainland(20200116, 0, 0, 0, 1.0f), mainland(20200106, 0, 0, 0, 0.5f)});
    EXPECT_EQ(store.chuQuanArr()[0].valueTime, 20200106);
    store.chuQuanWithType(kChuQuanForward);
    EXPECT_EQ(close(2), 11000 - 500 - 1000) << "before both events";
    EXPECT_EQ(close(7), 11000 - 1000) << "between them";
    EXPECT_EQ(close(17), 9818);
}

TEST_F(ChuQuanStore, HongKongFactors)
{
    store.setChuQuanArr({hongKong(20200106, 0.5f), hongKong(20200116, 0.8f)});
    store.chuQuanWithType(kChuQuanForward);
    EXPECT_EQ(close(7), std::llround(11000 * 0.5 / 0.8));
    EXPECT_EQ(close(2), std::llround(11000 * 0.5 / 0.8 / 0.5));
    store.chuQuanWithType(kChuQuanBackward);
    EXPECT_EQ(close(17), std::llround(9818 * 0.5 * 0.8));

    store.setChuQuanArr({hongKong(20200111, 0)}); // a factor of 0 counts as 1
    store.chuQuanWithType(kChuQuanForward);
    EXPECT_EQ(close(2), 11000);
}

TEST_F(ChuQuanStore, EventsOutsideTheBars)
{
    // Older than every bar: no bar lies before it to bring forward, and every bar lies
    // after it to carry back.
    store.setChuQuanArr({mainland(20191201, 0.1f, 0, 0, 0)});
    store.chuQuanWithType(kChuQuanForward);
    EXPECT_EQ(store.chuQuanArr()[0].index, -1);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(close(i), store.packedBars()[i].close);
    store.chuQuanWithType(kChuQuanBackward);
    EXPECT_EQ(close(0), 12100) << "11000 x 1.1";
    EXPECT_EQ(close(19), 10800) << "9818 x 1.1 = 10799.8";

    store.setChuQuanArr({mainland(20200301, 0, 0, 0, 1.0f)}); // later than every bar
    store.chuQuanWithType(kChuQuanForward);
    EXPECT_EQ(store.chuQuanArr()[0].index, 20);
    EXPECT_EQ(close(19), 9818 - 1000);
    store.chuQuanWithType(kChuQuanBackward);
    EXPECT_EQ(close(19), 9818) << "nothing after it to carry back";
}

TEST_F(ChuQuanStore, BackwardFiguresDoNotDependOnTheHistoryLoaded)
{
    const std::vector<ChuQuan> events{mainland(20200103, 0, 0.1f, 8500, 0.2f), mainland(20200111, 0.1f, 0, 0, 0.2f)};
    store.setChuQuanArr(events);
    store.chuQuanWithType(kChuQuanBackward);
    const std::int64_t all = close(17); // 2020-01-18, after both events
    // The same bar with only the newest pages held, however many: both events apply.
    for (std::size_t held : {3u, 8u, 10u, 15u}) {
        SCOPED_TRACE(held);
        AxKlineDataPackHD part;
        part.updateWithStockCompdayDatas(std::span(bars).last(held));
        part.setChuQuanArr(events);
        part.chuQuanWithType(kChuQuanBackward);
        EXPECT_EQ(part.klineDataArr()[held - 3].m_lClosePrice, all);
    }
    // By hand, from 9818 received: (9818 x 1.1 + 200) x 1.1 - 0.1 x 8500 + 200.
    const double first = std::llround(9818 * 1.1 + 200);
    EXPECT_EQ(all, std::llround(first * 1.1 - 850 + 200));
}

TEST_F(ChuQuanStore, ModeIsReappliedAfterUpdatesAndNewEvents)
{
    AxKlineDataPackHD s;
    s.setPeriod(kPeriodDay);
    s.updateWithStockCompdayDatas(std::span(bars).last(10)); // 2020-01-11 ... 20
    s.setChuQuanArr({mainland(20200111, 0.1f, 0, 0, 0.2f)});
    s.chuQuanWithType(kChuQuanBackward);
    ASSERT_EQ(s.klineDataArr()[0].m_lClosePrice, 11000);

    // Older bars arrive in front: the mode holds for every bar, old and new.
    s.updateWithStockCompdayDatas(std::span(bars).first(10));
    ASSERT_EQ(s.pointNum(), 20);
    EXPECT_EQ(s.chuQuanType(), kChuQuanBackward);
    EXPECT_EQ(s.klineDataArr()[9].m_lClosePrice, 11000) << "before the event: as received";
    EXPECT_EQ(s.klineDataArr()[10].m_lClosePrice, 11000) << "from it on: carried back";

    // A new event list: the same mode with the new events.
    s.setChuQuanArr({mainland(20200116, 0, 0, 0, 1.0f)});
    EXPECT_EQ(s.klineDataArr()[10].m_lClosePrice, 9818);
    EXPECT_EQ(s.klineDataArr()[15].m_lClosePrice, 9818 + 1000);

    // Forward, then another period: its bars come adjusted too.
    s.chuQuanWithType(kChuQuanForward);
    s.setPeriod(kPeriodWeek);
    s.updateWithStockCompdayDatas(std::span(bars).first(16));
    EXPECT_EQ(s.chuQuanType(), kChuQuanForward);
    EXPECT_EQ(s.klineDataArr()[0].m_lClosePrice, 11000 - 1000);
    EXPECT_EQ(s.klineDataArr()[15].m_lClosePrice, 9818);
}

TEST_F(ChuQuanStore, FixedDateNeedsABarOnThatDate)
{
    const ChuQuan e = mainland(20200111, 0.1f, 0, 0, 0.2f);
    store.setChuQuanArr({e});
    store.chuQuanWithType(kChuQuanBackward);
    EXPECT_TRUE(store.chuQuanWithType(kChuQuanFixed, e));
    EXPECT_EQ(store.chuQuanType(), kChuQuanBackward) << "nothing changes before the date";

    EXPECT_FALSE(store.setSelectedDate(20250101));
    EXPECT_EQ(store.chuQuanType(), kChuQuanBackward) << "a date without a bar keeps the previous mode";
    EXPECT_EQ(close(10), 11000);

    EXPECT_TRUE(store.setSelectedDate(20200112));
    EXPECT_EQ(store.chuQuanType(), kChuQuanFixed);
    EXPECT_EQ(close(9), 9818);
    EXPECT_EQ(close(10), 11000);

    // A refresh of the newest bars keeps the split around the event.
    store.updateWithStockCompdayDatas(std::span(bars).last(2));
    EXPECT_EQ(store.chuQuanType(), kChuQuanFixed);
    EXPECT_EQ(close(9), 9818);
    EXPECT_EQ(close(19), 11000);
}

TEST_F(ChuQuanStore, LookupsAndMarks)
{
    store.setPeriod(kPeriodDay);
    store.updateWithStockCompdayDatas(bars);
    store.setChuQuanArr({mainland(20200105, 0, 0, 0, 1), mainland(20200110, 0, 0, 0, 1)});
    store.prepareChuQuan();
    EXPECT_EQ(store.getLastChuQuan(store.chuQuanArr()[1])->valueTime, 20200105);
    EXPECT_EQ(store.getLastChuQuan(store.chuQuanArr()[0]), nullptr);
    EXPECT_EQ(store.getChuQuanData(20200110)->valueTime, 20200110);
    EXPECT_EQ(store.findClosedChuQuanDate(20200109), 9);
    EXPECT_EQ(store.findClosedChuQuanDateFromToday(), 20200110);
    EXPECT_EQ(store.getClosedChuQuanIndexFromDate(), 9);
    EXPECT_EQ(store.beChuQuan(4), 20200105);
    EXPECT_EQ(store.beChuQuan(5), 0);
}
