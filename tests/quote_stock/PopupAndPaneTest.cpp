// The chart settings popup (overlay choice, history dates and days), the trend views'
// touches, and the quote information pane's tables.
#include "config/AxConfigration.h"
#include "platform/Clock.h"
#include "platform/ui/Window.h"
#include "quote/chart/AxTrendTouchViews.h"
#include "quote/stock/AxInfoPaneView.h"
#include "quote/stock/AxQuoteSettingView.h"
#include "support/TestSandbox.h"
#include "platform/ui/Render.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

struct Owner : AxQuoteSettingDelegate {
    std::shared_ptr<AxStockBasicInfo> basicInfoOfOverlay() override { return overlay; }
    void setOverlayWithBasicInfo(std::shared_ptr<AxStockBasicInfo> b) override
    {
        overlay = std::move(b);
        ++overlays;
    }
    std::int64_t getKlineFOcuseIndex() override { return focus; }
    void sendHisTrendRequestWithDate(std::int64_t date, std::int64_t f, std::int64_t dir) override
    {
        requests.push_back({date, f, dir});
    }
    void clearFocuseIndex() override { ++cleared; }
    std::shared_ptr<AxStockBasicInfo> overlay;
    int overlays = 0, cleared = 0;
    std::int64_t focus = -1;
    std::vector<std::array<std::int64_t, 3>> requests;
};

struct TrendHost : AxTrendDelegate {
    void userMoveToDirection(std::int64_t d) override { moves.push_back(d); }
    void endUpdatesTrendData() override { ++ends; }
    std::vector<std::int64_t> moves;
    int ends = 0;
};

struct PopupTest : ::testing::Test {
    void SetUp() override
    {
        AxConfigration::resetForTesting();
        window.makeKeyAndVisible();
    }
    void TearDown() override { AxConfigration::resetForTesting(); }
    axtest::TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axp::Window window;
    axtest::UiDriver ui{&window};
    Owner owner;
};

std::shared_ptr<AxTrendDataPackHD> trendOf(int points)
{
    auto basic = std::make_shared<AxStockBasicInfo>(QStringLiteral("鹏丰银行"), QStringLiteral("600000"), 0x1101);
    basic->setPreviousPrice(10000);
    auto s = std::make_shared<AxTrendDataPackHD>();
    s->setParser(basic);
    s->setPrePrice(10000);
    std::vector<AxTrendAnsItem> items;
    for (int i = 0; i < points; ++i)
        items.push_back({std::uint32_t(10000 + i), std::uint32_t(100 * (i + 1))});
    s->updateWithAnsTrendDatas(items);
    s->refreshData();
    return s;
}

} // namespace

TEST_F(PopupTest, OverlayChoicePreselectsAndReports)
{
    auto* host = new AxQuoteSettingView(axp::Rect(0, 0, 320, 480));
    host->setDelegate(&owner);
    host->setLocatedRect(axp::Rect(10, 100, 300, 180));
    window.addSubview(host);
    ui.settle();
    EXPECT_EQ(host->trendSettingPage()->selectedRow(), 2); // no overlay: "取消叠加"
    host->trendSettingPage()->chooseRow(0);
    ASSERT_NE(owner.overlay, nullptr);
    EXPECT_EQ(owner.overlay->code(), QStringLiteral("1A0001"));
    EXPECT_EQ(host->superview(), nullptr);
    delete host;
}

