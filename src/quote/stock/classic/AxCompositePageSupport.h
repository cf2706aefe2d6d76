#pragma once
// What the files of the classic composite page (AxCompositePage*.cpp) share beside the
// class: the glue its views hold weakly, the wall clock's seconds, the style sheet's
// colours and the requirement and edition switches it reads. For those files only.
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "platform/Clock.h"
#include "platform/ui/Gesture.h"
#include "quote/stock/AxStockTitleView.h"
#include "quote/stock/classic/AxCompositePage.h"
#include "quote/stock/classic/AxQuoteTopInfoPane.h"

#include <QColor>
#include <cmath>
#include <cstdint>

namespace ax {

// The settings popup holds its delegate weakly: this glue.
struct AxCompositePage::SettingGlue : AxQuoteSettingDelegate {
    explicit SettingGlue(AxCompositePage* owner) : c(owner) {}
    AxCompositePage* c;
    std::int64_t selectedIndicatrix() override { return c->klineDataPack().idxType(); }
    int getLayoutType() override { return c->hasStock_ ? c->staticInfo_.basicInfo().layoutType() : 0; }
    void indicatrixSelectedWithIndex(std::int64_t i) override { c->indicatrixSelectedWithIndex(i); }
    std::int64_t getKlineFOcuseIndex() override { return c->klineDataPack().focuseIndex(); }
    std::shared_ptr<AxStockBasicInfo> basicInfoOfOverlay() override { return c->basicInfoOfOverlay(); }
    void setOverlayWithBasicInfo(std::shared_ptr<AxStockBasicInfo> s) override { c->setOverlayWithBasicInfo(std::move(s)); }
    void sendHisTrendRequestWithDate(std::int64_t date, std::int64_t focus, std::int64_t direction) override
    {
        c->sendHisTrendRequestWithDate(date, focus, direction);
    }
    void clearFocuseIndex() override { c->clearFocuseIndex(); }
};

struct AxCompositePage::SegmentGlue : AxSimpleSegmentDelegate {
    explicit SegmentGlue(AxCompositePage* owner) : c(owner) {}
    AxCompositePage* c;
    void segmentChangedFromTo(axp::View* s, std::int64_t from, std::int64_t to) override { c->segmentChangedFromTo(s, from, to); }
};

// What the landscape charts and the expanded top pane report: the K-line reaching its
// oldest bar asks for more; the pane's arrows walk the neighbours, its switch turns
// between trend and K-line.
struct AxCompositePage::ChartGlue : AxKlineDelegate, AxTrendDelegate, AxQuoteTopInfoPaneDelegate {
    explicit ChartGlue(AxCompositePage* owner) : c(owner) {}
    AxCompositePage* c;
    void requestHistoryData() override { c->requestHistoryData(); }
    void dataChangeByUser() override { c->dataChangeByUser(); }
    void updateKLineData(const StockCompDayData*, const StockCompDayData*) override { c->klineFocusDrawn(); }
    void endUpdateKLineData() override { c->klineFocusEnded(); }
    void userMoveToDirection(std::int64_t d) override { c->userMoveToDirection(d); }
    // A bar focused on the day period offers that day's trend through the history pages.
    void changeTabbar(std::int64_t noFocus) override
    {
        c->changeTabbarTitle(!noFocus && c->klinePeriod_ == kPeriodDay ? QStringLiteral("历史") : QStringLiteral("设置"));
    }
    // A touch on the overview's small trend opens the trend pane.
    void userTouchesEndOnView(AxSimpleTrendView* v) override
    {
        if (v == c->simpleTrendView_)
            c->switchPage(kTrend);
    }
    void preCodePress() override { c->preCodePress(); }
    void nextCodePress() override { c->nextCodePress(); }
    void horizViewSwitched() override { c->horizViewSwitched(); }
};

// The paged area at rest: the pane it shows (not while the root's back swipe moves it).
struct AxCompositePage::ScrollGlue : axp::ScrollViewDelegate {
    explicit ScrollGlue(AxCompositePage* owner) : c(owner) {}
    AxCompositePage* c;
    void ended(axp::ScrollView* s)
    {
        if (s == c->pageContentView_ && !c->backMoving_)
            c->dealWithScollEndAciton();
    }
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate) override
    {
        if (!decelerate)
            ended(s);
    }
    void scrollViewDidEndDecelerating(axp::ScrollView* s) override { ended(s); }
    void scrollViewDidEndScrollingAnimation(axp::ScrollView* s) override { ended(s); }
    // The overview scrolls up and down only: a sideways stroke on it turns the pages.
    struct VerticalOnly : axp::GestureRecognizerDelegate {
        bool gestureRecognizerShouldBegin(axp::GestureRecognizer* g) override
        {
            const axp::Point t = static_cast<axp::PanGestureRecognizer*>(g)->translationInView(g->view());
            return std::abs(t.y()) >= std::abs(t.x());
        }
    } verticalOnly;
};

namespace compositepage {

inline constexpr std::uint64_t kMsgOpenPage = 2003;

inline std::int64_t wallSeconds() { return static_cast<std::int64_t>(std::floor(axp::Clock::current().wallSeconds())); }

inline QColor css(const char* block, const QColor& fallback)
{
    const QColor c = AxConfigrationHelpers::uiColorOfCSS(QString::fromLatin1(block), QStringLiteral("fc"));
    return c.isValid() ? c : fallback;
}

inline bool requirementOn(const char* id)
{
    try {
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QString::fromLatin1(id));
    } catch (...) {
        return false;
    }
}

inline int appType()
{
    try {
        return AxRequirementsConfig::sharedManager().getAppType();
    } catch (...) {
        return 0;
    }
}

// Previous unless at the first neighbour, next unless at the last.
inline void enableCodeArrows(AxQuoteTopInfoPane& pane, AxStockTitleView* title, int index, qsizetype count)
{
    pane.leftButton()->setEnabled(index > 0);
    pane.rightButton()->setEnabled(index + 1 < count);
    if (title) {
        title->leftButton()->setEnabled(index > 0);
        title->rightButton()->setEnabled(index + 1 < count);
    }
}

inline bool classicDdxEnabled()
{
    try {
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-23"));
    } catch (...) {
        return false;
    }
}

} // namespace compositepage

} // namespace ax
