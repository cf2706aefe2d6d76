#include "trade/margin/pages/AxMarginCreditPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "trade/margin/protocol/AxMarginOrderPackets.h"
#include "trade/margin/pages/AxMarginStamp.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginCreditPage, "createFinancingPage:", &AxMarginCreditPage::createFinancingPage);
AX_REGISTER_FACTORY(AxMarginCreditPage, "createMarginSellPage:", &AxMarginCreditPage::createMarginSellPage);
AX_REGISTER_FACTORY(AxMarginCreditPage, "createPage:", &AxMarginCreditPage::createPage);
AX_REGISTER_FACTORY(AxMarginCreditPage, "createTestPage:", &AxMarginCreditPage::createTestPage);
AX_REGISTER_FACTORY(AxMarginCollateralEntrustPage, "createPage:", &AxMarginCollateralEntrustPage::createPage);

namespace {

axp::Rect pageFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }

AxMarginCreditPage* made(int type, const QVariant& params)
{
    auto* page = new AxMarginCreditPage(pageFrame(), type);
    page->applyParams(params.toMap());
    return page;
}

} // namespace

QObject* AxMarginCreditPage::createFinancingPage(const QVariant& params) { return made(6, params); }
QObject* AxMarginCreditPage::createMarginSellPage(const QVariant& params) { return made(7, params); }
QObject* AxMarginCreditPage::createPage(const QVariant& params)
{
    const int direction = int(axp::leadingInteger(params.toMap().value(QStringLiteral("EntrustDirection")).toString()));
    return made(direction < 1 ? 6 : 7, params);
}
QObject* AxMarginCreditPage::createTestPage(const QVariant&) { return new AxMarginCreditPage(pageFrame(), 0); }

AxMarginCreditPage::AxMarginCreditPage(const axp::Rect& frame, int type)
    : AxMarginOrderForm(frame, type == 7 ? 1 : 0), type_(type)
{
    setTitle(type == 7 ? QStringLiteral("融券卖出") : type == 6 ? QStringLiteral("融资买入") : QStringLiteral("委托买入"));
}

QString AxMarginCreditPage::entrustType() const
{
    return type_ == 6 ? QStringLiteral("6") : type_ == 7 ? QStringLiteral("7") : QStringLiteral("0");
}

std::shared_ptr<AxTablePacket> AxMarginCreditPage::amountRequest()
{
    const QString exchange = !exchangeType().isEmpty() ? exchangeType() : accountExchangeType();
    if (isBuy()) {
        // A limit order without a price asks nothing.
        if (isLimitOrder() && axp::leadingDouble(priceField()->text()) <= 0)
            return nullptr;
        auto p = axMarginStamped<AxMarginBuyableQuery>();
        p->setStockAccount(stockAccount());
        p->setEntrustProp(entrustProp());
        p->setEntrustPrice(entrustPrice());
        p->setExchangeType(exchange);
        p->setStockCode(codeText());
        p->setEntrustType(entrustType());
        return p;
    }
    if (isLimitOrder() && priceField()->text().isEmpty())
        return nullptr;
    auto p = axMarginStamped<AxMarginSloSellableQuery>();
    p->setStockAccount(stockAccount());
    p->setExchangeType(exchange);
    p->setStockCode(codeText());
    p->setEntrustPrice(entrustPrice());
    return p;
}

std::shared_ptr<AxTablePacket> AxMarginCreditPage::entrustRequest()
{
    auto p = axMarginStamped<AxMarginEntrustPacket>();
    p->setStockAccount(stockAccount());
    p->setExchangeType(accountExchangeType());
    p->setStockCode(codeText());
    p->setEntrustAmount(volumeText());
    p->setEntrustProp(entrustProp());
    p->setEntrustPrice(entrustPrice());
    p->setEntrustType(entrustType());
    p->setEntrustBs(isBuy() ? QStringLiteral("1") : QStringLiteral("2"));
    return p;
}

// --- collateral orders ----------------------------------------------------------------------

QObject* AxMarginCollateralEntrustPage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    const int d = int(axp::leadingInteger(p.value(QStringLiteral("EntrustDirection")).toString()));
    auto* page = new AxMarginCollateralEntrustPage(pageFrame(), d == 1 || d == 3 ? 1 : 0);
    // A market order page stays one whatever market its security is on.
    if (d == 2 || d == 3) {
        page->setMarketIntent(true);
        page->chooseOption(1);
    }
    page->applyParams(p);
    return page;
}

AxMarginCollateralEntrustPage::AxMarginCollateralEntrustPage(const axp::Rect& frame, int direction)
    : AxMarginOrderForm(frame, direction)
{
    setTitle(isBuy() ? QStringLiteral("担保品买入") : QStringLiteral("担保品卖出"));
    // The form's construction built the plain types: a collateral sell takes the market ones too.
    reloadOptions();
}

QList<AxKeyTitleObject> AxMarginCollateralEntrustPage::optionsFor(int market) const
{
    // Collateral sells take the market types too.
    if (market == 0x1200)
        return kindsOf({{"0", "1.限价委托"}, {"Q", "2.对手方最优价格"}, {"S", "3.本方最优价格"},
                        {"T", "4.即时成交剩余撤销"}, {"V", "5.全额成交或撤单"}, {"U", "6.最优五档即时成交剩余撤销"}});
    return kindsOf({{"0", "1.限价委托"}, {"R", "2.最优五档即时成交剩余转限价"}, {"U", "3.最优五档即时成交剩余撤销"}});
}

std::shared_ptr<AxTablePacket> AxMarginCollateralEntrustPage::amountRequest()
{
    if (isBuy()) {
        if (isLimitOrder() && axp::leadingDouble(priceField()->text()) <= 0)
            return nullptr;
        auto p = axMarginStamped<AxMarginEnabledAmountQuery>();
        p->setStockAccount(stockAccount());
        p->setEntrustProp(entrustProp());
        p->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
        p->setEntrustPrice(entrustPrice());
        p->setExchangeType(exchangeType());
        p->setStockCode(codeText());
        return p;
    }
    auto p = axMarginStamped<AxMarginSellAmountQuery>();
    p->setStockCode(codeText());
    p->setStockAccount(stockAccount());
    p->setExchangeType(exchangeType());
    p->setEntrustProp(entrustProp());
    p->insertValue(QStringLiteral("2"), QStringLiteral("entrust_bs"));
    if (!priceField()->text().isEmpty())
        p->setEntrustPrice(entrustPrice());
    return p;
}

std::shared_ptr<AxTablePacket> AxMarginCollateralEntrustPage::entrustRequest()
{
    auto p = axMarginStamped<AxMarginEntrustConfirmPacket>();
    p->setStockCode(codeText());
    p->setStockAccount(stockAccount());
    p->setExchangeType(accountExchangeType());
    p->setEntrustPrice(entrustPrice());
    p->setEntrustProp(entrustProp());
    p->setEntrustBs(isBuy() ? QStringLiteral("1") : QStringLiteral("2"));
    p->setEntrustAmount(volumeText());
    return p;
}

} // namespace ax
