#pragma once
// The process-wide trade session: which trading accounts are logged in (several at once,
// of four trade types), which one is current, the login packet kept per account for the
// transport's token renewal, the account data fetched after a login, the lock after time
// in the background with its unlock, the idle close of the trading connection, and the
// router through which every part of the application asks for a trade page.
//
// It registers itself with the transport (AxTradeSession: login state, current account,
// kept login packet) and with the shell (AxTradeSessionHooks: lock on return, logout,
// trade-page routing) on first use.
//
// Ownership: the manager owns every record (by account key), the kept login packets
// (shared with the transport while it sends one) and the idle-close timer. The unlock
// prompt, the account bar and the stock-account listener are pages' objects, held weakly
// (QPointer or a live token) and never called once destroyed. Main thread only.
#include "network/AxNetworkListener.h"
#include "trade/session/AxExpUserInfoModels.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace axp {
class Timer;
}

namespace ax {

class AxCommonBizPacket;
class AxMessage;
class AxNetEvent;
class AxTablePacket;

// What routing and logout need of the root controller and the component factory. The
// default implementation uses AxViewController and AxComponentFactory; tests install
// their own.
class AxTradeNavigator {
public:
    virtual ~AxTradeNavigator() = default;
    // createAndRegComponent:withParam:ID: with the name as id; null when unknown.
    virtual QObject* createPage(const QString& component, const QVariantMap& params) = 0;
    virtual void addPageToTop(QObject* page, int animation) = 0;
    virtual void insertPageToTop(QObject* page) = 0;
    virtual void back() = 0;
    virtual void reloadMenuAtSelected(std::int64_t menuId) = 0;
    virtual std::int64_t currentMenuID() const = 0;
    virtual bool currentStackEmpty() const = 0;
    virtual QObject* bottomPageOfCurrentStack() const = 0;
    virtual void addPageToBottomTrade(QObject* page, int index) = 0;
    // removePagesWithArray: of the trade menu's stack.
    virtual void removeTradePages() = 0;
    // The trade menu is shown (the session adds "an account is logged in").
    virtual bool isTradeMenuShown() const = 0;
    // A trade page is in front: the trade menu's, or one of the trade pages another entry
    // opened (the home's "委托交易").
    virtual bool isTradePageShown() const { return isTradeMenuShown(); }
    virtual void displayNotification(const QString& text) = 0;
    // The component id of a page made by createPage.
    virtual QString componentIdOf(QObject* page) const = 0;
    // After a login a page of another entry asked for: back to that entry and page.
    virtual void backToEntryBeforeTrade() {}
};

// The unlock prompt as the session drives it (the page layer supplies the view).
class AxUnlockPrompt : public AxLiveObject {
public:
    // Shows the prompt with the label text and the account text.
    virtual void show(const QString& message, const QString& account) = 0;
    // Takes it off (faded when `animated`).
    virtual void dispose(bool animated) = 0;
    // Empties the password field and gives it the focus again.
    virtual void clearField() {}
};

// The status-bar hint and the account bar as the session feeds them.
class AxTradeSessionObserver : public AxLiveObject {
public:
    virtual void showHintWithStatus(const QString& text) { (void)text; }
    virtual void setLoginAccountInfo(const QString& account, const QString& lastLogin) { (void)account, (void)lastLogin; }
    virtual void changePickerView() {}
    virtual void resetStatus() {}
};

// Told when the current record's stockholder accounts arrive.
class AxStockAccountListener : public AxLiveObject {
public:
    virtual void onStockAccountReceived() = 0;
};

class AxTradeConfigration : public QObject, public AxNetworkListener {
public:
    // Trade types.
    static constexpr int kStock = 0, kFutures = 1, kMargin = 2, kOption = 3, kAnyType = 4;
    // Bus messages.
    static constexpr std::uint64_t kMsgOpenPage = 2003, kMsgTradePage = 5201, kMsgSwitchAccount = 5205,
                                   kMsgActiveAndLogin = 5206, kMsgLoggedIn = 5207, kMsgLoggedOut = 5208;
    static constexpr std::int64_t kTradeMenu = 515;
    // The idle close of the trading connection.
    static constexpr std::int64_t kSslIdleMs = 600'000;
    // Wrong unlock passwords in a row after which every account is logged out.
    static constexpr int kMaxUnlockFailures = 5;
    static const QString kAddAccount; // "添加新账号"

