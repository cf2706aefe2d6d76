// The paged tables through the driver: filler rows, pulls past either end,
// loading headers and footers, and the end of a load.
#include "TablePhone.h"
#include "widgets/table/AxBasicTableView.h"
#include "widgets/table/AxTableViewModify.h"

using namespace ax;
using namespace axp;
using axtest::TablePhone;

namespace {

// A page-level delegate that answers what it is told to and counts requests.
struct Pages : AxTableViewOneDelegate1 {
    std::optional<std::int64_t> rows = 3;
    std::optional<double> height = 44;
    std::optional<bool> pre = true, next = true;
    std::optional<std::uint64_t> page = 2;
    bool answersLoads = true, answersAfter = false;
    int preAsked = 0, nextAsked = 0, afterNext = 0;
    bool respondsTo(Sel s) const override {
        if (s == Sel::getScrollNextPage || s == Sel::getScrollPrePage) return answersAfter;
        return answersLoads && (s == Sel::scrollToPrePage || s == Sel::scrollToNextPage);
    }
    std::optional<std::uint64_t> currentPageNumber() override { return page; }
    std::optional<bool> willScrollToPrePage() override { return pre; }
    bool scrollToPrePage() override { return ++preAsked; }
    std::optional<bool> willScrollToNextPage() override { return next; }
    bool scrollToNextPage() override { return ++nextAsked; }
    std::optional<std::int64_t> rowCount() override { return rows; }
    std::optional<double> rowHeight() override { return height; }
    void getScrollNextPage() override { ++afterNext; }
};

// Answers nothing at all: every question takes its default.
struct Silent : AxTableViewOneDelegate {};

AxTableViewOne* pagedTable(Window& w, AxTableViewOneDelegate* d, int rows = 0) {
    auto* t = new AxTableViewOne(Rect(0, 20, 320, 440), &w);
    t->setAxDelegate(d);
    t->setMultiPages(true);
    t->setAlwaysBounceVertical(true);
    t->reloadData();
    return t;
}

TEST_F(TablePhone, ShortPageIsFilledWithEmptyRowsAndTheFooterSitsBelowTheTable) {
    Pages pages;
    AxTableViewOne* t = pagedTable(window, &pages);
    EXPECT_EQ(t->numberOfRowsInSection(0), 10) << "3 rows of 44 in 440 points";
    EXPECT_EQ(t->bottomView()->frame().y(), 440.0);
    EXPECT_EQ(t->bottomView()->superview(), t) << "a new page places the footer";
    const auto blank = t->cellForRowAtIndexPath(IndexPath{0, 6});
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->reuseIdentifier(), "default");
    EXPECT_EQ(blank->selectionStyle(), TableViewCellSelectionStyle::None);

    pages.rows = 20;
    t->reloadData();
    EXPECT_EQ(t->numberOfRowsInSection(0), 20);
    EXPECT_EQ(t->bottomView()->frame().y(), 880.0);
}

TEST_F(TablePhone, RowHeightsBelowOnePointAreClampedAndAnEmptyDelegateGivesFillerRows) {
    struct Case {
        double height;
        int rowsAnswered;
    } cases[] = {{0.0, 440}, {0.4, 440}, {-5, 440}, {44.9, 10}};
    for (const Case& c : cases) {
        Pages pages;
        pages.height = c.height;
        AxTableViewOne* t = pagedTable(window, &pages);
        EXPECT_EQ(t->tableViewNumberOfRowsInSection(t, 0), c.rowsAnswered) << c.height;
        delete t;
    }
    Silent silent;
    AxTableViewOne* t = pagedTable(window, &silent);
    EXPECT_EQ(t->numberOfRowsInSection(0), 10) << "filler rows of 44 points";
}

TEST_F(TablePhone, PullDownPastSixtyLoadsThePreviousPageAndFinishingReturnsToTheTop) {
    Pages pages;
    AxTableViewOne* t = pagedTable(window, &pages);
    ui.drag(Point(160, 100), Point(160, 161));
    EXPECT_EQ(t->contentOffset().y(), -61.0);
    EXPECT_EQ(pages.preAsked, 1) << "released beyond the edge";
    EXPECT_TRUE(t->gettingData());
    EXPECT_EQ(t->topView()->label()->text(), "正在下载数据");
    EXPECT_EQ(t->topView()->waitingView()->superview(), t->topView()->label());
    EXPECT_TRUE(t->topView()->waitingView()->isAnimating());
    EXPECT_EQ(t->topView()->sublabel()->text(), "当前第2页");
    ui.advance(1000);
    EXPECT_EQ(t->contentOffset().y(), -61.0) << "the inset keeps the header in view";
    ui.record(QStringLiteral("paged_table_loading"));

    // A second pull while loading requests nothing.
    ui.drag(Point(160, 100), Point(160, 180));
    ui.advance(1000);
    EXPECT_EQ(pages.preAsked, 1);

    t->setGettingData(false);
    EXPECT_EQ(t->contentOffset().y(), 0.0);
    EXPECT_EQ(t->contentInset(), EdgeInsets{});
    EXPECT_EQ(t->topView()->state(), 0);
}

