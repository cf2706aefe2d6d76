// The classic page turned to landscape, against the peer: on the trend and K-line panes
// the chart fills the page under the expanded top pane, with the K-line's period bar
// and zoom buttons moved onto the page, and no navigation or bottom bar; the overview
// keeps its portrait arrangement; turned back, everything returns. The landscape
// K-line is as wide as the turned screen and asks older bars when its window needs more.
#include "ClassicFixture.h"

#include "network/AxAutoPushManager.h"
#include "platform/ui/Application.h"

#include <QtEndian>

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

constexpr double kW = 568, kH = 320; // the landscape page area of a 320 x 568 screen

struct ClassicLandscapeTest : ClassicFixture {
    void SetUp() override
    {
        ClassicFixture::SetUp();
        open(kPf);
        page->switchPage(AxCompositePage::kKline);
        ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 0 && page->trendDataPack().pointNum() > 0; }));
    }
    void TearDown() override
    {
        axp::Application::sharedApplication().setStatusBarOrientation(axp::InterfaceOrientation::Portrait);
        ClassicFixture::TearDown();
    }
    // The root controller turns the interface, then lays the page out for the new area.
    void turn(bool landscape)
    {
        axp::Application::sharedApplication().setStatusBarOrientation(landscape ? axp::InterfaceOrientation::LandscapeRight
                                                                                : axp::InterfaceOrientation::Portrait);
        page->setFrame(landscape ? axp::Rect(0, 0, kW, kH) : axp::Rect(0, 20, 320, 548));
    }
    // Begin position of the last K-line request.
    int lastKlineBegin()
    {
        const auto r = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::KLine);
        if (r.isEmpty() || !r.back().body || r.back().body->size() < 32)
            return -1;
        return qFromLittleEndian<std::int32_t>(r.back().body->constData() + 20 + 4);
    }
};

} // namespace

TEST_F(ClassicLandscapeTest, TrendAndKlinePanesFillThePageAndTurningBackRestoresThePortraitPanes)
{
    struct Case { const char* what; int pane; bool landscape; };
    const Case cases[] = {{"trend", AxCompositePage::kTrend, true},
                          {"K-line", AxCompositePage::kKline, true},
                          {"overview", AxCompositePage::kOverview, false}};
    for (const Case& c : cases) {
        page->switchPage(c.pane);
        turn(true);
        EXPECT_EQ(page->isLandscapeMode(), c.landscape) << c.what;
        EXPECT_EQ(page->navigationStatus(), c.landscape ? 1 : 0) << c.what;
        EXPECT_EQ(page->topPane()->expanded(), c.landscape) << c.what;
        EXPECT_EQ(page->topPane()->frame(), axp::Rect(0, 0, kW, 47)) << c.what;
        EXPECT_EQ(page->pageContentView()->isHidden(), c.landscape) << c.what;
        EXPECT_EQ(page->customBar()->isHidden(), c.landscape) << c.what;
        const bool trend = c.landscape && c.pane == AxCompositePage::kTrend;
        const bool kline = c.landscape && c.pane == AxCompositePage::kKline;
        EXPECT_EQ(page->trendViewHoriz()->isHidden(), !trend) << c.what;
        EXPECT_EQ(page->klineViewHoriz()->isHidden(), !kline) << c.what;
        if (trend) {
            EXPECT_EQ(page->trendViewHoriz()->frame(), axp::Rect(0, 47, kW, kH - 47));
        } else if (kline) {
            EXPECT_EQ(page->klineViewHoriz()->frame(), axp::Rect(0, 70, kW, kH - 70));
            EXPECT_EQ(page->tabbar()->superview(), page);
            EXPECT_EQ(page->tabbar()->frame(), axp::Rect(3, 47, kW - 6, 23));
            EXPECT_EQ(page->zoomOutBtn()->frame(), axp::Rect(kW - 75, 172, 25, 25));
            EXPECT_EQ(page->zoomInBtn()->frame(), axp::Rect(kW - 35, 172, 25, 25));
            for (axp::View* v : {static_cast<axp::View*>(page->tabbar()), static_cast<axp::View*>(page->zoomOutBtn()),
                                 static_cast<axp::View*>(page->zoomInBtn())})
                EXPECT_TRUE(v->superview() == page && !v->isHidden());
        } else if (c.landscape) {
            EXPECT_TRUE(page->tabbar()->isHidden());
            EXPECT_TRUE(page->zoomInBtn()->isHidden());
        }

        turn(false);
        EXPECT_FALSE(page->isLandscapeMode()) << c.what;
        EXPECT_EQ(page->navigationStatus(), 0) << c.what;
        EXPECT_FALSE(page->topPane()->expanded()) << c.what;
        EXPECT_FALSE(page->pageContentView()->isHidden()) << c.what;
        EXPECT_FALSE(page->customBar()->isHidden()) << c.what;
        EXPECT_TRUE(page->trendViewHoriz()->isHidden() && page->klineViewHoriz()->isHidden()) << c.what;
        EXPECT_EQ(page->tabbar()->superview(), page->pageContentView()) << c.what;
        EXPECT_EQ(page->zoomInBtn()->superview(), page->pageContentView()) << c.what;
        // The period bar lives on the K-line page of the paged area, shown with it.
        EXPECT_FALSE(page->tabbar()->isHidden()) << c.what;
        EXPECT_EQ(page->tabbar()->frame().x(), 2 * 320 + 3) << c.what;
        EXPECT_EQ(page->klineDataPack().totalWidth(), 300) << c.what;
    }
}

