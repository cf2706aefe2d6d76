#include "trade/session/AxTradeLoginService.h"

#include "trade/session/AxMoneyLifecycle.h"
#include "trade/margin/protocol/AxMarginLoginPackets.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"
#include "network/AxTradeAnswer.h"
#include "platform/Secret.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeRememberedAccounts.h"
#include "trade/session/AxTradeSessionPackets.h"

namespace ax {

namespace {

// The margin risk confirmation's outcome: a confirmed one needs no word; the lifecycle
// tells a refused or unknown one wherever the customer is.
class RiskConfirmWords final : public AxMoneyObserver {
public:
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override { return outcome.placed(); }
};

RiskConfirmWords& riskConfirmWords()
{
    static RiskConfirmWords words;
    return words;
}

QString numberText(std::int64_t v) { return QString::fromLatin1(std::to_string(v).c_str()); }

QString v(const std::optional<QString>& s) { return s.value_or(QString()); }

// The trading link carries a request now: up by the controller's count, or its socket
// writable (a link the controller has not heard of yet).
bool tradeLinkUp()
{
    if (AxNetworkController::isSSLNetWorkAvailableLocal())
        return true;
    const AxNetworkConnection* c = AxNetworkController::getInstance().managerSSL().connection();
    return c && c->dataSendStatus();
}

} // namespace

// --- the SMS view's state ----------------------------------------------------------------

QString AxTradeFetchSMSPwdModel::getIdKindDescription(const QString& code)
{
    static const QMap<QChar, QString> names{
        {u'0', QStringLiteral("身份证")},   {u'1', QStringLiteral("外国护照")}, {u'2', QStringLiteral("营业执照")},
        {u'3', QStringLiteral("军官证")},   {u'4', QStringLiteral("社会保障号")},
        {u'C', QStringLiteral("解放军文职干部证")}, {u'D', QStringLiteral("警官证")},
        {u'E', QStringLiteral("解放军士兵证")}, {u'F', QStringLiteral("户口薄")},
        {u'G', QStringLiteral("港澳回乡通行证")}, {u'H', QStringLiteral("台湾通行证及其它有效证件")},
        {u'I', QString()},                   {u'J', QStringLiteral("本国护照")},
        {u'K', QStringLiteral("武警文职干部证")}, {u'L', QStringLiteral("武警士兵证")},
        {u'M', QStringLiteral("社会团体")},  {u'N', QStringLiteral("临时身份证")}, {u'O', QString()},
        {u'P', QStringLiteral("全国组织机构代码")}, {u'Q', QStringLiteral("海外客户编号")},
        {u'R', QStringLiteral("境外身份证")}, {u'S', QStringLiteral("港澳台居民身份证")}};
    if (code.isEmpty())
        return QStringLiteral("身份证");
    auto it = names.find(code[0]);
    return it == names.end() ? QStringLiteral("身份证") : *it;
}

void AxTradeFetchSMSPwdModel::setSKindID(const QString& code)
{
    kindName_ = getIdKindDescription(code);
    kindId_ = kindName_ == QStringLiteral("身份证") ? QStringLiteral("0") : code;
}

void AxTradeFetchSMSPwdModel::setSMobileNo(const QString& number)
{
    if (number.size() == 11)
        mobile_ = number;
}

QString AxTradeFetchSMSPwdModel::maskedMobileNo() const
{
    if (mobile_.size() != 11)
        return QStringLiteral("<未知>");
    return mobile_.left(3) + QStringLiteral("*****") + mobile_.right(3);
}

// --- the service --------------------------------------------------------------------------

AxTradeLoginService::AxTradeLoginService(AxTradeLoginDelegate* d)
    : delegate_(d ? AxWeakRef<AxTradeLoginDelegate>(d, d->liveToken()) : AxWeakRef<AxTradeLoginDelegate>())
{
}

const QString AxTradeLoginService::kFuturesNotOffered = QStringLiteral("本版本暂不支持期货交易登录。");

namespace {
AxTradeLoginService::FuturesLoginBuilder& futuresLoginBuilder()
{
    static AxTradeLoginService::FuturesLoginBuilder builder = nullptr;
    return builder;
}
} // namespace

void AxTradeLoginService::setFuturesLoginBuilder(FuturesLoginBuilder builder) { futuresLoginBuilder() = builder; }

namespace {
AxTradeLoginService::ClubVerifyBuilder& clubVerifyBuilder()
{
    static AxTradeLoginService::ClubVerifyBuilder builder = nullptr;
    return builder;
}
} // namespace

void AxTradeLoginService::setClubVerifyBuilder(ClubVerifyBuilder builder) { clubVerifyBuilder() = builder; }

bool AxTradeLoginService::sendExperienceCustomerLogin(int tradeType)
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    // The club's customer: after a credit or option login beside a stock login, the stock
    // account's client is the member.
    const AxUserTradeInfoModels* r = s.clubCustomer();
    if (!clubVerifyBuilder() || !r || configText("custumer_type_flag") != QLatin1String("jrou") ||
        (tradeType != AxTradeConfigration::kStock && tradeType != AxTradeConfigration::kOption &&
         tradeType != AxTradeConfigration::kMargin))
        return false;
    clubVerifyThenContinue_ = tradeType == AxTradeConfigration::kMargin;
    send(clubVerifyBuilder()(r->clientID), kSenderClubVerify);
    return true;
}

