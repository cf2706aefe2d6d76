#include "trade/session/AxTradeConfigration.h"

#include "trade/session/AxMoneyLifecycle.h"

#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "network/AxCommonBizPacket.h"
#include "network/AxNetEvent.h"
#include "network/AxTablePacket.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeSession.h"
#include "platform/NumberText.h"

#include <vector>
#include "platform/Timer.h"
#include "network/AxTradeAnswer.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

const QString AxTradeConfigration::kAddAccount = QStringLiteral("添加新账号");

std::unique_ptr<AxTradeNavigator> makeDefaultTradeNavigator(); // AxTradeNavigatorDefault.cpp

// What the transport asks of the session.
class AxTradeConfigration::NetworkSide final : public AxTradeSession {
public:
    explicit NetworkSide(AxTradeConfigration& s) : s_(s) {}
    bool loginstatus() const override { return s_.loginstatus(); }
    std::optional<QString> currentAccount() const override { return s_.currentAccount(); }
    std::shared_ptr<AxCommonBizPacket> userLoginPkt(const QString& account) const override
    {
        return s_.userLoginPkt(account);
    }
    void requireInitStockTransferLayerInformation() override { s_.requireInitStockTransferLayerInformation(); }
    void userLoginRenewed(AxNetEvent& answer) override { s_.userLoginRenewed(answer); }
    void restampSession(AxCommonBizPacket& packet) override { s_.restampSession(packet); }
    void tradeLinkLost() override { s_.tradeLinkLost(); }

private:
    AxTradeConfigration& s_;
};

// What the shell asks of the session.
class AxTradeConfigration::ShellSide final : public AxTradeSessionHooks {
public:
    explicit ShellSide(AxTradeConfigration& s) : s_(s) {}
    bool loginstatus() const override { return s_.loginstatus(); }
    QString telphone() const override
    {
        const AxUserTradeInfoModels* m = s_.loginstatus() ? s_.usermodels() : nullptr;
        return m ? m->telphone : QString();
    }
    void tradeStatusInvalid(double since) override { s_.tradeStatusInvalid(since); }
    bool bLockAndFreezed() const override { return s_.bLockAndFreezed(); }
    // The application delegate calls this when the application resigns active.
    void closeSSLStatusTimer() override { s_.noteResignActive(); }
    void distributeTradeMessage(AxMessage& message) override { s_.distributeTradeMessage(message); }
    void tradeLogout() override { s_.logout(); }
    void tradeLogoutAllAccount(bool notify) override { s_.logoutAllAccount(notify); }
    void setEntrustBuyType(int type) override { s_.setEntrustBuyType(type); }
    QString tradeHomePageName() const override { return s_.tradeHomePageName(); }
    void loginToStockTradePage(const QString& c, const QVariantMap& p) override { s_.loginToStockTradePage(c, p); }
    void fastBuyWithParams(const QVariantMap& p) override { s_.fastBuyWithParams(p); }
    void fastSellWithParams(const QVariantMap& p) override { s_.fastSellWithParams(p); }
    void directToTradePage(const QString& c, const QVariantMap& p) override { s_.directToTradePage(c, p); }
    void enterTradePageWithComponent(const QString& c, const QVariantMap& p, int type) override
    {
        s_.enterTradePageWithComponent(c, p, QString(), type);
    }
    void loginWebPage(const QString& c) override { s_.loginWebPage(c); }
    int currentTradeType() const override { return s_.currentTradeType(); }

private:
    AxTradeConfigration& s_;
};

namespace {
// Never destroyed at exit: the transport and the shell, which it would call on the way
// out, may be gone by then.
std::unique_ptr<AxTradeConfigration>& instanceSlot()
{
    static auto* instance = new std::unique_ptr<AxTradeConfigration>();
    return *instance;
}
} // namespace

namespace {
std::vector<AxTradeConfigration::ViewInstaller>& viewInstallers()
{
    static std::vector<AxTradeConfigration::ViewInstaller> installers;
    return installers;
}
} // namespace