    static AxTradeConfigration& sharedManager();
    // The page layer supplies the views the session drives (unlock prompt, account bar,
    // status hint): each installer registered here runs on every new session. A page
    // library registers one at static initialisation, so only plain storage is touched.
    using ViewInstaller = void (*)(AxTradeConfigration&);
    static bool registerViewInstaller(ViewInstaller installer);
    // Test only: back to the state of a fresh process (no accounts, no lock, no timer).
    static void resetForTesting();
    ~AxTradeConfigration() override;

    // --- trade types ----------------------------------------------------------------------
    static int tradeType(const QString& name);
    static QString tradeTypeNameForType(int type);
    // The entrust way of the current trade type ("8" unless the setting is a number > 0).
    QString entrustWayForTradeType() const;
    static QString entrustWayForType(int type);
    // Date "/" HH:MM:SS, or empty when either part is.
    static QString stringWithLoginTime(const QString& time, const QString& date);

    // --- accounts -----------------------------------------------------------------------
    AxUserTradeInfoModels* usermodels() const;
    // The account the advisory club serves and checks: the logged-in stock account, also
    // while another trade type's account is current; without one, the current account
    // when it has a client; else null.
    AxUserTradeInfoModels* clubCustomer() const;
    // The advisory club's state of the user (lives as long as the session).
    AxExpUserInfoModels& expmodels() { return expmodels_; }
    std::optional<QString> currentAccount() const { return currentAccount_; }
    int currentTradeType() const { return currentTradeType_; }
    void setCurrentTradeType(int type) { currentTradeType_ = type; }
    AxUserTradeInfoModels* recordForKey(const QString& key) const;
    QStringList accountArray() const { return accountArray_; }

    // Files a logged-in record under `key` and makes it current. In the lumKT edition a
    // re-login with "AxKeyForIsLmktLogin" whose client group is not "17" is refused: the
    // key keeps no record, no logged-list entry and no kept login.
    void setUserInfoModel(std::unique_ptr<AxUserTradeInfoModels> record, const QString& key, bool isRember,
                          const QVariantMap& otherParam = {});
    void changedAccount(const QString& key);
    bool checkIsLoginedAccount(const QString& key) const;
    bool accountLoginStatus(const std::optional<QString>& key) const;
    bool currentAccountLoginstatus() const { return accountLoginStatus(currentAccount_); }
    bool loginstatus() const;
    bool loginstatusForType(int type) const;
    QStringList getCurrLoginedAccounts() const;
    std::optional<QString> getLastLoginedAccount(int type) const;
    QStringList loginedAccounts(int type) const;
    std::vector<AxStockAccountModel*> stockUserTradeInfoModels() const;
    std::vector<AxStockAccountModel*> marginUserTradeInfoModels() const;
    AxUserTradeInfoModels* getStockUserModelWithFundAccount(const QString& fundAccount) const;
    AxUserTradeInfoModels* getMarginUserModelWithFundAccount(const QString& fundAccount) const;
    void bingCurrentTradeAccountModel(std::shared_ptr<AxUserTradeInfoModels> record);
    std::shared_ptr<AxUserTradeInfoModels> getbingAccountModelWithFundAccount(const QString& fundAccount) const;
    bool isAddAccount(const QString& key) const { return !usermodelsDict_.count(key); }
    bool isMultiAccountLogined() const;
    static QString displayNameOfAccount(const QString& key);

    // --- kept login packets (token renewal) --------------------------------------------
    std::shared_ptr<AxCommonBizPacket> userLoginPkt(const QString& key) const;
    // The transport's renewal login answered: a success brings the current account's
    // new token (and any new session numbers); a counter's refusal means the kept login
    // no longer works, so the account is logged out and the user asked to log in again
    // instead of renewing in a loop.
    void userLoginRenewed(AxNetEvent& answer);
    // A request made under the session that the renewal replaced takes the renewed
    // session's numbers (the columns it carries).
    void restampSession(AxCommonBizPacket& packet);
    // The trading link stayed down through several reconnects: every account is logged
    // out, the trade entry shows its login page and the notice says why.
    void tradeLinkLost();
    static inline const QString kLinkLostText = QStringLiteral("交易连接已断开，请重新登录");
    void setUserLoginPkt(const QString& key, std::shared_ptr<AxCommonBizPacket> packet);