void AxTradeLoginService::clubVerifyAnswer(AxNetEvent& event)
{
    AxExpUserInfoModels& club = AxTradeConfigration::sharedManager().expmodels();
    // A refused or lost verification verifies nothing: the state stays as it was.
    bool filled = !club.experienceDic.isEmpty();
    if (AxTradeAnswer::isSuccess(event))
        if (const AxByteData* body = event.getMessageBody()) {
            AxTablePacket answer(AxFromStream{}, *body);
            filled = club.applyVerifyAnswer(answer, false);
        }
    if (!filled) {
        if (AxTradeLoginDelegate* d = delegate())
            d->showMessage(QStringLiteral("服务器返回的数据错误"));
        return;
    }
    if (!club.experienceParamsArray.isEmpty()) {
        // The waiting action goes on on the page it was tapped on, which is shown again
        // (with the entry it lives on) before it resumes.
        AxTradeConfigration::sharedManager().navigator().backToEntryBeforeTrade();
        club.post(club.experienceFromPageIdentify);
        return;
    }
    // A margin login has gone on to its notices and its page already.
    if (!clubVerifyThenContinue_)
        jumpPage();
}

AxTradeLoginService::~AxTradeLoginService()
{
    AxNetworkController::removeNetworkListener(this);
    abandonClientGroupCheck();
    forgetSecrets();
}

void AxTradeLoginService::abandon()
{
    AxNetworkController::removeNetworkListener(this);
    abandonClientGroupCheck();
    groupCheckLogin_.reset();
    heldLogin_.reset(); // a login waiting for the link is not sent for a page that went
}

QList<int> AxTradeLoginService::parseSafetyTypes(const QString& text)
{
    QList<int> out;
    for (const QString& part : text.split(QLatin1Char('|'))) {
        const QString t = part.trimmed();
        if (!t.isEmpty() && t.front().isDigit())
            out << static_cast<int>(axp::leadingInteger(t));
    }
    return out;
}

QString AxTradeLoginService::accountKeyFor(const AxTradeLoginForm& form)
{
    return AxTradeConfigration::tradeTypeNameForType(form.tradeType) + QLatin1Char('-') + form.account;
}

QString AxTradeLoginService::lastLoginInformation(const AxUserTradeInfoModels& r)
{
    if (configText("trade_login_show_security_info") != QLatin1String("true"))
        return QString();
    auto or_ = [](const QString& v, const char* fallback) { return v.isEmpty() ? QString::fromUtf8(fallback) : v; };
    QString text = QStringLiteral("您的预留信息是:%1\n上次登录时间:%2\nIP地址或手机号码:%3\nMAC地址:%4")
                       .arg(or_(r.userReserveMsg, "<无>"), or_(r.lastLoginTime, "<未知>"), r.lastOpIP, r.lastMacAddr);
    if (configText("unified_ismiss_value") == QLatin1String("0"))
        text += QStringLiteral("\n地区(仅供参考):") + or_(r.lastLoginRegion, "<未知>");
    return text;
}

