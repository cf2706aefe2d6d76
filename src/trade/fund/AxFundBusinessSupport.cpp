#include "trade/fund/AxFundBusinessSupport.h"

#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "trade/fund/AxFundPackets.h"
#include "trade/query/AxTableCellContentDTO.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/query/AxTradeSearchTableCell.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxTitledQuery.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/suitability/AxSuitabilityPackets.h"

namespace ax {

namespace {

constexpr std::uint64_t kMsgLoggedOut = AxTradeConfigration::kMsgLoggedOut;
constexpr std::uint64_t kMsgSwitchAccount = AxTradeConfigration::kMsgSwitchAccount;

AxUserTradeInfoModels* account() { return AxTradeConfigration::sharedManager().usermodels(); }

QString ownerKey()
{
    const AxUserTradeInfoModels* a = account();
    return a ? a->systemNo + QLatin1Char('|') + a->account : QString();
}

QString setting(const char* key) { return configText(key).trimmed(); }

template <class P>
std::unique_ptr<P> decode(const AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    return body && body->getDatalen() > 0 ? P::initWithStream(*body) : nullptr;
}

QString text(const std::optional<QString>& v) { return v.value_or(QString()).trimmed(); }

bool isKey(const AxMoneyOutcome& o, const char* key) { return o.function && qstrcmp(o.function->key, key) == 0; }

// The fund cancel of the query lists' rows (the cancel list and the query pages), there
// from the start, before any fund page made the support. The row's columns are captured
// when it is tapped; the confirmation is drawn from the cancel that will be sent.
const bool kFundWithdrawRegistered = [] {
    AxTradeSearchTableCell::setBusinessAction(QStringLiteral("fundWithdraw"), [](QVariantMap& args, const QString&) {
        const auto v = [&](const char* k) { return args.value(QString::fromLatin1(k)).toString(); };
        AxFundBusinessSupport::sharedManager().fundWithdraw(v("entrust_no"), v("allot_no"), v("allot_date"), v("fund_code"),
                                                            v("fund_company"), v("fund_name"), v("entrust_price"),
                                                            v("entrust_amount"));
    });
    return true;
}();

} // namespace

AxFundBusinessSupport& AxFundBusinessSupport::sharedManager()
{
    static AxFundBusinessSupport* support = new AxFundBusinessSupport();
    return *support;
}

AxFundBusinessSupport::AxFundBusinessSupport()
{
    AxMessageCenter::registerListener(this, kMsgLoggedOut);
    AxMessageCenter::registerListener(this, kMsgSwitchAccount);
    // The account's answers are the account's asked; the fund's also the fund looked up.
    const auto accountKey = [this] { return AxFormKey{{AxFormKey::Client, owner_}}; };
    const auto fundKey = [this] { return AxFormKey{{AxFormKey::Client, owner_}, {AxFormKey::Code, lookedUp_}}; };
    for (const Kind kind : {Kind::Capital, Kind::FundQuote, Kind::FundAccount, Kind::Shares, Kind::WithdrawList,
                            Kind::RiskLevel, Kind::TradeRisk, Kind::EContractStatus, Kind::ContractDocs,
                            Kind::AuthorityStatus}) {
        AxAnswerGate& gate = gateOf(kind);
        gate.declare(int(kind), &gate == &accountGate_ ? AxFormAnswers::KeyOf(accountKey) : AxFormAnswers::KeyOf(fundKey));
    }
}

void AxFundBusinessSupport::dropAsked()
{
    // Nothing asked before counts, whatever the key now.
    accountGate_.forgetAsked();
    fundGate_.forgetAsked();
    accountGate_.refresh();
    fundGate_.refresh();
}

AxFundBusinessSupport::~AxFundBusinessSupport() = default;

void AxFundBusinessSupport::resetForTesting()
{
    AxNetworkController::removeNetworkListener(this);
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a)
            a->dismissWithClickedButtonIndex(-1, false);
    alerts_.clear();
    delegate_ = nullptr;
    // The page of an earlier flow (a purchase waiting in its gate) is no one's any more.
    flowOwner_ = {};
    asked_.clear();
    clearAccountState();
    dropAsked();
    targetName.clear();
    needSearchFundAccount = false;
}

void AxFundBusinessSupport::setDelegate(CallBackDateResolveFinishedDelegate* d) { delegate_ = d; }

void AxFundBusinessSupport::setFlowOwner(CallBackDateResolveFinishedDelegate* d) { flowOwner_ = d; }

