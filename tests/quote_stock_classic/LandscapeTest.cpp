// The landscape chart screen against the peer: the period bar's K-line requests of
// 240-bar pages, older pages from position 240 (none of them landing in another
// period's chart), and the focus row in the security's own decimals.
#include "support/StockFixture.h"

#include "peer/quote/QuoteFixture.h"

#include "platform/ui/Window.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/stock/landscape/AxNewCompositeHorizontalController.h"
#include "uidriver/UiDriver.h"

#include <QtEndian>

using namespace ax;
using namespace stocktest;

namespace {

const AxCodeInfo kFund(QStringLiteral("510050"), 0x1104);

struct LandscapeTest : StockFixture {
    void open(const AxCodeInfo& code)
    {
        window.makeKeyAndVisible();
        screen = new AxNewCompositeHorizontalController(axp::Rect(0, 0, 568, 320), &window);
        const AxStockStaticInfo info = staticInfoOf(code);
        screen->setStaticInfo(&info);
        screen->layoutScreenWithRect(axp::Rect(0, 0, 568, 320));
        screen->viewDidAppear();
    }
    void TearDown() override
    {
        delete screen;
        StockFixture::TearDown();
    }
    std::vector<int> lastKlineAsk()
    {
        const auto r = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::KLine);
        if (r.isEmpty() || !r.back().body || r.back().body->size() < 40)
            return {};
        const char* b = r.back().body->constData() + 20;
        return {qFromLittleEndian<std::int32_t>(b + 4), qFromLittleEndian<std::int16_t>(b + 8),
                qFromLittleEndian<std::uint16_t>(b + 10)};
    }
    axp::Window window;
    axtest::UiDriver ui{&window};
    AxNewCompositeHorizontalController* screen = nullptr;
};

} // namespace

TEST_F(LandscapeTest, FiveMinutesAsksPagesOf240BarsAndOlderBarsFromPosition240)
{
    open(kPf);
    ASSERT_TRUE(pump([&] { return screen->compositeNetEvent().trendDataPack().pointNum() > 0; }));
    EXPECT_FALSE(screen->isKlineView());
    screen->segmentChanged(AxNewCompositeHorizontalController::periodTitles().indexOf(QStringLiteral("5分")));
    EXPECT_TRUE(screen->isKlineView());
    ASSERT_TRUE(pump([&] { return screen->compositeNetEvent().klineDataPack().pointNum() > 0; }));
    EXPECT_EQ(lastKlineAsk(), (std::vector<int>{0, 241, 48}));
    EXPECT_EQ(screen->compositeNetEvent().klineDataPack().pointNum(), 240);
    // Panning to the oldest bar asks for the next page.
    const int asked = count(AxQuoteReqType::KLine);
    for (int i = 0; i < 8 && count(AxQuoteReqType::KLine) == asked; ++i)
        ui.pan({100, 150}, {500, 150}, 30);
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::KLine) == asked + 1; }));
    EXPECT_EQ(lastKlineAsk(), (std::vector<int>{240, 241, 48}));
}

TEST_F(LandscapeTest, FocusRowUsesTheSecuritysDecimalsAndGuardsAZeroReference)
{
    open(kFund);
    screen->segmentChanged(1);
    ASSERT_TRUE(pump([&] { return screen->compositeNetEvent().klineDataPack().pointNum() > 10; }));
    ASSERT_TRUE(pump([&] { return !screen->compositeNetEvent().staticInfo().basicInfo().name().isEmpty(); }));
    AxKlineDataPackHD& k = screen->compositeNetEvent().klineDataPack();
    const auto& bars = k.klineDataArr();
    const std::size_t i = bars.size() - 3;
    k.setFocuseIndex(static_cast<std::int64_t>(i));
    screen->updateKLineData(&bars[i], &bars[i - 1]);
    EXPECT_TRUE(screen->headView()->isHidden());
    EXPECT_FALSE(screen->kLineInfoView()->isHidden());
    const AxStockBasicInfo& b = screen->compositeNetEvent().staticInfo().basicInfo();
    EXPECT_EQ(screen->klineValue(4)->text(), b.stringOfPrice(bars[i].m_lClosePrice));
    EXPECT_EQ(screen->klineValue(4)->text().section(QLatin1Char('.'), 1).size(), 3); // three decimals
    ui.record(QStringLiteral("landscape_kline_focus"), screen);

    StockCompDayData zero = bars[i];
    zero.m_lOpenPrice = 0;
    screen->updateKLineData(&zero, nullptr);
    EXPECT_EQ(screen->klineValue(5)->text(), QStringLiteral("--"));
    screen->endUpdateKLineData();
    EXPECT_FALSE(screen->headView()->isHidden());
}

