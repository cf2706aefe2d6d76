// Wheel pickers and the bottom sheet that carries them, through the UI driver.
#include "../widgets_keyboard/Fixture.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/Screen.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

using namespace ax;
using axtest::Phone;

namespace {

struct Back : AxPickerViewDelegate {
    QList<std::optional<QVariantMap>> got;
    void onSelectResponse(const std::optional<QVariantMap>& s) override { got.append(s); }
};

struct SheetWatcher : AxPickerViewSheetDelegate {
    bool single = true; // answers the plain forms
    QStringList calls;
    QPointer<AxPickerView> picker;
    std::int64_t rowAtDone = -1;
    bool onSheetDidDone() override {
        if (!single) return false;
        calls << "done";
        if (picker) rowAtDone = picker->currentrow();
        return true;
    }
    bool onSheetDidCancel() override {
        if (!single) return false;
        calls << "cancel";
        return true;
    }
    void OnMultiSheetDidDone(axp::View* v) override { calls << (v == picker ? "multiDone(picker)" : "multiDone"); }
    void OnMultiSheetDidCancel(axp::View*) override { calls << "multiCancel"; }
};

struct Sheets : Phone {
    SheetWatcher watcher;
    Back back;
    // A one-column picker of five rows in a titled sheet, shown.
    QPointer<AxPickerViewSheet> showSheet() {
        auto* picker = new AxPickerView(1);
        picker->setDataSourceOne(QStringList{"买入", "卖出", "撤单", "查询", "转账"});
        picker->setBackDelegate(&back);
        auto* sheet = new AxPickerViewSheet(picker);
        sheet->setSheetDelegate(&watcher);
        sheet->setSheetTitle(QStringLiteral("委托类型"));
        sheet->show();
        watcher.picker = picker;
        return sheet;
    }
};

TEST_F(Sheets, SpunToRowTwoDoneReportsRowTwoAndTheSheetSlidesAway) {
    QPointer<AxPickerViewSheet> sheet = showSheet();
    ui->settle();
    EXPECT_EQ(sheet->frame(), axp::Rect(0, 568 - 260, 320, 260));
    ASSERT_TRUE(sheet->backgroundView());
    EXPECT_EQ(sheet->backgroundView()->superview(), window.get());
    EXPECT_EQ(watcher.picker->frame(), axp::Rect(0, 44, 320, 216));

    ASSERT_TRUE(ui->spin(watcher.picker, 0, 2));
    ASSERT_EQ(back.got.size(), 1);
    EXPECT_EQ(back.got[0], (QVariantMap{{"row", "2"}, {"component", "0"}}));
    ui->record(QStringLiteral("picker_sheet"));

    ASSERT_TRUE(ui->tap(QStringLiteral("确定")));
    EXPECT_EQ(watcher.calls, QStringList{"done"});
    EXPECT_EQ(watcher.rowAtDone, 2);
    EXPECT_EQ(sheet->frame().y(), 568) << "the slide down has its end state at once";
    ui->advance(200);
    EXPECT_TRUE(sheet) << "still sliding";
    ui->advance(200);
    EXPECT_FALSE(sheet) << "removed with its backdrop when the slide has finished";
    EXPECT_EQ(watcher.calls, QStringList{"done"});
}

TEST_F(Sheets, LogoutClosesAnOpenSheetAtOnceWithoutTellingItsDelegate) {
    QPointer<AxPickerViewSheet> sheet = showSheet();
    QPointer<axp::Control> backdrop = sheet->backgroundView();
    // The sheet's own 5208 is not a logout it reacts to.
    AxMessageCenter::notifyMessage(5208, sheet, {});
    ui->settle();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->superview(), window.get());

    AxMessageCenter::notifyMessage(5208, nullptr, {});
    ui->settle();
    EXPECT_FALSE(sheet);
    EXPECT_FALSE(backdrop && backdrop->superview());
    EXPECT_TRUE(watcher.calls.isEmpty());
    EXPECT_EQ(AxMessageCenter::listenerCount(5208), 0) << "a gone sheet leaves the bus";
}