CallBackDateResolveFinishedDelegate* AxFundBusinessSupport::gateTarget() const
{
    if (CallBackDateResolveFinishedDelegate* owner = flowOwner_.get())
        return owner;
    return delegate();
}

void AxFundBusinessSupport::cancleNetworkListener()
{
    AxNetworkController::removeNetworkListener(this);
    asked_.clear();
}

void AxFundBusinessSupport::clearFundState()
{
    fundCode.clear(), fundCompany.clear(), fundName.clear(), chargeType.clear(), fundRiskLevel.clear();
    riskName.clear(), oFundType.clear(), oFundTypeName.clear(), endDate.clear(), ContractType.clear();
    fundProductType.clear(), stockAccount.clear(), transAccount.clear(), riskFlag.clear();
    accountHasOpen = false;
    eContractStatus.clear(), eContractNo.clear(), eContractUrls.clear();
}

void AxFundBusinessSupport::clearAccountState()
{
    clearFundState();
    fundRiskmodel_ = AxFundRiskModel();
    fundRiskCheck = false;
    owner_.clear();
    lookedUp_.clear();
}

void AxFundBusinessSupport::checkOwner()
{
    const QString now = ownerKey();
    if (now != owner_) {
        clearAccountState();
        owner_ = now;
        dropAsked();
    }
}

bool AxFundBusinessSupport::handleMessage(AxMessage& message)
{
    if (message.number() == kMsgLoggedOut || message.number() == kMsgSwitchAccount) {
        // Answers of the account that left never reach the next one.
        AxNetworkController::removeNetworkListener(this);
        asked_.clear();
        clearAccountState();
        dropAsked();
    }
    return false;
}

AxAnswerGate& AxFundBusinessSupport::gateOf(Kind kind)
{
    switch (kind) {
    case Kind::Capital:
    case Kind::RiskLevel:
    case Kind::WithdrawList:
    case Kind::AuthorityStatus: return accountGate_;
    default: return fundGate_;
    }
}

bool AxFundBusinessSupport::send(Kind kind, const std::shared_ptr<AxTradePacket>& packet, int sender)
{
    AxNetEvent event(packet);
    if (sender)
        event.setSenderId(sender);
    gateOf(kind).asked(event, int(kind));
    asked_[event.getEventID()] = kind;
    return AxNetworkController::sendRequest(event, this);
}

std::optional<AxFundBusinessSupport::Kind> AxFundBusinessSupport::kindOf(const AxNetEvent& event) const
{
    const auto it = asked_.find(event.getEventID());
    if (it == asked_.end())
        return std::nullopt;
    return it->second;
}

template <class P>
std::shared_ptr<P> stamped()
{
    auto p = std::make_shared<P>();
    if (const AxUserTradeInfoModels* a = account())
        a->setLoginInfoToPacket(*p);
    return p;
}

// --- look-up and accounts -------------------------------------------------------------

void AxFundBusinessSupport::searchFundCodeInfo(const QString& code)
{
    checkOwner();
    // A new fund: the answers asked for the previous one go.
    lookedUp_ = code;
    fundGate_.refresh();
    auto p = stamped<AxFundQuoteQuery>();
    p->setFundCode(code);
    send(Kind::FundQuote, p);
}

void AxFundBusinessSupport::searchFundStockAccount(const QString& company)
{
    accountHasOpen = false;
    auto p = stamped<AxFundAccountInfoQuery>();
    p->setFundCompany(company);
    send(Kind::FundAccount, p);
}

void AxFundBusinessSupport::fundAccountQuery()
{
    checkOwner();
    auto p = stamped<AxBankCapitalQuery>();
    p->setMoneyType(QStringLiteral("0"));
    send(Kind::Capital, p);
}

void AxFundBusinessSupport::searchFundShare(const QString& code)
{
    checkOwner();
    auto p = stamped<AxFundQuotaQuery>();
    p->setFundCompany(fundCompany);
    p->setFundCode(code);
    p->setChargeType(chargeType);
    send(Kind::Shares, p);
}

// --- orders ---------------------------------------------------------------------------

std::unique_ptr<AxMoneyRequest> AxFundBusinessSupport::orderRequest(const std::shared_ptr<AxTradePacket>& packet,
                                                                   const QString& code)
{
    AxMoneyContext ctx;
    ctx.security = code;
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    fundGate_.stamp(ctx);
    // The fund as the page showed it: the state belongs to the fund looked up last.
    if (code == fundCode) {
        ctx.shown.insert(QStringLiteral("fund_name"), fundName);
        ctx.shown.insert(QStringLiteral("fund_risk_name"), riskName);
    }
    ctx.shown.insert(QStringLiteral("client_risk_name"), fundRiskmodel_.clientRisklevelName);
    return std::make_unique<AxMoneyRequest>(packet, std::move(ctx));
}

