#include "trade/newstock/AxNewStockPurchaseList.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Screen.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxNewStockPurchaseList, "createPage:", &AxNewStockPurchaseList::createPage);

namespace {

const QString kMenu = QStringLiteral("1-21-52");

axp::Rect listFrame()
{
    // Under the navigation bar and above the bottom menu the page carries.
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44 - 49);
}

} // namespace

QString AxNewStockPurchaseList::mainNameForTradeType(int tradeType)
{
    if (tradeType == 2)
        return QStringLiteral("margin");
    if (tradeType == 0)
        return QStringLiteral("general");
    return QString();
}

QObject* AxNewStockPurchaseList::createPage(const QVariant&)
{
    auto* page = new AxNewStockPurchaseList(listFrame());
    page->setMenuSource(AxMenuItemInfo::menuListForStockTradePageWithSelect(652));
    return page;
}

AxNewStockPurchaseList::AxNewStockPurchaseList(const axp::Rect& frame)
    : AxTradeFunctionListPage(
          frame,
          AxFunctionConfig::menuItemsWithMainName(mainNameForTradeType(AxTradeConfigration::sharedManager().currentTradeType()),
                                                  kMenu)
              .value_or(QList<AxFunctionItem::Ptr>()),
          0)
{
    setTitle(AxFunctionConfig::getMainFunctionNameWithFunctionID(kMenu).value_or(QString()));
}

} // namespace ax
