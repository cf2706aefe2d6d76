#include "trade/negotiated/AxNegotiatedFormKit.h"

#include "MainFrame/framework/AxViewPage.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/negotiated/AxOtcQuoteOrderPackets.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

#include <QMap>

namespace ax::negotiatedform {

void dressPage(AxViewPage& page)
{
    page.setNavigationStatus(AxNavigationShownLeftOnly);
    page.setMenuStatus(2);
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    page.setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back)
                                                     : QColor(QStringLiteral("#f3f3f4")));
}

std::optional<QList<AxStockAccountModel>> accountsOn(const QString& exchangeType)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return std::nullopt;
    QStringList markets;
    QMap<QString, QList<const AxStockAccountModel*>> byMarket;
    for (const AxStockAccountModel* a : record->allStockAccountModels())
        if (exchangeType.isEmpty() || a->exchangeType == exchangeType) {
            if (!byMarket.contains(a->exchangeType))
                markets << a->exchangeType;
            byMarket[a->exchangeType] << a;
        }
    QList<AxStockAccountModel> list;
    for (const QString& market : markets) {
        const AxStockAccountModel* preferred = record->accountModelWithExchangeType(market);
        if (preferred && byMarket.value(market).contains(preferred))
            list << *preferred;
        for (const AxStockAccountModel* a : byMarket.value(market))
            if (a != preferred)
                list << *a;
    }
    return list;
}

void awaitAccounts(AxStockAccountListener& listener)
{
    AxTradeConfigration& session = AxTradeConfigration::sharedManager();
    if (session.isCurrentUserModelsAccountReceived())
        listener.onStockAccountReceived();
    else
        session.setStockAccountLister(&listener);
}

QString accountText(const AxStockAccountModel& account)
{
    AxStockAccountModel copy = account;
    return copy.accountKey();
}

std::optional<int> offerAccounts(AxFormPicker<AxStockAccountModel>& picker, axp::TextField& field, const QString& exchangeType,
                                 const std::function<QString(const AxStockAccountModel&)>& text)
{
    const std::optional<QList<AxStockAccountModel>> list = accountsOn(exchangeType);
    if (!list)
        return std::nullopt;
    picker.setItems(*list);
    const AxStockAccountModel* a = picker.chosen();
    field.setText(a ? text(*a) : QString());
    return int(list->size());
}

axp::TextField* shareCodeRow(AxFormView& rows, axp::View* owner, std::function<void()> changed)
{
    axp::TextField* f = entrustform::codeField(nullptr, axp::Rect(), QStringLiteral("股份代码"));
    f->setTextAlignment(axp::TextAlignment::Center);
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    f->setNumberInput(0);
    f->addTarget(axp::ControlEventEditingChanged, [changed = std::move(changed)](axp::Control*) { changed(); }, owner);
    rows.addRow(QStringLiteral("股份代码"), f);
    return f;
}

AxFormValidators& addOrderChecks(AxFormValidators& checks, const QString& code, const axp::TextField* price,
                                 const axp::TextField* amount, const QString& zeroWords)
{
    return checks.add([code] { return !code.isEmpty(); }, QStringLiteral("代码不能为空！"))
        .add([price, amount] {
            return axReadAmount(price->text(), 3).kind == AxAmount::Valid && axReadAmount(amount->text(), 0).kind == AxAmount::Valid;
        }, zeroWords);
}

void endEditing(axp::View& page)
{
    for (axp::TextField* f : page.findChildren<axp::TextField*>())
        if (f->isFirstResponder())
            f->resignFirstResponder();
}

void leaveScreen(axp::View& page, AxNetworkListener* listener, AxAnswerGate& gate)
{
    AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
    AxNetworkController::removeNetworkListener(listener);
    endEditing(page);
    gate.forgetAsked();
}

double enableAmountOf(const AxNetEvent& event, bool buyable, const QString& code)
{
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return 0;
    std::unique_ptr<AxTablePacket> a = AxTablePacket::initWithStream(*body);
    // The holdings answer lists every position: the security's row counts.
    for (int r = 1; r < a->getRowCount(); ++r) {
        a->locateRow(r);
        const std::optional<QString> rowCode = a->getStringValue(QStringLiteral("stock_code"));
        if (buyable || !rowCode || *rowCode == code)
            return axp::leadingDouble(a->getStringValue(QStringLiteral("enable_amount")).value_or(QString()));
    }
    return 0;
}

OrderButtons orderButtons(axp::View* page, const axp::Rect& confirmFrame, const axp::Rect& resetFrame, bool sell,
                          std::function<void()> confirm, std::function<void()> reset)
{
    axp::Button* c = entrustform::confirmButton(page, confirmFrame, std::move(confirm));
    c->setTitle(sell ? QStringLiteral("卖出") : QStringLiteral("买入"));
    c->setBackgroundImage(AxConfigrationHelpers::getImgFile(sell ? QStringLiteral("trade_btn_sell") : QStringLiteral("trade_btn_buy")));
    c->setBackgroundColor(sell ? QColor(QStringLiteral("#16ac03")) : QColor(QStringLiteral("#eb3045")));
    auto* r = new axp::Button(resetFrame, page);
    r->setTitle(QStringLiteral("重置"));
    r->setTitleColor(QColor(QStringLiteral("#454545")));
    r->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
    r->setBackgroundColor(QColor(QStringLiteral("#e6e6e8")));
    r->addTarget(axp::ControlEventTouchUpInside, [reset = std::move(reset)](axp::Control*) { reset(); }, page);
    return {c, r};
}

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
