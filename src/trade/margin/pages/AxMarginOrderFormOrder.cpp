// The margin order form's order: the price and volume inputs (step buttons, the bid/ask
// pane's prices, the limit rows, the quick fractions) with their checks against the limits
// and the unit, the "交易确认" drawn from the request that is sent and handed to the one
// request lifecycle, and the outcome told.
#include "trade/margin/pages/AxMarginOrderForm.h"
#include "widgets/form/AxSubmitWait.h"

#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/stock/AxNewCompositePage.h" // the "basicInfo" parameter type
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"

#include <cmath>

namespace ax {

namespace {

AxUserTradeInfoModels* session() { return AxTradeConfigration::sharedManager().usermodels(); }

} // namespace

// --- price and volume -----------------------------------------------------------------------

void AxMarginOrderForm::changePriceBtnClick(int tag)
{
    if (!isLimitOrder())
        return;
    const bool three = basicInfo_ && basicInfo_->remain() == 3;
    const double step = three ? 0.001 : 0.01;
    double price = axp::leadingDouble(priceField_->text());
    price = tag == 1002 ? std::max(step, price - step) : price + step;
    priceField_->setText(axp::fixedText(price, three ? 3 : 2));
    autoFillPrice_ = false;
    if (price > 0.000001 && !codeText().isEmpty())
        sendAvailableRequest(true);
}

void AxMarginOrderForm::fillPrice(const QString& text)
{
    if (!isLimitOrder())
        return;
    priceField_->setText(text);
    autoFillPrice_ = false;
    autoReqVolume_ = false;
    sendAvailableRequest(true);
}

void AxMarginOrderForm::userClickedOn(AxTradeInfoView*, const QString& price)
{
    if (axp::leadingDouble(price) <= 0)
        return;
    if (isLimitOrder())
        priceField_->setText(price);
    autoFillPrice_ = false;
    sendAvailableRequest(true);
}

void AxMarginOrderForm::limitTradeBtnClick(int tag)
{
    const QString price = (tag == 1001 ? downLimitView_ : upLimitView_)->price();
    autoFillPrice_ = false;
    if (axp::leadingDouble(price) > 0) {
        priceField_->setText(price);
        sendAvailableRequest(true);
    }
    endEditing(true);
}

void AxMarginOrderForm::volumeCtrlPressed(int fraction)
{
    if (fraction < 1 || fraction > 4)
        return;
    const std::int64_t all = std::int64_t(availableVolume_) / fraction;
    std::int64_t v = all;
    // Fractions are whole lots; selling all of a holding sells its odd shares too, which no
    // lot could leave behind sellable. Borrowed shares are sold in lots only.
    if (basicInfo_ && !(fraction == 1 && sellsOddLots())) {
        const std::int64_t unit = std::max<std::int64_t>(1, basicInfo_->hand());
        v = unit * (all / unit);
    }
    // Less than a lot: no amount to offer, rather than a red "0".
    volumeField_->setText(v > 0 ? QString::number(v) : QString());
    for (int i = 0; i < fractionButtons_.size(); ++i)
        fractionButtons_[i]->setSelected(v > 0 && i + 1 == fraction);
    if (v <= 0 && basicInfo_)
        AxConfigrationHelpers::MessageBox(QStringLiteral("可用数量不足一手"));
}

bool AxMarginOrderForm::inWholeLots(std::int64_t v) const
{
    if (sellsOddLots())
        return true;
    const std::int64_t unit = basicInfo_ ? basicInfo_->hand() : 0;
    return unit > 0 && v >= unit && v % unit == 0;
}

bool AxMarginOrderForm::checkPriceInput() const
{
    if (!isLimitOrder())
        return true;
    const std::int64_t p = enteredPriceUnits();
    return p > 0 && (downLimitPrice_ >= upLimitPrice_ || (downLimitPrice_ <= p && p <= upLimitPrice_));
}

bool AxMarginOrderForm::checkVolumeInput() const
{
    const QString text = volumeText();
    const std::int64_t v = axp::leadingInteger(text);
    if (v == 0 || text.startsWith(QLatin1Char('0')) || double(v) > availableVolume_)
        return false;
    return inWholeLots(v);
}

// --- confirmation and order -----------------------------------------------------------------

void AxMarginOrderForm::showAlert(const QString& title, const QString& message, int tag, const QStringList& buttons)
{
    auto* alert = new axp::AlertView(title, message, &alertRelay_, QString(), buttons);
    alert->setTag(tag);
    if (tag == kConfirmTag)
        AxAppDelegate::addTradeConfirmAlertView(alert);
    alert->show();
    if (!alert->isVisible())
        delete alert; // no window to show it in
}

void AxMarginOrderForm::confirmButtonPressed()
{
    autoReqVolume_ = false;
    autoFillPrice_ = false;
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return; // a second tap: the order is being confirmed or answered
    if (codeText().isEmpty() || !basicInfo_) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("代码不能为空！"));
        return;
    }
    const bool missingPrice = isLimitOrder() && axp::leadingDouble(priceField_->text()) < 0.0001;
    if (missingPrice || axp::leadingInteger(volumeText()) <= 0) {
        AxConfigrationHelpers::MessageBox(isLimitOrder() ? QStringLiteral("价格或数量不能为0或空，请确认并重新输入！")
                                                         : QStringLiteral("数量不能为0或空，请确认并重新输入！"));
        return;
    }
    // A buy, and a sale of borrowed shares, go in whole lots: the odd amount is refused here,
    // with the lot, as the cash form refuses it, not by the counter.
    if (const std::int64_t unit = basicInfo_->hand(); unit > 1 && !inWholeLots(axp::leadingInteger(volumeText()))) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("%1数量必须是%2的整数倍，请确认并重新输入！")
                                              .arg(isBuy() ? QStringLiteral("买入") : QStringLiteral("卖出"))
                                              .arg(unit));
        return;
    }
    if (const QString refusal = formRefusal(); !refusal.isEmpty()) {
        AxConfigrationHelpers::MessageBox(refusal);
        return;
    }
    QString warning;
    if (!checkPriceInput())
        warning += QStringLiteral("价格");
    if (!checkVolumeInput())
        warning += QStringLiteral("数量");
    confirmOrder(warning.isEmpty() ? QString() : QStringLiteral("\n%1不合法，\n交易可能不成功").arg(warning));
}