TEST_F(PopupTest, HistoryDatesStepBetweenTheEnds)
{
    auto* host = new AxQuoteSettingView(axp::Rect(0, 0, 320, 480));
    host->setDelegate(&owner);
    host->setLocatedRect(axp::Rect(10, 100, 300, 180));
    host->setDateList({"20240603", "20240604", "20240605"});
    host->setType(2);
    window.addSubview(host);
    host->hisSelView()->willMoveToWindow(&window);
    EXPECT_EQ(host->selectDate(), 2); // K-line focus -1: the latest date
    EXPECT_EQ(QuoteHisSelView::rowText(QStringLiteral("20240603")), QStringLiteral("2024年06月03日周一"));
    host->hisSelView()->sureBtnPressed();
    EXPECT_EQ(host->type(), 3);
    ASSERT_EQ(owner.requests.size(), 1u);
    EXPECT_EQ(owner.requests[0], (std::array<std::int64_t, 3>{20240605, 2, 0}));
    EXPECT_TRUE(host->hisTrendView()->prevButton()->isEnabled());
    EXPECT_FALSE(host->hisTrendView()->nextButton()->isEnabled());
    host->requestForPrevDateTrend();
    host->requestForPrevDateTrend();
    EXPECT_FALSE(host->hisTrendView()->prevButton()->isEnabled());
    host->requestForPrevDateTrend(); // at the first date: nothing more
    ASSERT_EQ(owner.requests.size(), 3u);
    EXPECT_EQ(owner.requests[2], (std::array<std::int64_t, 3>{20240603, 1, -1}));
    EXPECT_EQ(host->hisTrendView()->dateStr(), QStringLiteral("2024-06-03"));
    host->requestForNextDateTrend();
    EXPECT_EQ(owner.requests.back(), (std::array<std::int64_t, 3>{20240604, 0, 1}));
    // One date: both buttons off after "确定".
    host->setDateList({"20240603"});
    host->hisSelView()->sureBtnPressed();
    EXPECT_FALSE(host->hisTrendView()->prevButton()->isEnabled());
    EXPECT_FALSE(host->hisTrendView()->nextButton()->isEnabled());
    delete host;
}

TEST_F(PopupTest, TrendViewsTurnTouchesIntoTheFocus)
{
    auto store = trendOf(60);
    auto host = std::make_shared<TrendHost>();
    auto* hd = new AxTrendHDView(axp::Rect(0, 0, 320, 300), &window);
    hd->setTrendDataPack(store);
    hd->setDelegate(host);
    window.sendTouch(axp::TouchPhase::Began, {20, 100});
    window.sendTouch(axp::TouchPhase::Ended, {20, 100});
    EXPECT_EQ(store->focuseIndex(), 0);
    vclock.clock.advance(1000);
    window.sendTouch(axp::TouchPhase::Began, {300, 100});
    EXPECT_EQ(store->focuseIndex(), 59); // right of the newest point
    window.sendTouch(axp::TouchPhase::Ended, {300, 100});
    // A quick swipe of 100 points to the left asks for the next security.
    vclock.clock.advance(1000);
    ui.pan({250, 150}, {150, 150}, 4, 300);
    EXPECT_EQ(host->moves, std::vector<std::int64_t>{1});
    delete hd;

    auto* land = new AxTrendHorizontalView(axp::Rect(0, 0, 568, 300), &window);
    land->setTrendDataPack(store);
    land->setDelegate(host);
    store->setFocuseIndex(-1);
    window.sendTouch(axp::TouchPhase::Began, {20, 100});
    EXPECT_EQ(store->focuseIndex(), -1);
    window.sendTouch(axp::TouchPhase::Ended, {20, 100});
    window.sendTouch(axp::TouchPhase::Began, {100, 100});
    EXPECT_GE(store->focuseIndex(), 0);
    window.sendTouch(axp::TouchPhase::Ended, {100, 100});
    EXPECT_EQ(store->focuseIndex(), -1);
    EXPECT_EQ(host->ends, 2);
    delete land;
}