std::shared_ptr<AxSecuLoginPacket> AxTradeLoginService::buildLoginPacket(const AxTradeLoginForm& f, bool oneTimeFactor)
{
    auto p = std::make_shared<AxSecuLoginPacket>();
    if (f.tradeType == AxTradeConfigration::kOption)
        p->setSubSystemNo(18);
    else if (f.tradeType == AxTradeConfigration::kMargin)
        p->setSubSystemNo(112);
    const QVariant phone = AxConfigration::readConfigWithKey(QStringLiteral("user_telephone"));
    if (phone.isValid() && !phone.toString().isNull())
        p->setBaseOpStation(phone.toString());
    p->setOpEntrustWay(AxTradeConfigration::entrustWayForType(f.tradeType));
    p->setAccountContent(f.account);
    // The packets keep copies of their own: the form's are wiped after the answer.
    p->setPassword(axp::ownedSecretCopy(f.password));
    const QString way = configText("terminal_way");
    p->setTerminalWay(way.isEmpty() ? QStringLiteral("1203") : way);
    p->setInputContent(f.inputContent);
    p->setContentType(f.contentType);
    const bool oneTime = f.safetyType == 3 || f.safetyType == 6;
    if ((f.safetyType == 1 || f.safetyType == 2 || oneTime) && (oneTimeFactor || !oneTime))
        p->setEntrustSafety(numberText(f.safetyType));
    const QString second = axp::ownedSecretCopy(f.secondField);
    if (f.safetyType == 2) {
        p->setCommpassWord(second);
        p->setCommPwd(second);
    } else if (oneTimeFactor && f.safetyType == 3) {
        p->setDynPwd(second);
    } else if (oneTimeFactor && f.safetyType == 6) {
        p->setMobCkCode(second);
    }
    QString branch = QStringLiteral("1001");
    if (!f.branchHidden)
        branch = AxTradeConfigration::sharedManager().brachInfoDic().value(f.branchName);
    p->setBranchNo(branch);
    p->setBaseClientVer(configText("sys-clientver"));
    p->setMacAddr(QString());
    p->setBaseMobileUuid(AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString());
    QString os = configText("terminal_os");
    p->setTerminalOS(os.isEmpty() ? QStringLiteral("MI;UUID") : os);
    return p;
}

std::shared_ptr<AxSecuLoginPacket> AxTradeLoginService::buildEditionLoginPacket(const EditionLogin& l)
{
    auto p = std::make_shared<AxSecuLoginPacket>();
    if (l.margin)
        p->setSubSystemNo(112);
    else if (l.option)
        p->setSubSystemNo(18);
    p->setAccountContent(l.account);
    p->setPassword(l.password);
    if (l.secondStep) {
        // The factor the counter asked for, not always the token's.
        switch (l.safetyType) {
        case 2:
            p->setCommpassWord(l.secondField);
            p->setCommPwd(l.secondField);
            break;
        case 6: p->setMobCkCode(l.secondField); break;
        default: p->setDynPwd(l.secondField); break;
        }
    }
    p->setInputContent(l.margin ? QStringLiteral("6") : QStringLiteral("1"));
    if (l.secondStep) {
        p->setOpEntrustWay(AxTradeConfigration::sharedManager().entrustWayForTradeType());
        p->setEntrustSafety(l.safetyType == 2 || l.safetyType == 6 ? numberText(l.safetyType) : QStringLiteral("3"));
    } else {
        const QString way = configText("entrust_way_margin").trimmed();
        p->setOpEntrustWay(!way.isEmpty() && axp::leadingInteger(way) > 0 ? way
                           : l.margin                                     ? QStringLiteral("7")
                                                                          : QStringLiteral("8"));
        p->setBranchNo(l.margin ? QStringLiteral("30000") : QStringLiteral("1001"));
        p->setEntrustSafety(QStringLiteral("1"));
        p->setMacAddr(QString());
    }
    p->setBaseMobileUuid(AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString());
    const QString os = configText("terminal_os");
    p->setTerminalOS(os.isEmpty() ? QStringLiteral("MI;UUID") : os);
    return p;
}

int AxTradeLoginService::editionSafetyTypeOf(const QString& text)
{
    const QString t = text.trimmed();
    const std::int64_t v = t.isEmpty() ? 3 : axp::leadingInteger(t);
    return v == 1 || v == 2 || v == 3 || v == 6 ? static_cast<int>(v) : 0;
}

void AxTradeLoginService::send(std::shared_ptr<AxTablePacket> packet, int sender)
{
    auto ev = std::make_shared<AxNetEvent>(std::move(packet));
    ev->setSenderId(sender);
    if (sender != kSenderLogin || tradeLinkUp()) {
        AxNetworkController::sendRequest(*ev, this);
        return;
    }
    // The link comes up on a later turn of the loop, so the page's wait view shows
    // meanwhile; a second login before then replaces the first.
    const bool waiting = heldLogin_ != nullptr;
    heldLogin_ = std::move(ev);
    if (waiting)
        return;
    const axp::Millis deadline = axp::Clock::current().monotonicMs() + AxNetworkController::kDefaultSslTimeout;
    std::weak_ptr<void> alive = liveToken();
    axp::postToMain([this, alive, deadline] {
        if (!alive.expired())
            sendOverLink(false, deadline);
    });
}