std::unique_ptr<AxMoneyRequest> AxFundBusinessSupport::buyRequest(bool subscribe, const QString& code, const QString& money,
                                                                 const QString& dividendFlag)
{
    checkOwner();
    auto fill = [&](auto p) {
        p->setFundCode(code);
        p->setFundCompany(fundCompany);
        p->setBalance(money);
        // The risk match of the gate writes its flag before the order goes.
        p->setRiskFlag(riskFlag);
        p->setChargeType(chargeType);
        p->insertValue(fundRiskmodel_.clientRisklevel, QStringLiteral("client_risklevel"));
        p->insertValue(fundRiskLevel, QStringLiteral("fund_risklevel"));
        if (setting("fund_dividend_flag") == QLatin1String("1"))
            p->setDividendFlag(dividendFlag);
        return orderRequest(p, code);
    };
    // The offer-period subscription is the class named for purchases, and the other way round.
    if (subscribe)
        return fill(stamped<AxFundPurchasePacket>());
    return fill(stamped<AxFundSubscribePacket>());
}

std::unique_ptr<AxMoneyRequest> AxFundBusinessSupport::fundSubscribe(const QString& code, const QString& money,
                                                                    const QString& dividendFlag)
{
    return buyRequest(true, code, money, dividendFlag);
}

std::unique_ptr<AxMoneyRequest> AxFundBusinessSupport::fundPurchase(const QString& code, const QString& money,
                                                                   const QString& dividendFlag)
{
    return buyRequest(false, code, money, dividendFlag);
}

namespace {
AxFundBusinessSupport::CashRegisterBuilder& fundCashRegisterBuilder()
{
    static AxFundBusinessSupport::CashRegisterBuilder builder;
    return builder;
}
} // namespace

void AxFundBusinessSupport::setCashRegisterBuilder(CashRegisterBuilder builder)
{
    fundCashRegisterBuilder() = std::move(builder);
}

std::unique_ptr<AxMoneyRequest> AxFundBusinessSupport::sendCashRegister(const QString& code, const QString& company,
                                                                       const QString& money)
{
    checkOwner();
    // The cash product registration (7475) of the cash-management business, by its class.
    const CashRegisterBuilder& build = fundCashRegisterBuilder();
    std::shared_ptr<AxTradePacket> p = build ? build(code, company, money) : nullptr;
    if (!p)
        return nullptr;
    if (const AxUserTradeInfoModels* a = account())
        a->setLoginInfoToPacket(*p);
    return orderRequest(p, code);
}

std::unique_ptr<AxMoneyRequest> AxFundBusinessSupport::fundRedemption(const QString& code, const QString& redeemNum)
{
    checkOwner();
    auto p = stamped<AxFundRedemptionPacket>();
    p->setFundCompany(fundCompany);
    p->setFundCode(code);
    p->setChargeType(chargeType);
    p->setAmount(redeemNum);
    return orderRequest(p, code);
}

std::unique_ptr<AxMoneyRequest> AxFundBusinessSupport::fundDividends(const QString& code, const QString& dividendFlag)
{
    checkOwner();
    auto p = stamped<AxFundDividendSetPacket>();
    p->setTransAccount(transAccount);
    p->setStockAccount(stockAccount);
    p->setFundCompany(fundCompany);
    p->setFundCode(code);
    p->setDividendmethod(dividendFlag);
    p->setChargeType(chargeType);
    return orderRequest(p, code);
}

void AxFundBusinessSupport::fundWithdraw(const QString& entrustNo, const QString& allotNo, const QString& allotDate,
                                         const QString& code, const QString& company, const QString& name,
                                         const QString& /*price*/, const QString& /*amount*/)
{
    checkOwner();
    auto p = stamped<AxFundCancelEntrustPacket>();
    p->setEntrustNo(entrustNo);
    p->setAllotno(allotNo);
    p->setAllotdate(allotDate);
    p->setFundCode(code);
    p->setFundCompany(company);
    auto request = orderRequest(p, code);
    request->context().shown.insert(QStringLiteral("fund_name"), name);
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("撤单确认");
    confirmation.confirmTitle = QStringLiteral("确认");
    // Each line after a line break: the order and fund the cancel names, and the row's
    // fund name; the row's price and amount are the order's, which the cancel does not carry.
    const std::pair<const char*, QString> lines[] = {{"委托编号:", request->value(QStringLiteral("entrust_no"))},
                                                     {"基金代码:", request->value(QStringLiteral("fund_code"))},
                                                     {"基金名称:", name}};
    for (const auto& [label, v] : lines)
        confirmation.message += QLatin1Char('\n') + QString::fromUtf8(label) + v;
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
}

