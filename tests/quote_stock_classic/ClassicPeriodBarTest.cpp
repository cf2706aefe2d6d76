// The classic page's K-line period bar, tapped through the UI against the peer: a
// period asks the fields and its first page of that period (ex-rights only for day and
// week), the settings button opens the indicator settings, a day bar held under the
// finger turns it into "历史" for that day's trend, and a menu entry, a new period or a
// pane change gives the settings button back its "设置" title. A day stepped past while
// its answer is late, and day pages still out when another period is tapped, never land.
#include "ClassicFixture.h"
#include "HistoryDaySteps.h"

#include "platform/ui/Application.h"

#include <QtEndian>

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

struct ClassicPeriodBarTest : ClassicFixture {
    void SetUp() override
    {
        ClassicFixture::SetUp();
        open(kPf);
        page->switchPage(AxCompositePage::kKline);
        ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 0; }));
    }
    // The period of the last K-line request.
    int lastKlinePeriod()
    {
        const auto r = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::KLine);
        if (r.isEmpty() || !r.back().body || r.back().body->size() < 32)
            return -1;
        return qFromLittleEndian<std::uint16_t>(r.back().body->constData() + 30);
    }
    axp::Button* button(int i) const { return page->tabbar()->objectArray().at(i); }
};

} // namespace

TEST_F(ClassicPeriodBarTest, EachButtonAsksItsPeriodAndExRightsOnlyForDayAndWeek)
{
    ASSERT_FALSE(page->tabbar()->isHidden());
    ASSERT_EQ(page->tabbar()->objectArray().size(), 9);
    struct Case { const char* title; int index; std::int64_t period; bool exRights; };
    const Case cases[] = {{"月线", 2, 144, false}, {"60分", 7, 96, false}, {"周线", 1, 128, true},
                          {"1分", 3, 192, false},  {"5分", 4, 48, false},  {"日线", 0, 16, true}};
    for (const Case& c : cases) {
        const int fields = count(AxQuoteReqType::Field), bars = count(AxQuoteReqType::KLine);
        const int xr = count(AxQuoteReqType::SimpleXR);
        ASSERT_TRUE(ui.tap(button(c.index))) << c.title;
        EXPECT_EQ(button(c.index)->titleForState(axp::ControlStateNormal), QString::fromUtf8(c.title));
        ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::KLine) == bars + 1 && page->klineDataPack().pointNum() > 0; })) << c.title;
        EXPECT_TRUE(pump([&] { return count(AxQuoteReqType::Field) > fields; })) << c.title;
        EXPECT_EQ(page->klinePeriod(), c.period) << c.title;
        EXPECT_EQ(lastKlinePeriod(), c.period) << c.title;
        EXPECT_EQ(page->tabbar()->focusIndex(), c.index) << c.title;
        pump(nullptr, 100);
        EXPECT_EQ(count(AxQuoteReqType::SimpleXR) > xr, c.exRights) << c.title;
    }
    ui.record(QStringLiteral("classic_period_bar"), page);
}

TEST_F(ClassicPeriodBarTest, SettingsButtonOpensIndicatorsAndEveryPathRetitlesIt)
{
    ASSERT_TRUE(ui.tap(button(2)));
    ASSERT_TRUE(pump([&] { return page->klinePeriod() == 144 && page->klineDataPack().pointNum() > 0; }));
    const int bars = count(AxQuoteReqType::KLine);

    // The settings button leaves the period alone and opens the indicator settings.
    ASSERT_TRUE(ui.tap(button(8)));
    ASSERT_TRUE(page->settingView());
    EXPECT_EQ(page->settingView()->superview(), page);
    EXPECT_EQ(page->settingView()->type(), 1);
    EXPECT_EQ(page->klinePeriod(), 144);
    pump(nullptr, 100);
    EXPECT_EQ(count(AxQuoteReqType::KLine), bars);
    page->indicatrixSelectedWithIndex(1);
    EXPECT_EQ(page->settingView()->superview(), nullptr);
    EXPECT_EQ(page->klineDataPack().idxType(), 1);

    // Under the history title it opens the history-day picker; a menu entry, a period
    // and a pane change each give the title back.
    const auto retitle = [&] { page->changeTabbarTitle(QStringLiteral("历史")); };
    retitle();
    ASSERT_TRUE(ui.tap(button(8)));
    EXPECT_EQ(page->settingView()->superview(), page);
    EXPECT_EQ(page->settingView()->type(), 2);
    page->settingView()->selfPressed();
    page->menuBarClickedWithMenuID(4098);
    EXPECT_EQ(button(8)->titleForState(axp::ControlStateNormal), QStringLiteral("设置"));
    EXPECT_EQ(button(8)->titleForState(axp::ControlStateHighlighted), QStringLiteral("设置"));
    retitle();
    ASSERT_TRUE(ui.tap(button(4)));
    EXPECT_EQ(button(8)->titleForState(axp::ControlStateNormal), QStringLiteral("设置"));
    retitle();
    page->menuBarClickedWithMenuID(4999); // no entry of its own, still retitles
    EXPECT_EQ(button(8)->titleForState(axp::ControlStateNormal), QStringLiteral("设置"));
    retitle();
    page->switchPage(AxCompositePage::kTrend);
    EXPECT_EQ(button(8)->titleForState(axp::ControlStateNormal), QStringLiteral("设置"));
    // The paged area shows the trend page, the bar's page beside it.
    EXPECT_EQ(page->pageContentView()->bounds().x(), 320);
}

