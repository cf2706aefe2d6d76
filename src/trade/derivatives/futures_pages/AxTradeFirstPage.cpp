#include "trade/derivatives/futures_pages/AxTradeFirstPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "platform/ui/Screen.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeFirstPage, "createTradeFirstPage:", &AxTradeFirstPage::createTradeFirstPage);

namespace {

// Row 5's picture is named with the blank, as the package names it.
constexpr AxFutsImageRow kFunctions[] = {
    {"trade_order", "普通委托"},          {"trade_search_withdraw", "查撤委托"}, {"trade_today_entrust", "当日委托"},
    {"trade_today_deal", "当日成交"},     {"trade_search_fund", "资金查询"},     {"trade_search_ position", "持仓查询"},
    {"trade_history_entrust", "历史委托"}, {"trade_history_deal", "历史成交"},
};
constexpr const char* kTargets[] = {"futsentrustpage",        "futsWithdrawQueryPage",       "futsTodayEntrustQueryPage",
                                    "futsTodayDealQueryPage", "fundQueryPage",               "futsPositionsQueryPage",
                                    "futsHistoryEntrustQueryPage", "futsHistoryDealQueryPage"};

const std::vector<AxFutsMenuEntry>& menu()
{
    static const std::vector<AxFutsMenuEntry> m =
        AxFutsPageKit::homeMenu({"银期", "mi_yinzhengzhuanzhang", AxFutsOpen::Top, "futsbanktransferlistpage"},
                                {"密码", "mi_mimaiugai", AxFutsOpen::Top, "futspasswordmodifypage"});
    return m;
}

} // namespace

QObject* AxTradeFirstPage::createTradeFirstPage(const QVariant&)
{
    return new AxTradeFirstPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxTradeFirstPage::AxTradeFirstPage(const axp::Rect& frame) : AxFutsMenuPage(frame)
{
    setTitle(QStringLiteral("期货交易"));
    setMenuSource(AxFutsPageKit::menuItems(menu(), 4097));
    setBackgroundColor(Qt::white);
    list_ = new AxImageTableViewWidgets(axp::Rect(0, 0, frame.width(), frame.height()), this);
    rowRelay_.page = this;
    list_->setDelegate(&rowRelay_);
    list_->readloadTableCells(AxFutsPageKit::imageCells(kFunctions, frame.width()));
}

void AxTradeFirstPage::didSelectRowAtIndexPath(int row)
{
    if (row < 0 || row >= int(std::size(kTargets)))
        return;
    AxFutsPageKit::open(AxFutsOpen::Top, QString::fromLatin1(kTargets[row]));
}

void AxTradeFirstPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    AxFutsPageKit::runMenu(menu(), 4097, menuId);
}

} // namespace ax
