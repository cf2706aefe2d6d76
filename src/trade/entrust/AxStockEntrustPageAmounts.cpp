#include "trade/entrust/AxStockEntrustPage.h"

// The amounts of the stock order page and the rules its inputs are held to: the buyable
// (301) and sellable (300) amounts, the per-seat holdings (403) of a multi-seat sell and
// the bond's amount, each asked for the form's key and taken only while the key holds (a
// failure shown once), the counter's notes on the security that come with the buyable
// amount, the fraction buttons in whole hands, and the price and quantity checks that
// colour the fields.

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/entrust/AxStockEntrustPageSupport.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <cmath>

namespace ax {

using stockentrustpage::hex;

AxFormKey AxStockEntrustPage::amountKey() const
{
    return AxFormKey{{AxFormKey::Security, codeText()},
                     {AxFormKey::Market, securityExchangeType()},
                     {AxFormKey::Account, accountKey_},
                     {AxFormKey::Mode, QString::number(type_) + QLatin1Char('/') + entrustProp()}};
}

void AxStockEntrustPage::clearSecurityNotes()
{
    eligRiskMatchFlag_.clear();
    tradeDeadLine_.clear();
    stockPlate_.clear();
    alertInfo_.clear();
    warningInfo_.clear();
}

void AxStockEntrustPage::clearAmountFigures()
{
    clearSecurityNotes();
    availableVolume_ = 0;
    buyableKnown_ = false;
    showAmount(QStringLiteral("--"));
}

void AxStockEntrustPage::sendAmountPacket(const std::shared_ptr<AxTradePacket>& packet, int sender, bool margin)
{
    if (margin && isForMargin_)
        packet->setSubSystemNo(112);
    AxNetEvent ev(packet);
    ev.setSenderId(sender);
    amountGate_.send(ev, sender, this);
}

void AxStockEntrustPage::showAmount(const QString& text)
{
    // On the cultural page the hint before the amount carries the words.
    availableLabel_->setText(text == QLatin1String("--") || cultural_ ? text : availableHint_ + text);
}

void AxStockEntrustPage::sendAvailableRequest(bool report)
{
    if (isBuy())
        sendAvailableBuyRequest(report);
    else if (configText("trade_more_seat") == QLatin1String("true"))
        sendAvailableSellRequestFor403(report);
    else
        sendAvailableSellRequest(report);
}

void AxStockEntrustPage::sendAvailableBuyRequest(bool report)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (codeText().isEmpty() || !record)
        return;
    showAmount(QStringLiteral("--"));
    availableVolume_ = 0;
    buyableKnown_ = false;
    // Type 0 asks at the typed price (none typed yet: nothing to ask); the others at "1".
    const QString price = type_ == 0 ? priceField_->text() : QStringLiteral("1");
    if (axp::leadingDouble(price) <= 0)
        return;
    auto buy = std::make_shared<AxEntrustPricePacket>();
    record->setLoginInfoToPacket(*buy);
    buy->setStockCode(codeText());
    buy->setStockAccount(stockAccount());
    buy->setEntrustProp(entrustProp());
    buy->setEntrustPrice(price);
    buy->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
    buy->setExchangeType(amountExchangeType());
    sendAmountPacket(buy, report ? kBuyableSender : kBuyableSilentSender, true);
}

void AxStockEntrustPage::sendAvailableSellRequest(bool report)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    availableVolume_ = 0;
    buyableKnown_ = false;
    showAmount(QStringLiteral("--"));
    if (codeText().isEmpty() || !record)
        return;
    auto sell = std::make_shared<AxEntrustStockPacket>();
    sell->setStockCode(codeText());
    record->setLoginInfoToPacket(*sell);
    sell->setStockAccount(stockAccount());
    sell->setExchangeType(amountExchangeType());
    sell->setEntrustProp(entrustProp());
    sell->insertValue(QStringLiteral("2"), QStringLiteral("entrust_bs"));
    if (!priceField_->text().isEmpty() && !isMarket())
        sell->setEntrustPrice(priceField_->text());
    sendAmountPacket(sell, report ? kSellableSender : kSellableSilentSender, true);
}

