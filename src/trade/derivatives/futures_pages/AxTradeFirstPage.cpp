#include "trade/derivatives/futures_pages/AxTradeFirstPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "platform/ui/Screen.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeFirstPage, "createTradeFirstPage:", &AxTradeFirstPage::createTradeFirstPage);

namespace {

struct FunctionRow {
    const char* image;
    const char* title;
    const char* component;
};
// Row 5's picture is named with the blank, as the package names it.
constexpr FunctionRow kFunctions[] = {
    {"trade_order", "普通委托", "futsentrustpage"},
    {"trade_search_withdraw", "查撤委托", "futsWithdrawQueryPage"},
    {"trade_today_entrust", "当日委托", "futsTodayEntrustQueryPage"},
    {"trade_today_deal", "当日成交", "futsTodayDealQueryPage"},
    {"trade_search_fund", "资金查询", "fundQueryPage"},
    {"trade_search_ position", "持仓查询", "futsPositionsQueryPage"},
    {"trade_history_entrust", "历史委托", "futsHistoryEntrustQueryPage"},
    {"trade_history_deal", "历史成交", "futsHistoryDealQueryPage"},
};

using O = AxFutsOpen;
const AxFutsMenuEntry kMenu[] = {
    {"银期", "mi_yinzhengzhuanzhang", O::Top, "futsbanktransferlistpage"},
    {"密码", "mi_mimaiugai", O::Top, "futspasswordmodifypage"},
    {"注销", "mi_zhuiao", O::Logout},
    {"自选", "mi_ziuan", O::Top, "selfstockpage"},
    {"上海", "mi_shanghai", O::FuturesList, nullptr, "marketName", "上海期货"},
    {"大连", "mi_dalian", O::FuturesList, nullptr, "marketName", "大连期货"},
    {"郑州", "mi_zhengzhou", O::FuturesList, nullptr, "marketName", "郑州期货"},
    {"中金", "mi_duojin", O::FuturesList, nullptr, "marketName", "股指期货"},
    {"首页", "mi_shouye", O::Home},
};

} // namespace

QObject* AxTradeFirstPage::createTradeFirstPage(const QVariant&)
{
    return new AxTradeFirstPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxTradeFirstPage::AxTradeFirstPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("期货交易"));
    setMenuSource(AxFutsPageKit::menuItems(kMenu, 4097));
    setBackgroundColor(Qt::white);
    list_ = new AxImageTableViewWidgets(axp::Rect(0, 0, frame.width(), frame.height()), this);
    rowRelay_.page = this;
    list_->setDelegate(&rowRelay_);
    QList<axp::TableViewCell*> cells;
    int k = 0;
    for (const FunctionRow& row : kFunctions) {
        auto* cell = new AxImageTableCell(axp::TableViewCellStyle::Default, QString());
        cell->createImageViewByFrame(axp::Rect(5, 7, 30, 30), QString::fromLatin1(row.image), 2 * k + 1);
        cell->createTextLabelByFrame(axp::Rect(45, 7, frame.width() - 50, 30), QString::fromUtf8(row.title), 2 * k + 2);
        cells << cell;
        ++k;
    }
    list_->readloadTableCells(cells);
}

void AxTradeFirstPage::didSelectRowAtIndexPath(int row)
{
    if (row < 0 || row >= int(std::size(kFunctions)))
        return;
    AxFutsPageKit::open(AxFutsOpen::Top, QString::fromLatin1(kFunctions[row].component));
}

void AxTradeFirstPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    AxFutsPageKit::runMenu(kMenu, 4097, menuId);
}

} // namespace ax