// The trend focus row names the average of the two lead indexes "领先价" and shows no
// volume or average for a Hong Kong index; every caption stands where the value before
// it ends, so a longer caption moves what follows it.
TEST_F(LandscapeTest, TheTrendFocusRowNamesTheLeadOfTheLeadIndexesAndLeavesOutAHongKongIndexsVolume)
{
    struct Case {
        AxCodeInfo code;
        const char* average;
        bool volumeShown;
    };
    for (const Case& c : {Case{AxCodeInfo(QStringLiteral("1A0001"), 0x1100), "领先价", true},
                          Case{AxCodeInfo(QStringLiteral("2A01"), 0x1200), "领先价", true},
                          Case{kPf, "均价", true},
                          Case{AxCodeInfo(QStringLiteral("HSI"), 0x2300), "均价", false}}) {
        SCOPED_TRACE(c.code.getCode().toStdString());
        open(c.code);
        EXPECT_EQ(screen->trendCaption(3)->text(), QString::fromUtf8(c.average));
        EXPECT_EQ(!screen->trendCaption(2)->isHidden(), c.volumeShown);
        EXPECT_EQ(!screen->trendValue(3)->isHidden(), c.volumeShown);
        EXPECT_EQ(!screen->trendValue(4)->isHidden(), c.volumeShown);
        for (int i = 0; i < 4; ++i) {
            if (screen->trendCaption(i)->isHidden())
                continue;
            EXPECT_GE(screen->trendCaption(i)->width(),
                      AxChartCanvas::textSize(screen->trendCaption(i)->text(), 14).width()) << i;
            EXPECT_DOUBLE_EQ(screen->trendValue(i + 1)->x(), screen->trendCaption(i)->right()) << i;
        }
        delete screen;
        screen = nullptr;
    }
}

// A lead index's yellow line is its lead line: at every minute, answered or pushed, it
// stands where that minute's lead puts it and moves with the index, never jumping back
// to the previous close or running a saw of its own.
TEST_F(LandscapeTest, ALeadIndexsYellowLineFollowsItsLeadThroughTheAnswerAndThePushes)
{
    const AxCodeInfo sh(QStringLiteral("1A0001"), 0x1100);
    open(sh);
    AxTrendDataPackHD& s = screen->compositeNetEvent().trendDataPack();
    ASSERT_TRUE(pump([&] { return s.pointNum() > 0 && s.prePrice() > 0; }));
    subscribe();
    const std::int64_t answered = s.pointNum();
    for (int i = 0; i < 8; ++i) {
        const std::int64_t before = s.pointNum();
        server->history().advanceMinutes(1);
        server->fixture().setMinute(server->history().minute());
        market->step(1 + i % 3);
        ASSERT_TRUE(pump([&] { return s.pointNum() > before; })) << i;
    }
    ASSERT_GT(s.pointNum(), answered);
    const axpeer::QuoteFixture::Security* sec = server->fixture().find(sh);
    ASSERT_NE(sec, nullptr);
    const double pre = double(s.prePrice());
    bool moved = false;
    for (std::int64_t i = 0; i < s.pointNum(); ++i) {
        const tagTrendData& p = s.point(i);
        const auto l = axpeer::QuoteFixture::leadOf(*sec, p.M_lNewPrice);
        EXPECT_NEAR(p.M_dAvgPrice, pre + pre * l.lead / 10000.0, 0.5) << "minute " << i << (i >= answered ? " pushed" : "");
        EXPECT_NEAR(p.M_dTrend, (double(l.riseTrend) - double(l.fallTrend)) / 10000.0, 1e-9) << "minute " << i;
        moved = moved || l.lead != 0;
        if (i == 0)
            continue;
        const tagTrendData& q = s.point(i - 1);
        EXPECT_LE(std::abs(p.M_dAvgPrice - q.M_dAvgPrice), 2 * std::abs(double(p.M_lNewPrice - q.M_lNewPrice)) + pre / 10000)
            << "minute " << i;
    }
    EXPECT_TRUE(moved); // the index moved off its close, so the line had somewhere to go
}

namespace {

// Bars closer than five days: day bars among week bars.
int barsCloserThanFiveDays(const AxKlineDataPackHD& k)
{
    int close = 0;
    const auto& bars = k.packedBars();
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const auto day = [](std::int64_t ymd) { return QDate(int(ymd / 10000), int(ymd / 100 % 100), int(ymd % 100)); };
        close += day(std::int64_t(bars[i - 1].date)).daysTo(day(std::int64_t(bars[i].date))) < 5;
    }
    return close;
}

} // namespace

// The day period asked again (its first page) and an older day page are both out when
// week is chosen: neither lands in the week chart.
TEST_F(LandscapeTest, DayPagesStillOutWhenWeekIsChosenNeverLandInTheWeekChart)
{
    open(kPf);
    const int day = AxNewCompositeHorizontalController::periodTitles().indexOf(QStringLiteral("日K"));
    const int week = AxNewCompositeHorizontalController::periodTitles().indexOf(QStringLiteral("周K"));
    screen->segmentChanged(day);
    ASSERT_TRUE(pump([&] { return screen->compositeNetEvent().klineDataPack().pointNum() == 240; }));
    market->hold(AxQuoteReqType::KLine);
    screen->requestHistoryData(); // the chart reached its oldest bar
    screen->segmentChanged(day);  // the same period again: its first page
    screen->requestHistoryData();
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::KLine) == 3; }));
    screen->segmentChanged(week);
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::KLine) == 4; }));
    market->release(AxQuoteReqType::KLine);
    const AxKlineDataPackHD& k = screen->compositeNetEvent().klineDataPack();
    ASSERT_TRUE(pump([&] { return k.pointNum() > 0; }));
    pump(nullptr, 300);
    EXPECT_EQ(k.period(), kPeriodWeek);
    EXPECT_EQ(barsCloserThanFiveDays(k), 0) << k.pointNum() << " bars";
}
