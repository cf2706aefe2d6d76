// The landscape K-line view on the loader's store: long-press focus, panning into
// history (one request while one is under way), and the two-finger pillar width.
#include "support/StockFixture.h"

#include "platform/ui/Window.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxKlineViews.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "uidriver/UiDriver.h"

using namespace ax;
using namespace stocktest;

namespace {

// The landscape host: asks the loader for older bars, as the landscape controller does.
struct Host : AxKlineDelegate, AxCompositeNetEventDelegate {
    void requestHistoryData() override
    {
        ++historyAsks;
        loader->sendKlineHistoryRequest();
    }
    void changeTabbar(std::int64_t v) override { tabbar.push_back(v); }
    void endUpdateKLineData() override { ++ends; }
    void cneDidFinishKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&) override { ++klines; }
    AxCompositeNetEvent* loader = nullptr;
    int historyAsks = 0, ends = 0, klines = 0;
    std::vector<std::int64_t> tabbar;
};

struct KlineViewTest : StockFixture {
    void SetUp() override
    {
        StockFixture::SetUp();
        host = std::make_shared<Host>();
        host->loader = &loader;
        loader.setDelegate(host.get());
        loader.configStock(staticInfoOf(kPf));
        loader.sendKlineRequestWithPeriod(kPeriodDay);
        ASSERT_TRUE(pump([&] { return host->klines == 1; }));
        window.makeKeyAndVisible();
        view = new AxKlineHorizontalView(axp::Rect(0, 0, 568, 300), &window);
        view->setKlineDataPack(loader.klineDataPackPtr());
        view->setDelegate(host);
        ui.settle();
    }
    void TearDown() override
    {
        delete view;
        loader.clearEvent();
        StockFixture::TearDown();
    }
    axp::Touch touch(int id, const axp::Point& p)
    {
        axp::Touch t;
        t.id = id;
        t.phase = axp::TouchPhase::Moved;
        t.windowLocation = p;
        t.view = view;
        return t;
    }
    void spread(double half)
    {
        view->touchesMoved({touch(1, {300 - half, 120}), touch(2, {300 + half, 120})});
    }

    AxCompositeNetEvent loader;
    std::shared_ptr<Host> host;
    axp::Window window;
    axtest::UiDriver ui{&window};
    AxKlineHorizontalView* view = nullptr;
};

} // namespace

TEST_F(KlineViewTest, LayoutOfTheLandscapeChart)
{
    AxKlineDataPackHD& s = loader.klineDataPack();
    EXPECT_EQ(s.totalWidth(), 528);
    EXPECT_EQ(s.pointNum(), 90);
    EXPECT_EQ(s.baseIndex(), 89);
    ui.record(QStringLiteral("kline_landscape"), view);
}

TEST_F(KlineViewTest, ALongPressFocusesTheBarUnderTheFinger)
{
    loader.sendFieldRequest();
    ASSERT_TRUE(pump([&] { return loader.staticInfo().basicInfo().previousPrice() != 0; }));
    const std::int64_t prevBefore = loader.staticInfo().basicInfo().previousPrice();
    AxKlineDataPackHD& s = loader.klineDataPack();
    const std::int64_t k = 5;
    const double x = 40 + double(s.leftOffset()) + double(k) * double(s.pillarWidth() + 1) + 1;
    window.sendTouch(axp::TouchPhase::Began, {x, 100});
    vclock.clock.advance(350);
    window.sendTouch(axp::TouchPhase::Ended, {x, 100});
    ui.settle();
    EXPECT_EQ(s.focuseIndex(), s.firstIndex() + k);
    EXPECT_EQ(host->ends, 1);
    // Showing the focused bar never rewrites the security's reference price.
    AxRecordingCanvas rec;
    view->drawInto(rec, view->width(), view->height());
    EXPECT_EQ(loader.staticInfo().basicInfo().previousPrice(), prevBefore);
    ASSERT_FALSE(host->tabbar.empty());
    EXPECT_EQ(host->tabbar.back(), 0);
    // Over the price scale nothing is focused anew.
    s.setFocuseIndex(-1);
    window.sendTouch(axp::TouchPhase::Began, {20, 100});
    vclock.clock.advance(350);
    window.sendTouch(axp::TouchPhase::Ended, {20, 100});
    EXPECT_EQ(s.focuseIndex(), -1);
}

TEST_F(KlineViewTest, PanningAtTheOldestBarAsksForHistoryOnceWhileRequesting)
{
    AxKlineDataPackHD& s = loader.klineDataPack();
    market->hold(AxQuoteReqType::KLine);
    for (int i = 0; i < 6; ++i)
        ui.pan({100, 100}, {400, 100}, 30);
    EXPECT_EQ(s.baseIndex() < s.pillarNum(), true);
    EXPECT_EQ(host->historyAsks, 1);
    EXPECT_TRUE(s.isRequesting());
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::KLine) == 1; }));
    market->release(AxQuoteReqType::KLine);
    ASSERT_TRUE(pump([&] { return host->klines == 2; }));
    EXPECT_FALSE(s.isRequesting());
    EXPECT_EQ(s.pointNum(), 180);
    EXPECT_EQ(count(AxQuoteReqType::KLine), 2);
}

TEST_F(KlineViewTest, ASpreadWidensPillarsUpToTheLimitAndAPinchNarrowsThemToTwo)
{
    AxKlineDataPackHD& s = loader.klineDataPack();
    double half = 20;
    for (int i = 0; i < 20; ++i) {
        half += 40;
        spread(half);
    }
    EXPECT_EQ(s.pillarWidth(), AxKlineHorizontalView::kMaxPillarWidth);
    for (int i = 0; i < 20; ++i) {
        half = std::max(1.0, half - 15);
        spread(half);
    }
    EXPECT_EQ(s.pillarWidth(), 2);
}