TEST_F(Sheets, BackdropCancelsAndOnlyTheFormTheDelegateLacksFallsBack) {
    QPointer<AxPickerViewSheet> sheet = showSheet();
    ui->tapAt(axp::Point(160, 100)); // on the backdrop
    EXPECT_EQ(watcher.calls, QStringList{"cancel"});
    ui->advance(400);
    EXPECT_FALSE(sheet);

    watcher.single = false;
    watcher.calls.clear();
    sheet = showSheet();
    ASSERT_TRUE(ui->tap(QStringLiteral("取消")));
    ui->advance(400);
    sheet = showSheet();
    ASSERT_TRUE(ui->tap(QStringLiteral("确定")));
    ui->advance(400);
    EXPECT_EQ(watcher.calls, (QStringList{"multiCancel", "multiDone(picker)"}));
}

TEST_F(Sheets, ShowingNeedsRoomAndStartsBelowTheEdgeOnlyWhenAboveTheTarget) {
    // A sheet already below its target slides from where it is.
    auto* sheet = new AxPickerViewSheet(new AxPickerView(1));
    sheet->setFrame(axp::Rect(0, 400, 320, 260));
    sheet->show();
    EXPECT_EQ(sheet->frame().y(), 308);
    sheet->disMissView();
    ui->settle();

    axp::Screen::main().configure(axp::Size(320, 200));
    auto* tiny = new AxPickerViewSheet(new AxPickerView(1));
    tiny->show();
    EXPECT_EQ(tiny->superview(), nullptr) << "a window no taller than the sheet shows nothing";
    EXPECT_EQ(tiny->backgroundView(), nullptr);
    delete tiny;
    axp::Screen::main().configure(axp::Size(320, 568));
}

TEST_F(Phone, PickerColumnsRowsTitlesAndReports) {
    AxPickerView five(5);
    EXPECT_EQ(five.column(), 3);
    five.setDataSourceOne(QStringList{"a", "b"});
    five.setDataSourceTwo(QStringList{});
    five.setColumnWidthOne(-1);
    five.setColumnWidthTwo(120);
    EXPECT_EQ(five.numberOfComponentsInPickerView(&five), 3);
    EXPECT_EQ(five.pickerViewNumberOfRowsInComponent(&five, 0), 2);
    EXPECT_EQ(five.pickerViewNumberOfRowsInComponent(&five, 1), 0);
    EXPECT_EQ(five.pickerViewNumberOfRowsInComponent(&five, 2), 0) << "a nil array has no rows";
    EXPECT_EQ(five.pickerViewNumberOfRowsInComponent(&five, 3), 0);
    EXPECT_DOUBLE_EQ(five.pickerViewWidthForComponent(&five, 0), 100);
    EXPECT_DOUBLE_EQ(five.pickerViewWidthForComponent(&five, 1), 120);
    EXPECT_DOUBLE_EQ(five.pickerViewWidthForComponent(&five, 4), 100);
    EXPECT_EQ(five.pickerViewRowHeightForComponent(&five, 0), 50);
    EXPECT_EQ(five.pickerViewTitleForRowForComponent(&five, 1, 0), QStringLiteral("b"));
    EXPECT_EQ(five.pickerViewTitleForRowForComponent(&five, 5, 0), std::nullopt);
    EXPECT_EQ(five.pickerViewTitleForRowForComponent(&five, 0, 1), std::nullopt);
    EXPECT_EQ(five.pickerViewTitleForRowForComponent(&five, 0, 3), std::nullopt);
    AxPickerView none(0);
    EXPECT_EQ(none.pickerViewWidthForComponent(&none, 0), 0);

    Back back;
    five.setBackDelegate(&back);
    five.setDataSourceThree(QStringList{"x", "y", "z", "w", "v", "u", "t", "s", "r", "q", "p", "o"});
    five.selectRow(1, 0, false);
    EXPECT_EQ(five.currentrow(), 1);
    EXPECT_TRUE(back.got.isEmpty()) << "selecting from code tells nobody";
    five.pickerViewDidSelectRowInComponent(&five, 11, 2);
    five.pickerViewDidSelectRowInComponent(&five, 3, 7);
    ASSERT_EQ(back.got.size(), 2);
    EXPECT_EQ(back.got[0], (QVariantMap{{"row", "11"}, {"component", "2"}}));
    EXPECT_EQ(back.got[1], std::nullopt);
    EXPECT_EQ(five.currentcolumn(), 7);
}

} // namespace