void AxFundBusinessSupport::fundWithdrawList()
{
    checkOwner();
    // A refreshed list under an open cancel confirmation closes it: the row may be gone.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxNetEvent event = AxTitledQuery::event(AxQueryKind::PageList, 103, 7410, account());
    gateOf(Kind::WithdrawList).asked(event, int(Kind::WithdrawList));
    asked_[event.getEventID()] = Kind::WithdrawList;
    AxNetworkController::sendRequest(event, this);
}

QStringList AxFundBusinessSupport::processTitleStyle(const QStringList& shortTitles)
{
    const QStringList t = shortTitles.mid(0, 6);
    QStringList heads;
    for (qsizetype i = 0; i + 1 < t.size(); i += 2)
        heads << t[i] + QLatin1Char('/') + t[i + 1];
    if (t.size() % 2 == 1)
        heads << t.last();
    heads << QStringLiteral("操作");
    return heads;
}

// --- the gate -------------------------------------------------------------------------

void AxFundBusinessSupport::sendFundRiskLevelQuery()
{
    checkOwner();
    send(Kind::RiskLevel, stamped<AxFundCustomerRiskLevelQuery>());
}

bool AxFundBusinessSupport::sendFundRiskSetting(const QString& question, std::function<void()> declined)
{
    checkOwner();
    QString level = fundRiskmodel_.clientRisklevel;
    QString name = fundRiskmodel_.clientRisklevelName;
    if (level.isEmpty()) {
        QString configured = setting("fundrule_clientlevel");
        if (configured.isEmpty())
            configured = QStringLiteral("2-稳健型");
        const QStringList parts = configured.split(QLatin1Char('-'));
        if (parts.size() < 2)
            return false;
        level = parts[0].trimmed();
        name = parts[1].trimmed();
    }
    auto p = stamped<AxFundRiskLevelPacket>();
    p->setClientRisklevel(level);
    auto request = orderRequest(p, QString());
    request->context().shown.insert(QStringLiteral("client_risk_name"), name);
    if (question.isEmpty())
        return AxMoneyLifecycle::sharedManager().submit(std::move(request), this);
    // The customer's "确定" to the question is the signing: it is the confirmation.
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("提示");
    confirmation.message = question;
    confirmation.cancelled = std::move(declined);
    return AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
}

void AxFundBusinessSupport::sendFundTradeRisk(const QString& code, const QString& businessFlag)
{
    checkOwner();
    auto p = stamped<AxFundTradeRiskPacket>();
    p->setBusinessFlag(businessFlag);
    p->setFundCode(code);
    p->setFundCompany(fundCompany);
    send(Kind::TradeRisk, p);
}

void AxFundBusinessSupport::sendFundEContractStatus(const QString& code, const QString& company)
{
    checkOwner();
    auto p = stamped<AxTradeEContractsQuery>();
    p->setFundCompany(company);
    p->setFundCode(code);
    send(Kind::EContractStatus, p);
}

bool AxFundBusinessSupport::eContractStatusPending() const { return fundGate_.waiting(int(Kind::EContractStatus)); }

void AxFundBusinessSupport::sendFundEcontractQuery(AxNetworkListener* listener, const QString& code, const QString& prodKind)
{
    auto p = std::make_shared<AxFundProdContractQuery>();
    p->setProdCode(code);
    p->setProdKind(prodKind);
    if (!listener || listener == this) {
        send(Kind::ContractDocs, p, kContractDocsSender);
        return;
    }
    AxNetEvent event(p);
    event.setSenderId(kContractDocsSender);
    AxNetworkController::sendRequest(event, listener);
}

void AxFundBusinessSupport::sendAuthorityQueryRequest(AxNetworkListener* listener)
{
    auto p = stamped<AxAuthorityStatusQuery>();
    if (!listener || listener == this) {
        send(Kind::AuthorityStatus, p, kAuthorityQuerySender);
        return;
    }
    AxNetEvent event(p);
    event.setSenderId(kAuthorityQuerySender);
    AxNetworkController::sendRequest(event, listener);
}

