#include "trade/query/AxSearchPageSupport.h"

#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/session/AxTitledQuery.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

namespace {
const QString kPositionStr = QStringLiteral("position_str");
} // namespace

AxSearchPageSupport& AxSearchPageSupport::sharedManager()
{
    static AxSearchPageSupport* instance = new AxSearchPageSupport();
    return *instance;
}

void AxSearchPageSupport::resetListenerForDelegate(StockSearchDataResolveDelegate* page)
{
    if (delegate_.get() != page)
        cancleNetworkListener();
    delegate_ = page;
}

void AxSearchPageSupport::cancelListenerForDelegate(StockSearchDataResolveDelegate* page)
{
    if (!page || delegate_.get() != page)
        return;
    delegate_ = {};
    cancleNetworkListener();
}

void AxSearchPageSupport::cancleNetworkListener()
{
    AxNetworkController::removeNetworkListener(this);
    pending_.clear();
    answers_.forgetAsked();
}

void AxSearchPageSupport::send(AxNetEvent& event, Pending pending)
{
    pending.delegate = delegate_;
    // A query counts for the latest of its kind while its account is logged in; a row
    // action is a kind of its own.
    const int kind = pending.action ? -(nextAction_++) : pending.sender;
    if (!answers_.declared(kind))
        answers_.declare(kind, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    pending_.insert(event.getEventID(), pending);
    answers_.asked(event, kind);
    AxNetworkController::sendRequest(event, this);
}

void AxSearchPageSupport::sendStamped(int system, int function, int sender,
                                      const QList<std::pair<QString, QString>>& columns, const QString& answerColumn)
{
    auto p = std::make_shared<AxTradePacket>(function);
    p->setSubSystemNo(system);
    p->appendRow();
    if (const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels())
        account->setLoginInfoToPacket(*p);
    for (const auto& [column, value] : columns)
        p->insertValue(value, column);
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    Pending pending;
    pending.sender = sender;
    pending.answerColumn = answerColumn;
    send(ev, pending);
}

void AxSearchPageSupport::sendTradeQueryAction(int subSysNo, int fundId, AxSearchParams& params)
{
    listQuery(subSysNo, fundId, params, std::nullopt);
}

void AxSearchPageSupport::sendTradeQueryWithCode(int subSysNo, int fundId, AxSearchParams& params,
                                                 const QString& stockCode)
{
    listQuery(subSysNo, fundId, params, stockCode);
}

void AxSearchPageSupport::listQuery(int subSysNo, int fundId, AxSearchParams& params, const std::optional<QString>& code)
{
    AxQueryContext ctx;
    ctx.funcId = fundId;
    ctx.subSysNo = subSysNo;
    ctx.targetName = targetName;
    ctx.params = params;
    // A pseudo-parameter: it steers the shaping and never reaches the wire.
    // The page's dictionary loses it at the first send; its later queries (a refresh
    // after a repo action) keep the kind it gave, so their rows keep their actions.
    if (params.contains(QStringLiteral("bjhgBusinessType"))) {
        ctx.bjhgBusinessType = static_cast<int>(axp::leadingInteger(params.take(QStringLiteral("bjhgBusinessType"))));
        bjhgBusinessType_ = ctx.bjhgBusinessType;
        bjhgOwner_ = delegate_;
    } else if (delegate_.get() && bjhgOwner_.get() == delegate_.get()) {
        ctx.bjhgBusinessType = bjhgBusinessType_;
        ctx.params.insert(QStringLiteral("bjhgBusinessType"), QString::number(bjhgBusinessType_));
    }
    const QString position = params.value(kPositionStr);
    ctx.firstPage = position.isEmpty() || axp::leadingInteger(position) < 1;
    ctx.wjsflow = params.value(QStringLiteral("wjscancel")) == QLatin1String("true");
    const bool actionFunction = fundId == 333 || fundId == 401 || fundId == 713 || fundId == 7721 || fundId == 7727;
    AxTitledQuery::Conditions conditions;
    // The code query: the code first, the page's conditions after it.
    if (code && !code->isEmpty())
        conditions << qMakePair(QStringLiteral("stock_code"), *code);
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        conditions << qMakePair(it.key(), it.value());
        if (actionFunction && it.key() == QLatin1String("action_in"))
            ctx.actionIn = static_cast<int>(axp::leadingInteger(it.value()));
        if (!code && fundId == 13005 && it.key() == QLatin1String("query_type"))
            ctx.actionIn = static_cast<int>(axp::leadingInteger(it.value()));
    }
    const AxQueryKind kind = code ? AxQueryKind::CodeList : AxQueryKind::SupportList;
    AxNetEvent ev = AxTitledQuery::event(kind, subSysNo, fundId, AxTradeConfigration::sharedManager().usermodels(),
                                         conditions);
    Pending pending;
    pending.sender = kList;
    pending.context = ctx;
    send(ev, pending);
}

