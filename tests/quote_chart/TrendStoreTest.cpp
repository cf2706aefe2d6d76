// The intraday trend store: loads, the session table, pushes and the overlay.
#include "ChartFixture.h"

#include "quote/chart/AxTrendDataPackHD.h"
#include "quote/protocol/model/AxStockModel.h"

using namespace ax;
using namespace charttest;

namespace {

std::shared_ptr<AxStockBasicInfo> stock(std::int64_t pre, const char* code = "600000", std::int64_t hand = 100)
{
    auto s = std::make_shared<AxStockBasicInfo>(QStringLiteral("鹏丰银行"), QString::fromLatin1(code), 0x1101);
    s->setPreviousPrice(pre);
    s->setHand(hand);
    return s;
}

// `count` minutes around 10.00 with cumulative volume growing by 1000 a minute.
std::vector<AxTrendAnsItem> minutes(int count, std::uint32_t price = 10000)
{
    std::vector<AxTrendAnsItem> out;
    for (int i = 0; i < count; ++i)
        out.push_back({price + std::uint32_t(i % 5), std::uint32_t(1000 * (i + 1))});
    return out;
}

struct TrendStore : ChartTest {
    AxTrendDataPackHD store;
};

} // namespace

TEST_F(TrendStore, LoadCutsTheEmptyCurrentMinuteAndLongAnswers)
{
    store.setParser(stock(10000));
    auto items = minutes(242);
    items.back().newPrice = 0;
    store.updateWithAnsTrendDatas(items);
    EXPECT_EQ(store.pointNum(), 241);
    store.updateWithAnsTrendDatas(minutes(600));
    EXPECT_EQ(store.pointNum(), 571);
}

TEST_F(TrendStore, TimesOfTheUsualSessionTable)
{
    const std::pair<int, const char*> cases[] = {{0, "09:30"}, {60, "10:30"}, {119, "11:29"},
                                                 {120, "13:00"}, {240, "15:00"}, {241, "--"}};
    for (const auto& [i, text] : cases)
        EXPECT_EQ(store.timeOfIndex(i), QString::fromLatin1(text)) << i;
    store.setParser(stock(10000));
    EXPECT_EQ(store.totalTime(), 241);

    store.setLimitTime({TypeTime{540, 600}, TypeTime{660, 700}, TypeTime{800, 860}, TypeTime{0, 0}});
    EXPECT_EQ(store.timeOfIndex(160), "14:20") << "the last index of three sessions is the third one's close";
}

TEST_F(TrendStore, PricelessMinutesAndTheStoredAnswer)
{
    auto s = stock(0);
    store.setParser(s);
    std::vector<AxTrendAnsItem> items{{0, 0}, {10100, 2000}, {0, 0}, {9900, 5000}};
    store.updateWithAnsTrendDatas(items);
    EXPECT_EQ(store.pointNum(), 0) << "kept until the previous close is known";
    EXPECT_TRUE(store.hasStorage());
    s->setPreviousPrice(10000);
    store.setPrePrice(10000);
    store.refreshData();
    EXPECT_FALSE(store.hasStorage());
    ASSERT_EQ(store.pointNum(), 4);
    EXPECT_EQ(store.point(0).M_lNewPrice, 10000);
    EXPECT_EQ(store.point(2).M_lNewPrice, 10100);
    EXPECT_EQ(store.point(2).M_dAvgPrice, store.point(1).M_dAvgPrice);
    EXPECT_EQ(store.point(2).M_lVolume, 0);
    EXPECT_EQ(store.point(3).M_lVolume, 3000);
}

TEST_F(TrendStore, ScaleAndShiftOfADayThatFellFurther)
{
    store.setParser(stock(10000));
    store.updateWithAnsTrendDatas(std::vector<AxTrendAnsItem>{{9700, 100}, {10100, 200}});
    EXPECT_NEAR(store.factor(), 0.03, 1e-6);
    EXPECT_NEAR(store.yOffsetFactor(), (0.03 - 0.01) / 0.03 * 0.5, 1e-6);
    store.updateWithAnsTrendDatas(std::vector<AxTrendAnsItem>{{9900, 100}, {10300, 200}});
    EXPECT_EQ(store.yOffsetFactor(), 0);
}

TEST_F(TrendStore, PushesGrowTheNewestMinuteOrAppendTheNext)
{
    store.setParser(stock(10000));
    store.updateWithAnsTrendDatas(minutes(10));
    EXPECT_FALSE(store.updateWithRealTimeData({10010, 9000, 0, 0, 0, 9})) << "no volume beyond the minute before";
    EXPECT_TRUE(store.updateWithRealTimeData({10020, 10500, 0, 0, 0, 9}));
    EXPECT_EQ(store.pointNum(), 10);
    EXPECT_EQ(store.point(9).M_lNewPrice, 10020);
    EXPECT_EQ(store.point(9).M_lVolume, 1500);
    EXPECT_FALSE(store.updateWithRealTimeData({10030, 10500, 0, 0, 0, 10})) << "a new minute needs more volume";
    EXPECT_TRUE(store.updateWithRealTimeData({10030, 10600, 0, 0, 0, 10}));
    EXPECT_EQ(store.pointNum(), 11);
    EXPECT_EQ(store.point(10).M_lVolume, 100);
    EXPECT_FALSE(store.updateWithRealTimeData({10030, 20000, 0, 0, 0, 14}));
    EXPECT_FALSE(store.updateWithRealTimeData({0, 20000, 0, 0, 0, 11}));
    EXPECT_EQ(store.pointNum(), 11);
}

