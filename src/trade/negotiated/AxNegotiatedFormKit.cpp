#include "trade/negotiated/AxNegotiatedFormKit.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/negotiated/AxOtcQuoteOrderPackets.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"

namespace ax::negotiatedform {

std::optional<AxSearchCodeInfo> soleResult(const QList<AxSearchCodeInfo>& results, const QString& codeText,
                                           AxTradeSearchView* searchView, const AxStockBasicInfo* taken,
                                           const std::function<void()>& announced)
{
    if (results.size() != 1)
        return std::nullopt;
    const AxSearchCodeInfo& r = results.first();
    const QString typed = entrustform::codePart(codeText);
    if (typed.size() < r.code.size())
        return std::nullopt;
    if (AxConfigrationHelpers::isInvalidateExchange(r.exchangeType, r.name) && typed.size() == 6) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("无此代码，或\n该账号不支持此类交易"));
        if (searchView)
            searchView->setHidden(true);
        if (announced)
            announced();
    }
    if (r.type == 0 || (taken && taken->code() == r.code))
        return std::nullopt;
    return r;
}

AxSearchCodeInfo searchInfoOf(const AxStockBasicInfo& taken, const QString& exchangeType)
{
    AxSearchCodeInfo info;
    info.code = taken.code();
    info.name = taken.name();
    info.type = taken.type();
    info.exchangeType = exchangeType;
    return info;
}

bool takeHead(AxNetEvent& event, bool securityShown, const AnswerHead& head)
{
    const int sender = event.getSenderId();
    if (sender == AxEntrustForm::kTrendSender) {
        if (securityShown)
            head.form.takeTrend(event);
        return true;
    }
    if (sender == AxEntrustForm::kFieldSender) {
        head.onField(event);
        head.form.followPush();
        return true;
    }
    if (sender != head.buyableSender && sender != head.sellableSender)
        return false;
    if (head.gate.take(event))
        head.onAmount(event, sender == head.buyableSender);
    return true;
}

namespace {

std::shared_ptr<AxOTCQYAccountInfoQuery> holderAccountQuery()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return nullptr;
    auto p = std::make_shared<AxOTCQYAccountInfoQuery>();
    record->setLoginInfoToPacket(*p);
    p->setExchangeType(QString());
    return p;
}

} // namespace

void sendHolderAccount(AxNetworkListener* listener, int senderId)
{
    if (auto p = holderAccountQuery()) {
        AxNetEvent ev(p);
        ev.setSenderId(senderId);
        AxNetworkController::sendRequest(ev, listener);
    }
}

void sendHolderAccount(AxNetworkListener* listener, int senderId, AxFormAnswers& answers)
{
    if (!answers.declared(senderId))
        answers.declare(senderId, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    if (auto p = holderAccountQuery()) {
        AxNetEvent ev(p);
        ev.setSenderId(senderId);
        answers.send(ev, senderId, listener);
    }
}

bool takeHolderAccount(AxNetEvent& event, const QString& noSupport, QString& fundAccount, QString& stockAccount)
{
    if (!AxTradeAnswer::isSuccess(event)) {
        AxFormAnswers::showFailure(AxTradeAnswer::judge(event), noSupport);
        return false;
    }
    if (const AxByteData* body = event.getMessageBody(); body && body->getDatalen() > 0) {
        std::unique_ptr<AxOTCQYAccountInfoQuery> a = AxOTCQYAccountInfoQuery::initWithStream(*body);
        fundAccount = a->getFundAccount().value_or(QString());
        stockAccount = a->getStockAccount().value_or(QString());
    }
    return true;
}

} // namespace ax::negotiatedform