bool AxFundBusinessSupport::submitStep(const std::shared_ptr<AxTradePacket>& packet, const QString& code)
{
    return AxMoneyLifecycle::sharedManager().submit(orderRequest(packet, code), this);
}

bool AxFundBusinessSupport::sendSignContractPacket(const QString& code, const QString& company)
{
    auto p = stamped<AxTradeEContractsSignPacket>();
    p->setFundCompany(company);
    p->setFundCode(code);
    p->setSignRiskNotice(QStringLiteral("1"));
    p->insertValue(chargeType, QStringLiteral("charge_type"));
    p->insertValue(endDate, QStringLiteral("end_date"));
    return submitStep(p, code);
}

bool AxFundBusinessSupport::sendReSignContractPacket(const QString& code, const QString& company)
{
    auto p = stamped<AxTradeEContractsReSign>();
    p->setFundCompany(company);
    p->setFundCode(code);
    return submitStep(p, code);
}

bool AxFundBusinessSupport::sendAuthoritySignRequest() { return submitStep(stamped<AxAuthoritySign>(), fundCode); }

bool AxFundBusinessSupport::sendAddAuthorityRequest()
{
    auto p = stamped<AxCustomerAddAuthority>();
    p->setClientRights(setting("etc_agreement_right_tag"));
    return submitStep(p, fundCode);
}

bool AxFundBusinessSupport::sendFundAuthorizeOpenAccount(const QString& company)
{
    auto p = stamped<AxFundOpenAccountPakcet>();
    p->setActionIn(QStringLiteral("1"));
    p->setFundCompany(company);
    return submitStep(p, fundCode);
}

bool AxFundBusinessSupport::shouldSignContract()
{
    const AxFundBusinessSupport& s = sharedManager();
    return (s.eContractStatus == QLatin1String("0") || s.eContractStatus == QLatin1String("3")) &&
           s.fundProductType == QLatin1String("1");
}

// --- outcomes of the money-moving requests the support sent -------------------------------

bool AxFundBusinessSupport::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (isKey(o, "fund.cancel")) {
        // The cancel of a row (or what its list showed of it): the support words it
        // wherever the customer is; the list is read again once the words are closed.
        if (o.placed()) {
            QString text = o.text;
            if (!o.resolved)
                text = o.number.isEmpty() || o.number == QLatin1String("0")
                           ? QStringLiteral("撤单请求已提交")
                           : QStringLiteral("撤单请求已提交，委托编号：") + o.number;
            const QPointer<AxFundBusinessSupport> self(this);
            if (axp::AlertView* a = AxMoneyLifecycle::notify(o, text, [self] {
                    if (self)
                        if (CallBackDateResolveFinishedDelegate* d = self->delegate())
                            d->refreshTableDate();
                })) {
                alerts_.removeAll(nullptr);
                alerts_ << a;
            }
        } else {
            AxMoneyLifecycle::notify(o);
        }
        return true;
    }
    if (isKey(o, "fund.riskSetting")) {
        if (o.placed()) {
            if (AxUserTradeInfoModels* a = account())
                a->defaultRiskTested = true;
            // The level the counter keeps now is the one the customer accepted.
            fundRiskmodel_.clientRisklevelName = o.context.shown.value(QStringLiteral("client_risk_name"),
                                                                       fundRiskmodel_.clientRisklevelName);
            AxMoneyLifecycle::notify(o, o.resolved ? QString() : QStringLiteral("客户风险等级设置成功!"));
        } else {
            AxMoneyLifecycle::notify(o);
        }
        return true;
    }
    // A signing step of the gate: what it signed is on record whichever page is shown.
    if (o.placed()) {
        if (isKey(o, "fund.openAccount")) {
            accountHasOpen = true;
        } else if (isKey(o, "fund.authoritySign") || isKey(o, "suit.addRight")) {
            if (AxUserTradeInfoModels* a = account())
                a->authorityStatus = QStringLiteral("1");
        } else if ((isKey(o, "fund.eContractSign") || isKey(o, "fund.eContractResign")) && o.context.security == fundCode) {
            eContractStatus = QStringLiteral("1");
        }
    }
    CallBackDateResolveFinishedDelegate* d = gateTarget();
    return d && d->fundStepDidFinish(o);
}

// --- answers --------------------------------------------------------------------------

void AxFundBusinessSupport::showAlert(const QString& message, int tag, const QStringList& others)
{
    auto* alert = new axp::AlertView(QStringLiteral("提示"), message, this, QStringLiteral("确定"), others);
    alert->setTag(tag);
    alerts_.removeAll(nullptr);
    alerts_ << alert;
    alert->show();
}