TEST_F(TrendStore, ZeroHandSizeNeverDividesByZero)
{
    auto s = stock(10000, "1A0002", 0);
    s->setHand(0);
    store.setParser(s);
    store.updateWithAnsTrendDatas(minutes(3));
    EXPECT_TRUE(store.updateWithRealTimeData({10050, 99999, 0, 0, 0, 3}));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isfinite(store.point(i).M_dAvgPrice));
}

TEST_F(TrendStore, OverlayWidensTheScaleAndClearingRestoresIt)
{
    store.setParser(stock(10000));
    store.updateWithAnsTrendDatas(std::vector<AxTrendAnsItem>{{10100, 100}, {10050, 200}});
    EXPECT_NEAR(store.factor(), 0.01, 1e-6);
    auto index = stock(3000000, "1A0001");
    index->setName(QStringLiteral("上证指数"));
    store.updateOverlayWithLeadTrendDatas(std::vector<AxTrendLeadItem>{{3075000, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, *index);
    EXPECT_EQ(store.overlayNum(), 2);
    EXPECT_NEAR(store.factor(), 0.025, 1e-6);
    EXPECT_FLOAT_EQ(store.overlayValue(1), 0.025f);
    store.clearOverlay();
    EXPECT_NEAR(store.factor(), 0.01, 1e-6);
}

TEST_F(TrendStore, LeadIndexKeepsItsPriceScaleForTheOverlay)
{
    store.setParser(stock(3000000, "1a0001"));
    store.updateWithLeadTrendDatas(std::vector<AxTrendLeadItem>{{3030000, 10, 50, 9000, 1000}, {3015000, 30, 20, 100, 0}});
    EXPECT_NEAR(store.factor(), 0.01, 1e-6);
    EXPECT_NEAR(store.factor2(), 0.8 / 0.8, 1e-6);
    EXPECT_NEAR(store.point(0).M_dAvgPrice, 3000000 * 1.005, 1e-3);
    auto other = stock(1000000, "399001");
    store.updateOverlayWithLeadTrendDatas(std::vector<AxTrendLeadItem>{{1050000, 0, 0, 0, 0}}, *other);
    store.clearOverlay();
    EXPECT_NEAR(store.factor(), 0.01, 1e-6) << "the price scale, not the trend bars' scale";
}

TEST_F(TrendStore, HeldOverlayStaysInsideTheScaleOfEveryReload)
{
    store.setParser(stock(10000));
    store.updateWithAnsTrendDatas(std::vector<AxTrendAnsItem>{{10100, 100}, {10050, 200}});
    auto index = stock(3000000, "1A0001");
    store.updateOverlayWithLeadTrendDatas(std::vector<AxTrendLeadItem>{{3075000, 0, 0, 0, 0}}, *index);
    ASSERT_NEAR(store.factor(), 0.025, 1e-6);
    // Reloads of the stock alone (a refresh, a pushed day): the curve the chart still
    // draws keeps its room.
    store.updateWithAnsTrendDatas(std::vector<AxTrendAnsItem>{{10100, 100}, {10050, 200}, {10020, 300}});
    EXPECT_NEAR(store.factor(), 0.025, 1e-6);
    store.updateWithHisTrendDatas(std::vector<AxTrendHisItem>{{10000, 100}, {10080, 200}});
    EXPECT_NEAR(store.factor(), 0.025, 1e-6);
    store.clearOverlay();
    EXPECT_NEAR(store.factor(), 0.008, 1e-6) << "without the curve, the stock's own scale";
}

TEST_F(TrendStore, PastDayStartsAtItsOwnPreviousClose)
{
    store.setParser(stock(10000)); // today's previous close
    store.setPrePrice(9500);       // the shown day's
    store.updateWithHisTrendDatas(std::vector<AxTrendHisItem>{{0, 0}, {9600, 100}, {9550, 200}});
    EXPECT_EQ(store.point(0).M_lNewPrice, 9500) << "no trade in the first minute";
    EXPECT_DOUBLE_EQ(store.point(0).M_dAvgPrice, 9500);
    EXPECT_EQ(store.point(1).M_lNewPrice, 9600);
}

TEST_F(TrendStore, FocusIsKeptOnThePoints)
{
    store.setFocuseIndex(5);
    EXPECT_EQ(store.focuseIndex(), -1);
    store.setParser(stock(10000));
    store.updateWithAnsTrendDatas(minutes(241));
    store.setFocuseIndex(500);
    EXPECT_EQ(store.focuseIndex(), 240);
    store.setFocuseIndex(-1);
    EXPECT_EQ(store.focuseIndex(), -1);
    store.clearData();
    EXPECT_EQ(store.pointNum(), -1);
    store.setFocuseIndex(3);
    EXPECT_EQ(store.focuseIndex(), -1);
}