void AxTradeLoginService::sendOverLink(bool connectTried, axp::Millis deadline)
{
    if (!heldLogin_)
        return; // the page went away meanwhile
    AxNetworkManager& link = AxNetworkController::getInstance().managerSSL();
    const bool busy = link.isConnecting() || link.isReConnecting();
    if (!tradeLinkUp() && axp::Clock::current().monotonicMs() < deadline && (busy || !connectTried)) {
        std::weak_ptr<void> alive = liveToken();
        if (busy) {
            // A reconnect already running: its end is awaited, not overlapped.
            axp::after(100, nullptr, [this, alive, connectTried, deadline] {
                if (!alive.expired())
                    sendOverLink(connectTried, deadline);
            });
            return;
        }
        AxNetworkController::connectSSL(); // spins the loop; the page may go meanwhile
        if (alive.expired())
            return;
        sendOverLink(true, deadline);
        return;
    }
    const std::shared_ptr<AxNetEvent> login = std::move(heldLogin_);
    heldLogin_.reset();
    AxNetworkController::sendRequest(*login, this);
}

void AxTradeLoginService::loginPageDidDisplay()
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    s.closeSSLStatusTimer();
    if (!s.loginstatus() && !AxNetworkController::isSSLNetWorkAvailableLocal())
        AxNetworkController::connectSSL();
}

void AxTradeLoginService::loginPageDidDisappear()
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    if (!s.loginstatus() && AxNetworkController::isSSLNetWorkAvailableLocal())
        s.startSSLStatusTimer();
}

bool AxTradeLoginService::submit(const AxTradeLoginForm& form)
{
    if (form.tradeType == AxTradeConfigration::kFutures) {
        if (!futuresLoginBuilder()) {
            // Without the futures counter's packets say so instead of leaving the tap
            // without an answer.
            if (AxTradeLoginDelegate* d = delegate())
                d->showMessage(kFuturesNotOffered);
            return false;
        }
        abandonClientGroupCheck();
        submitted_ = form;
        form_ = form;
        keptLogin_.reset();
        send(futuresLoginBuilder()(form), kSenderLogin);
        return true;
    }
    if (form.tradeType != AxTradeConfigration::kStock && form.tradeType != AxTradeConfigration::kMargin &&
        form.tradeType != AxTradeConfigration::kOption)
        return false;
    abandonClientGroupCheck();
    submitted_ = form;
    form_ = form;
    keptLogin_ = buildLoginPacket(form, false);
    send(buildLoginPacket(form, true), kSenderLogin);
    return true;
}

void AxTradeLoginService::forgetSecrets()
{
    // The session record keeps the one copy the session needs; the form's copies share
    // the page's buffer, which the page empties after every answer.
    for (AxTradeLoginForm* f : {&submitted_, &form_}) {
        axp::wipeSecret(f->password);
        axp::wipeSecret(f->secondField);
    }
    keptLogin_.reset();
}

void AxTradeLoginService::abandonClientGroupCheck()
{
    if (groupCheckKey_.isEmpty())
        return;
    // The account went in only to be checked: without an accepted group it leaves again,
    // and the account that was current before comes back.
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    const QString key = groupCheckKey_;
    const std::optional<QString> previous = previousAccount_;
    groupCheckKey_.clear();
    previousAccount_.reset();
    s.clearData(key);
    if (previous && s.checkIsLoginedAccount(*previous))
        s.changedAccount(*previous);
}

void AxTradeLoginService::fail(const QString& text)
{
    if (AxTradeLoginDelegate* d = delegate())
        d->loginFailed(text);
}

