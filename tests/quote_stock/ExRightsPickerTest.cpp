// The ex-rights pickers of the landscape K-line chart: a tap on an ex-rights mark opens
// the mode picker for that event; "定点复权" goes on to the date picker, and its date
// splits the chart around the event (forward before it, backward from it on), with an
// alert that says whether it worked.
#include "LandscapeFixture.h"

#include "peer/quote/QuoteHistory.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"

#include <cmath>

using namespace ax;
using namespace stocktest;

namespace {

// The peer's event of 600000 inside the first page of day bars (0.1 rights shares at
// 8.50 yuan, 0.2 yuan cash), a few trading days before today.
QDate eventDay() { return axpeer::QuoteHistory::exRightsOf(kPf)[1].day; }
std::int64_t ymdOf(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

struct ExRightsPickerTest : LandscapeFixture {
    void SetUp() override
    {
        LandscapeFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pump([&] { return !page->staticInfo().basicInfo().name().isEmpty(); }));
        ASSERT_TRUE(ui.tap(page->headView()->headChartView()->container()));
        screen = page->horizontalController();
        ASSERT_NE(screen, nullptr);
        // The screen's own "日K" (the page below has one too).
        const auto day = ui.views([&](axp::View* v) {
            return axtest::UiDriver::textOf(v) == QStringLiteral("日K") && v->isDescendantOfView(screen);
        });
        ASSERT_FALSE(day.isEmpty());
        ASSERT_TRUE(ui.tap(day.front()));
        ASSERT_TRUE(pump([&] { return store().pointNum() > 0 && store().chuQuanArr().size() == 2; }));
        ui.settle();
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(0, false);
        LandscapeFixture::TearDown();
    }
    AxKlineDataPackHD& store() { return screen->compositeNetEvent().klineDataPack(); }
    // Taps the mark of the event of `day` where the chart drew it.
    bool tapMark(std::int64_t day)
    {
        AxKlineHorizontalView* v = screen->klineView();
        for (const auto& m : store().chuQuanMarksInRect(AxKlineHorizontalView::kScaleWidth, 0,
                                                         v->width() - AxKlineHorizontalView::kScaleWidth, v->height() - 60))
            if (m.date == day) {
                ui.tapAt(v->convertPointToView(axp::Point(m.x + m.w / 2, m.y + m.h / 2), nullptr));
                return true;
            }
        return false;
    }
    // Done on the open sheet, then the sheet's slide.
    void done()
    {
        ASSERT_NE(screen->chuQuanPicker()->sheet(), nullptr);
        ASSERT_TRUE(ui.tap(screen->chuQuanPicker()->sheet()->rightButton()->customView()));
        ui.advance(400);
    }
    int openTag() const
    {
        const ChuQuanView* v = screen->chuQuanPicker() ? screen->chuQuanPicker()->openView() : nullptr;
        return v ? v->tag() : 0;
    }

    AxNewCompositeHorizontalController* screen = nullptr;
};

} // namespace

TEST_F(ExRightsPickerTest, FixedDateSplitsTheChartAroundTheTappedEvent)
{
    const std::int64_t event = ymdOf(eventDay());
    ASSERT_TRUE(tapMark(event));
    ASSERT_EQ(openTag(), AxChuQuanPicker::kModeTag);
    EXPECT_EQ(screen->chuQuanPicker()->openView()->day(), event);
    EXPECT_NE(ui.findByTag(AxChuQuanPicker::kDimTag), nullptr);
    axp::PickerView* modes = screen->chuQuanPicker()->modePicker();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->titleForRow(2, 0), QStringLiteral("定点复权"));
    ASSERT_TRUE(ui.spin(modes, 0, 2));
    done();

    ASSERT_EQ(openTag(), AxChuQuanPicker::kDateTag) << "the date picker takes the view";
    axp::DatePicker* dates = screen->chuQuanPicker()->datePicker();
    ASSERT_NE(dates, nullptr);
    // The trading day after the event.
    ui.setDate(dates, QDateTime(axpeer::QuoteHistory::tradingDaysFrom(eventDay(), -1), QTime(12, 0)));
    done();

    EXPECT_EQ(openTag(), 0);
    EXPECT_EQ(ui.findByTag(AxChuQuanPicker::kDimTag), nullptr);
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().front()->message(), QStringLiteral("定点复权成功！"));
    EXPECT_EQ(store().chuQuanType(), kChuQuanFixed);
    // Only the tapped event (0.1 rights shares at 8.50 yuan, 0.2 yuan cash), from the
    // prices as received: forward before it, backward from it on.
    const auto& bars = store().klineDataArr();
    const auto& raw = store().packedBars();
    int before = 0, after = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double c = double(raw[i].close);
        const bool earlier = std::int64_t(raw[i].date) < event;
        const double want = earlier ? (c - 200 + 850) / 1.1 : c * 1.1 - 850 + 200;
        (earlier ? before : after)++;
        EXPECT_EQ(bars[i].m_lClosePrice, std::llround(want)) << raw[i].date;
    }
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
}

TEST_F(ExRightsPickerTest, DateWithoutABarChangesNothingAndSaysSo)
{
    const std::int64_t event = ymdOf(eventDay());
    ASSERT_TRUE(tapMark(event));
    ASSERT_TRUE(ui.spin(screen->chuQuanPicker()->modePicker(), 0, 1)); // "向后复权": this event alone
    done();
    EXPECT_EQ(openTag(), 0);
    EXPECT_EQ(store().chuQuanType(), kChuQuanBackward);
    const std::int64_t carried = store().klineDataArr().back().m_lClosePrice;
    EXPECT_EQ(carried, std::llround(double(store().packedBars().back().close) * 1.1 - 850 + 200));

    ASSERT_TRUE(tapMark(event));
    ASSERT_TRUE(ui.spin(screen->chuQuanPicker()->modePicker(), 0, 2));
    done();
    QDate saturday = eventDay();
    while (saturday.dayOfWeek() != 6)
        saturday = saturday.addDays(-1);
    ui.setDate(screen->chuQuanPicker()->datePicker(), QDateTime(saturday, QTime(12, 0))); // no bar that day
    done();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_NE(ui.alerts().front()->message(), QStringLiteral("定点复权成功！"));
    EXPECT_EQ(store().chuQuanType(), kChuQuanBackward) << "the previous mode stays";
    EXPECT_EQ(store().klineDataArr().back().m_lClosePrice, carried);

    // Cancel closes whatever is open.
    ui.alerts().front()->dismissWithClickedButtonIndex(0, false);
    ASSERT_TRUE(tapMark(event));
    ASSERT_TRUE(ui.tap(screen->chuQuanPicker()->sheet()->leftButton()->customView()));
    ui.advance(400);
    EXPECT_EQ(openTag(), 0);
    EXPECT_EQ(ui.findByTag(AxChuQuanPicker::kDimTag), nullptr);
}
