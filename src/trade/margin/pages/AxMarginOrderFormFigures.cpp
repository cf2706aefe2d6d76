// The margin order form's figures: the quote it asks for the security (the fields and the
// real-time record that fill the bid/ask pane and the limits) and the available amount
// for the security, account and direction, taken only for the key it was asked for, with
// the answers of each.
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

// Previous close, last, open, hand, bid 1, ask 1, limit up, limit down.
constexpr int kFieldIds[] = {2, 49, 46, 72, 52, 62, 4, 5};

// The queries of the form whose answers count only for what it shows.
constexpr int kAmountQuery = 1;

AxUserTradeInfoModels* session() { return AxTradeConfigration::sharedManager().usermodels(); }

} // namespace

void AxMarginOrderForm::sendQuoteRequests()
{
    upLimitPrice_ = downLimitPrice_ = 0;
    const AxCodeInfo code(basicInfo_->code(), static_cast<std::int16_t>(basicInfo_->type()));
    auto fieldAsk = std::make_shared<AxQuoteFieldPacket>();
    fieldAsk->addReqData(code);
    for (int id : kFieldIds)
        fieldAsk->addReqField(id);
    AxNetEvent fieldEvent(fieldAsk);
    fieldEvent.setSenderId(kFieldSender);
    AxNetworkController::sendRequest(fieldEvent, this);
    auto realtime = std::make_shared<AxQuoteRealTime>();
    realtime->addReqCodeInfo(code);
    AxNetEvent realtimeEvent(realtime);
    realtimeEvent.setSenderId(kRealtimeSender);
    AxNetworkController::sendRequest(realtimeEvent, this);
}

void AxMarginOrderForm::sendAvailableRequest(bool flag)
{
    if (!basicInfo_ || !session())
        return;
    std::shared_ptr<AxTablePacket> p = amountRequest();
    if (!p)
        return;
    sendGated(p, isBuy() ? (flag ? kBuyableSender : kBuyableQuietSender) : (flag ? kSellableSender : kSellableQuietSender),
              kAmountQuery);
}

void AxMarginOrderForm::sendGated(const std::shared_ptr<AxTablePacket>& packet, int sender, int kind)
{
    AxNetEvent ev(packet);
    ev.setSenderId(sender);
    // Every gated query of the form belongs to its security, market, account and direction.
    if (!amountGate_.declared(kind))
        amountGate_.declare(kind, [this] { return gatedKey(); });
    amountGate_.send(ev, kind, this);
}

// --- answers --------------------------------------------------------------------------------

bool AxMarginOrderForm::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    switch (sender) {
    case kFieldSender:
        responseForField(event);
        quoteFeed_.follow(basicInfo_);
        break;
    case kRealtimeSender: responseForRealtime(event); break;
    case kBuyableSender:
    case kSellableSender:
    case kBuyableQuietSender:
    case kSellableQuietSender:
        // An amount asked for another security, account, direction or an earlier price.
        if (takeGated(event))
            responseForAvailable(event, AxTradeAnswer::judge(event));
        break;
    default: break;
    }
    return true;
}

void AxMarginOrderForm::responseForField(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!basicInfo_ || event.getReturnCode() != 0 || !body)
        return;
    AxQuoteFieldPacket answer(AxFromStream{}, *body);
    const AxQuoteFieldAnsData* data = answer.getAnsFieldData();
    const AxCodeInfo code(basicInfo_->code(), static_cast<std::int16_t>(basicInfo_->type()));
    if (!data || !data->rowOf(code))
        return;
    basicInfo_->setPreviousPrice(data->getLastClosePriceWidthEx(code));
    if (const std::int32_t hand = data->getHandWithCodeEx(code); hand > 0)
        basicInfo_->setHand(hand);
    if (const std::optional<QString> name = data->getStockNameWidthEx(code); name && !name->isEmpty() && basicInfo_->name().isEmpty())
        basicInfo_->setName(*name);
    upLimitPrice_ = std::llround(double(data->getUpLimitWithCodeEx(code)));
    downLimitPrice_ = std::llround(double(data->getDownLimitWithCodeEx(code)));
    upLimitView_->setPrice(upLimitPrice_ > 0 ? basicInfo_->stringOfPrice(upLimitPrice_) : QStringLiteral("--"));
    downLimitView_->setPrice(downLimitPrice_ > 0 ? basicInfo_->stringOfPrice(downLimitPrice_) : QStringLiteral("--"));
    nameLabel_->setText(basicInfo_->name());
    statusView_->setBasicInfo(basicInfo_);
    infoPane_->setBasicInfo(basicInfo_);
}