QString AxMarginOrderForm::sideText(const AxMoneyRequest& r)
{
    const QString type = r.value(QStringLiteral("entrust_type")), bs = r.value(QStringLiteral("entrust_bs"));
    // The borrowing orders are named as such; the others by their direction.
    if (type == QLatin1String("6") && bs == QLatin1String("1"))
        return QStringLiteral("融资买入");
    if (type == QLatin1String("7") && bs == QLatin1String("2"))
        return QStringLiteral("融券卖出");
    return bs == QLatin1String("2") ? QStringLiteral("卖出") : QStringLiteral("买入");
}

QString AxMarginOrderForm::confirmationText(const AxMoneyRequest& r, const QString& warning) const
{
    const bool limit = r.value(QStringLiteral("entrust_prop")) == QLatin1String("0");
    return QStringLiteral("股东账户:%1\n").arg(r.value(QStringLiteral("stock_account"))) + confirmationWayLine(r) +
           QStringLiteral("操作类别:%1\n股票代码:%2\n股票名称:%3\n%4:%5\n委托数量:%6%7")
               .arg(sideText(r), r.value(QStringLiteral("stock_code")), r.context().shown.value(QStringLiteral("stock_name")),
                    limit ? QStringLiteral("委托价格") : QStringLiteral("委托类型"),
                    limit ? r.value(QStringLiteral("entrust_price")) : r.context().shown.value(QStringLiteral("kind_title")),
                    r.value(QStringLiteral("entrust_amount")), warning);
}

void AxMarginOrderForm::confirmOrder(const QString& warning)
{
    if (!session() || !basicInfo_)
        return;
    if (stockAccount_.isEmpty() || accountExchangeType_.isEmpty()) {
        showAlert(QStringLiteral("通知"), QStringLiteral("市场类型或股东账号取不到，交易可能不会成功"), 0, {QStringLiteral("确定")});
        return;
    }
    std::shared_ptr<AxTablePacket> p = entrustRequest();
    if (!p)
        return;
    AxMoneyContext context;
    context.security = basicInfo_->code();
    context.account = accountKey_;
    amountGate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = basicInfo_->name();
    context.shown[QStringLiteral("kind_title")] = optionArray_.value(optionIndex_).title();
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    // The order's side in its words, under the direction it carries, and the business the
    // page's function is.
    request->context().shown[QStringLiteral("entrust_bs")] = sideText(*request);
    request->context().shown[QStringLiteral("business_name")] = title();
    messageInfo_ = confirmationText(*request, warning);
    AxMoneyConfirmation confirmation;
    confirmation.message = messageInfo_;
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
}

void AxMarginOrderForm::alertViewClickedButtonAtIndex(axp::AlertView* alert, int)
{
    lastErrorID_ = 0;
    if (alert->tag() == kNoticeTag) {
        positionView_->sendRequest();
        noticeDismissed();
    }
}

bool AxMarginOrderForm::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool shown = shownOnScreen();
    if (o.placed()) {
        // Placed, or found placed once the list was asked: the quantity goes, so that a
        // number typed for this order is never sent twice.
        volumeField_->setText(QString());
        for (axp::Button* b : fractionButtons_)
            b->setSelected(false);
        autoFillPrice_ = false;
        // The form leaves the order's security only while it still shows it.
        if (basicInfo_ && o.context.security == basicInfo_->code()) {
            resetStockQuote();
            const QSignalBlocker quiet(codeField_);
            codeField_->setText(QString());
        }
        orderAccepted();
        if (!shown)
            return false;
        // The positions the order moved.
        positionView_->sendRequest();
        const QPointer<AxMarginOrderForm> self(this);
        AxMoneyLifecycle::notify(o, QString(), [self] {
            if (!self)
                return;
            self->positionView_->sendRequest();
            self->noticeDismissed();
        });
        return true;
    }
    // Refused, not found, or unknown (the order may have reached the counter, and the
    // business waits for its list): the form keeps what was typed, its figures are asked
    // again. A request no list tells (a direct return, which lowers a debt) may have been
    // acted on: its quantity goes, so that one more tap cannot send it again unseen.
    if (o.unknown() && o.function && !AxMoneyFunctions::lookup(*o.function, nullptr)) {
        volumeField_->setText(QString());
        for (axp::Button* b : fractionButtons_)
            b->setSelected(false);
    }
    if (!shown)
        return false;
    // A request the session's renewal stopped moved nothing: nothing to ask again.
    if (!o.sessionRenewed) {
        positionView_->sendRequest();
        sendAvailableRequest(true);
    }
    AxMoneyLifecycle::notify(o);
    return true;
}

void AxMarginOrderForm::moneyListDidAnswer(const AxMoneyFunction&)
{
    if (shownOnScreen())
        positionView_->sendRequest();
}

} // namespace ax