TEST_F(TablePhone, PullOfExactlySixtyOrWithoutAnAnswerRequestsNothing) {
    {
        Pages pages;
        AxTableViewOne* t = pagedTable(window, &pages);
        ui.drag(Point(160, 100), Point(160, 160));
        EXPECT_EQ(t->topView()->label()->text(), "向下拉可翻到上一页");
        EXPECT_EQ(t->topView()->state(), 0) << "the release returns the state to idle";
        ui.advance(1000);
        EXPECT_EQ(pages.preAsked, 0);
        delete t;
    }
    // A delegate that does not answer whether a previous page exists: NO, not a crash.
    Pages pages;
    pages.pre = std::nullopt;
    pages.page = std::nullopt;
    AxTableViewOne* t = pagedTable(window, &pages);
    ui.drag(Point(160, 100), Point(160, 200));
    EXPECT_EQ(t->topView()->label()->text(), "已经是第一页");
    EXPECT_TRUE(t->topView()->sublabel()->isHidden());
    ui.advance(1000);
    EXPECT_EQ(pages.preAsked, 0);
    EXPECT_EQ(t->contentOffset().y(), 0.0);
}

TEST_F(TablePhone, PullUpPastTheEndLoadsTheNextPageWithTheFooterKeptInView) {
    Pages pages;
    pages.rows = 20;
    AxTableViewOne* t = pagedTable(window, &pages);
    t->setContentOffset(Point(0, 440));
    ui.drag(Point(160, 400), Point(160, 330)); // 70 past the end
    EXPECT_EQ(pages.nextAsked, 1);
    EXPECT_EQ(t->bottomView()->label()->text(), "正在下载数据");
    EXPECT_EQ(t->contentInset().bottom, 70.0);
    ui.advance(1000);
    EXPECT_EQ(t->contentOffset().y(), 510.0);
}

// ---------------------------------------------------------------- modify table

AxTableViewModify* modifyTable(Window& w, Pages* d) {
    auto* t = new AxTableViewModify(Rect(0, 20, 320, 440), &w);
    t->setAxDelegate(d);
    t->setMultiPages(true);
    t->reloadData();
    return t;
}

TEST_F(TablePhone, ModifyTableLoadsTheNextPageWhenTheListRestsExactlyAtItsEnd) {
    Pages pages;
    pages.rows = 20;
    AxTableViewModify* t = modifyTable(window, &pages);
    t->setCandragTab(false); // no release loads: only the rest at the end
    EXPECT_EQ(t->bottomView()->frame().y(), 880.0);
    ui.drag(Point(160, 450), Point(160, -50), 10); // 500 up: 60 beyond the end
    EXPECT_EQ(t->bottomView()->label()->text(), "正在下载数据");
    EXPECT_EQ(pages.nextAsked, 0) << "passing the end loads nothing yet";
    ui.advance(1000);
    EXPECT_EQ(pages.nextAsked, 1) << "springing back rests exactly at the end";
    EXPECT_TRUE(t->gettingData());
    EXPECT_EQ(t->contentInset().bottom, 40.0);

    t->backOnlyScrollView();
    EXPECT_FALSE(t->gettingData());
    EXPECT_EQ(t->contentOffset().y(), 440.0) << "left where it is";
    t->backScrollView();
    EXPECT_EQ(t->contentOffset().y(), 0.0);
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alertButtons(), QStringList{"确认"});
    ui.pressAlertButton(0);
}

TEST_F(TablePhone, ModifyTableSaysLastPageWhenTheDelegateDenies) {
    for (std::optional<bool> next : {std::optional<bool>(false), std::optional<bool>()}) {
        Pages pages;
        pages.rows = 20;
        pages.next = next;
        AxTableViewModify* t = modifyTable(window, &pages);
        ui.drag(Point(160, 450), Point(160, -50), 10);
        ui.advance(1000);
        EXPECT_EQ(t->bottomView()->label()->text(), "已经是最后一页");
        EXPECT_EQ(t->bottomView()->state(), 4);
        EXPECT_EQ(pages.nextAsked, 0);
        delete t;
    }
}

