// The editable grids: columns from the format, edits and taps reported with
// their row and column (or tag), reuse keeping a cell's controls.
#include "TablePhone.h"
#include "widgets/table/AxCanEditTableView.h"

using namespace ax;
using namespace axp;
using axtest::TablePhone;

namespace {

struct Edits : AxCanEditTableViewDelegate {
    QStringList log;
    std::optional<bool> allow;
    void tableTextViewBegin(TextField*, int row) override { log << QStringLiteral("begin %1").arg(row); }
    void tableTextViewEnd(const QString& text, int row, int col) override {
        log << QStringLiteral("end %1 %2 %3").arg(text).arg(row).arg(col);
    }
    std::optional<bool> tableTextViewShouldChangeText(const QString& text, int row, int col) override {
        log << QStringLiteral("change %1 %2 %3").arg(text).arg(row).arg(col);
        return allow;
    }
    void tableCheckBox(bool checked, int row, int col) override {
        log << QStringLiteral("box %1 %2 %3").arg(checked).arg(row).arg(col);
    }
    void tableClickButton(Button* b, int row, int col) override {
        log << QStringLiteral("button %1 %2 %3").arg(b->currentTitle()).arg(row).arg(col);
    }
    void tableSelectedRow(int row) override { log << QStringLiteral("row %1").arg(row); }
};

TextField* fieldOfRow(AxCanEditTableView* grid, int row) {
    TableViewCell* c = grid->contentTableView()->cellForRowAtIndexPath(IndexPath{0, row});
    return c ? dynamic_cast<TextField*>(c->contentView()->viewWithTag(502)) : nullptr;
}

TEST_F(TablePhone, EditedAmountIsReportedWithItsRowAndColumn) {
    Edits edits;
    auto* grid = new AxCanEditTableView(Rect(0, 20, 320, 300), {"名称", "数量", "质押数量"}, "L,LL,T", &window);
    grid->setCanEditDelegate(&edits);
    grid->setDataArray({{"鹏丰银行", "1000"}, {"泽顺银行", "2000", "50"}, {"沛安银行", "300", ""}});
    EXPECT_EQ(grid->contentTableView()->frame().y(), 23.0);

    TextField* f = fieldOfRow(grid, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->frame().x(), 215.33, 0.01);
    EXPECT_NEAR(f->frame().width(), 102.67, 0.01);
    EXPECT_EQ(f->text(), "50");
    EXPECT_EQ(f->placeholder(), "0.00");

    // The row's "50" is the program's: the first key replaces it.
    ASSERT_TRUE(ui.typeText(f, QStringLiteral("0")));
    ASSERT_TRUE(ui.typeText(f, QStringLiteral("5")));
    f->resignFirstResponder();
    ui.settle();
    EXPECT_EQ(edits.log, (QStringList{"begin 1", "change 0 1 2", "change 05 1 2", "end 05 1 2"}));

    edits.log.clear();
    edits.allow = false;
    TextField* g = fieldOfRow(grid, 2);
    ui.typeText(g, QStringLiteral("7"));
    EXPECT_EQ(g->text(), "") << "the delegate refused the change";
    EXPECT_TRUE(edits.log.contains("change 7 2 2"));
}

TEST_F(TablePhone, ReusedCellsKeepTheirControlsAndColumnsFollowTheCodes) {
    Edits edits;
    auto* grid = new AxCanEditTableView(Rect(0, 20, 320, 100), {"a", "b", "c", "d"}, "L-R,L,B,C", &window);
    grid->setCanEditDelegate(&edits);
    QList<QStringList> rows;
    for (int i = 0; i < 40; ++i) rows << QStringList{QStringLiteral("r%1").arg(i), "x", "撤", i % 2 ? "T" : "F"};
    rows[39] = QStringList{"short"};
    grid->setDataArray(rows);
    TableViewCell* first = grid->contentTableView()->cellForRowAtIndexPath(IndexPath{0, 0});
    EXPECT_EQ(static_cast<Label*>(first->contentView()->viewWithTag(500))->textAlignment(), TextAlignment::Right);
    EXPECT_EQ(static_cast<Label*>(first->contentView()->viewWithTag(501))->textAlignment(), TextAlignment::Center);

    grid->contentTableView()->setContentOffset(Point(0, 40 * 44 - 77)); // the last two rows in view
    TableViewCell* last = grid->contentTableView()->cellForRowAtIndexPath(IndexPath{0, 39});
    ASSERT_NE(last, nullptr);
    EXPECT_LE(grid->contentTableView()->cellsCreated(), 5) << "cells are reused";
    EXPECT_EQ(static_cast<Label*>(last->contentView()->viewWithTag(500))->text(), "short");
    EXPECT_NE(static_cast<Label*>(last->contentView()->viewWithTag(501))->text(), "")
        << "a short row leaves the remaining controls as last filled";

    TableViewCell* c38 = grid->contentTableView()->cellForRowAtIndexPath(IndexPath{0, 38});
    ASSERT_NE(c38, nullptr);
    ui.tap(c38->contentView()->viewWithTag(502));
    ui.tap(c38->contentView()->viewWithTag(503));
    EXPECT_EQ(edits.log, (QStringList{"button 撤 38 2", "box 1 38 3"}));
}

struct CellEdits : AxCanEditTableCellDelegate {
    QStringList log;
    void tableCheckBox(bool checked, int tag) override { log << QStringLiteral("box %1 %2").arg(checked).arg(tag); }
};

TEST_F(TablePhone, WidgetCellsTakeTheirTypeFromTheTextAndReportTags) {
    CellEdits edits;
    auto* w = new AxCanEditTableWidget(Rect(0, 20, 320, 200), {"x", "y"}, {{"a", "5-c"}, {"b-L-R", "T-C"}}, &window);
    w->setCanEditDelegate(&edits);
    w->contentTableView()->reloadData();
    auto* row0 = w->contentTableView()->cellForRowAtIndexPath(IndexPath{0, 0});
    auto* row1 = w->contentTableView()->cellForRowAtIndexPath(IndexPath{0, 1});
    auto* box0 = dynamic_cast<AxCheckBoxWidgets*>(row0->contentView()->viewWithTag(1));
    auto* box1 = dynamic_cast<AxCheckBoxWidgets*>(row1->contentView()->viewWithTag(10001));
    ASSERT_TRUE(box0 && box1);
    EXPECT_FALSE(box0->isChecked());
    EXPECT_TRUE(box1->isChecked());
    ui.tap(box0);
    EXPECT_EQ(edits.log, QStringList{"box 1 1"});
}

} // namespace
