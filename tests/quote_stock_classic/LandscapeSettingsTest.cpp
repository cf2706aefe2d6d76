// The landscape chart screen's switch lists and its settings popup against the peer:
// the lists beside the K-line chart apply indicator and ex-rights choices to the
// screen's own K-line store, the strip's buttons open the popup in its three forms,
// and a focused day bar offers the history trend instead of the settings; a day or an
// overlay answered late never replaces the one chosen after it.
#include "HistoryDaySteps.h"
#include "support/StockFixture.h"

#include "platform/ui/Window.h"
#include "quote/stock/landscape/AxNewCompositeHorizontalController.h"
#include "uidriver/UiDriver.h"

using namespace ax;
using namespace stocktest;

namespace {

struct LandscapeSettingsTest : StockFixture {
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
    // The phone held sideways.
    axp::Window window{axp::Rect(0, 0, 568, 320)};
    axtest::UiDriver ui{&window};
    AxNewCompositeHorizontalController* screen = nullptr;
};

} // namespace

TEST_F(LandscapeSettingsTest, SwitchListsAndPopupFollowTheChartMode)
{
    open(kPf);
    ASSERT_TRUE(pump([&] { return screen->compositeNetEvent().trendDataPack().pointNum() > 0; }));
    // Trend mode: no lists, no settings; the overlay is offered for a stock.
    EXPECT_TRUE(screen->switchKLineView()->isHidden());
    EXPECT_TRUE(screen->settingBtn()->isHidden());
    EXPECT_TRUE(screen->historyBtn()->isHidden());

    screen->segmentChanged(AxNewCompositeHorizontalController::periodTitles().indexOf(QStringLiteral("日K")));
    ASSERT_TRUE(pump([&] { return screen->compositeNetEvent().klineDataPack().pointNum() > 0; }));
    AxKLineSwitchView* lists = screen->switchKLineView();
    EXPECT_FALSE(lists->isHidden());
    EXPECT_EQ(lists->frame(), axp::Rect(screen->klineView()->right() + 10, screen->klineView()->y(), 94, screen->klineView()->height()));
    EXPECT_TRUE(screen->overlayBtn()->isHidden());
    EXPECT_FALSE(screen->settingBtn()->isHidden());

    // Indicator rows and ex-rights rows land in the screen's own store.
    const struct {
        bool upper;
        int row;
        std::int64_t idx;
    } picks[] = {{false, 1, 1}, {false, 2, 4}, {false, 9, 3}};
    for (const auto& p : picks) {
        lists->didSelect(p.upper, p.row);
        EXPECT_EQ(screen->compositeNetEvent().klineDataPack().idxType(), p.idx) << p.row;
    }
    screen->swithChartType(99); // unknown: nothing set
    EXPECT_EQ(screen->compositeNetEvent().klineDataPack().idxType(), 3);

    // The settings button opens the indicator page centred; confirming an indicator closes it.
    ASSERT_TRUE(ui.tap(screen->settingBtn()));
    AxQuoteSettingView* popup = screen->settingView();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->superview(), screen);
    EXPECT_EQ(popup->type(), 1);
    EXPECT_EQ(popup->locatedRect(), axp::Rect((568 - 480) / 2.0, (320 - 243) / 2.0, 480, 243));
    screen->indicatrixSelectedWithIndex(2);
    EXPECT_EQ(screen->compositeNetEvent().klineDataPack().idxType(), 2);
    EXPECT_EQ(popup->superview(), nullptr);

    // A focused day bar swaps the settings for the history; the history opens at the bottom.
    screen->changeTabbar(0);
    EXPECT_TRUE(screen->settingBtn()->isHidden());
    EXPECT_FALSE(screen->historyBtn()->isHidden());
    ASSERT_TRUE(ui.tap(screen->historyBtn()));
    EXPECT_EQ(screen->settingView(), popup); // the same host again
    EXPECT_EQ(popup->type(), 2);
    EXPECT_EQ(popup->locatedRect(), axp::Rect((568 - 300) / 2.0, 320 - 169 - 28, 300, 169));
    ui.tapAt(axp::Point(10, 10)); // outside the card: the popup closes itself
    EXPECT_EQ(popup->superview(), nullptr);
    screen->changeTabbar(1);
    EXPECT_FALSE(screen->settingBtn()->isHidden());
    EXPECT_TRUE(screen->historyBtn()->isHidden());

    // Another period: a focused bar never offers the history.
    screen->segmentChanged(AxNewCompositeHorizontalController::periodTitles().indexOf(QStringLiteral("5分")));
    screen->changeTabbar(0);
    EXPECT_TRUE(screen->historyBtn()->isHidden());

    // Back to the trend: the overlay button opens the small overlay card.
    screen->segmentChanged(0);
    EXPECT_TRUE(lists->isHidden());
    ASSERT_FALSE(screen->overlayBtn()->isHidden());
    ASSERT_TRUE(ui.tap(screen->overlayBtn()));
    EXPECT_EQ(popup->type(), 0);
    EXPECT_EQ(popup->locatedRect(), axp::Rect((568 - 170) / 2.0, (320 - 180) / 2.0, 170, 180));
}

