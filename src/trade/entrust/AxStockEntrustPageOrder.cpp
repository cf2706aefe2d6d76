#include "trade/entrust/AxStockEntrustPage.h"

// The order of the stock order page: the checks of a tap on the order button (a second
// tap while one is out, the code, price and quantity, whole lots, the buyable and
// sellable amounts, the counter's warning), the order request(s) built from the form (one,
// or one per seat of a split sell), the confirmation drawn from them with the buy check
// of a later business or the delisting board's refusal, and the outcome: placed (form
// reset, positions asked again), refused or unknown (form kept, the parts accepted named).

#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/entrust/AxStockEntrustPageSupport.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxSubmitWait.h"

#include <cmath>

namespace ax {

using stockentrustpage::kStockType;

namespace {
AxStockEntrustPage::BuyCheck& buyCheckSlot()
{
    static AxStockEntrustPage::BuyCheck check;
    return check;
}
} // namespace

void AxStockEntrustPage::showAlert(const QString& title, const QString& message, int tag, const QStringList& others)
{
    axp::AlertView* alert = entrustform::formAlert(title, message, &alertRelay_, tag, others, tag == kConfirmTag);
    if (tag == kConfirmTag || tag == kNoticeTag)
        AxAppDelegate::addTradeConfirmAlertView(alert);
    entrustform::present(alert);
}

axp::View* AxStockEntrustPage::moneyWaitHost() { return submitWait_; }

void AxStockEntrustPage::confirmButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return; // a second tap: the first order is being confirmed or answered
    if (!entrustform::tradeLinkReady())
        return;
    resignAllFieldResponder();
    alertArray_.clear();
    autoFillPrice_ = false;
    const QString code = codeText();
    if (code.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("代码不能为空！"));
        return;
    }
    const long long quantity = static_cast<long long>(axp::leadingDouble(volumeField_->text()));
    if (quantity == 0 || (!isMarket() && axp::leadingDouble(priceField_->text()) < 0.0001)) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("价格或数量应大于0，请确认并重新输入！"));
        return;
    }
    // A buy goes in whole lots: the red amount is refused here, with the lot, not by the counter.
    if (isBuy() && basicInfo_ && basicInfo_->hand() > 1 && quantity % basicInfo_->hand() != 0) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("买入数量必须是%1的整数倍，请确认并重新输入！").arg(basicInfo_->hand()));
        return;
    }
    // Above what the counter says the account can buy at this price, a buy goes no further:
    // the confirmation would offer an order the counter refuses for its funds.
    if (isBuy() && buyableKnown_ && double(quantity) > availableVolume_) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("可买数量不足，请确认并重新输入！"));
        return;
    }
    const bool multiSeatSell = (type_ == 1 || type_ == 3) && configText("trade_more_seat") == QLatin1String("true");
    const double volume = axp::leadingDouble(volumeField_->text());
    if (multiSeatSell && volume > availableVolume_ && availableVolume_ != 0) {
        showAlert(QStringLiteral("提示"), QStringLiteral("可卖数量不足，请确认并重新输入！"), 0);
        return;
    }
    curQty_ = volumeField_->text();
    // A counter's warning on the buyable amount comes first.
    if (isBuy() && !alertInfo_.isEmpty()) {
        QString text = alertInfo_;
        showAlert(QStringLiteral("提示"), text.replace(QLatin1Char('#'), QLatin1Char('\n')), kWarningTag);
        return;
    }
    showConfirmation();
}

std::unique_ptr<AxMoneyRequest> AxStockEntrustPage::orderRequest(const QString& amount, const QString& seatNo)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return nullptr;
    const std::shared_ptr<AxEntrustConfirmPacket> p =
        entrustform::orderOnAccount(*record, accountModel(), codeText(), isForMargin_);
    if (!p)
        return nullptr;
    p->setEntrustPrice(entrustPrice());
    p->setEntrustProp(entrustProp());
    p->setEntrustBs(isBuy() ? QStringLiteral("1") : QStringLiteral("2"));
    p->setEntrustAmount(amount);
    if (!seatNo.isEmpty())
        p->setSeatNo(seatNo);
    const AxRequirementsConfig& req = AxRequirementsConfig::sharedManager();
    if (req.checkFunctionAddedWithId(QStringLiteral("1-21-4-27")) && !eligRiskMatchFlag_.isEmpty())
        p->setEligRiskmatchFlag(eligRiskMatchFlag_);
    if (req.checkFunctionAddedWithId(QStringLiteral("1-27")))
        p->setConfirmFlag(QStringLiteral("1"));
    AxMoneyContext context;
    context.security = codeText();
    context.account = accountKey_;
    amountGate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] =
        basicInfo_ && !basicInfo_->name().isEmpty() ? basicInfo_->name() : QStringLiteral("--");
    // A market order's price field shows the kind's title, which the confirmation names.
    context.shown[QStringLiteral("price_text")] = isMarket() ? priceField_->text() : p->bizTable().getString(QStringLiteral("entrust_price")).value_or(QString());
    // The words of the order's codes: its side, and a market order's kind.
    context.shown[QStringLiteral("entrust_bs")] =
        p->bizTable().getString(QStringLiteral("entrust_bs")).value_or(QString()) == QLatin1String("2") ? QStringLiteral("卖出")
                                                                                                        : QStringLiteral("买入");
    if (isMarket())
        context.shown[QStringLiteral("entrust_prop")] = priceField_->text();
    return std::make_unique<AxMoneyRequest>(p, context);
}