void AxMarginOrderForm::responseForRealtime(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!basicInfo_ || event.getReturnCode() != 0 || !body)
        return;
    auto answer = std::make_shared<AxQuoteRealTime>(AxFromStream{}, *body);
    for (const auto& item : answer->getAnsRealTimeData()) {
        if (!item || !item->getData() || item->getCodeInfo().getCode() != basicInfo_->code())
            continue;
        std::shared_ptr<const AxBaseRealtimeData> record(answer, item->getData());
        takeRealtime(record);
        if (autoFillPrice_) {
            autoFillPrice_ = false;
            std::int64_t price = isBuy() ? record->getSellPrice(1) : record->getBuyPrice(1);
            if (price <= 0)
                price = record->getNewPrice();
            if (price <= 0)
                price = basicInfo_->previousPrice();
            if (isLimitOrder() && price > 0)
                priceField_->setText(basicInfo_->stringOfPrice(price));
            sendAvailableRequest(!exchangeType_.isEmpty());
        }
        return;
    }
}

void AxMarginOrderForm::takeRealtime(const std::shared_ptr<const AxBaseRealtimeData>& record)
{
    entrustform::showRealtime(record, *basicInfo_, exchangeType_, infoPane_, statusView_, positionView_);
}

QString AxMarginOrderForm::amountFailureText(int sender) const
{
    if (sender == kSellableSender || sender == kSellableQuietSender)
        return QStringLiteral("无此股票持仓，或\n系统暂不支持交易");
    return basicInfo_ && codeText() == basicInfo_->code() ? QStringLiteral("该账号不支持此类股票交易")
                                                          : QStringLiteral("无此代码，或\n该账号不支持此类股票交易");
}

QString AxMarginOrderForm::amountRefusalText(int) const { return QStringLiteral("无法交易该股票"); }

void AxMarginOrderForm::responseForAvailable(AxNetEvent& event, const AxTradeAnswerVerdict& verdict)
{
    const int sender = event.getSenderId();
    if (!verdict.success) {
        availableLabel_->setText(QStringLiteral("--"));
        availableVolume_ = 0;
        autoFillPrice_ = false;
        autoReqVolume_ = false;
        // One alert per failing request kind until an alert is dismissed or a security taken.
        if (lastErrorID_ == sender)
            return;
        lastErrorID_ = sender;
        const QString text = !verdict.errorInfo.isEmpty() ? verdict.errorInfo
                             : verdict.transportFailure   ? amountFailureText(sender)
                                                          : amountRefusalText(sender);
        showAlert(QStringLiteral("提示"), text, 0, {QStringLiteral("确定")});
        return;
    }
    const AxAmountAnswer amount = AxEntrustAnswer::readAmountAnswer(event);
    availableVolume_ = axp::leadingDouble(amount.enableAmount);
    const double whole = std::floor(availableVolume_);
    // Worded as the cash form words it: "可买47100", "可卖300".
    availableLabel_->setText(availableHint() + axp::fixedText(availableVolume_, whole == availableVolume_ ? 0 : 2));
    if (isBuy() && basicInfo_ && availableVolume_ < double(basicInfo_->hand())) {
        volumeField_->setText(QString());
        for (axp::Button* b : fractionButtons_)
            b->setSelected(false);
    }
}

} // namespace ax