QList<axp::AlertView*> AxFundBusinessSupport::openAlerts() const
{
    QList<axp::AlertView*> out;
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a && a->isVisible())
            out << a.data();
    return out;
}

void AxFundBusinessSupport::failFlow()
{
    if (CallBackDateResolveFinishedDelegate* d = gateTarget())
        d->fundFlowFailed();
}

bool AxFundBusinessSupport::onNetResponse(AxNetEvent& event)
{
    AxViewController::sharedManager().dismissBlockView();
    const std::optional<Kind> kind = kindOf(event);
    if (!kind)
        return true;
    asked_.erase(event.getEventID());
    // Only the newest look-up of its kind, for the fund and account it was asked for.
    if (!gateOf(*kind).take(event))
        return true;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        switch (*kind) {
        case Kind::TradeRisk:
            // No match was made: the order stops; the counter's words say why.
            AxConfigrationHelpers::MessageBox(verdict.errorInfo.isEmpty() ? QStringLiteral("风险匹配检查失败") : verdict.errorInfo,
                                              QStringLiteral("提示"));
            riskFlag.clear();
            failFlow();
            break;
        case Kind::EContractStatus:
            // Nothing is known of the contract: an order that needs one waits or stops.
            eContractStatus.clear();
            AxConfigrationHelpers::MessageBox(verdict.errorInfo.isEmpty() ? QStringLiteral("电子合同状态查询失败")
                                                                          : verdict.errorInfo,
                                              QStringLiteral("提示"));
            failFlow();
            break;
        case Kind::FundAccount:
            if (verdict.errorNo != -100 && !verdict.errorInfo.isEmpty())
                AxConfigrationHelpers::MessageBox(verdict.errorInfo, QStringLiteral("提示"));
            break;
        case Kind::Capital:
        case Kind::Shares:
        case Kind::AuthorityStatus:
        case Kind::ContractDocs:
            break;
        default:
            if (!verdict.errorInfo.isEmpty())
                AxConfigrationHelpers::MessageBox(verdict.errorInfo, QStringLiteral("提示"));
            if (*kind != Kind::RiskLevel && *kind != Kind::WithdrawList)
                failFlow();
            break;
        }
        return event.getRetunCode() == 0;
    }
    switch (*kind) {
    case Kind::FundQuote: responseForFundQuote(event); break;
    case Kind::FundAccount: responseForFundAccount(event); break;
    case Kind::Capital:
        if (auto p = decode<AxBankCapitalQuery>(event); p && p->getRowCount() > 1)
            if (CallBackDateResolveFinishedDelegate* d = delegate())
                d->propertiesDataCallBack(text(p->getEnableBalance()));
        break;
    case Kind::Shares:
        if (auto p = decode<AxFundQuotaQuery>(event))
            if (CallBackDateResolveFinishedDelegate* d = delegate())
                d->propertiesDataCallBack(p->getRowCount() > 1 ? text(p->getEnableShares()) : QStringLiteral("0"));
        break;
    case Kind::WithdrawList: responseForWithdrawList(event); break;
    case Kind::RiskLevel: responseForRiskLevel(event); break;
    case Kind::TradeRisk: responseForTradeRisk(event); break;
    case Kind::EContractStatus: responseForEContractStatus(event); break;
    case Kind::ContractDocs: responseForContractDocs(event); break;
    case Kind::AuthorityStatus:
        if (auto p = decode<AxAuthorityStatusQuery>(event); p && p->getRowCount() > 1)
            if (AxUserTradeInfoModels* a = account())
                a->authorityStatus = text(p->getSignStatus()) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
        break;
    }
    return true;
}