    // --- logout -------------------------------------------------------------------------
    // Logs the current account out; another logged-in account (the most recently used)
    // becomes current, or, with none left, the session ends (5208, idle close).
    void logout();
    void logoutAllAccount(bool resetTradeMenu);
    // Drops one account (or all with nothing).
    void clearData(const std::optional<QString>& key);

    // --- remembered accounts ------------------------------------------------------------
    void loadMultiTradeAccountInfo();

    // --- post-login account data ----------------------------------------------------------
    void sendStockAccountRequest();
    void sendMarginStockAccountRequest();
    void sendOptionFundAccount();
    bool isCurrentUserModelsAccountReceived();
    void updateCorpRiskInfo();
    void loadAccountBracheInfo();
    void requireInitStockTransferLayerInformation();
    QStringList brachNameArray() const { return brachNameArray_; }
    QMap<QString, QString> brachInfoDic() const { return brachInfoDic_; }
    void setStockAccountLister(AxStockAccountListener* listener);
    bool onNetResponse(AxNetEvent& event) override;

    // --- lock and idle close -----------------------------------------------------------------
    // `since`: when the application resigned active (seconds since 1970). The time away
    // is measured on the clock since boot (it counts the time the machine slept) from
    // the resignation the session saw itself, the wall time only when it saw none.
    void tradeStatusInvalid(double since);
    // The application resigns active: remembers the time since boot, stops the idle timer.
    void noteResignActive();
    void checkStatusInvalid(double secondsAway);
    void freezeLoginAccount();
    void tryToUnlockFreeze();
    // The prompt's buttons: tag 1 "解锁" with the typed text, any other tag "注销".
    void unlockButtonClicked(int tag, const QString& typed);
    void autoCancelUnlockAlertView();
    void startSSLStatusTimer();
    void closeSSLStatusTimer();
    void closeTradeSSLConnect();
    void terminateTradeSSL() { closeTradeSSLConnect(); }
    bool sslTimerHeld() const { return sslTimer_ != nullptr; }
    bool bLockAndFreezed() const { return bLockAndFreezed_; }
    bool bIsUnlocking() const { return bIsUnlocking_; }
    bool bforwordToTradePage() const { return bforwordToTradePage_; }
    void setBforwordToTradePage(bool v) { bforwordToTradePage_ = v; }
    int unlockFailures() const { return unlockFailures_; }
    // The lock time as it may be written: the integer 1 to 86400 in normalised text.
    static std::optional<QString> normalisedTradeTimeInterval(const QString& typed);
    // Writes "trade_timeinterval" when the text is valid; false otherwise.
    static bool confirmTradeTimeInterval(const QString& typed);

    void setUnlockPrompt(AxUnlockPrompt* prompt);
    void setObserver(AxTradeSessionObserver* observer);

    // --- routing into trade pages ---------------------------------------------------------
    void setNavigator(std::unique_ptr<AxTradeNavigator> navigator);
    AxTradeNavigator& navigator();
    QVariantMap& tradePagesDict() { return tradePagesDict_; }
    std::uint64_t tradePageType() const { return tradePageType_; }
    int appointTypeForLogin() const { return appointTypeForLogin_; }
    void setAppointTypeForLogin(int t) { appointTypeForLogin_ = t; }
    int appointTypeForTradeHomePage() const { return appointTypeForTradeHomePage_; }
    void setAppointTypeForTradeHomePage(int t) { appointTypeForTradeHomePage_ = t; }
    int entrustBuyType() const { return entrustBuyType_; }
    void setEntrustBuyType(int t) { entrustBuyType_ = t; }
    // The reservation business last chosen on the OTC reservation page: "subscribe",
    // "purchase" or "redeem" (the position model keeps the products that allow it).
    QString yuYueType() const { return yuYueType_; }
    void setYuYueType(const QString& t) { yuYueType_ = t; }