AxTradeConfigration& AxTradeConfigration::sharedManager()
{
    // Main thread only: the session is created on first use there.
    std::unique_ptr<AxTradeConfigration>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new AxTradeConfigration());
        AxNetworkController::setTradeSession(slot->networkSide_.get());
        AxTradeSessionHooks::install(slot->shellSide_.get());
        for (ViewInstaller install : viewInstallers())
            install(*slot);
    }
    return *slot;
}

bool AxTradeConfigration::registerViewInstaller(ViewInstaller installer)
{
    if (installer)
        viewInstallers().push_back(installer);
    return installer != nullptr;
}

void AxTradeConfigration::resetForTesting()
{
    instanceSlot().reset();
}

AxTradeConfigration::AxTradeConfigration()
    : networkSide_(std::make_unique<NetworkSide>(*this)), shellSide_(std::make_unique<ShellSide>(*this))
{
}

AxTradeConfigration::~AxTradeConfigration()
{
    AxNetworkController::removeNetworkListener(this);
}

// --- trade types -----------------------------------------------------------------------

int AxTradeConfigration::tradeType(const QString& name)
{
    if (name == QStringLiteral("融资融券"))
        return kMargin;
    if (name == QStringLiteral("期货"))
        return kFutures;
    if (name == QStringLiteral("股票期权"))
        return kOption;
    return kStock;
}

QString AxTradeConfigration::tradeTypeNameForType(int type)
{
    switch (type) {
    case kFutures: return QStringLiteral("期货");
    case kMargin: return QStringLiteral("融资融券");
    case kOption: return QStringLiteral("股票期权");
    default: return QStringLiteral("普通交易");
    }
}

QString AxTradeConfigration::entrustWayForType(int type)
{
    const char* key = nullptr;
    switch (type) {
    case kStock:
    case kOption: key = "entrust_way_secu"; break;
    case kFutures: key = "entrust_way_futs"; break;
    case kMargin: key = "entrust_way_margin"; break;
    default: return QStringLiteral("8");
    }
    const QString v = AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString().trimmed();
    if (!v.isEmpty() && axp::leadingInteger(v) > 0)
        return v;
    return QStringLiteral("8");
}

QString AxTradeConfigration::entrustWayForTradeType() const { return entrustWayForType(currentTradeType_); }

QString AxTradeConfigration::stringWithLoginTime(const QString& time, const QString& date)
{
    const QString t = time.trimmed();
    const QString d = date.trimmed();
    if (t.isEmpty() || d.isEmpty())
        return QString();
    if (t.size() > 6)
        return d + QLatin1Char('/') + t;
    const QString p = t.rightJustified(6, QLatin1Char('0'));
    return d + QLatin1Char('/') + p.left(2) + QLatin1Char(':') + p.mid(2, 2) + QLatin1Char(':') + p.mid(4, 2);
}

// --- accounts ----------------------------------------------------------------------------

AxUserTradeInfoModels* AxTradeConfigration::usermodels() const
{
    return currentAccount_ ? recordForKey(*currentAccount_) : nullptr;
}

AxUserTradeInfoModels* AxTradeConfigration::clubCustomer() const
{
    AxUserTradeInfoModels* current = usermodels();
    const bool currentIn = current && current->loginstatus && !current->clientID.isEmpty();
    if (currentIn && currentTradeType_ == kStock)
        return current;
    if (const std::optional<QString> key = getLastLoginedAccount(kStock))
        if (AxUserTradeInfoModels* r = recordForKey(*key); r && r->loginstatus && !r->clientID.isEmpty())
            return r;
    return current && !current->clientID.isEmpty() ? current : nullptr;
}

AxUserTradeInfoModels* AxTradeConfigration::recordForKey(const QString& key) const
{
    auto it = usermodelsDict_.find(key);
    return it == usermodelsDict_.end() ? nullptr : it->second.get();
}

QStringList& AxTradeConfigration::loggedList(int type)
{
    switch (type) {
    case kFutures: return loginedFuts_;
    case kMargin: return loginedMargin_;
    case kOption: return loginedOption_;
    default: return loginedStock_;
    }
}