TEST_F(LandscapeSettingsTest, HistoryPopupShowsThePastDayAndAnEmptyDaySaysSo)
{
    open(kPf);
    screen->segmentChanged(AxNewCompositeHorizontalController::periodTitles().indexOf(QStringLiteral("日K")));
    ASSERT_TRUE(pump([&] { return screen->compositeNetEvent().klineDataPack().pointNum() > 0; }));
    AxKlineDataPackHD& k = screen->compositeNetEvent().klineDataPack();
    const std::int64_t f = k.pointNum() - 5;
    k.setFocuseIndex(f);
    screen->changeTabbar(0);
    ASSERT_TRUE(ui.tap(screen->historyBtn()));
    AxQuoteSettingView* popup = screen->settingView();
    ASSERT_TRUE(popup && popup->hisTrendView());

    const std::int64_t date = k.klineDataArr().at(static_cast<std::size_t>(f)).m_lDate;
    screen->sendHisTrendRequestWithDate(date, f, 0);
    EXPECT_EQ(k.focuseIndex(), f);
    ASSERT_TRUE(pump([&] {
        const auto& s = popup->hisTrendView()->trendView()->trendDataPack();
        return s && s->pointNum() > 0;
    }));
    EXPECT_NE(popup->hisTrendView()->trendView()->trendDataPack().get(), &screen->compositeNetEvent().trendDataPack());

    ui.record(QStringLiteral("landscape_history_popup"), screen);

    // A day without points: a toast, the popup left as it was.
    AxTrendDataPackHD empty;
    screen->cneDidFinishTrendHisRequest(screen->compositeNetEvent(), empty, {});
    EXPECT_TRUE(ui.find(QStringLiteral("无对应分时数据")));
    EXPECT_EQ(popup->superview(), screen);
    EXPECT_GT(popup->hisTrendView()->trendView()->trendDataPack()->pointNum(), 0);
}

// Stepping to the day before while the picked day's answer is late: the late minutes are
// not the day the popup is on, and never replace it.
TEST_F(LandscapeSettingsTest, TheHistoryPopupSteppedWhileADayIsLateKeepsTheDayItIsOn)
{
    open(kPf);
    screen->segmentChanged(AxNewCompositeHorizontalController::periodTitles().indexOf(QStringLiteral("日K")));
    ASSERT_TRUE(pump([&] { return screen->compositeNetEvent().klineDataPack().pointNum() > 0; }));
    AxKlineDataPackHD& k = screen->compositeNetEvent().klineDataPack();
    k.setFocuseIndex(k.pointNum() - 5);
    screen->changeTabbar(0);
    ASSERT_TRUE(ui.tap(screen->historyBtn()));
    AxQuoteSettingView* popup = screen->settingView();
    ASSERT_TRUE(popup && popup->type() == 2);
    const classictest::HistoryDayStep step = classictest::stepBackWhileThePickedDayIsLate(*this, ui, *popup);
    EXPECT_EQ(step.asked, 2);
    EXPECT_NE(step.pickedText, step.shownText);
    ASSERT_TRUE(step.shown);
    EXPECT_EQ(step.afterLate, step.shown) << "the picked day's late minutes replaced the day before";
    EXPECT_EQ(popup->hisTrendView()->dateStr(), step.shownText);
    ui.record(QStringLiteral("landscape_history_stepped"), screen);
}

// The overlay replaced while the first index's curve is late: the curve drawn is the new
// index's, named as it, and the late one never replaces it.
TEST_F(LandscapeSettingsTest, AnOverlayReplacedWhileItsCurveIsLateDrawsTheNewIndexOnly)
{
    open(kPf);
    AxTrendDataPackHD* trend = &screen->compositeNetEvent().trendDataPack();
    ASSERT_TRUE(pump([&] { return trend->pointNum() > 0; }));
    auto choose = [&](int row) {
        ASSERT_TRUE(ui.tap(screen->overlayBtn()));
        ASSERT_TRUE(screen->settingView() && screen->settingView()->type() == 0);
        screen->settingView()->trendSettingPage()->chooseRow(row);
    };
    const int leads = count(AxQuoteReqType::Lead);
    peer.setFunctionFault(kAxQuoteSubSystemNo, AxQuoteReqType::Lead,
                          axpeer::FunctionFaultSpec{.mode = axpeer::FunctionFault::Late, .count = 1, .lateMs = 5000});
    choose(0); // 上证指数, its curve late
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Lead) == leads + 1; }));
    choose(1); // 深证成指, at once
    ASSERT_TRUE(pump([&] { return trend->overlayNum() > 0; }));
    const QString name = trend->overlayInfo();
    std::vector<float> curve;
    for (std::int64_t i = 0; i < trend->overlayNum(); ++i)
        curve.push_back(trend->overlayValue(i));
    EXPECT_TRUE(name.contains(QStringLiteral("深证成指"))) << name.toStdString();

    vclock.clock.advance(5000); // the first index's curve
    pump(nullptr, 300);
    EXPECT_EQ(&screen->compositeNetEvent().trendDataPack(), trend);
    EXPECT_EQ(trend->overlayInfo(), name);
    std::vector<float> now;
    for (std::int64_t i = 0; i < trend->overlayNum(); ++i)
        now.push_back(trend->overlayValue(i));
    EXPECT_EQ(now, curve) << "the replaced index's curve was drawn as the new one";
}