TEST_F(ClassicLandscapeTest, TheLandscapeKlineIsAsWideAsTheTurnedScreenAndAsksOlderBarsItsWindowNeeds)
{
    // 90 bars held after a full page; 518 points hold 103 bars of width 4, 57 of width 8.
    ASSERT_EQ(page->klineDataPack().pointNum(), 90);
    struct Case { std::int64_t pillarWidth; bool older; };
    for (const Case& c : {Case{8, false}, Case{4, true}}) {
        page->klineDataPack().setPillarWidth(c.pillarWidth);
        const int bars = count(AxQuoteReqType::KLine);
        turn(true);
        EXPECT_EQ(page->klineDataPack().totalWidth(), 518) << c.pillarWidth;
        if (c.older) {
            ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::KLine) == bars + 1; })) << c.pillarWidth;
            EXPECT_EQ(lastKlineBegin(), 90);
            ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 90; }));
            ui.record(QStringLiteral("classic_landscape_kline"), page);
        } else {
            pump(nullptr, 100);
            EXPECT_EQ(count(AxQuoteReqType::KLine), bars) << c.pillarWidth;
            turn(false);
        }
    }
    // Both charts of each kind draw the same stores, and a new store made in landscape
    // takes the turned screen's width.
    EXPECT_EQ(page->klineViewHoriz()->klineDataPack().get(), &page->klineDataPack());
    EXPECT_EQ(page->trendViewHoriz()->trendDataPack().get(), &page->trendDataPack());
    page->switchPeriodToIndex(1);
    EXPECT_EQ(page->klineDataPack().totalWidth(), 518);
    EXPECT_EQ(page->klineViewHoriz()->klineDataPack().get(), &page->klineDataPack());
    EXPECT_EQ(page->klineView()->klineDataPack().get(), &page->klineDataPack());
}

// A focused landscape bar fills the top pane with that bar against the one before it
// and, for an older bar, ends the pushes that would overwrite it; letting the focus go
// asks the fields again, whose answer brings the pushes back.
TEST_F(ClassicLandscapeTest, TheKlineFocusShowsTheBarAndHoldsThePushes)
{
    turn(true);
    AxAutoPushManager& push = AxAutoPushManager::shareInstance();
    const AxPushCode own{0x1100, 0x1101, QStringLiteral("600000")};
    ASSERT_TRUE(pump([&] { return push.referenceCount(own, AxAutoPushManager::kTypeRealtime) > 0; }));
    AxKlineDataPackHD& k = page->klineDataPack();
    const auto& bars = k.klineDataArr();
    ASSERT_GT(bars.size(), 3u);
    const std::size_t i = bars.size() - 3;
    // One bar along from i - 1, the window staying on the newest bar.
    k.setFocuseIndex(static_cast<std::int64_t>(i) - 1);
    page->klineViewHoriz()->dataShowMove(1);
    ASSERT_EQ(k.focuseIndex(), static_cast<std::int64_t>(i));
    const AxStockBasicInfo& b = page->staticInfo().basicInfo();
    EXPECT_EQ(page->topPane()->priceLabel()->text(), b.stringOfPrice(bars[i].m_lClosePrice));
    EXPECT_EQ(page->topPane()->pair(0)->valueLabel()->text(), b.stringOfPrice(bars[i - 1].m_lClosePrice));
    EXPECT_EQ(push.referenceCount(own, AxAutoPushManager::kTypeRealtime), 0);

    const int fields = count(AxQuoteReqType::Field);
    k.setFocuseIndex(-1);
    page->klineViewHoriz()->dataShowMove(1);
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Field) == fields + 1; }));
    ASSERT_TRUE(pump([&] { return push.referenceCount(own, AxAutoPushManager::kTypeRealtime) > 0; }));
    EXPECT_EQ(page->topPane()->priceLabel()->text(), b.stringOfPrice(page->staticInfo().currentPrice));
}

// An index and a futures contract in both orientations: portrait trend and K-line in
// their panes, landscape charts filling the turned page, both with the security's bars,
// and the top pane naming the kind's own fields.
TEST_F(ClassicLandscapeTest, AnIndexAndAFuturesContractInBothOrientations)
{
    struct Case {
        const char* what;
        AxCodeInfo code;
        const char* previousHint;
    } cases[] = {{"index", kSzIndex, "昨收"}, {"futures", AxCodeInfo(QStringLiteral("IF2406"), 0x4501), "昨结"}};
    for (const Case& c : cases) {
        turn(false);
        open(c.code);
        for (int pane : {int(AxCompositePage::kTrend), int(AxCompositePage::kKline)}) {
            page->switchPage(pane);
            ASSERT_TRUE(pump([&] {
                return pane == AxCompositePage::kTrend ? page->trendDataPack().pointNum() > 0 : page->klineDataPack().pointNum() > 0;
            })) << c.what << " " << pane;
            ui.settle();
            EXPECT_EQ(page->topPane()->pair(0)->hintLabel()->text(), QString::fromUtf8(c.previousHint)) << c.what;
            ui.record(QStringLiteral("classic_portrait_%1_%2").arg(QString::fromLatin1(c.what)).arg(pane), page);
            turn(true);
            ui.settle();
            EXPECT_TRUE(page->isLandscapeMode()) << c.what;
            axp::View* chart = pane == AxCompositePage::kTrend ? static_cast<axp::View*>(page->trendViewHoriz())
                                                                : static_cast<axp::View*>(page->klineViewHoriz());
            EXPECT_FALSE(chart->isHidden()) << c.what << " " << pane;
            EXPECT_LE(chart->frame().bottom(), kH) << c.what;
            EXPECT_LE(chart->frame().right(), kW) << c.what;
            EXPECT_EQ(page->topPane()->pair(0)->hintLabel()->text(), QString::fromUtf8(c.previousHint)) << c.what;
            ui.record(QStringLiteral("classic_landscape_%1_%2").arg(QString::fromLatin1(c.what)).arg(pane), page);
            turn(false);
        }
    }
}
