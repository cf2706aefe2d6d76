#include "trade/session/AxTradeCredentialServices.h"

#include "MainFrame/packets/AxManagementPackets.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/Secret.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"

namespace ax {

namespace {

template <class D>
AxWeakRef<D> weak(D* d)
{
    return d ? AxWeakRef<D>(d, d->liveToken()) : AxWeakRef<D>();
}

bool sendWith(std::shared_ptr<AxTablePacket> p, int sender, AxNetworkListener* listener)
{
    AxNetEvent ev(std::move(p));
    if (sender)
        ev.setSenderId(sender);
    return AxNetworkController::sendRequest(ev, listener);
}

} // namespace

// --- password change ------------------------------------------------------------------------

AxTradePasswordModify::AxTradePasswordModify(AxTradeCredentialDelegate* d) : delegate_(weak(d)) {}
AxTradePasswordModify::~AxTradePasswordModify() { AxNetworkController::removeNetworkListener(this); }

std::pair<QString, bool> AxTradePasswordModify::checkinput(const QString& o, const QString& n, const QString& a)
{
    if (o.isEmpty())
        return {QStringLiteral("请输入原密码！"), false};
    if (n.isEmpty())
        return {QStringLiteral("请输入新密码！"), false};
    if (a.isEmpty())
        return {QStringLiteral("请输入新密码确认！"), false};
    if (a != n)
        return {QStringLiteral("新密码两次输入不匹配！"), true};
    if (n == o)
        return {QStringLiteral("新旧密码不能相同,请重试!"), true};
    return {QString(), false};
}

bool AxTradePasswordModify::submit(const QString& keyId, const QString& kindName, const QString& oldPwd,
                                   const QString& newPwd, const QString& again)
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    const AxUserTradeInfoModels* r = s.usermodels();
    if (!r || !s.currentAccount())
        return false;
    auto p = std::make_shared<AxSecuUserModifyPasswordPacket>();
    // The credit account changes its passwords on the credit counter.
    if (s.currentTradeType() == AxTradeConfigration::kMargin)
        p->setSubSystemNo(112);
    // The option account's on the option counter.
    else if (s.currentTradeType() == AxTradeConfigration::kOption)
        p->setSubSystemNo(18);
    // The option page words its success as the option counter's request taken.
    successText_ = s.currentTradeType() == AxTradeConfigration::kOption   ? QStringLiteral("修改密码请求已提交")
                   : s.currentTradeType() == AxTradeConfigration::kMargin ? QStringLiteral("修改密码成功！")
                                                                          : QStringLiteral("密码修改成功");
    keepsFieldsOnRefusal_ = s.currentTradeType() == AxTradeConfigration::kMargin ||
                            s.currentTradeType() == AxTradeConfigration::kOption;
    r->setLoginInfoToPacket(*p);
    p->setNewPassword(newPwd);
    p->setPassword(oldPwd);
    p->setOldPassword(oldPwd);
    p->setNewPasswordCheck(again);
    p->setPasswordType(keyId);
    p->setFundAccount(r->account);
    p->setBranchNo(r->branchNo);
    keyId_ = keyId;
    kindName_ = kindName;
    newPassword_ = axp::ownedSecretCopy(newPwd); // its own buffer: wiping it leaves the request alone
    accountKey_ = *s.currentAccount();
    return sendWith(p, 0, this);
}

void AxTradePasswordModify::logoutAfterExpiry() { AxTradeConfigration::sharedManager().logout(); }

bool AxTradePasswordModify::onNetResponse(AxNetEvent& event)
{
    AxTradeCredentialDelegate* d = delegate_.get();
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        if (d) {
            const bool expired = verdict.errorInfo.contains(QStringLiteral("登录已过期"));
            // A refusal of the counter leaves the typed passwords for a correction; a failed
            // link or an expired login empties them.
            if (!keepsFieldsOnRefusal_ || verdict.transportFailure || expired)
                d->clearFields();
            if (expired)
                d->loginExpired(verdict.errorInfo);
            else
                d->credentialFailed(verdict.errorInfo);
        }
        axp::wipeSecret(newPassword_);
        return true;
    }
    if (keyId_ == QLatin1String("2") || kindName_ == QStringLiteral("交易密码")) {
        AxTradeConfigration& s = AxTradeConfigration::sharedManager();
        // The account that asked, even when another became current meanwhile; its kept
        // login follows, so that the next token renewal logs in with the new password.
        if (AxUserTradeInfoModels* r = s.recordForKey(accountKey_); r && r->loginstatus) {
            axp::wipeSecret(r->password);
            r->password = axp::ownedSecretCopy(newPassword_);
            if (auto login = std::dynamic_pointer_cast<AxSecuLoginPacket>(s.userLoginPkt(accountKey_)))
                login->setPassword(axp::ownedSecretCopy(newPassword_));
        }
    }
    axp::wipeSecret(newPassword_);
    if (d) {
        d->clearFields();
        d->credentialSucceeded(successText_);
    }
    return true;
}

// --- reserved message and token synchronisation ---------------------------------------------

AxCentralizedCertService::AxCentralizedCertService(AxTradeCredentialDelegate* d) : delegate_(weak(d)) {}
AxCentralizedCertService::~AxCentralizedCertService() { AxNetworkController::removeNetworkListener(this); }