const QStringList* AxTradeConfigration::loggedListOf(int type) const
{
    switch (type) {
    case kStock: return &loginedStock_;
    case kFutures: return &loginedFuts_;
    case kMargin: return &loginedMargin_;
    case kOption: return &loginedOption_;
    default: return nullptr;
    }
}

QStringList AxTradeConfigration::loginedAccounts(int type) const
{
    const QStringList* l = loggedListOf(type);
    return l ? *l : QStringList();
}

void AxTradeConfigration::removeFromLoggedLists(const QString& key)
{
    for (QStringList* l : {&loginedStock_, &loginedFuts_, &loginedMargin_, &loginedOption_})
        l->removeAll(key);
}

AxTradeSessionObserver* AxTradeConfigration::observer() const { return observer_.get(); }

void AxTradeConfigration::setObserver(AxTradeSessionObserver* o)
{
    observer_ = o ? AxWeakRef<AxTradeSessionObserver>(o, o->liveToken()) : AxWeakRef<AxTradeSessionObserver>();
}

void AxTradeConfigration::setUserInfoModel(std::unique_ptr<AxUserTradeInfoModels> record, const QString& key,
                                           bool isRember, const QVariantMap& otherParam)
{
    (void)isRember; // the record's remberAccount counts
    if (!record || key.isEmpty())
        return;
    if (usermodelsDict_.count(key)) {
        usermodelsDict_.erase(key);
        const bool lumKT = AxConfigration::readConfigWithKey(QStringLiteral("business_type_flag")).toString() ==
                           QLatin1String("lumKT");
        if (lumKT && otherParam.contains(QStringLiteral("AxKeyForIsLmktLogin")) &&
            record->clientGroup != QLatin1String("17")) {
            // A refused client group: no session of this account stays behind.
            dropRecord(key);
            if (observer())
                observer()->changePickerView();
            return;
        }
        usermodelsDict_[key] = std::move(record);
    } else {
        if (!accountArray_.isEmpty())
            accountArray_.removeLast();
        accountArray_ << key << kAddAccount;
        usermodelsDict_[key] = std::move(record);
    }
    changedAccount(key);
    loggedList(currentTradeType_).append(key);
    if (observer())
        observer()->changePickerView();
    // A business held for an unknown outcome asks its list under the new session now.
    AxMoneyLifecycle::accountLoggedIn(key);
}

void AxTradeConfigration::changedAccount(const QString& key)
{
    // The token the transport holds belongs to the account that was current (a renewal
    // may have replaced it); the new current account's own token takes its place.
    const QString tokenKey = QStringLiteral("Trade_Token_Key");
    if (AxUserTradeInfoModels* previous = usermodels(); previous && previous->loginstatus && currentAccount_ != key) {
        const QString held = AxConfigration::readConfigWithKey(tokenKey).toString();
        // A token another record owns is that account's fresh login, not a renewal of
        // the previous one.
        bool owned = false;
        for (const auto& [k, r] : usermodelsDict_)
            owned = owned || (r.get() != previous && r->sessionToken == held);
        if (!owned && !held.isEmpty())
            previous->sessionToken = held;
    }
    currentAccount_ = key;
    AxUserTradeInfoModels* r = recordForKey(key);
    if (r)
        r->stockAccountReqing = false;
    if (r && r->loginstatus && !r->sessionToken.isEmpty())
        AxConfigration::writeRtMemoryWithKey(tokenKey, r->sessionToken);
    currentTradeType_ = tradeType(r ? r->tradeType : QString());
    // The club's table is its customer's (the stock account's while one is logged in).
    if (const AxUserTradeInfoModels* c = clubCustomer())
        expmodels_.followClient(c->clientID);
    QStringList& list = loggedList(currentTradeType_);
    if (const qsizetype i = list.indexOf(key); i >= 0)
        list.move(i, list.size() - 1);
    if (observer() && r)
        observer()->setLoginAccountInfo(r->account, r->lastLoginTime);
}

bool AxTradeConfigration::checkIsLoginedAccount(const QString& key) const
{
    const AxUserTradeInfoModels* r = recordForKey(key);
    return r && r->loginstatus;
}

