#pragma once
// What the new-stock pages share: the amount fields that take digits only (the whole
// inserted text, so a pasted "1abc" never reaches an order), the whole-share amount of
// such a field, the success rule of their answers and the account of an exchange.
#include "platform/ui/TextField.h"

#include <QString>
#include <memory>

namespace ax {

class AxNetEvent;
class AxNetworkListener;

class AxDigitsOnlyFilter : public axp::TextFieldDelegate {
public:
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField*, axp::TextRange,
                                                                  const QString& replacement) override;
    static bool isDigits(const QString& text);
};

// The field's text as a whole number of shares (0 when it is not one).
long long wholeShares(const QString& text);
// Steps an amount by the market's step (1000 in Shanghai "1", else 500); never below 0
// and a lowering step only from at least one step.
long long steppedAmount(long long amount, const QString& exchangeType, bool up);
// The logged-in account's stockholder account for an exchange (empty when none).
QString stockAccountOfExchange(const QString& exchangeType);
// The trade system of the current login: 112 for a margin login, else 103.
int newStockSystem();

// One stock's subscription on the counter `system`, stamped with the logged-in account.
struct AxSubscriptionOrder {
    QString code, exchangeType, stockAccount, price;
    long long amount = 0;
};
// 301: the amount that can be bought at the price (false when nobody is logged in, nothing
// is sent); asked through `gate` as its declared kind `gateKind` when there is one.
bool sendBuyableRequest(AxNetworkListener* listener, int senderId, int system, const AxSubscriptionOrder& order,
                        class AxAnswerGate* gate = nullptr, int gateKind = 0);
// 302: the buy order of the amount, for the page to confirm and the request lifecycle to
// send; null when nobody is logged in. The context names the security and the account and
// keeps `name` for the confirmation ("stock_name").
std::unique_ptr<class AxMoneyRequest> subscriptionOrder(int system, const AxSubscriptionOrder& order, const QString& name,
                                                       bool confirmFlag = false);
// The lot of a subscription: the buy_unit when it has one, else 1000 shares in
// Shanghai ("1") and 500 elsewhere.
long long subscriptionLot(const QString& exchangeType, long long buyUnit = 0);
// An amount field of the new-stock pages: bordered, centred, numbers pad, digits only.
axp::TextField* newStockAmountField(axp::View* parent, const axp::Rect& frame, const QString& placeholder,
                                    axp::TextFieldDelegate* filter);

} // namespace ax