std::vector<AxStockEntrustPage::SellPart> AxStockEntrustPage::splitSell(double volume, const QString& referenceSeat) const
{
    std::vector<SellPart> parts;
    auto part = [&](const QString& seat, double amount, bool sendSeat) {
        const QString text = splitAmountText(amount);
        parts.push_back({text, sendSeat ? seat : QString(), QStringLiteral("席位号：%1\n卖出数量:%2").arg(seat, text)});
    };
    if (seats_.isEmpty()) {
        parts.push_back({volumeField_->text(), QString(), QString()});
        return parts;
    }
    if (seats_.size() == 1) {
        part(referenceSeat, volume, false);
        return parts;
    }
    // The other seats in list order: each holding shares takes the rest or all it holds;
    // the account's own seat takes what is left, sent without a seat number.
    double remain = volume;
    for (const Seat& seat : seats_) {
        if (remain <= 0)
            break;
        if (seat.seatNo == referenceSeat || seat.enableAmount <= 0)
            continue;
        const double amount = std::min(seat.enableAmount, remain);
        part(seat.seatNo, amount, true);
        remain -= amount;
    }
    if (remain > 0) {
        const bool referenceHolds = std::any_of(seats_.cbegin(), seats_.cend(), [&](const Seat& s) {
            return s.seatNo == referenceSeat && s.enableAmount > 0;
        });
        if (!referenceHolds)
            return {}; // no seat holds the rest: a part would go without an amount
        part(referenceSeat, remain, false);
    }
    return parts;
}

std::vector<std::unique_ptr<AxMoneyRequest>> AxStockEntrustPage::buildOrders()
{
    std::vector<std::unique_ptr<AxMoneyRequest>> orders;
    const AxStockAccountModel* account = accountModel();
    if (!AxTradeConfigration::sharedManager().usermodels() || !account || account->exchangeType.isEmpty()) {
        showAlert(QStringLiteral("通知"), entrustform::noAccountText(), 0);
        return orders;
    }
    if (isBuy()) {
        if (auto r = orderRequest(!curQty_.isEmpty() ? curQty_ : volumeField_->text(), QString()))
            orders.push_back(std::move(r));
    } else {
        const std::vector<SellPart> parts = splitSell(axp::leadingDouble(volumeField_->text()), account->seatNo);
        if (parts.empty()) {
            showAlert(QStringLiteral("提示"), QStringLiteral("各交易单元均无可卖数量，无法拆分委托"), 0);
            return orders;
        }
        for (const SellPart& part : parts)
            if (auto r = orderRequest(part.amount, part.seatNo)) {
                r->setLabel(part.record);
                orders.push_back(std::move(r));
            }
    }
    if (orders.empty())
        showAlert(QStringLiteral("通知"), entrustform::noAccountText(), 0);
    return orders;
}

void AxStockEntrustPage::showConfirmation()
{
    std::vector<std::unique_ptr<AxMoneyRequest>> orders = buildOrders();
    if (orders.empty())
        return;
    // Drawn from what will be sent: the first order's account, side, code and price, the
    // amount of every part together.
    const AxMoneyRequest& first = *orders.front();
    double total = 0;
    for (const auto& o : orders)
        total += axp::leadingDouble(o->value(QStringLiteral("entrust_amount")));
    const QString amount = total == std::floor(total) ? axp::fixedText(total, 0) : axp::fixedText(total, 2);
    const QString message = confirmationText(first, amount);
    messageInfo_ = message;
    for (const auto& o : orders)
        if (!o->label().isEmpty())
            alertArray_ << o->label();
    // The parts of a split sell go one after the other, each once the one before is placed.
    std::unique_ptr<AxMoneyRequest> head = AxMoneyRequest::sequence(std::move(orders));
    AxMoneyConfirmation confirmation;
    confirmation.message = message;
    confirmation.messageIndent = 30;
    if (isBuy() && buyCheckSlot()) {
        // The board agreements decide (and refuse a delisting board themselves).
        QPointer<AxStockEntrustPage> self(this);
        const QVariantMap stock = buyCheckStock();
        confirmation.gate = [self, stock](std::function<void()> proceed, std::function<void()> abandon) {
            if (!self) {
                abandon();
                return;
            }
            buyCheckSlot()(*self, stock, std::move(proceed));
        };
    } else if (isBuy() && stockPlate_ == QLatin1String("Z") && configText("trade_enable_delist") != QLatin1String("true")) {
        QPointer<AxStockEntrustPage> self(this);
        const QString refusal = QStringLiteral("%1代码:%2\r %1名称:%3\r 最后交易日:%4\r \r不允许进行委托!")
                                    .arg(kStockType, codeText(), basicInfo_ ? basicInfo_->name() : QString(), tradeDeadLine_);
        confirmation.gate = [self, refusal](std::function<void()>, std::function<void()> abandon) {
            abandon();
            if (self)
                self->showAlert(QStringLiteral("提示"), refusal, 0);
        };
    }
    AxMoneyLifecycle::sharedManager().confirm(std::move(head), std::move(confirmation), this);
}

