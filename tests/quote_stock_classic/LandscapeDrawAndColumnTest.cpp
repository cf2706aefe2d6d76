// The landscape chart screen's draw button and the trend's right column, tapped
// through the UI against the peer: draw mode toggles on the K-line chart and a new
// period leaves it; "五档" shows the bid/ask levels fed by the realtime answer,
// "明细" the ticks it asks for, and a tap on the ticks returns to the levels.
#include "support/StockFixture.h"

#include "platform/ui/Window.h"
#include "quote/stock/landscape/AxNewCompositeHorizontalController.h"
#include "uidriver/UiDriver.h"

using namespace ax;
using namespace stocktest;

namespace {

struct LandscapeDrawAndColumnTest : StockFixture {
    void open(const AxCodeInfo& code)
    {
        window.setFrame(axp::Rect(0, 0, 568, 320)); // landscape, so taps on the right land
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
    axp::Window window;
    axtest::UiDriver ui{&window};
    AxNewCompositeHorizontalController* screen = nullptr;
};

} // namespace

TEST_F(LandscapeDrawAndColumnTest, DrawButtonTogglesDrawModeAndANewPeriodLeavesIt)
{
    open(kPf);
    ASSERT_TRUE(ui.tap(QStringLiteral("日K")));
    ASSERT_TRUE(pump([&] { return screen->compositeNetEvent().klineDataPack().pointNum() > 0; }));
    AxKlineHorizontalView* chart = screen->klineView();
    EXPECT_EQ(screen->drawButton()->frame(), axp::Rect(568 - 55 + 40 - 80, 0, 40, 40));

    ASSERT_TRUE(ui.tap(screen->drawButton()));
    EXPECT_TRUE(screen->drawButton()->isSelected());
    EXPECT_TRUE(chart->drawPress());
    chart->arrayPoint().append(QVariant(1));
    // Off again: the drawn points go.
    ASSERT_TRUE(ui.tap(screen->drawButton()));
    EXPECT_FALSE(chart->drawPress());
    EXPECT_TRUE(chart->arrayPoint().isEmpty());

    ASSERT_TRUE(ui.tap(screen->drawButton()));
    chart->arrayPoint().append(QVariant(1));
    ui.record(QStringLiteral("landscape_draw_mode"), screen);
    ASSERT_TRUE(ui.tap(QStringLiteral("周K")));
    EXPECT_FALSE(screen->drawButton()->isSelected());
    EXPECT_FALSE(chart->drawPress());
    EXPECT_TRUE(chart->arrayPoint().isEmpty());
}

TEST_F(LandscapeDrawAndColumnTest, ColumnSwitchesBetweenLevelsAndTicks)
{
    open(kPf);
    ASSERT_EQ(screen->trendSegmentButtons().size(), 2u);
    // The chosen column is told apart by its title's colour, not only by a near-white.
    const auto titleColour = [&](int i) {
        axp::Button* b = screen->trendSegmentButtons()[static_cast<std::size_t>(i)];
        return b->titleColorForState(b->isSelected() ? axp::ControlStateSelected : axp::ControlStateNormal);
    };
    const auto marks = [&](int chosen) {
        return screen->trendSegmentButtons()[static_cast<std::size_t>(chosen)]->isSelected() &&
               !screen->trendSegmentButtons()[static_cast<std::size_t>(1 - chosen)]->isSelected() &&
               titleColour(chosen) == QColor(QStringLiteral("#f24957")) && titleColour(1 - chosen) == QColor(QStringLiteral("#454545"));
    };
    EXPECT_EQ(screen->trendSegmentIndex(), 0);
    EXPECT_TRUE(marks(0));
    EXPECT_FALSE(screen->tradePaneView()->isHidden());
    EXPECT_TRUE(screen->detailView()->isHidden());
    // The trend mode's realtime answer fills the levels.
    ASSERT_TRUE(pump([&] { return screen->tradePaneView()->record() != nullptr; }));

    const int ticks = count(AxQuoteReqType::LimitTick);
    ASSERT_TRUE(ui.tap(QStringLiteral("明细")));
    EXPECT_EQ(screen->trendSegmentIndex(), 1);
    EXPECT_TRUE(marks(1));
    EXPECT_TRUE(screen->tradePaneView()->isHidden());
    EXPECT_FALSE(screen->detailView()->isHidden());
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::LimitTick) == ticks + 1; }));
    ASSERT_TRUE(pump([&] { return screen->detailView()->lastTickData().has_value(); }));
    ui.advance(100);
    ui.record(QStringLiteral("landscape_tick_column"), screen);

    const int realtime = count(AxQuoteReqType::RealTime);
    screen->userClickedOnDetailTicket();
    EXPECT_EQ(screen->trendSegmentIndex(), 0);
    EXPECT_FALSE(screen->tradePaneView()->isHidden());
    EXPECT_TRUE(screen->detailView()->isHidden());
    EXPECT_TRUE(pump([&] { return count(AxQuoteReqType::RealTime) > realtime; }));

    ASSERT_TRUE(ui.tap(QStringLiteral("五档")));
    EXPECT_EQ(screen->trendSegmentIndex(), 0);
    EXPECT_TRUE(marks(0));
    pump(nullptr, 100);
    EXPECT_EQ(count(AxQuoteReqType::LimitTick), ticks + 1);
    ui.record(QStringLiteral("landscape_levels_column"), screen);
}

TEST_F(LandscapeDrawAndColumnTest, HongKongStockHasTicksOnly)
{
    const int ticks = count(AxQuoteReqType::LimitTick);
    open(AxCodeInfo(QStringLiteral("00700"), 0x2100));
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::LimitTick) > ticks; })); // asked at layout
    const auto& buttons = screen->trendSegmentButtons();
    EXPECT_EQ(buttons[0]->titleForState(axp::ControlStateNormal), QStringLiteral("明细"));
    EXPECT_EQ(buttons[0]->frame().width(), 94.0);
    EXPECT_TRUE(buttons[1]->isHidden());
    EXPECT_TRUE(screen->tradePaneView()->isHidden());
    EXPECT_FALSE(screen->detailView()->isHidden());
    // Neither the switch nor a tap on the ticks brings levels back.
    ASSERT_TRUE(ui.tap(buttons[0]));
    screen->userClickedOnDetailTicket();
    EXPECT_TRUE(screen->tradePaneView()->isHidden());
    EXPECT_FALSE(screen->detailView()->isHidden());
}