TEST_F(TablePhone, ModifyTableReleaseAfterAnUpwardDragLoadsOnceAndScrollsToTheFooter) {
    Pages pages;
    pages.rows = 20;
    pages.answersAfter = true;
    AxTableViewModify* t = modifyTable(window, &pages);
    ui.drag(Point(160, 450), Point(160, -50), 10);
    EXPECT_EQ(pages.nextAsked, 1);
    EXPECT_EQ(pages.afterNext, 1);
    ui.advance(1000);
    EXPECT_EQ(t->contentOffset().y(), 480.0) << "the footer's 40 points stay in view";
    ui.drag(Point(160, 450), Point(160, 300));
    ui.advance(1000);
    EXPECT_EQ(pages.nextAsked, 1) << "a release while loading sends no second request";
}

// ---------------------------------------------------------------- basic table and navigator

struct Rows : AxBasicTableView {
    using AxBasicTableView::AxBasicTableView;
};

TEST_F(TablePhone, BasicTableIgnoresAReleaseWhileAPageLoads) {
    Pages pages;
    auto* b = new Rows(Rect(0, 20, 320, 440), &window);
    for (int i = 0; i < 3; ++i) b->dataArray().append(i);
    b->setDelegate(&pages);
    b->setMultiPages(true);
    b->setPageUpEnable(true);
    b->tableView()->setAlwaysBounceVertical(true);
    b->_reloadDataWithAnimatedType(0);
    EXPECT_EQ(b->bottomView()->frame().y(), 440.0);

    ui.drag(Point(160, 100), Point(160, 170));
    EXPECT_EQ(pages.preAsked, 1);
    EXPECT_TRUE(b->inControl());
    ui.advance(1000);
    ui.drag(Point(160, 100), Point(160, 100 + 80)); // the header is still in state 2
    ui.advance(1000);
    EXPECT_EQ(pages.preAsked, 1);

    b->_reloadDataWithAnimatedType(1);
    EXPECT_FALSE(b->inControl());
    EXPECT_EQ(b->tableView()->contentOffset().y(), 0.0);

    b->setPageUpEnable(false);
    ui.drag(Point(160, 100), Point(160, 200));
    EXPECT_EQ(b->topView()->label()->text(), "已经是第一页");
    ui.advance(1000);
    EXPECT_EQ(pages.preAsked, 1);
}

TEST_F(TablePhone, NavigatorShowsItsOwnPageAndClearsThePageLineWithoutAPage) {
    AxPageNavigater nav(Rect(0, 0, 320, 60), 0);
    nav.setCurrentPageNum(3);
    nav.countForState(-61);
    EXPECT_EQ(nav.state(), 2);
    nav.displayNotification(4);
    EXPECT_EQ(nav.label()->text(), "已经是第一页");
    EXPECT_EQ(nav.sublabel()->text(), "");
    nav.displayNotification(1);
    EXPECT_EQ(nav.sublabel()->text(), "当前第3页");
    EXPECT_EQ(nav.arrow()->superview(), nav.label());
    EXPECT_EQ(nav.arrowDegrees(), 0.0);
    AxPageNavigater foot(Rect(0, 0, 320, 60), 1);
    foot.countForState(60);
    EXPECT_EQ(foot.state(), 1);
    foot.displayNotification(1);
    EXPECT_EQ(foot.label()->text(), "向上拉可翻到下一页");
    EXPECT_EQ(foot.arrowDegrees(), 180.0);
    auto* same = nav.separator();
    nav.setSeparator(same);
    EXPECT_EQ(nav.separator(), same);
}

} // namespace

namespace {

struct Sections : AxTableViewOneDelegate {
    std::optional<std::int64_t> sections;
    std::optional<std::int64_t> rowCount(std::int64_t s) override { return s == 0 ? 2 : 3; }
    std::optional<std::int64_t> sectionCount() override { return sections; }
    std::optional<double> headerHeight() override { return 22.5; }
};

TEST_F(TablePhone, SectionedTableAnswersRowsOf44AndFillerRowsOnlyWithoutSections) {
    for (auto [sections, rows0, count] : {std::tuple{std::optional<std::int64_t>(2), 2, 2},
                                          std::tuple{std::optional<std::int64_t>(), 10, 1}}) {
        Sections d;
        d.sections = sections;
        auto* t = new AxTableViewOneEx(Rect(0, 20, 320, 440), &window);
        t->setAxDelegate(&d);
        t->setMultiPages(true);
        t->reloadData();
        EXPECT_EQ(t->numberOfSections(), count);
        EXPECT_EQ(t->numberOfRowsInSection(0), rows0);
        EXPECT_EQ(t->rectForHeaderInSection(count - 1).height(), 22.5) << "every section's header";
        EXPECT_EQ(t->tableCellHeight(), 44);
        delete t;
    }
}

} // namespace