QString AxStockEntrustPage::confirmationText(const AxMoneyRequest& first, const QString& amount)
{
    const bool sell = first.value(QStringLiteral("entrust_bs")) == QLatin1String("2");
    const QString priceLabel = isMarket() ? QStringLiteral("委托类型") : QStringLiteral("委托价格");
    const QString warning = checkPriceInput() ? QString() : QStringLiteral("\n价格不合法，\n交易可能不成功");
    const QString split = sell && seats_.size() > 1
                              ? QStringLiteral("您的证券托管在我司多个不同的交易单元，系统将拆分为多笔委托进行交易。")
                              : QString();
    return QStringLiteral("股东账户:%1\r操作类别:%2\r%3代码:%4\r%3名称:%5\r%6:%7\r委托数量:%8\n%9")
        .arg(first.value(QStringLiteral("stock_account")), first.context().shown.value(QStringLiteral("entrust_bs"), sell ? QStringLiteral("卖出") : QStringLiteral("买入")), kStockType,
             first.value(QStringLiteral("stock_code")), first.context().shown.value(QStringLiteral("stock_name")), priceLabel,
             first.context().shown.value(QStringLiteral("price_text")), amount + warning, split);
}

void AxStockEntrustPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    lastErrorID_ = 0;
    switch (alert->tag()) {
    case kNoticeTag: positionView_->sendRequest(); return;
    case kWarningTag:
        if (index == 0)
            showConfirmation();
        return;
    default: return;
    }
}

void AxStockEntrustPage::setBuyCheck(BuyCheck check) { buyCheckSlot() = std::move(check); }

QVariantMap AxStockEntrustPage::buyCheckStock() const
{
    QVariantMap m{{QStringLiteral("stockplate"), stockPlate_},
                  {QStringLiteral("tradedeadline"), tradeDeadLine_},
                  {QStringLiteral("riskinfo"), warningInfo_}};
    m[QStringLiteral("stockcode")] = basicInfo_ ? basicInfo_->code() : QString();
    m[QStringLiteral("stockname")] = basicInfo_ ? basicInfo_->name() : QString();
    m[QStringLiteral("exchangetype")] = exchangeType_;
    m[QStringLiteral("stockaccount")] = stockAccount();
    return m;
}

QString AxStockEntrustPage::splitAmountText(double amount) const { return axp::fixedText(amount, 2); }

bool AxStockEntrustPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // A placed order empties the quantity, so that a number typed for it is never sent
    // twice; so does a split of which some orders were placed (the quantity holds theirs).
    // A refused order, one not found in the list after an unknown outcome, and one whose
    // outcome is unknown (the business waits for its list, which then tells) keep the
    // form as the customer left it, as the credit forms do.
    if (o.placed() || !o.numbers().isEmpty()) {
        curQty_.clear();
        volumeField_->setText(QString());
        for (axp::Button* b : fractionButtons_)
            b->setSelected(false);
    }
    const bool shown = !isHidden() && window();
    const QPointer<AxStockEntrustPage> self(this);
    if (o.placed()) {
        autoFillPrice_ = false;
        // The form leaves the order's security only while it still shows it.
        if (o.context.security == codeText())
            reset(true);
        alertArray_.clear();
        if (!shown)
            return false;
        // Every order of a split, by its number on one line.
        const QStringList numbers = o.numbers();
        QString text = o.text;
        if (!o.resolved && !numbers.isEmpty())
            text += QStringLiteral("，委托编号：") + numbers.join(QLatin1Char(' '));
        AxMoneyLifecycle::notify(o, text, [self] {
            if (self)
                self->positionView_->sendRequest();
        });
        return true;
    }
    // Refused or unknown: code and price stay; parts already accepted are named. An order
    // that may have gone moved the amounts: they are asked again with the list.
    if ((o.unknown()) && o.context.security == codeText()) {
        sendAvailableRequest(false);
        positionView_->sendRequest();
    }
    QString text = AxMoneyLifecycle::noticeText(o);
    if (!o.resolved) {
        text = o.text;
        if (o.refused() && !o.sessionRenewed && o.parts.size() > 1 && !o.parts.back().label.isEmpty())
            text = o.parts.back().label + QStringLiteral("，") + o.text;
        else if (o.refused() && !o.sessionRenewed && o.parts.size() == 1 && !alertArray_.isEmpty())
            text = alertArray_.last() + QStringLiteral("，") + o.text;
        const QStringList numbers = o.numbers();
        if (!numbers.isEmpty())
            text += QStringLiteral("\n已提交委托编号：") + numbers.join(QLatin1Char(' '));
    }
    alertArray_.clear();
    if (!shown)
        return false;
    AxMoneyLifecycle::notify(o, text);
    return true;
}

} // namespace ax