bool AxTradeConfigration::accountLoginStatus(const std::optional<QString>& key) const
{
    return key && checkIsLoginedAccount(*key);
}

bool AxTradeConfigration::loginstatus() const
{
    return !loginedStock_.isEmpty() || !loginedFuts_.isEmpty() || !loginedMargin_.isEmpty() ||
           !loginedOption_.isEmpty();
}

bool AxTradeConfigration::loginstatusForType(int type) const
{
    if (type == kAnyType)
        return loginstatus();
    const QStringList* l = loggedListOf(type);
    return l && !l->isEmpty();
}

QStringList AxTradeConfigration::getCurrLoginedAccounts() const
{
    return loginedStock_ + loginedMargin_ + loginedOption_ + loginedFuts_;
}

std::optional<QString> AxTradeConfigration::getLastLoginedAccount(int type) const
{
    const QStringList* l = loggedListOf(type);
    if (!l || l->isEmpty())
        return std::nullopt;
    return l->last();
}

std::vector<AxStockAccountModel*> AxTradeConfigration::stockUserTradeInfoModels() const
{
    std::vector<AxStockAccountModel*> out;
    for (const QString& k : loginedStock_)
        if (const AxUserTradeInfoModels* r = recordForKey(k))
            for (AxStockAccountModel* m : r->allStockAccountModels())
                out.push_back(m);
    return out;
}

std::vector<AxStockAccountModel*> AxTradeConfigration::marginUserTradeInfoModels() const
{
    std::vector<AxStockAccountModel*> out;
    for (const QString& k : loginedMargin_)
        if (const AxUserTradeInfoModels* r = recordForKey(k))
            for (AxStockAccountModel* m : r->allStockAccountModels())
                out.push_back(m);
    return out;
}

AxUserTradeInfoModels* AxTradeConfigration::getStockUserModelWithFundAccount(const QString& fa) const
{
    AxUserTradeInfoModels* found = nullptr;
    if (fa.isEmpty())
        return nullptr;
    for (const QString& k : loginedStock_)
        if (AxUserTradeInfoModels* r = recordForKey(k); r && r->account == fa)
            found = r;
    return found;
}

AxUserTradeInfoModels* AxTradeConfigration::getMarginUserModelWithFundAccount(const QString& fa) const
{
    AxUserTradeInfoModels* found = nullptr;
    if (fa.isEmpty())
        return nullptr;
    for (const QString& k : loginedMargin_)
        if (AxUserTradeInfoModels* r = recordForKey(k); r && r->account == fa)
            found = r;
    return found;
}

void AxTradeConfigration::bingCurrentTradeAccountModel(std::shared_ptr<AxUserTradeInfoModels> record)
{
    AxUserTradeInfoModels* current = usermodels();
    if (!current || current->account.isEmpty() || !record)
        return;
    bingAccountInfoDic_[current->account] = std::move(record);
    current->bingAccount = true;
}

std::shared_ptr<AxUserTradeInfoModels> AxTradeConfigration::getbingAccountModelWithFundAccount(const QString& fa) const
{
    auto it = bingAccountInfoDic_.find(fa);
    return fa.isEmpty() || it == bingAccountInfoDic_.end() ? nullptr : it->second;
}

bool AxTradeConfigration::isMultiAccountLogined() const
{
    return loginedStock_.size() + loginedMargin_.size() + loginedOption_.size() != 1;
}

QString AxTradeConfigration::displayNameOfAccount(const QString& key)
{
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() == 2 && !parts[1].trimmed().isEmpty())
        return parts[1];
    return key;
}

// --- kept login packets ----------------------------------------------------------------

std::shared_ptr<AxCommonBizPacket> AxTradeConfigration::userLoginPkt(const QString& key) const
{
    auto it = userLoginPktDict_.find(key);
    return it == userLoginPktDict_.end() ? nullptr : it->second;
}