void AxSearchPageSupport::sendTableDetailQueryAction(int subSysNo, int fundId, const AxSearchParams& params)
{
    // One record: the table stamp and the page's parameters, no paging.
    AxTitledQuery::Conditions conditions;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        conditions << qMakePair(it.key(), it.value());
    AxNetEvent ev = AxTitledQuery::event(AxQueryKind::Detail, subSysNo, fundId,
                                         AxTradeConfigration::sharedManager().usermodels(), conditions);
    Pending pending;
    pending.sender = kDetail;
    pending.context.funcId = fundId;
    pending.context.subSysNo = subSysNo;
    send(ev, pending);
}

namespace {
QString accountOf(const QString& exchangeType)
{
    const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels();
    return account ? account->stockAccountWithExchangeType(exchangeType).value_or(QString()) : QString();
}
using Columns = QList<std::pair<QString, QString>>;
} // namespace

void AxSearchPageSupport::sendEntrustRequest(const QString& stockCode, const QString& stockAccount,
                                             const QString& exchangeType, const QString& balance,
                                             const QString& entrustBs, const QString& entrustProp)
{
    // A listed-fund purchase is priced by the counter: the price is always "1".
    sendStamped(103, 302, kEntrust,
                Columns{{"stock_account", stockAccount}, {"stock_code", stockCode}, {"entrust_price", "1"},
                        {"entrust_prop", entrustProp}, {"exchange_type", exchangeType}, {"entrust_bs", entrustBs},
                        {"entrust_amount", balance}});
}

void AxSearchPageSupport::sendSZLOFEntrustRequest(const QString& stockCode, const QString& stockAccount,
                                                  const QString& exchangeType, const QString& balance,
                                                  const QString& entrustProp, const QString& entrustPrice,
                                                  const QString& seatNo)
{
    (void)seatNo; // the counter picks the seat
    sendStamped(103, 28901, kSzLofEntrust,
                Columns{{"stock_account", stockAccount}, {"stock_code", stockCode}, {"entrust_prop", entrustProp},
                        {"exchange_type", exchangeType}, {"entrust_amount", balance}, {"entrust_price", entrustPrice}});
}

void AxSearchPageSupport::searchEnablePurchaseAmount(const QString& stockCode, const QString& exchangeType)
{
    sendStamped(103, 301, kPurchaseAmount,
                Columns{{"entrust_prop", "L"}, {"entrust_price", "1"}, {"stock_code", stockCode},
                        {"exchange_type", exchangeType}, {"stock_account", accountOf(exchangeType)}},
                QStringLiteral("enable_amount"));
}

void AxSearchPageSupport::searchEnableSubscribeAmount(const QString& stockCode, const QString& exchangeType)
{
    sendStamped(103, 301, kSubscribeAmount,
                Columns{{"entrust_prop", "3"}, {"entrust_price", "1"}, {"stock_code", stockCode},
                        {"exchange_type", exchangeType}, {"stock_account", accountOf(exchangeType)}},
                QStringLiteral("enable_amount"));
}