bool AxCentralizedCertService::sendReservedMessage(const QString& text)
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    const AxUserTradeInfoModels* r = s.usermodels();
    if (!r || !s.currentAccount())
        return false;
    auto p = std::make_shared<AxTradeReservedEchoPacket>();
    const bool margin = s.currentTradeType() == AxTradeConfigration::kMargin &&
                        AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString() == QLatin1String("fesk");
    if (margin)
        p->setSubSystemNo(112);
    r->setLoginInfoToPacket(*p);
    p->setEntrustSafety(QString::fromLatin1(std::to_string(r->safetyType).c_str()));
    p->setAction(QStringLiteral("1"));
    p->setReserveMesg(text);
    reserved_ = text;
    accountKey_ = *s.currentAccount();
    return sendWith(p, 1, this);
}

bool AxCentralizedCertService::sendDynSynchronize(const QString& serial, const QString& code1, const QString& code2)
{
    const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().usermodels();
    if (!r)
        return false;
    auto p = std::make_shared<AxTradeDynSynchronizePacket>();
    r->setLoginInfoToPacket(*p);
    p->setInputContent(r->inputContent);
    p->setContentType(r->contentType);
    p->setAccountContent(r->account);
    p->setTokenId(serial);
    p->setDynPwd1(code1);
    p->setDynPwd2(code2);
    reserved_.clear();
    return sendWith(p, 0, this);
}

bool AxCentralizedCertService::onNetResponse(AxNetEvent& event)
{
    AxTradeCredentialDelegate* d = delegate_.get();
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        if (d)
            d->credentialFailed(verdict.errorInfo);
        return true;
    }
    if (event.getSenderId() == 1)
        if (AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().recordForKey(accountKey_))
            r->userReserveMsg = reserved_;
    if (d)
        d->credentialSucceeded(QString());
    return true;
}

// --- web-product user-account login -----------------------------------------------------------

AxCaoPanLoginService::AxCaoPanLoginService(AxTradeCredentialDelegate* d) : delegate_(weak(d)) {}
AxCaoPanLoginService::~AxCaoPanLoginService() { AxNetworkController::removeNetworkListener(this); }

int AxCaoPanLoginService::validate(const QString& account, const QString& password, const QString& code,
                                   const QString& shownCode)
{
    if (account.isEmpty())
        return -1;
    if (password.isEmpty())
        return -2;
    if (code.isEmpty())
        return -3;
    if (code.toLower() != shownCode.toLower())
        return -4;
    return 0;
}

QString AxCaoPanLoginService::validationText(int code)
{
    switch (code) {
    case -1: return QStringLiteral("请输入账号!");
    case -2: return QStringLiteral("请输入密码!");
    case -3: return QStringLiteral("请输入验证码!");
    case -4: return QStringLiteral("验证码输入错误!");
    default: return QString();
    }
}

bool AxCaoPanLoginService::submit(const QString& account, const QString& password, bool remember,
                                  const QString& webAction)
{
    auto p = std::make_shared<AxCustomerUserLoginPacket>();
    p->setUserNo(account);
    p->setPasswords(password);
    p->setMachinecode(AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString());
    QString os = AxConfigration::readConfigWithKey(QStringLiteral("terminal_os")).toString();
    p->insertValue(os.isEmpty() ? QStringLiteral("MI;UUID") : os, QStringLiteral("terminal_os"));
    p->setDepartNo(QStringLiteral("10000"));
    account_ = account;
    remember_ = remember;
    webAction_ = webAction;
    return sendWith(p, 0, this);
}

bool AxCaoPanLoginService::onNetResponse(AxNetEvent& event)
{
    AxTradeCredentialDelegate* d = delegate_.get();
    // The secret fields are emptied after every answer, success included.
    if (d)
        d->clearFields();
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        if (d)
            d->credentialFailed(verdict.errorInfo);
        return true;
    }
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("user_no"), account_);
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("fund_account"), QString());
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("branch_no"), QStringLiteral("10000"));
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("mac_addr"),
                                         AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")));
    if (!remember_) {
        AxConfigration::writeConfigWithKey(QStringLiteral("user_login_is_remember"), QStringLiteral("0"));
    } else {
        AxConfigration::writeConfigWithKey(QStringLiteral("user_login_is_remember"), QStringLiteral("1"));
        AxConfigration::writeConfigWithKey(QStringLiteral("user_login_current_account"), account_);
        const QString list =
            AxConfigration::readConfigWithKey(QStringLiteral("user_login_account_array")).toString().trimmed();
        QStringList entries = list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
        bool present = false;
        for (const QString& e : entries)
            present = present || e.trimmed() == account_;
        if (!present)
            AxConfigration::writeConfigWithKey(QStringLiteral("user_login_account_array"),
                                               list.isEmpty() ? account_ : list + QLatin1Char(',') + account_);
    }
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("isUserLogin"), QStringLiteral("YES"));
    if (webAction_.isEmpty())
        webAction_ = QStringLiteral("hybridCaoPan");
    AxTradeNavigator& nav = AxTradeConfigration::sharedManager().navigator();
    if (QObject* page = nav.createPage(webAction_, {}))
        nav.addPageToTop(page, 1);
    if (d)
        d->credentialSucceeded(QString());
    return true;
}

} // namespace ax
