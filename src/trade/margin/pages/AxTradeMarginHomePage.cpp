#include "trade/margin/pages/AxTradeMarginHomePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "trade/margin/pages/AxMarginOrderForm.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeMarginHomePage, "createPage:", &AxTradeMarginHomePage::createPage);

QObject* AxTradeMarginHomePage::createPage(const QVariant& param)
{
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxTradeMarginHomePage(axp::Rect(0, 0, size.width(), size.height() - 44));
    page->setTitle(QStringLiteral("融资融券"));
    if (const QVariantMap p = param.toMap(); !p.isEmpty())
        page->setParamsDic(p);
    return page;
}

AxTradeMarginHomePage::AxTradeMarginHomePage(const axp::Rect& frame)
    : AxTradeTabHomePage(frame, AxTradeConfigration::kMargin, uiColor("#f3f3f4"))
{
    forgetsParamsOnDisplay_ = false;
    QVariantMap cancel = cancelTabParams();
    cancel.insert(QStringLiteral("AxTradeSearchKeyForSubSysNo"), QStringLiteral("112"));
    setTabs({{kBuy, QStringLiteral("marginentrust"), true, {}},
             {kSell, QStringLiteral("marginentrust"), true, {}},
             {QStringLiteral("撤单"), QStringLiteral("tradeSearchPage"), true, cancel},
             {QStringLiteral("持仓"), QStringLiteral("tradeholdingpage"), false, {{QStringLiteral("EntrustTradeType"), QStringLiteral("2")}}},
             {QStringLiteral("查询"), QStringLiteral("margintradefunctionwithsearch"), true, {}},
             {QStringLiteral("更多"), QStringLiteral("margintradefunctionwithmore"), true, {}}},
            {QStringLiteral("持仓"), kBuy, kSell, QStringLiteral("撤单"), QStringLiteral("查询"), QStringLiteral("更多")});
}

axp::Button* AxTradeMarginHomePage::makeNavigationButton()
{
    auto* button = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 49, 31));
    button->setObjectName(QStringLiteral("top_icon_grid"));
    button->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_grid")));
    button->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { openTradeGrid(); }, this);
    return button;
}

void AxTradeMarginHomePage::openTradeGrid()
{
    const QString id = QStringLiteral("marginTradeSudokuListPage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(id, QVariant(), id))
        AxViewController::sharedManager().addPageToTop(page);
}

void AxTradeMarginHomePage::resetOrderPage(QObject* page)
{
    if (auto* form = dynamic_cast<AxMarginOrderForm*>(page))
        form->reset();
}

void AxTradeMarginHomePage::showSecurityOnOrderPage(QObject* page, const QString& code, const QString& exchangeType,
                                                    const QVariant&)
{
    if (auto* form = dynamic_cast<AxMarginOrderForm*>(page))
        form->setCodeAndExchangeType(code, exchangeType);
}

} // namespace ax