void AxStockEntrustPage::sendAvailableSellRequestFor403(bool report)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (codeText().isEmpty() || !record)
        return;
    availableVolume_ = 0;
    buyableKnown_ = false;
    showAmount(QStringLiteral("--"));
    auto q = std::make_shared<AxStockPositionQuery>();
    record->setLoginInfoToPacket(*q);
    q->setStockAccount(stockAccount());
    q->insertValue(QStringLiteral("2"), QStringLiteral("entrust_bs"));
    q->setExchangeType(securityExchangeType());
    q->setStockCode(codeText());
    // The seats are the stock counter's also in margin mode.
    sendAmountPacket(q, report ? kSeatSender : kSeatSilentSender, seatsOnMarginCounter_);
}

bool AxStockEntrustPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    switch (sender) {
    case kFieldSender:
        responseForField(event);
        form_.followPush();
        return true;
    case kTrendSender: responseForTrend(event); return true;
    default: break;
    }
    // An amount asked for an earlier security, account or price is not this form's.
    if (!amountGate_.take(event))
        return true;
    if (!AxTradeAnswer::isSuccess(event)) {
        failedAmount(event, sender);
        return true;
    }
    switch (sender) {
    case kBuyableSender:
    case kBuyableSilentSender: responseForAvailableBuy(event); break;
    case kSellableSender:
    case kSellableSilentSender: responseForAvailableSell(event); break;
    case kSeatSender:
    case kSeatSilentSender: responseForAvailableSellFor403(event); break;
    case kBondSender: responseForBond(event); break;
    default: break;
    }
    return true;
}

void AxStockEntrustPage::failedAmount(AxNetEvent& event, int sender)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const bool reported = sender == kBuyableSender || sender == kSellableSender || sender == kSeatSender;
    // A failed buyable amount leaves no note of this security: none of another one's either.
    if (sender == kBuyableSender || sender == kBuyableSilentSender)
        clearSecurityNotes();
    if (sender == kSellableSilentSender || sender == kSeatSilentSender || sender == kBondSender || sender == kSellableSender ||
        sender == kSeatSender)
        seats_.clear();
    if (!reported)
        return;
    showAmount(QStringLiteral("--"));
    availableVolume_ = 0;
    buyableKnown_ = false;
    volumeField_->setText(QString());
    autoFillPrice_ = false;
    // One alert per failing request until an alert of the page is dismissed or a new
    // security is taken.
    if (lastErrorID_ == sender)
        return;
    lastErrorID_ = sender;
    const QString text = v.errorInfo.isEmpty() && !v.transportFailure
                             ? amountRefusalText(sender == kBuyableSender)
                             : entrustform::amountFailureText(v.errorInfo, sender == kBuyableSender,
                                                              basicInfo_ && codeText() == basicInfo_->code());
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, nullptr, QStringLiteral("确定"));
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

QString AxStockEntrustPage::amountRefusalText(bool buy) const
{
    return entrustform::amountFailureText(QString(), buy, basicInfo_ && codeText() == basicInfo_->code());
}

void AxStockEntrustPage::responseForAvailableBuy(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return;
    std::unique_ptr<AxEntrustPricePacket> p = AxEntrustPricePacket::initWithStream(*body);
    eligRiskMatchFlag_ = p->getEligRiskmatchFlag().value_or(QString());
    tradeDeadLine_ = p->getDelistDate().value_or(QString());
    stockPlate_ = p->getStockPlate().value_or(QString());
    alertInfo_ = p->getAlertInfo().value_or(QString());
    warningInfo_ = p->getWarningInfo().value_or(QString());
    availableVolume_ = axp::leadingDouble(p->getEnableAmount().value_or(QString()));
    buyableKnown_ = true;
    showAmount(axp::fixedText(std::floor(availableVolume_), 0));
    if (basicInfo_ && availableVolume_ < double(basicInfo_->hand()))
        volumeField_->setText(QString());
    coloredVolumeInput();
}

void AxStockEntrustPage::responseForAvailableSell(AxNetEvent& event)
{
    const AxAmountAnswer amount = AxEntrustAnswer::readAmountAnswer(event);
    if (!amount.success)
        return;
    availableVolume_ = axp::leadingDouble(amount.enableAmount);
    showAmount(AxConfigrationHelpers::doubleToFormatStr(availableVolume_));
    coloredVolumeInput();
}