std::unique_ptr<AxUserTradeInfoModels> AxTradeLoginService::recordOfLoginAnswer(AxSecuLoginPacket& a,
                                                                              const AxTradeLoginForm& form, int type,
                                                                              const QString& authority)
{
    auto r = std::make_unique<AxUserTradeInfoModels>();
    const QString rights = v(a.getClientRights());
    r->tradeType = AxTradeConfigration::tradeTypeNameForType(type);
    r->account = v(a.getFundAccount());
    if (r->account.isEmpty())
        r->account = form.account;
    // The record's copy is the session's own: the form's copies are wiped after the answer.
    r->password = axp::ownedSecretCopy(form.password);
    r->branchNo = v(a.getBranchNo());
    r->clientID = v(a.getClientId());
    r->telphone = configText("user_telephone");
    r->lastLoginTime = AxTradeConfigration::stringWithLoginTime(v(a.getLoginTime()), v(a.getLoginDate()));
    r->loginstatus = true;
    r->remberAccount = form.remember;
    r->userCode = v(a.getUserCode());
    r->sessionNo = v(a.getSessionNo());
    r->userParam1 = v(a.getUserParam1());
    r->userParam2 = v(a.getUserParam2());
    r->userParam3 = v(a.getUserParam3());
    r->userReserveMsg = v(a.getUserReserveMesg());
    r->lastMacAddr = v(a.getLastMacAddr());
    r->lastOpIP = v(a.getLastOpStation());
    r->lastLoginRegion = v(a.getLastLoginRegion());
    r->safetyType = form.safetyType;
    r->authorityStatus = authority;
    r->clientName = v(a.getClientName());
    r->inputContent = form.inputContent;
    r->accountType = form.accountTypeName;
    r->accountValue = form.account;
    r->contentType = v(a.getContentType());
    // The transport has kept the token this answer brought.
    r->sessionToken = AxConfigration::readConfigWithKey(QStringLiteral("Trade_Token_Key")).toString();
    if (type != AxTradeConfigration::kMargin) {
        const QString level = v(a.getCorpRiskLevel());
        const QString valid = v(a.getValidFlag());
        r->clientRights = rights;
        r->corpRiskLevel = r->corpRiskLevelNormal = level;
        r->corpRiskLevelName = v(a.getCorpRisklevelName());
        if (r->corpRiskLevelName.isEmpty())
            r->corpRiskLevelName = AxConfigrationHelpers::getClientRiskNameWithLevel(level);
        r->corpEndDate = v(a.getCorpEndDate());
        r->setCorpValid(valid == QLatin1String("0"));
        r->corpTested = valid != QLatin1String("2");
    }
    return r;
}

void AxTradeLoginService::loginAnswer(AxNetEvent& event)
{
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        if (verdict.errorNo == AxTradeAnswer::kErrNeedSafety && !verdict.transportFailure &&
            (submitted_.tradeType == AxTradeConfigration::kStock || submitted_.tradeType == AxTradeConfigration::kMargin)) {
            if (const AxByteData* body = event.getMessageBody()) {
                AxSecuLoginPacket a(AxFromStream{}, *body);
                const QList<int> types = parseSafetyTypes(v(a.getAuthProductType()));
                if (!types.isEmpty())
                    if (AxTradeLoginDelegate* d = delegate())
                        d->safetyTypesReplaced(types);
            }
        }
        forgetSecrets();
        fail(verdict.errorInfo);
        return;
    }
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    s.closeSSLStatusTimer();
    const AxByteData* body = event.getMessageBody();
    if (!body) {
        forgetSecrets();
        fail(AxTablePacket::textBrokenData());
        return;
    }
    AxSecuLoginPacket a(AxFromStream{}, *body);
    if (submitted_.tradeType == AxTradeConfigration::kMargin) {
        // A margin session needs the fund account the counter names; without it the
        // session would stamp empty fields on every request.
        AxMarginLoginPacket m(AxFromStream{}, *body);
        if (!m.isLoginAccepted()) {
            const QString info = v(m.getErrorInfo()).trimmed();
            forgetSecrets();
            fail(info.isEmpty() ? QStringLiteral("登录失败：柜台未返回资金账号") : info);
            return;
        }
    }

    // The counter's asset type decides the kind of session.
    const QString asset = v(a.getAssetType());
    int type = submitted_.tradeType;
    if (asset == QLatin1String("0") && type != AxTradeConfigration::kOption)
        type = AxTradeConfigration::kStock;
    else if (asset == QLatin1String("1"))
        type = AxTradeConfigration::kMargin;
    if (type != submitted_.tradeType) {
        submitted_.tradeType = type;
        submitted_.tradeTypeName = AxTradeConfigration::tradeTypeNameForType(type);
        if (AxTradeLoginDelegate* d = delegate())
            d->tradeTypeChanged(type, submitted_.tradeTypeName);
    }
    alertInfo_ = v(a.getAlertInfo());
    const QString rightsTag = configText("etc_agreement_right_tag");
    const QString rights = v(a.getClientRights());
    QString authority = configText("etc_agreement_rights");
    if (type != AxTradeConfigration::kMargin && !rightsTag.isEmpty() && !rights.isEmpty()) {
        authority = rights.contains(rightsTag) ? QStringLiteral("1") : QStringLiteral("0");
        AxConfigration::writeConfigWithKey(QStringLiteral("etc_agreement_rights"), authority);
    }

    auto r = recordOfLoginAnswer(a, submitted_, type, authority);
    const bool futures = type == AxTradeConfigration::kFutures;
    // The futures session keeps account, branch and client name: no client number.
    if (futures)
        r->clientID.clear();
    const bool lumKT = !futures && configText("business_type_flag") == QLatin1String("lumKT");
    // The session's trade type follows the login before the record is filed.
    s.setCurrentTradeType(type);
    if (!lumKT)
        saveUserInformation();
    pendingKey_ = AxTradeConfigration::tradeTypeNameForType(type) + QLatin1Char('-') + submitted_.account;
    const std::optional<QString> previous = s.currentAccount();
    s.setUserInfoModel(std::move(r), pendingKey_, submitted_.remember);
    if (lumKT) {
        // The client group decides whether the account may stay logged in. The record
        // is filed so that the query carries its session, but nothing else of the login
        // (kept login, remembered account, stockholder query) happens before the group
        // is accepted; a refusal, no answer or a page left first take the account out.
        groupCheckKey_ = pendingKey_;
        previousAccount_ = previous;
        groupCheckLogin_ = std::move(keptLogin_);
        forgetSecrets();
        auto q = std::make_shared<AxUserInfoQuery>();
        if (type == AxTradeConfigration::kMargin)
            q->setSubSystemNo(112);
        if (AxUserTradeInfoModels* current = s.recordForKey(pendingKey_))
            current->setLoginInfoToPacket(*q);
        send(q, type == AxTradeConfigration::kMargin ? kSenderClientGroupMargin : kSenderClientGroupSecu);
        return;
    }
    s.setUserLoginPkt(pendingKey_, keptLogin_);
    forgetSecrets();
    // The futures counter has no stockholder accounts.
    if (type == AxTradeConfigration::kMargin)
        s.sendMarginStockAccountRequest();
    else if (!futures)
        s.sendStockAccountRequest();
    finishLogin();
}