void AxFundBusinessSupport::responseForFundQuote(AxNetEvent& event)
{
    auto p = decode<AxFundQuoteQuery>(event);
    if (!p || p->getRowCount() < 2 || text(p->getFundName()).isEmpty()) {
        // An unknown code leaves no fund behind: nothing of the previous one is ordered.
        clearFundState();
        AxConfigrationHelpers::MessageBox(QStringLiteral("基金代码表记录不存在"));
        failFlow();
        return;
    }
    // A new fund: nothing of the previous one may reach its order.
    clearFundState();
    p->locateRow(1);
    fundCode = text(p->getFundCode());
    ContractType = text(p->getStringValue(QStringLiteral("contract_type")));
    fundCompany = text(p->getFundCompany());
    chargeType = text(p->getChargeType());
    fundRiskLevel = text(p->getFundRisklevel());
    oFundType = text(p->getOfundType());
    oFundTypeName = text(p->getOfundTypeName());
    endDate = text(p->getStringValue(QStringLiteral("end_date")));
    fundName = text(p->getFundName());
    riskName = text(p->getFundRisklevelName());
    searchFundStockAccount(fundCompany);
    if (setting("trade_etc_contract_sign_type") == QLatin1String("1"))
        if (const AxUserTradeInfoModels* a = account(); a && a->authorityStatus.isEmpty())
            sendAuthorityQueryRequest(this);
    const QString otherFlag = text(p->getEnOtherFlag());
    fundProductType = !ContractType.isEmpty() ? ContractType : otherFlag.contains(QLatin1Char('7')) ? QStringLiteral("1")
                                                                                                   : QStringLiteral("0");
    double least = axp::leadingDouble(text(p->getPersonInvest()));
    if (least == 0)
        least = 1000;
    const double pace = axp::leadingDouble(text(p->getPersonPace()));
    const QString nav = text(p->getNav());
    const QVariantMap fund{
        {QStringLiteral("fundName"), fundName},
        {QStringLiteral("exchange_type"), text(p->getExchangeName())},
        {QStringLiteral("nav"), nav.isEmpty() ? QStringLiteral("--") : nav},
        {QStringLiteral("leastAmount"),
         QStringLiteral("最少金额: %1,最少追加: %2").arg(axp::fixedText(least, 2), axp::fixedText(pace, 2))},
        {QStringLiteral("fund_company"), fundCompany},
        {QStringLiteral("divset_type"), text(p->getBonusType())},
        {QStringLiteral("ofund_type"), oFundType},
        {QStringLiteral("ofund_type_name"), oFundTypeName},
        {QStringLiteral("company_name"), text(p->getStringValue(QStringLiteral("company_name")))},
        {QStringLiteral("en_other_flag"), otherFlag},
        {QStringLiteral("status_name"), text(p->getStatusName())},
        {QStringLiteral("min_timer_balance"), text(p->getMinTimerBalance())},
        {QStringLiteral("contract_type"), fundProductType},
        {QStringLiteral("fund_code"), fundCode},
    };
    if (CallBackDateResolveFinishedDelegate* d = delegate())
        d->dictionaryDataCallBack(fund);
}

void AxFundBusinessSupport::responseForFundAccount(AxNetEvent& event)
{
    auto p = decode<AxFundAccountInfoQuery>(event);
    if (!p)
        return;
    accountHasOpen = p->getRowCount() >= 2;
    if (accountHasOpen) {
        p->locateRow(1);
        stockAccount = text(p->getStockAccount());
        transAccount = text(p->getTransAccount());
    }
}

void AxFundBusinessSupport::responseForWithdrawList(AxNetEvent& event)
{
    std::shared_ptr<AxTradeQueryPacket> answer(AxTradeQueryPacket::initWithStream(event.getMessageBody()).release());
    if (!answer)
        return;
    AxQueryContext ctx;
    ctx.funcId = 7410;
    ctx.actionIn = 1;
    ctx.targetName = targetName;
    AxQueryListResult result = AxQueryResultShaping::shape(answer, ctx);
    // A row's cancel names the order's own fund and allotment, from the answer's columns
    // (the texts shown are no fund company or allotment number).
    for (const std::shared_ptr<AxTableCellContentDTO>& dto : result.cellValues) {
        if (!dto || !dto->entrustNo)
            continue;
        for (int i = 0; i < answer->contentRowCount(); ++i) {
            if (answer->contentAtRow(i, QStringLiteral("entrust_no")).value_or(QString()).trimmed() != dto->entrustNo->trimmed())
                continue;
            const auto fill = [&](std::optional<QString>& field, const char* column) {
                const QString v = answer->contentAtRow(i, QString::fromLatin1(column)).value_or(QString()).trimmed();
                if (!field && !v.isEmpty())
                    field = v;
            };
            fill(dto->fundCode, "fund_code");
            fill(dto->fundCompany, "fund_company");
            fill(dto->allotNo, "allotno");
            fill(dto->allotDate, "allot_date");
            // The confirmation's price and amount: the order's own, else nothing (never
            // the name or the business shown in those columns).
            fill(dto->entrustPrice, "entrust_price");
            fill(dto->entrustPrice, "nav");
            fill(dto->entrustNum, "entrust_amount");
            fill(dto->entrustNum, "balance");
            fill(dto->entrustNum, "entrust_share");
            if (!dto->entrustPrice)
                dto->entrustPrice = QString();
            if (!dto->entrustNum)
                dto->entrustNum = QString();
            // The name the cancel's confirmation shows.
            dto->params->insert(QStringLiteral("fund_name"),
                                answer->contentAtRow(i, QStringLiteral("fund_name")).value_or(QString()).trimmed());
            break;
        }
    }
    // The list's own heads: the short titles in pairs and the action column.
    if (result.shortTitle)
        result.shortTitle = processTitleStyle(AxTradeQueryDataModel(answer).shortDataTable().value(0));
    if (result.cellValues.isEmpty())
        AxShellServices::displayNotification(QStringLiteral("没有记录！"));
    if (CallBackDateResolveFinishedDelegate* d = delegate())
        d->dictionaryDataCallBack(result);
}