// The proportional portrait chart: its panes follow the frame; the cross follows the
// finger over its own chart columns and goes when the finger lifts; quick swipes.
TEST_F(PopupTest, TheProportionalTrendChartLaysOutByItsFrameAndFocusesOnlyWhileTouched)
{
    struct Case {
        double w, h;
        double priceHeight, volumeTop, volumeHeight, boundWidth;
    } cases[] = {
        {320, 300, 175, 207, 76, 277}, // 251 points of room: 70 % and 30 %
        {240, 120, 49, 81, 22, 197},
        {59, 300, 0, 0, 0, 20},        // too narrow: nothing laid out
        {320, 64, 0, 0, 0, 20},        // lower than three bands and 20 points
    };
    for (const Case& c : cases) {
        AxTrendStandardView v(axp::Rect(0, 0, c.w, c.h));
        SCOPED_TRACE(c.w * 1000 + c.h);
        EXPECT_EQ(v.layout().priceTop, 17);
        EXPECT_EQ(v.layout().priceHeight, c.priceHeight);
        EXPECT_EQ(v.layout().volumeTop, c.volumeTop);
        EXPECT_EQ(v.layout().volumeHeight, c.volumeHeight);
        EXPECT_EQ(v.layout().boundWidth, c.boundWidth);
    }

    auto store = trendOf(60);
    auto host = std::make_shared<TrendHost>();
    auto* chart = new AxTrendStandardView(axp::Rect(0, 0, 320, 300), &window);
    chart->setTrendDataPack(store);
    chart->setDelegate(host);
    const std::int64_t total = store->totalTime();
    // Left of the chart: the first point; beyond the newest point's column: the newest.
    window.sendTouch(axp::TouchPhase::Began, {20, 100});
    EXPECT_EQ(store->focuseIndex(), 0);
    window.sendTouch(axp::TouchPhase::Moved, {41 + 30.0 * 277 / double(total), 100});
    EXPECT_EQ(store->focuseIndex(), 30);
    window.sendTouch(axp::TouchPhase::Moved, {300, 100});
    EXPECT_EQ(store->focuseIndex(), 59);
    vclock.clock.advance(600); // a slow touch reports no swipe
    window.sendTouch(axp::TouchPhase::Ended, {300, 100});
    EXPECT_EQ(store->focuseIndex(), -1) << "the cross goes with the finger";
    EXPECT_TRUE(host->moves.empty());
    ui.pan({250, 150}, {150, 150}, 4, 300);
    ui.pan({100, 150}, {200, 150}, 4, 300);
    EXPECT_EQ(host->moves, (std::vector<std::int64_t>{1, -1}));
    delete chart;

    // The history-day chart draws its store in its fixed layout; without one, nothing.
    auto* day = new AxHistoryTrendView(axp::Rect(0, 0, 220, 165), &window);
    const QImage empty = axp::renderToImage(day, 1);
    day->setTrendDataPack(store);
    const QImage drawn = axp::renderToImage(day, 1);
    EXPECT_NE(drawn, empty);
    delete day;
}

TEST_F(PopupTest, InformationPaneTablesByKind)
{
    struct Case {
        QString code;
        int type;
        std::int64_t column;
        QStringList firstHints;
    };
    const Case cases[] = {
        {QStringLiteral("600000"), 0x1101, 0, {"涨停", "跌停", "委比", "委差"}},
        {QStringLiteral("2A01"), 0x1200, 0, {"A股成交", "B股成交", "中小板成交", "创业板成交"}},
        {QStringLiteral("1A0001"), 0x1100, 0, {"A股成交", "B股成交", "国债成交", "基金成交"}},
        {QStringLiteral("1A0001"), 0x1100, 1, {"上涨家数", "平盘家数", "下跌家数", "金额"}},
        {QStringLiteral("IF2406"), 0x4501, 1, {"总手", "现手", "外盘", "内盘"}},
        {QStringLiteral("600000"), 0x1101, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        AxInfoPaneView pane(axp::Rect(0, 0, 256, 182));
        pane.setType(c.column);
        pane.setStaticInfo(AxStockStaticInfo(std::make_shared<AxStockBasicInfo>(QString(), c.code, c.type), nullptr));
        const auto rows = pane.rows();
        QStringList hints;
        for (int i = 0; i < int(rows.size()) && i < 4; ++i)
            hints << rows[size_t(i)].hint;
        EXPECT_EQ(hints, c.firstHints);
        // Without a record every value is a placeholder.
        for (const auto& r : rows)
            EXPECT_EQ(r.value, QStringLiteral("--")) << r.hint.toStdString();
    }
    EXPECT_EQ(AxInfoPaneView::numberToStandardString(10000), QStringLiteral("10000"));
    EXPECT_EQ(AxInfoPaneView::numberToStandardString(10001), QStringLiteral("1.00万"));
    EXPECT_EQ(AxInfoPaneView::numberToStandardString(0.005), QStringLiteral("--"));
    EXPECT_EQ(AxInfoPaneView::numberToStandardString(-250000000), QStringLiteral("-2.50亿"));
}