void AxTradeLoginService::saveUserInformation()
{
    AxTradeRememberedAccounts::Login l;
    l.tradeType = submitted_.tradeType;
    l.tradeTypeName = AxTradeConfigration::tradeTypeNameForType(submitted_.tradeType);
    l.account = submitted_.account;
    l.accountTypeName = submitted_.accountTypeName;
    l.branchName = submitted_.branchName;
    l.branchHidden = submitted_.branchHidden;
    l.remember = submitted_.remember;
    l.safetyType = submitted_.safetyType;
    l.writeAccountList = configText("business_type_flag") != QLatin1String("lumKT") || clientGroup_ == QLatin1String("17");
    AxTradeRememberedAccounts::saveUserInformation(l);
}

void AxTradeLoginService::clientGroupAnswer(AxNetEvent& event)
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    if (groupCheckKey_.isEmpty())
        return; // no check waits (a later submission replaced it)
    clientGroup_.clear();
    const bool answered = AxTradeAnswer::isSuccess(event);
    if (answered)
        if (const AxByteData* body = event.getMessageBody())
            clientGroup_ = v(AxUserInfoQuery(AxFromStream{}, *body).getClientGroup());
    saveUserInformation();
    AxUserTradeInfoModels* current = s.recordForKey(groupCheckKey_);
    if (!current || !current->loginstatus || clientGroup_ != QLatin1String("17")) {
        abandonClientGroupCheck();
        groupCheckLogin_.reset();
        fail(answered ? QStringLiteral("很遗憾目前本客户端只接受叠收篮客户登录，您可以尝试使用檀岳随行继续操作。")
                      : AxTradeAnswer::judge(event).errorInfo);
        return;
    }
    // Accepted: the filed record keeps everything the login answer gave (name, risk
    // level, rights) and takes the group; the rest of the login follows.
    const QString key = groupCheckKey_;
    groupCheckKey_.clear();
    previousAccount_.reset();
    current->clientGroup = clientGroup_;
    current->authorityStatus = configText("etc_agreement_rights");
    s.setUserLoginPkt(key, std::move(groupCheckLogin_));
    groupCheckLogin_.reset();
    if (s.currentTradeType() == AxTradeConfigration::kMargin)
        s.sendMarginStockAccountRequest();
    else
        s.sendStockAccountRequest();
    finishLogin();
}

void AxTradeLoginService::finishLogin()
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    const QString key = pendingKey_;
    if (AxTradeLoginDelegate* d = delegate()) {
        d->loginSucceeded(key);
        if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-20")))
            if (const AxUserTradeInfoModels* r = s.recordForKey(key))
                if (const QString text = lastLoginInformation(*r); !text.isEmpty())
                    d->showSecurityInformation(text);
    }
    if (submitted_.isCaoPanEntry && configText("business_type_flag") != QLatin1String("lumKT")) {
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("isUserLogin"), QStringLiteral("YES"));
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("user_no"), QString());
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("fund_account"), submitted_.account);
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("branch_no"), QStringLiteral("10000"));
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("mac_addr"),
                                             AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")));
        const QString action = submitted_.webAction.isEmpty() ? QStringLiteral("hybridCaoPan") : submitted_.webAction;
        if (QObject* page = s.navigator().createPage(action, {}))
            s.navigator().addPageToTop(page, 1);
        return;
    }
    // On "jrou" the club verifies the client: a stock or option login goes on from its
    // answer, a margin login goes on at once.
    if (sendExperienceCustomerLogin(s.currentTradeType()) && s.currentTradeType() != AxTradeConfigration::kMargin)
        return;
    afterLoginNotices();
}

