// The menu list under the navigation bar and the drop-down list with its delete
// confirmation.
#include "widgets/cell/AxAccountSearchCell.h"
#include "widgets/popmenu/AxNewPickerView.h"
#include "widgets/popmenu/AxPopViewWidget.h"
#include "support/WidgetFixture.h"

#include <memory>

using namespace ax;
using axtest::WidgetPhone;

namespace {

struct Picks : AxPopViewWidgetDelegate, AxNewPickerViewDelegate {
    QList<qint64> menuRows;
    QStringList picked, deleted;
    QList<qint64> pickedRows;
    void popViewWidgetDidSelectRow(AxPopViewWidget*, qint64 row) override { menuRows << row; }
    void userSelectedRowWithString(const QString& s) override { picked << s; }
    void userSelectedRow(qint64 r) override { pickedRows << r; }
    void deleteSelectedRowWithString(const QString& s) override { deleted << s; }
};

QStringList titles(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QStringLiteral("菜单%1").arg(i);
    return out;
}

struct PopMenus : WidgetPhone {
    Picks picks;
    axp::View* host = nullptr;
    PopMenus() {
        host = new axp::View(axp::Rect(0, 0, 320, 568), &window);
        host->setBackgroundColor(Qt::white);
    }
};

TEST_F(PopMenus, MenuListGrowsUnderTheBarScrollsOnlyWhenTallerThanItsHostAndReportsTheRow) {
    for (auto [n, hostHeight, scrolls] : {std::tuple{10, 400.0, true}, std::tuple{9, 400.0, false}}) {
        AxPopViewWidget menu;
        menu.setTitleArray(titles(n));
        host->setFrame(axp::Rect(0, 0, 320, hostHeight));
        menu.showPopViewInView(host, true);
        EXPECT_FALSE(menu.rootView()->isUserInteractionEnabled()) << "no touches while it grows";
        EXPECT_EQ(menu.rootView()->frame(), axp::Rect(0, 64, 320, hostHeight - 64));
        EXPECT_EQ(menu.contentTableView()->frame(), axp::Rect(0, 0, 320, n * 44.0));
        EXPECT_EQ(menu.contentTableView()->isScrollEnabled(), scrolls);
        ui.advance(100);
        EXPECT_TRUE(menu.rootView()->isUserInteractionEnabled());
    }
    host->setFrame(axp::Rect(0, 0, 320, 568));

    AxPopViewWidget menu(AxPopViewWidget::TitlesWithIcons);
    menu.setDelegate(&picks);
    menu.setIconArray({QStringLiteral("back_trade_icon"), QStringLiteral("back_trade_more_icon")});
    menu.setTitleArray({QStringLiteral("证券交易"), QStringLiteral("更多交易")});
    menu.showPopViewInView(host, false);
    EXPECT_TRUE(menu.checkSuperviewIsView(host));
    auto* cell = menu.contentTableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("AxPopViewIconCellIdentifier"));
    EXPECT_EQ(cell->contentView()->viewWithTag(502)->frame(), axp::Rect(50, 11, 272, 21));
    ui.record(QStringLiteral("widgets_popup_menu"));
    ui.tap(cell);
    EXPECT_EQ(picks.menuRows, (QList<qint64>{1}));
    EXPECT_EQ(menu.newestClickedRow(), 1);
    EXPECT_FALSE(menu.checkSuperviewIsView(host)) << "a choice closes the menu at once";

    AxPopViewWidget plain;
    plain.setIconArray({QStringLiteral("x")});
    EXPECT_TRUE(plain.iconArray().isEmpty()) << "icons only in the icon style";
    plain.setTitleArray(titles(3));
    plain.showPopViewInView(host, false);
    ui.tapAt(axp::Point(160, 500)); // the backdrop below the list
    ui.advance(100);
    EXPECT_FALSE(plain.checkSuperviewIsView(host));
}

TEST_F(PopMenus, DropDownDeleteAsksItsQuestionAndReportsOnlyOnConfirm) {
    const QStringList sites = {QStringLiteral("10.0.0.1:8000"), QStringLiteral("10.0.0.2:8000"), QStringLiteral("10.0.0.3:8000")};
    auto list = std::make_unique<AxNewPickerView>(axp::Rect(0, 100, 320, 300));
    list->setDelegate(&picks);
    list->setSearchResults(sites);
    list->showInView(host, axp::Rect(20, 0, 280, 105), 2, false);
    ASSERT_EQ(list->superview(), host);
    EXPECT_EQ(list->tableView()->frame(), axp::Rect(20, 0, 280, 105));
    auto rowCell = [&](int r) { return dynamic_cast<AxAccountSearchCell*>(list->tableView()->cellForRowAtIndexPath({0, r})); };
    ASSERT_NE(rowCell(2), nullptr);
    EXPECT_FALSE(rowCell(2)->selectedFlag()->isHidden()) << "index 2 marks the third row";
    EXPECT_TRUE(rowCell(0)->selectedFlag()->isHidden());
    ui.record(QStringLiteral("widgets_dropdown"));

    ASSERT_TRUE(ui.tap(rowCell(1)->deleteBtn()));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts()[0]->title(), QStringLiteral("宝宝提醒"));
    EXPECT_EQ(ui.alerts()[0]->message(), QStringLiteral("确定要删除10.0.0.2:8000的信息记录么?"));
    EXPECT_EQ(ui.alertButtons(), (QStringList{"确定", "取消"}));
    ui.record(QStringLiteral("widgets_dropdown_delete"));
    ui.pressAlertButton(QStringLiteral("取消"));
    EXPECT_TRUE(picks.deleted.isEmpty()) << "cancel deletes nothing";

    ui.tap(rowCell(0)->deleteBtn());
    ui.pressAlertButton(QStringLiteral("确定"));
    EXPECT_EQ(picks.deleted, (QStringList{"10.0.0.1:8000"}));
    EXPECT_EQ(list->searchResults(), sites) << "the owner replaces the rows";

    ui.tap(rowCell(1));
    EXPECT_EQ(picks.picked, (QStringList{"10.0.0.2:8000"}));
    EXPECT_EQ(picks.pickedRows, (QList<qint64>{1}));
    EXPECT_EQ(list->selectedIndex(), 2);

    list->showInView(host, axp::Rect(20, 0, 280, 105), -1, true);
    EXPECT_FALSE(rowCell(2)->selectedFlag()->isHidden()) << "selected index 0 marks the last row";
    list->dismiss(true);
    EXPECT_EQ(list->superview(), host);
    ui.advance(200);
    EXPECT_EQ(list->superview(), nullptr);
    EXPECT_TRUE(list->isHidden());
}

TEST_F(PopMenus, AccountCellLaysOutByItsMark) {
    for (auto [flag, x, w, size] : {std::tuple{false, 10.0, 300.0, 12.0}, std::tuple{true, 60.0, 120.0, 14.0}}) {
        AxAccountSearchCell cell(axp::TableViewCellStyle::Default, QStringLiteral("c"));
        cell.setIsShowSelectedFlag(flag);
        cell.setFrame(axp::Rect(0, 0, 320, 35));
        EXPECT_EQ(cell.accountLabel()->frame(), axp::Rect(x, 0, w, 35));
        EXPECT_EQ(axp::Font::pointSize(cell.accountLabel()->font()), size);
        EXPECT_EQ(cell.deleteBtn()->frame(), axp::Rect(265, 0, 55, 35));
    }
}

} // namespace