void AxTradeConfigration::setUserLoginPkt(const QString& key, std::shared_ptr<AxCommonBizPacket> packet)
{
    if (key.isEmpty())
        return;
    if (packet)
        userLoginPktDict_[key] = std::move(packet);
    else
        userLoginPktDict_.erase(key);
}

void AxTradeConfigration::userLoginRenewed(AxNetEvent& answer)
{
    AxUserTradeInfoModels* r = usermodels();
    if (!r)
        return;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(answer);
    if (verdict.success) {
        r->sessionToken = AxConfigration::readConfigWithKey(QStringLiteral("Trade_Token_Key")).toString();
        if (const AxByteData* body = answer.getMessageBody()) {
            AxSecuLoginPacket a(AxFromStream{}, *body);
            for (const auto& [value, field] : {std::pair{a.getSessionNo(), &r->sessionNo}, {a.getUserCode(), &r->userCode},
                                               {a.getUserParam1(), &r->userParam1}, {a.getUserParam2(), &r->userParam2},
                                               {a.getUserParam3(), &r->userParam3}})
                if (value && !value->isEmpty())
                    *field = *value;
        }
        return;
    }
    if (verdict.transportFailure)
        return;
    logout();
    navigator().displayNotification(QStringLiteral("登录已失效，请重新登录"));
}

void AxTradeConfigration::restampSession(AxCommonBizPacket& packet)
{
    auto* table = dynamic_cast<AxTablePacket*>(&packet);
    const AxUserTradeInfoModels* r = usermodels();
    if (!table || !r)
        return;
    // Only the columns the request was stamped with: a request without a session has none.
    const std::pair<const QString*, const char*> session[] = {
        {&r->userCode, "UserCode"},     {&r->sessionNo, "SessionNo"},   {&r->userParam1, "UserParam1"},
        {&r->userParam2, "UserParam2"}, {&r->userParam3, "UserParam3"}};
    for (const auto& [value, column] : session)
        if (!value->isEmpty() && table->isExistsColumn(QString::fromLatin1(column)))
            table->insertValue(*value, QString::fromLatin1(column));
}

void AxTradeConfigration::tradeLinkLost()
{
    if (!loginstatus())
        return;
    // On a trade page the trade entry's login opens over its home, where the customer logs in
    // again. A customer elsewhere (the home, the quotes) stays where they are: the trade
    // entry, set back to its start, asks for the login when it is opened next.
    if (!navigator().isTradePageShown()) {
        logoutAllAccount(false);
        navigator().removeTradePages(); // the trade entry starts again when it is opened
        AxConfigrationHelpers::MessageBox(kLinkLostText);
        return;
    }
    logoutAllAccount(true);
    if (QObject* login = navigator().createPage(QStringLiteral("tradeloginpage"), {}))
        navigator().addPageToTop(login, 0);
    // An alert, not the passing banner: the customer must learn why the account is gone.
    AxConfigrationHelpers::MessageBox(kLinkLostText);
}

// --- logout ---------------------------------------------------------------------------------

void AxTradeConfigration::dropRecord(const QString& key)
{
    userLoginPktDict_.erase(key);
    removeFromLoggedLists(key);
    if (AxUserTradeInfoModels* r = recordForKey(key)) {
        if (r->remberAccount) {
            r->clearData();
        } else {
            usermodelsDict_.erase(key);
            const qsizetype i = accountArray_.indexOf(key);
            if (i >= 0)
                accountArray_.removeAt(i);
        }
    }
    if (currentAccount_ == key)
        currentAccount_.reset();
}

void AxTradeConfigration::clearData(const std::optional<QString>& key)
{
    if (key) {
        dropRecord(*key);
    } else {
        std::vector<QString> keys;
        for (const auto& [k, r] : usermodelsDict_)
            keys.push_back(k);
        for (const QString& k : keys)
            dropRecord(k);
        userLoginPktDict_.clear();
        loginedStock_.clear();
        loginedFuts_.clear();
        loginedMargin_.clear();
        loginedOption_.clear();
    }
    currentAccount_.reset();
    currentTradeType_ = kStock;
    bingAccountInfoDic_.clear();
    // The club verified the client of a trade login: it does not outlive the account.
    expmodels_.tradeLoggedOut();
    if (observer())
        observer()->changePickerView();
}