void AxTradeLoginService::afterLoginNotices()
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    AxUserTradeInfoModels* r = s.usermodels();
    const int type = s.currentTradeType();
    if (r && type == AxTradeConfigration::kMargin && configText("margin_risk_evaluating_type") == QLatin1String("1")) {
        auto q = std::make_shared<AxTradePacket>(28570);
        q->setSubSystemNo(112);
        r->setLoginInfoToPacket(*q);
        send(q, kSenderMarginRisk);
        return;
    }
    if (r && configText("counter_type") == QLatin1String("2")) {
        const int sys = type == AxTradeConfigration::kMargin    ? 112
                        : type == AxTradeConfigration::kFutures ? 111
                        : type == AxTradeConfigration::kOption  ? 18
                                                                : 103;
        auto q = std::make_shared<AxTradePacket>(355);
        q->setSubSystemNo(sys);
        r->setLoginInfoToPacket(*q);
        send(q, kSenderAllotment);
        return;
    }
    jumpPage();
}

void AxTradeLoginService::jumpPage() { AxTradeConfigration::sharedManager().redirectToTradePage(); }

std::pair<QString, int> AxTradeLoginService::allotmentNotice(AxTablePacket& a)
{
    QString text = QStringLiteral("恭喜！您本次新股申购已中签，\n中签情况如下:");
    int n = 0;
    for (int row = 1; row < a.getRowCount() && row <= 1000; ++row) {
        a.locateRow(row);
        if (axp::leadingInteger(a.getStringValue(QStringLiteral("ipo_pacancel_amount")).value_or(QString())) < 1)
            continue;
        ++n;
        text += QStringLiteral("\n中签股票%1:%2(%3)中签%4股")
                    .arg(numberText(n), v(a.getStringValue(QStringLiteral("stock_name"))),
                         v(a.getStringValue(QStringLiteral("stock_code"))),
                         v(a.getStringValue(QStringLiteral("ipo_lucky_amount"))));
    }
    text += QStringLiteral("\n温馨提示:请保持您的账号下有足额资金用于缴纳申购款，如果您连续12个月内累计出现3次中签未足够缴款的情形，6个月内将不得参与新股申购。");
    return {text, n};
}

void AxTradeLoginService::noticeDismissed(int tag)
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    switch (tag) {
    case 100:
        if (AxUserTradeInfoModels* r = s.usermodels()) {
            auto q = std::make_shared<AxTradePacket>(28571);
            q->setSubSystemNo(112);
            r->setLoginInfoToPacket(*q);
            // The customer's confirmation of the risk is a signing: the one request lifecycle
            // sends it once and tells the customer when it was refused or its outcome is
            // unknown, after the login page has gone.
            AxMoneyLifecycle::sharedManager().submit(std::make_unique<AxMoneyRequest>(q), &riskConfirmWords());
        }
        jumpPage();
        break;
    case 355:
        if (!alertInfo_.isEmpty()) {
            if (AxTradeLoginDelegate* d = delegate())
                d->showNotice(296, QStringLiteral("通知"), alertInfo_);
            break;
        }
        jumpPage();
        break;
    default:
        jumpPage();
        break;
    }
}

// --- SMS password ---------------------------------------------------------------------------

void AxTradeLoginService::fetchCertificationInfo(const AxTradeLoginForm& form)
{
    form_ = form;
    AxTradeLoginDelegate* d = delegate();
    const char* problem = form.accountTypeName.isEmpty() ? "账号类型不能为空!"
                          : form.account.isEmpty()       ? "账号不能为空!"
                          : form.password.isEmpty()      ? "密码不能为空!"
                                                         : nullptr;
    if (problem) {
        if (d)
            d->showMessage(QString::fromUtf8(problem));
        return;
    }
    // Before a login there is no session to stamp: the SMS steps go out unstamped, so no
    // other account's password travels with them.
    auto q = std::make_shared<AxTradeUserMobileNoQuery>();
    q->setInputContent(form.inputContent);
    q->setContentType(form.contentType);
    q->setAccountContent(form.account);
    send(q, kSenderMobileNo);
}