void AxSearchPageSupport::stockEnableRedeemAmount(const QString& stockCode, const QString& stockAccount,
                                                  const QString& exchangeType)
{
    sendStamped(103, 403, kPosition,
                Columns{{"stock_code", stockCode}, {"exchange_type", exchangeType}, {"stock_account", stockAccount}},
                QStringLiteral("enable_amount"));
}

void AxSearchPageSupport::sendAvailableRedeemAmountRequest(const std::optional<AxSearchParams>& row)
{
    if (!row)
        return;
    sendStamped(103, 300, kRedeemAmount,
                Columns{{"entrust_prop", "P"},
                        {"stock_code", row->value(QStringLiteral("stock_code"))},
                        {"exchange_type", row->value(QStringLiteral("exchange_type"))},
                        {"stock_account", row->value(QStringLiteral("stock_account"))}},
                QStringLiteral("enable_amount"));
}

void AxSearchPageSupport::searchSZLOFMaxEntrustAmount(const QString& stockCode, const QString& exchangeType,
                                                      const QString& stockAccount, const QString& entrustProp)
{
    (void)stockAccount; // always the account the logged-in customer holds on that exchange
    sendStamped(103, 28900, kSzLofMaxAmount,
                Columns{{"entrust_prop", entrustProp}, {"stock_code", stockCode}, {"exchange_type", exchangeType},
                        {"stock_account", accountOf(exchangeType)}},
                QStringLiteral("high_amount"));
}

void AxSearchPageSupport::bankCapitalQuery()
{
    sendStamped(103, 405, kBankCapital, Columns{{"money_type", "0"}}, QStringLiteral("enable_balance"));
}

void AxSearchPageSupport::sendCodeSearchRequest(const QString& code)
{
    auto query = std::make_shared<AxQurnStockExQuery>();
    query->setType(AxRequirementsConfig::sharedManager().getAppType() == 3 ? 256 : 0);
    query->setCount(20);
    query->setCode(code);
    AxNetEvent ev(query);
    ev.setSenderId(kCodeSearch);
    Pending pending;
    pending.sender = kCodeSearch;
    send(ev, pending);
}

void AxSearchPageSupport::sendAction(const std::shared_ptr<AxTradePacket>& packet, int senderId, ActionAnswer answered)
{
    AxNetEvent ev(packet);
    ev.setSenderId(senderId);
    Pending pending;
    pending.sender = senderId;
    pending.action = std::move(answered);
    send(ev, pending);
}

void AxSearchPageSupport::refreshDelegate()
{
    if (StockSearchDataResolveDelegate* d = delegate_.get())
        d->refreshTableDate();
}

QString AxSearchPageSupport::emptyDetailText(int fundId)
{
    switch (fundId) {
    case 28324: return QStringLiteral("无信用资产信息");
    case 28325: return QStringLiteral("无信用上限信息");
    case 728: return QStringLiteral("无现金预还款信息");
    default: return QString();
    }
}

StockSearchDataResolveDelegate* AxSearchPageSupport::target(const Pending& p) const
{
    // Only the page that asked, and only while it is still the delegate.
    StockSearchDataResolveDelegate* d = delegate_.get();
    return d && p.delegate.get() == d ? d : nullptr;
}

