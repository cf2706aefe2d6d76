#pragma once
// The history-day popup stepped while a day's answer is late, the same on every screen
// that has the popup: "确定" asks the picked day (its answer held back by the peer), the
// previous-day button asks the day before (answered at once), and then the late answer
// comes. What the popup shows then must still be the day before.
#include "support/StockFixture.h"

#include "quote/stock/AxQuoteSettingView.h"
#include "uidriver/UiDriver.h"

namespace classictest {

struct HistoryDayStep {
    QString pickedText, shownText;                      // the popup's day line at each step
    const ax::AxTrendDataPackHD* shown = nullptr;       // the day before, as it came
    const ax::AxTrendDataPackHD* afterLate = nullptr;   // the popup's store once the late answer came
    int asked = 0;                                      // history requests sent
};

// The popup must be on its date picker (type 2) with a day other than the first picked.
inline HistoryDayStep stepBackWhileThePickedDayIsLate(stocktest::StockFixture& f, axtest::UiDriver& ui,
                                                      ax::AxQuoteSettingView& popup)
{
    using ax::AxQuoteReqType::HisTrend;
    HistoryDayStep r;
    const int before = f.count(HisTrend);
    f.peer.setFunctionFault(ax::kAxQuoteSubSystemNo, HisTrend,
                            axpeer::FunctionFaultSpec{.mode = axpeer::FunctionFault::Late, .count = 1, .lateMs = 5000});
    EXPECT_TRUE(ui.tap(QStringLiteral("确定")));
    EXPECT_EQ(popup.type(), 3);
    EXPECT_TRUE(f.pump([&] { return f.count(HisTrend) == before + 1; }));
    r.pickedText = popup.hisTrendView()->dateStr();
    EXPECT_TRUE(ui.tap(popup.hisTrendView()->prevButton()));
    EXPECT_TRUE(f.pump([&] {
        const auto& day = popup.hisTrendView()->trendView()->trendDataPack();
        return f.count(HisTrend) == before + 2 && day && day->pointNum() > 0;
    }));
    r.shown = popup.hisTrendView()->trendView()->trendDataPack().get();
    r.shownText = popup.hisTrendView()->dateStr();
    // The picked day's answer, late.
    f.vclock.clock.advance(5000);
    f.pump(nullptr, 300);
    r.afterLate = popup.hisTrendView()->trendView()->trendDataPack().get();
    r.asked = f.count(HisTrend) - before;
    return r;
}

} // namespace classictest