void AxFundBusinessSupport::responseForRiskLevel(AxNetEvent& event)
{
    auto p = decode<AxFundCustomerRiskLevelQuery>(event);
    fundRiskCheck = true;
    fundRiskmodel_ = p ? AxFundRiskModel::fromAnswer(*p) : AxFundRiskModel();
    CallBackDateResolveFinishedDelegate* d = delegate();
    const QString rule = setting("fund_new_rule");
    const int ruleNo = rule.isEmpty() ? 0 : int(axp::leadingInteger(rule));
    if (ruleNo == 1) {
        const AxUserTradeInfoModels* a = account();
        if (a && a->defaultRiskTested)
            return;
        if (fundRiskmodel_.opStatus == 0) {
            const QStringList parts = setting("fundrule_clientlevel").split(QLatin1Char('-'));
            if (parts.size() == 2) {
                fundRiskmodel_.clientRisklevel = parts[0].trimmed();
                fundRiskmodel_.clientRisklevelName = parts[1].trimmed();
            }
        }
        if (d)
            d->fundRiskVosKel(fundRiskmodel_.opStatus);
        return;
    }
    if (ruleNo != 0 || !d)
        return;
    switch (axAssessmentOf(fundRiskmodel_)) {
    case AxRiskAssessment::NeverAssessed: d->systemDefalutFundRiskAlert(); break;
    case AxRiskAssessment::Expired: d->showFundRiskAlert(); break;
    case AxRiskAssessment::Valid: break;
    }
}

void AxFundBusinessSupport::responseForTradeRisk(AxNetEvent& event)
{
    const AxRiskMatchVerdict v = axRiskMatchOf(event);
    riskFlag = v.riskFlag;
    CallBackDateResolveFinishedDelegate* d = gateTarget();
    switch (v.kind) {
    case AxRiskMatchVerdict::Match:
        if (d)
            d->confirmTradeRiskSumbit();
        break;
    case AxRiskMatchVerdict::OverRisk:
        if (d)
            d->exceedTradeRiskAlert(v.text);
        break;
    case AxRiskMatchVerdict::Refused:
        // No flag in the answer: no match was made, and the order stops.
        AxConfigrationHelpers::MessageBox(v.text);
        failFlow();
        break;
    }
}

void AxFundBusinessSupport::responseForEContractStatus(AxNetEvent& event)
{
    auto p = decode<AxTradeEContractsQuery>(event);
    const bool hasRow = p && p->getRowCount() >= 2;
    eContractStatus = hasRow ? QStringLiteral("1") : QStringLiteral("0");
    eContractNo = hasRow ? text(p->getEcontractNo()) : QString();
    if (setting("trade_etc_contract_sign_type") == QLatin1String("1") && eContractStatus == QLatin1String("0")) {
        eContractUrls.clear();
        sendFundEcontractQuery(this, fundCode, QString());
    }
    if (CallBackDateResolveFinishedDelegate* d = gateTarget())
        d->fundEContractStatusKnown();
}

void AxFundBusinessSupport::responseForContractDocs(AxNetEvent& event)
{
    auto p = decode<AxFundProdContractQuery>(event);
    QString urls;
    for (int r = 1; p && r < p->getRowCount(); ++r) {
        p->locateRow(r);
        urls += text(p->getContractName()) + QLatin1Char('|') + text(p->getContractUrl()) + QLatin1Char(';');
    }
    eContractUrls = urls;
}

void AxFundBusinessSupport::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    CallBackDateResolveFinishedDelegate* d = delegate();
    if (alert->tag() == kCancelResultTag && index == 0 && d)
        d->refreshTableDate();
}

} // namespace ax