void AxTradeConfigration::resetTradeStack()
{
    AxTradeNavigator& nav = navigator();
    if (QObject* bottom = nav.bottomPageOfCurrentStack())
        nav.addPageToBottomTrade(bottom, 0);
}

void AxTradeConfigration::notifyLoggedOut()
{
    AxMessage m(kMsgLoggedOut);
    AxMessageCenter::notifyMessage(m);
}

void AxTradeConfigration::logout()
{
    if (!currentAccount_)
        return;
    const int type = currentTradeType_;
    held_.reset();
    clearData(currentAccount_);
    if (loginstatus()) {
        // Never a session without a record: the most recently used account of the same
        // trade type, else of the others, becomes current.
        std::optional<QString> next = getLastLoginedAccount(type);
        for (int t : {kStock, kMargin, kOption, kFutures})
            if (!next)
                next = getLastLoginedAccount(t);
        if (next)
            changedAccount(*next);
        if (navigator().currentMenuID() == kTradeMenu)
            resetTradeStack();
        return;
    }
    if (observer())
        observer()->resetStatus();
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("isUserLogin"), QStringLiteral("NO"));
    startSSLStatusTimer();
    if (navigator().currentMenuID() == kTradeMenu)
        resetTradeStack();
    notifyLoggedOut();
}

void AxTradeConfigration::logoutAllAccount(bool resetTradeMenu)
{
    bLockAndFreezed_ = false;
    unlockFailures_ = 0;
    held_.reset();
    autoCancelUnlockAlertView();
    if (observer())
        observer()->resetStatus();
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("isUserLogin"), QStringLiteral("NO"));
    clearData(std::nullopt);
    startSSLStatusTimer();
    if (resetTradeMenu) {
        navigator().reloadMenuAtSelected(kTradeMenu);
        resetTradeStack();
    }
    notifyLoggedOut();
}

// --- remembered accounts -----------------------------------------------------------------------

void AxTradeConfigration::loadMultiTradeAccountInfo()
{
    accountArray_.clear();
    // Logged-in records stay; only waiting (remembered) ones are rebuilt.
    for (auto it = usermodelsDict_.begin(); it != usermodelsDict_.end();)
        it = it->second->loginstatus ? std::next(it) : usermodelsDict_.erase(it);
    static const char* const lists[] = {"trade_account_secu", "trade_account_futs", "trade_account_margin",
                                        "trade_account_option"};
    // A list of names, or one text of names joined by ",".
    const QVariant typeSetting = AxConfigration::readConfigWithKey(QStringLiteral("trade_type"));
    const QStringList names = typeSetting.typeId() == QMetaType::QVariantList || typeSetting.typeId() == QMetaType::QStringList
                                  ? typeSetting.toStringList()
                                  : typeSetting.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        const int t = tradeType(name.trimmed());
        const QString text = AxConfigration::readConfigWithKey(QString::fromLatin1(lists[t])).toString();
        if (text.isEmpty())
            continue;
        for (const QString& part : text.split(QLatin1Char(',')))
            if (!part.trimmed().isEmpty())
                accountArray_ << part.trimmed();
    }
    for (const QString& key : accountArray_)
        if (!usermodelsDict_.count(key))
            usermodelsDict_[key] = std::make_unique<AxUserTradeInfoModels>();
    for (const auto& [k, r] : usermodelsDict_)
        if (!accountArray_.contains(k))
            accountArray_ << k;
    accountArray_ << kAddAccount;
    currentTradeType_ = tradeType(AxConfigration::readConfigWithKey(QStringLiteral("trade_select_type")).toString());
}

// --- navigator ----------------------------------------------------------------------------------

void AxTradeConfigration::setNavigator(std::unique_ptr<AxTradeNavigator> navigator) { navigator_ = std::move(navigator); }

AxTradeNavigator& AxTradeConfigration::navigator()
{
    if (!navigator_)
        navigator_ = makeDefaultTradeNavigator();
    return *navigator_;
}

} // namespace ax
