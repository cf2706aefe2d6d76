// The tabbed hosts through the driver: lazily made pages with their events in
// order, swipes that end on a page, and the title bar's geometry.
#include "TablePhone.h"
#include "widgets/container/AxPageContainer.h"
#include "widgets/container/AxScrollInfoView.h"

using namespace ax;
using namespace axp;
using axtest::TablePhone;

namespace {

QStringList* gLog = nullptr;

struct TabPage : View, AxScrollInfoPage {
    int index;
    TabPage(int i, const Rect& r) : View(r), index(i) {}
    void pageWillShow() override { *gLog << QStringLiteral("display %1").arg(index); }
    void pageWillDisappear() override { *gLog << QStringLiteral("disappear %1").arg(index); }
};

struct Tabs : scrollInfoViewDelegate {
    QStringList log;
    Tabs() { gLog = &log; }
    std::optional<QStringList> getScrollTitleArrays() override { return QStringList{"持仓", "委托", "成交"}; }
    QObject* getScrollContentViewIndex(int i) override {
        log << QStringLiteral("create %1").arg(i);
        return new TabPage(i, Rect(i * 320, 0, 320, 300));
    }
    void sendInfoPageRequest(int i) override { log << QStringLiteral("request %1").arg(i); }
    void getCurrentPage(int i) override { log << QStringLiteral("current %1").arg(i); }
};

TEST_F(TablePhone, ScrollInfoViewAsksBeforeMakingAPageAndSendsEventsInOrder) {
    Tabs tabs;
    auto* v = new AxScrollInfoView(Rect(0, 20, 320, 548), &window);
    v->setInfoScrolldelegate(&tabs);
    ASSERT_TRUE(v->loadTitle());
    const auto& info = v->segmentView()->titlesInfo();
    ASSERT_EQ(info.size(), 3);
    const double sum = info[0].width + info[1].width + info[2].width;
    const double gap = (320 - sum) / 3;
    EXPECT_DOUBLE_EQ(info[0].origin, gap / 2);
    EXPECT_DOUBLE_EQ(info[1].origin, gap / 2 + info[0].width + gap);

    v->_setFocusIndex(0);
    EXPECT_EQ(tabs.log, (QStringList{"request 0", "create 0", "display 0"}));
    tabs.log.clear();
    ui.tap(v->segmentView()->segments()[2]);
    EXPECT_EQ(tabs.log, (QStringList{"disappear 0", "request 2", "create 2", "display 2"}));
    EXPECT_EQ(v->currentPageNum(), 2);
    EXPECT_EQ(v->contentScrollView()->contentOffset().x(), 640.0);
    tabs.log.clear();
    ui.tap(v->segmentView()->segments()[0]);
    EXPECT_EQ(tabs.log, (QStringList{"current 0", "create 0", "disappear 2", "display 0"}))
        << "without caching the page is made anew";
    tabs.log.clear();
    v->_setFocusIndex(0);
    EXPECT_EQ(tabs.log, QStringList{"display 0"}) << "re-selecting the shown tab re-sends its display event";

    // A swipe of the page strip lands on a page and selects its tab.
    tabs.log.clear();
    ui.fling(Point(250, 300), Point(150, 300));
    ui.advance(1000);
    EXPECT_EQ(v->contentScrollView()->contentOffset().x(), 320.0);
    EXPECT_EQ(v->segmentView()->focusIndex(), 1);
    EXPECT_EQ(tabs.log, (QStringList{"disappear 0", "request 1", "create 1", "display 1"}));

    // An offset one point short of a page counts as that page.
    for (auto [x, tab] : {std::pair{319.0, 1}, std::pair{318.0, 0}}) {
        v->contentScrollView()->setContentOffset(Point(x, 0));
        v->scrollViewDidEndDecelerating(v->contentScrollView());
        EXPECT_EQ(v->segmentView()->focusIndex(), tab) << x;
    }
}

struct PageLog : AxPageContainerDelegate {
    QList<std::uint64_t> pages;
    void changePage(std::uint64_t i) override { pages << i; }
};

TEST_F(TablePhone, PageContainerReportsPageZeroOnceAndSnapsASwipeToTheNearestPage) {
    PageLog rec;
    auto* c = new AxPageContainer(Rect(0, 20, 320, 400), 1, &window);
    c->setDelegate(&rec);
    c->addTopBarTitleArray({"基金", "理财", "资管"});
    c->setTopBarHeight(37, true, "#ffffff", "#333333");
    for (int i = 0; i < 3; ++i) c->addUIView(new View(Rect(0, 0, 320, 363)));
    c->showView();
    EXPECT_EQ(rec.pages, QList<std::uint64_t>{0});
    EXPECT_EQ(c->contentView()->contentSize().width(), 960.0);
    EXPECT_EQ(c->topBar()->scrollView()->frame(), Rect(10, 0, 300, 37)) << "three 100-point titles centred";
    EXPECT_TRUE(c->topBar()->itemViews()[0]->isMarked());

    ui.drag(Point(250, 200), Point(80, 200)); // 170 points: past half a page
    ui.advance(1000);
    EXPECT_EQ(c->contentView()->contentOffset().x(), 320.0);
    EXPECT_EQ(rec.pages, (QList<std::uint64_t>{0, 1}));
    EXPECT_EQ(c->curPageNum(), 1);
    EXPECT_TRUE(c->topBar()->itemViews()[1]->isMarked());

    ui.tap(c->topBar()->itemViews()[2]);
    EXPECT_EQ(c->contentView()->contentOffset().x(), 640.0);
    EXPECT_EQ(rec.pages.last(), 2u);

    c->setOnePage(true);
    ui.tap(c->topBar()->itemViews()[0]);
    ui.tap(c->topBar()->itemViews()[1]);
    EXPECT_EQ(c->contentView()->contentOffset().x(), 0.0) << "one page for every title";
    EXPECT_EQ(rec.pages.last(), 1u);
}

TEST_F(TablePhone, TitleBarSeparatorsDoNotMultiplyAndItsOffsetFollowsTheSelection) {
    auto* bar = new AxPageContainerTopBar(Rect(0, 20, 320, 37), &window);
    bar->setItemTitles({"a", "b", "c", "d"}, 0, 0);
    EXPECT_EQ(bar->buttonWidth(), 80.0);
    bar->layoutItemViews();
    bar->layoutItemViews();
    int lines = 0;
    for (View* v : bar->scrollView()->subviews())
        if (!dynamic_cast<AxCustomButton*>(v) && v->width() == 1) ++lines;
    EXPECT_EQ(lines, 3);
    bar->setItemWidthArray({200, 200});
    bar->layoutItemViews();
    EXPECT_EQ(bar->contentOffsetForSelectedItemAtIndex(3), Point(240, 0)) << "560 of content in 320";
    EXPECT_EQ(bar->contentOffsetForSelectedItemAtIndex(4), Point(0, 0));
}

} // namespace

