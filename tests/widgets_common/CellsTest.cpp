// Cells and the scroll views with their own touch rules.
#include "widgets/cell/AxScrollViews.h"
#include "widgets/cell/AxTableCells.h"
#include "support/WidgetFixture.h"

using namespace ax;
using axtest::WidgetPhone;

namespace {

struct Rows : cellOnClickDelegate, AxActionScrollViewDelegate, AxScrollViewHideKeyBoard {
    QList<int> rows;
    int withoutMove = 0, hides = 0;
    void didSelectRowAtIndexPath(int row) override { rows << row; }
    void userTouchesEndWithoutMove() override { ++withoutMove; }
    void hideKeyBoard() override { ++hides; }
};

// Counts the touches that reach it from a child.
struct Catcher : axp::View {
    using axp::View::View;
    int began = 0;
    void touchesBegan(const axp::TouchSet&) override { ++began; }
    void touchesEnded(const axp::TouchSet&) override {}
};

using Cells = WidgetPhone;

TEST_F(Cells, ImageListShowsItsReadyMadeCellsAndReportsTheRowNumber) {
    Rows rows;
    auto* list = new AxImageTableViewWidgets(axp::Rect(0, 20, 320, 300), &window);
    list->setDelegate(&rows);
    list->readloadTableCells({});
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    QList<axp::TableViewCell*> cells;
    for (const char* t : {"银证转账", "资金查询", "转账查询"}) {
        auto* c = new AxImageTableCell(axp::TableViewCellStyle::Default, QString());
        c->createTextLabelByFrame(axp::Rect(), QString::fromUtf8(t), 10);
        cells << c;
    }
    list->readloadTableCells(cells);
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 2}), axp::Rect(0, 88, 320, 44));
    ui.tap(QStringLiteral("转账查询"));
    EXPECT_EQ(rows.rows, (QList<int>{2}));
    EXPECT_FALSE(list->tableView()->indexPathForSelectedRow().has_value()) << "the selection is taken back";
}

TEST_F(Cells, ExpansionCellShowsOnlyTheBackgroundOfItsState) {
    AxexpansionTableOneCell cell(axp::TableViewCellStyle::Default, QStringLiteral("c"));
    EXPECT_EQ(cell.label()->frame(), axp::Rect(10, 0, 270, 30));
    EXPECT_EQ(cell.imgView()->frame(), axp::Rect(280, 0, 30, 30));
    cell.changeArrowWithStatus(true);
    EXPECT_TRUE(cell.expansionBg()->isHidden());
    EXPECT_FALSE(cell.expansionBgH()->isHidden());
    EXPECT_EQ(cell.cellSeparator()->backgroundColor(), QColor("#E4D4B8"));
    cell.changeArrowWithStatus(false);
    EXPECT_FALSE(cell.expansionBg()->isHidden());
    EXPECT_TRUE(cell.expansionBgH()->isHidden());
    EXPECT_EQ(cell.cellSeparator()->backgroundColor(), QColor("#BABABA"));
}

TEST_F(Cells, ActionScrollViewReportsOnlyTapsThatDidNotMove) {
    Rows rows;
    auto* sv = new AxActionScrollView(axp::Rect(0, 20, 320, 400), &window);
    sv->setContentSize(axp::Size(320, 1200));
    sv->setDelegate(&rows);
    const axp::Point p(160, 200);
    window.sendTouch(axp::TouchPhase::Began, p);
    window.sendTouch(axp::TouchPhase::Moved, p + axp::Point(0, 1));
    window.sendTouch(axp::TouchPhase::Ended, p + axp::Point(0, 1));
    EXPECT_EQ(rows.withoutMove, 0);
    ui.tapAt(p);
    EXPECT_EQ(rows.withoutMove, 1);

    auto* plain = new AxScrollView(axp::Rect(0, 20, 320, 400), &window);
    ui.tapAt(p); // no delegate: nothing happens
    plain->setDelForHideKeyBoard(&rows);
    ui.tapAt(p);
    EXPECT_EQ(rows.hides, 1);
}

TEST_F(Cells, ScrollViewExPassesTapsOnButNotDrags) {
    auto* catcher = new Catcher(axp::Rect(0, 20, 320, 500), &window);
    auto* sv = new AxScrollViewEx(axp::Rect(0, 0, 320, 400), catcher);
    sv->setContentSize(axp::Size(320, 1200));
    ui.tapAt(axp::Point(160, 200));
    EXPECT_EQ(catcher->began, 1);
    ui.pan(axp::Point(160, 300), axp::Point(160, 100));
    ui.advance(1000);
    EXPECT_EQ(catcher->began, 2) << "the drag's begin came before it was a drag; nothing after";
}

} // namespace
