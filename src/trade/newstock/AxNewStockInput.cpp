#include "trade/newstock/AxNewStockInput.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Text.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyRequest.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

bool AxDigitsOnlyFilter::isDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool AxDigitsOnlyFilter::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField*, axp::TextRange,
                                                                                  const QString& replacement)
{
    return isDigits(replacement);
}

long long wholeShares(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 15 || !AxDigitsOnlyFilter::isDigits(t))
        return 0;
    return t.toLongLong();
}

long long steppedAmount(long long amount, const QString& exchangeType, bool up)
{
    const long long step = exchangeType == QLatin1String("1") ? 1000 : 500;
    if (up)
        return amount + step;
    return amount >= step ? amount - step : amount;
}

QString stockAccountOfExchange(const QString& exchangeType)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || exchangeType.isEmpty())
        return QString();
    const AxStockAccountModel* m = record->accountModelWithExchangeType(exchangeType);
    return m ? m->stockAccount : QString();
}

int newStockSystem() { return AxTradeConfigration::sharedManager().currentTradeType() == 2 ? 112 : 103; }

namespace {

template <class Packet>
std::shared_ptr<Packet> subscriptionPacket(const AxSubscriptionOrder& o)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return nullptr;
    auto p = std::make_shared<Packet>();
    record->setLoginInfoToPacket(*p);
    p->setStockCode(o.code);
    p->setStockAccount(o.stockAccount);
    p->setExchangeType(o.exchangeType);
    p->setEntrustPrice(o.price);
    p->setEntrustProp(QStringLiteral("0"));
    p->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
    return p;
}

bool send(AxNetworkListener* listener, std::shared_ptr<AxTradePacket> p, int senderId, int system, AxAnswerGate* gate,
          int gateKind)
{
    if (!p)
        return false;
    if (system != 103)
        p->setSubSystemNo(system);
    AxNetEvent ev(p);
    ev.setSenderId(senderId);
    ev.setSubSystemNo(system);
    // Through a gate, the kind the page declared is asked for its key.
    if (gate)
        gate->asked(ev, gateKind);
    AxNetworkController::sendRequest(ev, listener);
    return true;
}

} // namespace

bool sendBuyableRequest(AxNetworkListener* listener, int senderId, int system, const AxSubscriptionOrder& order,
                        AxAnswerGate* gate, int gateKind)
{
    return send(listener, subscriptionPacket<AxEntrustPricePacket>(order), senderId, system, gate, gateKind);
}

std::unique_ptr<AxMoneyRequest> subscriptionOrder(int system, const AxSubscriptionOrder& order, const QString& name,
                                                 bool confirmFlag)
{
    auto p = subscriptionPacket<AxEntrustConfirmPacket>(order);
    if (!p)
        return nullptr;
    p->setEntrustAmount(QString::number(order.amount));
    if (confirmFlag)
        p->insertValue(QStringLiteral("1"), QStringLiteral("confirm_flag"));
    if (system != 103)
        p->setSubSystemNo(system);
    AxMoneyContext ctx;
    ctx.security = order.code;
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    ctx.shown.insert(QStringLiteral("stock_name"), name);
    return std::make_unique<AxMoneyRequest>(p, std::move(ctx));
}

long long subscriptionLot(const QString& exchangeType, long long buyUnit)
{
    if (buyUnit > 0)
        return buyUnit;
    return exchangeType == QLatin1String("1") ? 1000 : 500;
}

axp::TextField* newStockAmountField(axp::View* parent, const axp::Rect& frame, const QString& placeholder,
                                    axp::TextFieldDelegate* filter)
{
    auto* f = new axp::TextField(frame, parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setNumberInput(0);
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    f->setTextAlignment(axp::TextAlignment::Center);
    f->setFont(axp::Font::systemFont(15));
    f->setAdjustsFontSizeToFitWidth(true);
    f->setMinimumFontSize(6);
    f->setPlaceholder(placeholder);
    f->setDelegate(filter);
    return f;
}

} // namespace ax