    // Routes a trade message. While the session is locked a request for a trade page of
    // a logged-in account (5201 and the like, the account bar's switch 5205) is held,
    // the unlock prompt shown, and the request goes on once the right password is typed.
    void distributeTradeMessage(AxMessage& message);
    bool holdsTradeRequest() const { return held_.has_value(); }
    void enterTradePageWithComponent(const QString& component, const QVariantMap& param, const QString& title,
                                     int tradeType);
    void enterTradePageWithParam(const QVariantMap& param);
    void fastBuyWithParams(const QVariantMap& params);
    void fastSellWithParams(const QVariantMap& params);
    void fastTradeWithParams(const QVariantMap& params);
    static QVariantMap particularConvertForThreeBoad(const QVariantMap& params);
    static bool shouldDirectToPage(const QString& component);
    void loginToHomePage();
    void loginToStockTradePage(const QString& component, const QVariantMap& params);
    void directToTradePage(const QString& component, const QVariantMap& params);
    void newLoginToHomePage();
    void loginWebPage(const QString& component);
    void switchToStockHomePage();
    void prepareParamForStockHomePage();
    void removePageWithOutCurrentAccount() { navigator().removeTradePages(); }
    void activeAndLogin(AxMessage& message);
    void activeWithoutAction();
    void regSuccessAndRedirectPage();
    // After a successful login: opens the page that was asked for (also when it was
    // asked through a bus message that needed the login).
    void redirectToTradePage();
    QString entrustPageOfCurrentTrade() const;
    QString tradeHomePageName() const;
    bool presentPageIsTradePage() const;

private:
    AxTradeConfigration();
    class NetworkSide;
    class ShellSide;
    struct Pending {
        QString key;  // the account the request was sent for
        int kind = 0; // what was asked (sender id)
    };

    QStringList& loggedList(int type);
    const QStringList* loggedListOf(int type) const;
    void removeFromLoggedLists(const QString& key);
    void dropRecord(const QString& key);
    void resetTradeStack();
    void sendForCurrent(std::shared_ptr<AxTablePacket> packet, int sender, bool optionStamp);
    void fileStockAccounts(AxNetEvent& event, AxUserTradeInfoModels& record, int kind);
    bool needsRegistration() const;
    void sendOn2003(AxMessage& message);
    void showHint(const QString& prefix);
    AxTradeSessionObserver* observer() const;
    void notifyLoggedOut();

    std::optional<QString> currentAccount_;
    int currentTradeType_ = 0;
    std::map<QString, std::unique_ptr<AxUserTradeInfoModels>> usermodelsDict_;
    AxExpUserInfoModels expmodels_;
    QStringList loginedStock_, loginedFuts_, loginedMargin_, loginedOption_;
    QString yuYueType_;
    std::map<QString, std::shared_ptr<AxCommonBizPacket>> userLoginPktDict_;
    std::map<QString, std::shared_ptr<AxUserTradeInfoModels>> bingAccountInfoDic_;
    QStringList accountArray_;
    QStringList brachNameArray_;
    QMap<QString, QString> brachInfoDic_;
    std::map<int, Pending> pending_; // by event id
    AxWeakRef<AxStockAccountListener> stockAccountLister_;

    bool bLockAndFreezed_ = false;
    bool bIsUnlocking_ = false;
    bool bforwordToTradePage_ = false;
    int unlockFailures_ = 0;
    std::optional<std::int64_t> resignedAtMs_; // time since boot
    std::unique_ptr<axp::Timer> sslTimer_;
    AxWeakRef<AxUnlockPrompt> unlockPrompt_;
    AxWeakRef<AxTradeSessionObserver> observer_;

    std::unique_ptr<AxTradeNavigator> navigator_;
    QVariantMap tradePagesDict_;
    QPointer<QObject> filedTarget_; // the page whose request needed the login
    std::uint64_t tradePageType_ = kMsgTradePage;
    int appointTypeForLogin_ = kAnyType;
    int appointTypeForTradeHomePage_ = kAnyType;
    int entrustBuyType_ = 0;

    // The trade request that waits for the unlock; its target page is watched, so a
    // page released meanwhile is never opened.
    struct HeldRequest {
        std::uint64_t number = 0;
        QVariantMap params;
        QPointer<QObject> target;
        bool hadTarget = false;
        std::function<void()> reopen; // a page route of the session instead of a message
    };
    std::optional<HeldRequest> held_;
    bool holdWhileLocked(AxMessage& message);
    void resumeHeldRequest();

    std::unique_ptr<NetworkSide> networkSide_;
    std::unique_ptr<ShellSide> shellSide_;
};

} // namespace ax