// In landscape, where the K-line takes the finger, a long press on a day bar offers the
// history pages; the picked day's trend is asked (sender 1011, that day's date) and shown
// in the popup, the chart placed on that day.
TEST_F(ClassicPeriodBarTest, AHeldDayBarOpensThatDaysTrend)
{
    ASSERT_EQ(page->klinePeriod(), kPeriodDay);
    // The screen turned: the root controller turns the interface, then lays the page out
    // for the new area.
    const classictest::LandscapeTurn landscape(window, *page);
    AxKlineHorizontalView* chart = page->klineViewHoriz();
    AxKlineDataPackHD& k = page->klineDataPack();
    ui.advance(500); // the paged area at rest on the K-line pane
    const std::int64_t bar = 3;
    const double x = AxKlineHorizontalView::kScaleWidth + double(k.leftOffset()) + double(bar) * double(k.pillarWidth() + 1) + 1;
    const axp::Point at = chart->convertToWindow(axp::Point(x, chart->height() / 3));
    window.sendTouch(axp::TouchPhase::Began, at);
    vclock.clock.advance(350);
    window.sendTouch(axp::TouchPhase::Ended, at);
    ui.settle();
    axp::View* hit = window.hitTest(at);
    ASSERT_TRUE(hit && hit->isDescendantOfView(chart)) << (hit ? hit->metaObject()->className() : "-");
    const std::int64_t focused = k.focuseIndex();
    ASSERT_EQ(focused, k.firstIndex() + bar);
    EXPECT_EQ(button(8)->titleForState(axp::ControlStateNormal), QStringLiteral("历史"));
    ASSERT_TRUE(ui.tap(button(8)));
    AxQuoteSettingView* popup = page->settingView();
    ASSERT_TRUE(popup && popup->superview() == page);
    ASSERT_EQ(popup->type(), 2);
    const int asked = count(AxQuoteReqType::HisTrend);
    ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
    EXPECT_EQ(popup->type(), 3);
    ASSERT_TRUE(pump([&] {
        const auto& day = popup->hisTrendView()->trendView()->trendDataPack();
        return day && day->pointNum() > 0;
    }));
    const auto requests = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::HisTrend);
    ASSERT_EQ(requests.size(), asked + 1);
    EXPECT_EQ(requests.back().senderId, 1011);
    // The picker starts on the held bar's day.
    const std::int64_t picked = popup->hisSelView()->index();
    EXPECT_EQ(picked, focused);
    ASSERT_TRUE(picked >= 0 && picked < popup->dateList().size());
    const auto date = popup->dateList().at(int(picked)).toUInt();
    ASSERT_TRUE(requests.back().body);
    EXPECT_TRUE(requests.back().body->contains(QByteArray(reinterpret_cast<const char*>(&date), 4)))
        << date << " " << requests.back().body->toHex().toStdString();
    EXPECT_EQ(k.focuseIndex(), focused);
    ui.record(QStringLiteral("classic_history_day"), page);

    // Leaving the history pages drops the focus and gives the button its title back.
    popup->hisSelView()->cancelBtnPressed();
    EXPECT_EQ(k.focuseIndex(), -1);
    EXPECT_EQ(button(8)->titleForState(axp::ControlStateNormal), QStringLiteral("设置"));
}

// Stepping to the day before while the picked day's answer is late: the popup stays on
// the day before.
TEST_F(ClassicPeriodBarTest, TheHistoryPopupSteppedWhileADayIsLateKeepsTheDayItIsOn)
{
    AxKlineDataPackHD& k = page->klineDataPack();
    k.setFocuseIndex(k.pointNum() - 5); // a day bar held
    page->changeTabbarTitle(QStringLiteral("历史"));
    ASSERT_TRUE(ui.tap(button(8)));
    AxQuoteSettingView* popup = page->settingView();
    ASSERT_TRUE(popup && popup->type() == 2);
    const HistoryDayStep step = stepBackWhileThePickedDayIsLate(*this, ui, *popup);
    EXPECT_EQ(step.asked, 2);
    EXPECT_NE(step.pickedText, step.shownText);
    ASSERT_TRUE(step.shown);
    EXPECT_EQ(step.afterLate, step.shown) << "the picked day's late minutes replaced the day before";
    EXPECT_EQ(popup->hisTrendView()->dateStr(), step.shownText);
}

// The page asked its day bars again (shown again, as the root does after a reconnect) while
// the first ones were out, twice, and then week is tapped: only week bars reach the chart.
TEST_F(ClassicPeriodBarTest, DayPagesStillOutWhenWeekIsTappedNeverLandInTheWeekChart)
{
    market->hold(AxQuoteReqType::KLine);
    page->componentDidDisplay();
    page->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::KLine) == 2; }));
    ASSERT_TRUE(ui.tap(button(1))); // "周线"
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::KLine) == 3; }));
    market->release(AxQuoteReqType::KLine);
    const AxKlineDataPackHD& k = page->klineDataPack();
    ASSERT_TRUE(pump([&] { return k.pointNum() > 0; }));
    pump(nullptr, 300);
    EXPECT_EQ(k.period(), 128);
    int close = 0;
    const auto& bars = k.packedBars();
    const auto day = [](std::uint64_t ymd) { return QDate(int(ymd / 10000), int(ymd / 100 % 100), int(ymd % 100)); };
    for (std::size_t i = 1; i < bars.size(); ++i)
        close += day(bars[i - 1].date).daysTo(day(bars[i].date)) < 5;
    EXPECT_EQ(close, 0) << "day bars among " << bars.size() << " week bars";
    EXPECT_LE(k.pointNum(), AxCompositePage::kBarsPerPage);
}