void AxStockEntrustPage::responseForAvailableSellFor403(AxNetEvent& event)
{
    availableVolume_ = 0;
    buyableKnown_ = false;
    showAmount(QStringLiteral("--"));
    volumeField_->setText(QString());
    seats_.clear();
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return;
    std::unique_ptr<AxTablePacket> answer = AxTablePacket::initWithStream(*body);
    const QStringList amounts = answerColumn(*answer, QStringLiteral("enable_amount"));
    const QStringList accounts = answerColumn(*answer, QStringLiteral("stock_account"));
    const QStringList seatNos = answerColumn(*answer, QStringLiteral("seat"));
    // A titled answer leads with its two title records: only rows with a number count.
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        bool number = false;
        const double amount = amounts[i].toDouble(&number);
        if (!number)
            continue;
        Seat seat{accounts.value(i), seatNos.value(i), amount};
        if (!seat.seatNo.isEmpty())
            seats_ << seat;
        availableVolume_ += amount;
    }
    const AxStockAccountModel* current = accountModel();
    const QString total = axp::fixedText(std::floor(availableVolume_), 0);
    if (seats_.isEmpty()) {
        sendAvailableSellRequest(true);
        return;
    }
    const bool listed = current && std::any_of(seats_.cbegin(), seats_.cend(), [&](const Seat& s) { return s.seatNo == current->seatNo; });
    if (listed) {
        if (seats_.size() == 1)
            sendAvailableSellRequest(true);
        else
            showAmount(total);
        return;
    }
    if (current)
        seats_ << Seat{current->stockAccount, current->seatNo, current->enableAmout};
    showAmount(total);
}

void AxStockEntrustPage::responseForBond(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return;
    std::unique_ptr<AxBondEnableQuery> p = AxBondEnableQuery::initWithStream(*body);
    availableVolume_ = axp::leadingDouble(p->getBondFinAmount().value_or(QString()));
    showAmount(axp::fixedText(std::trunc(availableVolume_), 0));
}

void AxStockEntrustPage::volumeCtrlPressed(int fraction)
{
    if (fraction < 1)
        return;
    // A fraction goes in whole hands, so that what is left can still be sold; only selling
    // everything takes an odd remainder along.
    const long long hand = basicInfo_ && !(fraction == 1 && !isBuy()) ? std::max<long long>(1, basicInfo_->hand()) : 0;
    const long long amount = entrustform::fractionOf(availableVolume_, fraction, hand);
    // Less than a lot: no amount to offer, rather than a red "0".
    volumeField_->setText(amount > 0 ? QString::number(amount) : QString());
    coloredVolumeInput();
    for (axp::Button* b : fractionButtons_)
        b->setSelected(amount > 0 && b->tag() == fraction);
    if (amount <= 0)
        AxConfigrationHelpers::MessageBox(QStringLiteral("可用数量不足一手"));
}

std::int64_t AxStockEntrustPage::priceUnits() const
{
    const double unit = basicInfo_ ? basicInfo_->priceUnit() : 1000;
    return static_cast<std::int64_t>(axp::leadingDouble(priceField_->text()) * unit + 0.01);
}

bool AxStockEntrustPage::checkPriceInput() const
{
    if (type_ != 0 && type_ != 1)
        return true;
    const std::int64_t p = priceUnits();
    return p > 0 && (downLimitPrice_ >= upLimitPrice_ || (downLimitPrice_ <= p && p <= upLimitPrice_));
}

void AxStockEntrustPage::coloredPriceInput()
{
    priceField_->setTextColor(checkPriceInput() || priceField_->text().isEmpty() ? hex("#454545") : hex("#f24957"));
}

void AxStockEntrustPage::coloredVolumeInput()
{
    const bool fits = !basicInfo_ || volumeField_->text().isEmpty() || checkVolumeInput();
    volumeField_->setTextColor(fits ? hex("#454545") : hex("#f24957"));
}

bool AxStockEntrustPage::checkVolumeInput() const
{
    return basicInfo_ && entrustform::volumeFits(volumeField_->text(), isBuy(), basicInfo_->hand(), availableVolume_);
}

} // namespace ax