namespace {

struct SortLog : AxPageContainerTopBarDelegate {
    QStringList log;
    void itemAtIndexState(std::uint64_t i, std::uint64_t s) override { log << QStringLiteral("%1:%2").arg(i).arg(s); }
};

TEST_F(TablePhone, SortTitlesCycleTheirStateAndResetTheOneLeft) {
    SortLog rec;
    auto* bar = new AxPageContainerTopBar(Rect(0, 20, 320, 37), &window);
    bar->setTopBarType(2);
    bar->setDelegate(&rec);
    bar->setItemTitles({"名称", "现价", "涨幅"}, 0, 0);
    ui.tap(bar->itemViews()[1]);
    ui.tap(bar->itemViews()[1]);
    EXPECT_EQ(rec.log, (QStringList{"1:1", "1:2"}));
    ui.tap(bar->itemViews()[2]);
    EXPECT_EQ(bar->itemViews()[1]->iconImgState(), 0) << "the title left goes back to no sort";
    EXPECT_EQ(rec.log.last(), "2:1");
    bar->setSelectedIndex(std::uint64_t(7), true); // no such title: nothing
    EXPECT_EQ(bar->selectedIndex(), 2);
}

struct Blocking : Tabs {
    std::optional<std::function<bool(const View*)>> touchViewCancelScroll() override {
        return std::function<bool(const View*)>([](const View* v) { return v->tag() == 77; });
    }
};

TEST_F(TablePhone, TouchOnAViewOfTheNamedKindStopsPageSwipingUntilATouchLandsElsewhere) {
    Blocking tabs;
    auto* v = new AxScrollInfoView(Rect(0, 20, 320, 548), &window);
    v->setInfoScrolldelegate(&tabs);
    v->loadTitle();
    v->_setFocusIndex(0);
    auto* chart = new View(Rect(0, 0, 320, 100), static_cast<View*>(v->contentView().first()));
    chart->setTag(77);
    ui.drag(Point(250, 100), Point(50, 100)); // on the chart
    ui.advance(1000);
    EXPECT_EQ(v->contentScrollView()->contentOffset().x(), 0.0);
    EXPECT_FALSE(v->contentScrollView()->isScrollEnabled());
    ui.fling(Point(250, 300), Point(100, 300)); // below it
    ui.advance(1000);
    EXPECT_TRUE(v->contentScrollView()->isScrollEnabled());
    EXPECT_EQ(v->contentScrollView()->contentOffset().x(), 320.0);
}

} // namespace