bool AxSearchPageSupport::onNetResponse(AxNetEvent& event)
{
    AxViewController::sharedManager().dismissBlockView();
    const auto it = pending_.find(event.getEventID());
    if (it == pending_.end())
        return true;
    Pending p = it.value();
    pending_.erase(it);
    if (!answers_.take(event))
        return true;
    StockSearchDataResolveDelegate* d = target(p);
    if (p.action) {
        p.action(event);
        return true;
    }

    const bool titled = p.sender == kList || p.sender == kDetail;
    if (event.getRetunCode() != 0 || event.getErrorNO() != 0) {
        if (p.sender == kRedeemAmount)
            return true;
        // A query its counter did not answer in time says so: the link stood, so the words
        // of a server that cannot be reached would be wrong.
        const QString words = titled && event.isUnanswered() ? queryTimedOutText() : event.getErrorInfo();
        if (!words.isEmpty())
            AxConfigrationHelpers::MessageBox(words);
        if (p.sender == kList && d) {
            lastListFailure_ = !words.isEmpty() ? words : QStringLiteral("无法连接到服务器，请稍后重试一下");
            if (p.context.firstPage)
                d->dictionaryDataCallBack(nullptr);
            else
                d->listQueryFailed();
        }
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    // A refusal inside the dataset: its text, and no result.
    // The list and detail queries are titled: their title records are never a refusal.
    const AxTradeAnswerVerdict verdict = titled ? AxTradeAnswer::judgeTitled(event) : AxTradeAnswer::judge(event);
    if (!verdict.success && !verdict.errorInfo.isEmpty() && p.sender != kCodeSearch)
        AxConfigrationHelpers::MessageBox(verdict.errorInfo);
    switch (p.sender) {
    case kList: {
        std::shared_ptr<AxTradeQueryPacket> answer(AxTradeQueryPacket::initWithStream(body).release());
        if (!verdict.success) {
            lastListFailure_ = verdict.errorInfo;
            if (d) {
                if (p.context.firstPage)
                    d->dictionaryDataCallBack(nullptr);
                else
                    d->listQueryFailed();
            }
            return true;
        }
        // An empty list is told by the list's own note ("暂无记录"), not by a banner over it.
        AxQueryListResult result = AxQueryResultShaping::shape(answer, p.context);
        if (d)
            d->dictionaryDataCallBack(&result);
        if (p.context.funcId == 715 && (d = target(p)))
            d->getMarginBiaodiData(result.marginTargets);
        return true;
    }
    case kDetail: {
        std::shared_ptr<AxTradeQueryPacket> answer(AxTradeQueryPacket::initWithStream(body).release());
        if (!verdict.success)
            return true;
        AxTradeQueryDataModel model(answer);
        model.setSubSysNo(p.context.subSysNo);
        const QList<QStringList> table = model.fullDataTable();
        if (table.size() < 2) {
            AxConfigrationHelpers::MessageBox(emptyDetailText(p.context.funcId));
            return true;
        }
        if (d)
            d->tableDetailCallBack(table[0], table[1]);
        return true;
    }
    case kCodeSearch: {
        QList<AxSearchCodeInfo> found;
        if (body && body->getDatalen() > 0) {
            std::unique_ptr<AxQurnStockExQuery> answer = AxQurnStockExQuery::initWithStream(*body);
            if (answer->getErrorNO() != 0) {
                AxConfigrationHelpers::MessageBox(answer->getErrorInfo().value_or(QString()));
                return true;
            }
            answer->beforeFirst();
            while (answer->nextRow()) {
                AxSearchCodeInfo info;
                info.name = answer->getStockName().value_or(QString());
                info.code = answer->getStockCode().value_or(QString());
                info.type = static_cast<std::int32_t>(answer->getStockType());
                info.exchangeType = answer->getExchangeType().value_or(QString());
                found << info;
            }
        }
        if (d)
            d->arrayDataCallBack(found);
        return true;
    }
    default: break;
    }
    // Orders and amounts: the dataset's own error_no decides.
    if (!verdict.success)
        return true;
    auto valueOf = [body](const QString& column) {
        return body ? AxTradePacket(AxFromStream{}, *body).getStringValue(column).value_or(QString()) : QString();
    };
    if (p.sender == kEntrust || p.sender == kSzLofEntrust) {
        const QString number = valueOf(QStringLiteral("entrust_no"));
        // The list shows the new order before the confirmation is read.
        if (d)
            d->refreshTableDate();
        AxConfigrationHelpers::MessageBox(number.isEmpty() ? QStringLiteral("委托请求已提交")
                                                           : QStringLiteral("委托请求已提交，委托编号：") + number);
        return true;
    }
    if (d && !p.answerColumn.isEmpty())
        d->propertiesDataCallBack(valueOf(p.answerColumn), p.sender);
    return true;
}

} // namespace ax
