#include "trade/home/AxTradeStockHomePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeStockHomePage, "createPage:", &AxTradeStockHomePage::createPage);

namespace {

using S = AxTradeConfigration;
const QString kEntrustPage = QStringLiteral("stockentrustpage");

bool isLumKT()
{
    return AxConfigration::readConfigWithKey(QStringLiteral("business_type_flag")).toString() == QLatin1String("lumKT");
}

} // namespace

QObject* AxTradeStockHomePage::createPage(const QVariant& param)
{
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxTradeStockHomePage(axp::Rect(0, 0, size.width(), size.height() - 44));
    page->setTitle(QStringLiteral("普通交易"));
    const QVariantMap p = param.toMap();
    if (!p.isEmpty()) {
        const bool keep = !isLumKT() || p.value(QStringLiteral("fastBuy")).toString() == QLatin1String("buy") ||
                          p.value(QStringLiteral("fastSell")).toString() == QLatin1String("sell") ||
                          p.value(QStringLiteral("type")).toString() == QLatin1String("1");
        if (keep)
            page->setParamsDic(p);
    }
    return page;
}

AxTradeStockHomePage::AxTradeStockHomePage(const axp::Rect& frame) : AxTradeTabHomePage(frame, S::kStock, uiColor("#f6f6f8"))
{
    setNavigationStatus(AxNavigationShownWithSearch);
    QList<Tab> tabs{{kBuy, kEntrustPage, true, {}},
                    {kSell, kEntrustPage, true, {}},
                    {QStringLiteral("撤单"), QStringLiteral("tradeSearchPage"), true, cancelTabParams()},
                    {QStringLiteral("持仓"), QStringLiteral("tradeholdingpage"), false, {}},
                    {QStringLiteral("查询"), QStringLiteral("tradefunctionwithsearch"), true, {}}};
    if (checkHasItem())
        tabs.append({QStringLiteral("更多"), QStringLiteral("tradefunctionwithtrade"), true, {}});
    setTabs(tabs, {kBuy, kSell, QStringLiteral("撤单"), QStringLiteral("持仓"), QStringLiteral("查询"), QStringLiteral("更多")});
}

axp::Button* AxTradeStockHomePage::makeNavigationButton()
{
    auto* button = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 44, 44));
    button->setTag(9999);
    button->setObjectName(QStringLiteral("tradeListButton"));
    button->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_changedaccount")));
    button->addTarget(axp::ControlEventTouchUpInside, [](axp::Control* c) {
        AxViewController::sharedManager().navBtnTradeLogout(c);
    }, this);
    return button;
}

bool AxTradeStockHomePage::checkHasItem() { return axStockHasOtherItems(); }

QVariantMap AxTradeStockHomePage::orderTabParams(const QString& direction) const
{
    QVariantMap params{{kDirection, direction}};
    if (direction == QLatin1String("0") && isLumKT())
        params.insert(isAdjustBuyBtn_ ? QStringLiteral("AdjustBuyBtn") : QStringLiteral("TradeBtnClicked"), QStringLiteral("TRUE"));
    return params;
}

void AxTradeStockHomePage::componentDidDisplay()
{
    if (!isLumKT()) {
        AxTradeTabHomePage::componentDidDisplay();
        return;
    }
    type_ = int(axp::leadingInteger(paramsDic_.value(QStringLiteral("type")).toString()));
    if (type_ == 1) {
        isAdjustBuyBtn_ = true;
        focus(1);
    } else if (type_ == 0) {
        focus(isAdjustBuyBtn_ ? 0 : S::sharedManager().entrustBuyType() == 1 ? 1 : currentIndex_);
    } else {
        focus(0);
    }
    focusCurrentWhenNone();
}

void AxTradeStockHomePage::componentDidDisappear()
{
    type_ = 0;
    isAdjustBuyBtn_ = false;
    AxTradeTabHomePage::componentDidDisappear();
}

} // namespace ax
