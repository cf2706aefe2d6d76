#include "trade/fund/AxFundFirstPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxFundFirstPage, "createFundFirstPage:", &AxFundFirstPage::createFundFirstPage);

namespace {

QList<AxFunctionItem::Ptr> fundMenu()
{
    return AxFunctionConfig::menuItemsWithMainName(QStringLiteral("general"), QStringLiteral("1-21-5"))
        .value_or(QList<AxFunctionItem::Ptr>());
}

} // namespace

QObject* AxFundFirstPage::createFundFirstPage(const QVariant&)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxFundFirstPage(axp::Rect(0, 0, s.width(), s.height() - 44));
    page->setMenuSource(AxMenuItemInfo::menuListForStockTradePageWithSelect(640));
    return page;
}

AxFundFirstPage::AxFundFirstPage(const axp::Rect& frame) : AxTradeFunctionListPage(frame, fundMenu(), 0)
{
    setTitle(QStringLiteral("基金交易"));
}

} // namespace ax