void AxTradeLoginService::sendSpecialUserVerify()
{
    std::shared_ptr<AxTradeFetchSMSPwdModel> view = smsView_.lock();
    if (!view || !view->isOpen() || view->sId_No.isEmpty())
        return;
    if (view->sMobileNo().isEmpty()) {
        if (AxTradeLoginDelegate* d = delegate())
            d->showMessage(QStringLiteral("未能取得预留手机号码，请到营业部更新后再试!"));
        return;
    }
    auto p = std::make_shared<AxTradeSpecialUserVerifyPacket>();
    p->setIdKind(view->sKindID());
    p->setIdNo(view->sId_No);
    p->setMobiletelephone(view->sMobileNo());
    p->setAccountContent(view->accountFieldText);
    p->setPassword(axp::ownedSecretCopy(view->passwordFieldText));
    p->setInputContent(form_.inputContent);
    p->setContentType(form_.contentType);
    send(p, kSenderVerify);
}

bool AxTradeLoginService::onNetResponse(AxNetEvent& event)
{
    switch (event.getSenderId()) {
    case kSenderLogin:
        loginAnswer(event);
        break;
    case kSenderClientGroupSecu:
    case kSenderClientGroupMargin:
        clientGroupAnswer(event);
        break;
    case kSenderClubVerify:
        clubVerifyAnswer(event);
        break;
    case kSenderAllotment: {
        // Whatever its error: a notice when rows were listed, else the login's own
        // notice, else the trade page.
        std::pair<QString, int> notice{QString(), 0};
        if (const AxByteData* body = event.getMessageBody()) {
            AxTablePacket a(AxFromStream{}, *body);
            notice = allotmentNotice(a);
        }
        AxTradeLoginDelegate* d = delegate();
        if (notice.second >= 1 && d)
            d->showNotice(355, QStringLiteral("中签通知"), notice.first);
        else if (!alertInfo_.isEmpty() && d)
            d->showNotice(296, QStringLiteral("通知"), alertInfo_);
        else
            jumpPage();
        break;
    }
    case kSenderMarginRisk: {
        const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
        AxTradeLoginDelegate* d = delegate();
        if (!verdict.success) {
            if (d)
                d->showNotice(101, QStringLiteral("提示"), verdict.errorInfo);
            else
                jumpPage();
            break;
        }
        QString text;
        if (const AxByteData* body = event.getMessageBody())
            text = v(AxTablePacket(AxFromStream{}, *body).getStringValue(QStringLiteral("alert_info"))).trimmed();
        if (!text.isEmpty() && d)
            d->showNotice(100, QStringLiteral("风险提示"), text);
        else
            jumpPage();
        break;
    }
    case kSenderMarginRiskConfirm:
        break;
    case kSenderMobileNo: {
        const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
        if (!verdict.success) {
            fail(verdict.errorInfo);
            break;
        }
        auto view = std::make_shared<AxTradeFetchSMSPwdModel>();
        if (const AxByteData* body = event.getMessageBody()) {
            AxTradeUserMobileNoQuery a(AxFromStream{}, *body);
            view->setSKindID(v(a.getIdKind()));
            view->setSMobileNo(v(a.getMobiletelephone()));
        }
        view->accountFieldText = form_.account;
        view->passwordFieldText = form_.password;
        smsView_ = view;
        if (AxTradeLoginDelegate* d = delegate())
            d->smsViewOpened(view);
        break;
    }
    case kSenderVerify:
    case kSenderSms: {
        std::shared_ptr<AxTradeFetchSMSPwdModel> view = smsView_.lock();
        // The user closed the view meanwhile: nothing of it is touched, nothing follows.
        if (!view || !view->isOpen())
            break;
        const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
        if (!verdict.success) {
            fail(verdict.errorInfo);
            break;
        }
        if (event.getSenderId() == kSenderVerify) {
            if (const AxByteData* body = event.getMessageBody()) {
                AxTradeSpecialUserVerifyPacket a(AxFromStream{}, *body);
                view->fundAccount = v(a.getFundAccount());
                view->clientID = v(a.getClientId());
            }
            auto p = std::make_shared<AxTradeLoginSmsGeneratePacket>();
            p->setIdKind(view->sKindID());
            p->setIdNo(view->sId_No);
            p->setMobiletelephone(view->sMobileNo());
            p->setAuthCodeType(QStringLiteral("H1"));
            p->setEntrustSafety(QStringLiteral("6"));
            p->setFundAccount(view->fundAccount);
            p->setClientId(view->clientID);
            send(p, kSenderSms);
            break;
        }
        view->close();
        smsView_.reset();
        if (AxTradeLoginDelegate* d = delegate()) {
            d->showMessage(QStringLiteral("验证成功,请等待短信密码!"));
            d->smsViewClosed();
        }
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace ax
