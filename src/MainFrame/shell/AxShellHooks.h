#pragma once
// What the application shell asks of subsystems built above or beside it: the
// trade session (login state, the lock after time in the background, routing of
// trade pages), the physical network and the transport, the message centre, the
// user-action recorder and the start-up services. Each subsystem registers its
// implementation at start; until then the defaults apply: nobody logged in, no
// lock, no network, message centre disabled, every service a no-op.
//
// Registrations are held weakly (axp::WeakRef): a destroyed implementation reads
// as "none" and is never called.
#include "platform/ui/Delegate.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace axp {
class View;
}

namespace ax {

class AxMessage;
class AxViewController;

class AxTradeSessionHooks : public axp::Observed {
public:
    // Any trading account logged in.
    virtual bool loginstatus() const = 0;
    // The registered phone number taken at the login of the current account; empty
    // when nobody is logged in or the number was not known then.
    virtual QString telphone() const { return {}; }
    // The lock after time in the background: `since` is when the application
    // became inactive (seconds since 1970); the session compares the time away
    // with "trade_timeinterval" and locks the accounts when it is longer.
    virtual void tradeStatusInvalid(double since) = 0;
    // The session's locked-and-frozen state.
    virtual bool bLockAndFreezed() const { return false; }
    // Stops the idle timer that closes the trading link.
    virtual void closeSSLStatusTimer() {}
    // Routes a trade message (5201 and others): login first when needed, then 2003.
    virtual void distributeTradeMessage(AxMessage& message) = 0;
    virtual void tradeLogout() {}
    virtual void tradeLogoutAllAccount(bool notify) {}
    virtual void setEntrustBuyType(int type) {}
    virtual void setIsFromTradeMenu(bool fromMenu) {}
    virtual QString tradeHomePageName() const { return QStringLiteral("tradehomepage"); }
    virtual void loginToStockTradePage(const QString& componentName, const QVariantMap& params) {}
    // A quick buy or sell from a quote page: "basicInfo" (the security), "EntrustPrice"
    // and, where the page gives them, "EntrustTradeType" and the option's keys. The
    // router opens the order entry of that trade type for a logged-in account of it, and
    // asks for that login first when there is none.
    virtual void fastBuyWithParams(const QVariantMap& params) {}
    virtual void fastSellWithParams(const QVariantMap& params) {}
    // A trade page asked from outside the trade menu (the connect order page of a quote
    // page), through the same router.
    virtual void directToTradePage(const QString& componentName, const QVariantMap& params) {}
    // A trade page of `tradeType` (0 to 3, 4 the current one), after that login when none
    // of the type is logged in.
    virtual void enterTradePageWithComponent(const QString& componentName, const QVariantMap& params, int tradeType) {}
    // A web product behind a login: opened at once for a logged-in web user or account,
    // otherwise the web-product login page opens it afterwards.
    virtual void loginWebPage(const QString& componentName) {}
    // 0 stock, 1 futures, 2 margin, 3 stock option.
    virtual int currentTradeType() const { return 0; }

    static void install(AxTradeSessionHooks* hooks);
    static AxTradeSessionHooks* installed();
};

// The physical network and the transport as the root controller follows them.
class AxNetworkStatusHooks : public axp::Observed {
public:
    // Network states: 0 none, other values a kind of network. Registering reports
    // the current state at once through root->phyNetWorkStatusDidChange, later
    // changes likewise.
    virtual void registerPhyNetWorkDelegate(AxViewController* root) = 0;
    virtual void removePhyNetWorkDelegate(AxViewController* root) = 0;
    virtual int phyNetworkStatusForPrev() const { return 0; }
    virtual bool isSSLNetWorkAvailableLocal() const { return false; }
    virtual void reconnectTCP() {}
    virtual void removeAllPush() {}
    virtual void saveNetWorkTraffic() {}
    // Whether the address lists are older than `seconds`.
    virtual bool checkReloadDataDuration(double seconds) const { return false; }
    // After the start-up: the quote link is down and being reconnected; with an account
    // logged in, the trading link is.
    virtual bool isQuoteLinkGone() const { return false; }
    virtual bool isTradeLinkGone() const { return false; }
    // `changed` runs (main thread) whenever either of the two may have changed.
    virtual void observeLinkState(std::function<void()> changed) { (void)changed; }

    static void install(AxNetworkStatusHooks* hooks);
    static AxNetworkStatusHooks* installed();
};

// The message centre (push messages). Disabled by default.
class AxNotifyCenterHooks : public axp::Observed {
public:
    virtual bool isEnabled() const { return false; }
    virtual int infoCenterType() const { return 0; }
    virtual void addNotify(const QVariantMap& payload) {}
    virtual void setNeedRegisterDevice(const QByteArray& token) {}
    virtual void registerDevice(bool force) {}
    virtual void showLastNotify() {}
    virtual int unshowCount() const { return 0; }
    virtual void notifyListShouldRefresh() {}
    // Posts the platform notice "axNotifyInfoEventIcon" (no object, no user information).
    virtual void postNotifyInfoEventIcon() {}
    virtual void showAffiche() {}
    // Whether `page` is the message-centre page.
    virtual bool isNotifyInfoCenterPage(QObject* page) const { return false; }

    static void install(AxNotifyCenterHooks* hooks);
    static AxNotifyCenterHooks* installed();
};

// The user-action recorder: loaded at launch (it listens to bus event 4004)
// and told of actions the shell itself reports (1: going to the background).
class AxUserActionHooks : public axp::Observed {
public:
    virtual void load() {}
    virtual void notifyUserAction(int action, const QVariant& params) {}

    static void install(AxUserActionHooks* hooks);
    static AxUserActionHooks* installed();
};

// Start-up services of other subsystems, each optional (unset = nothing to do).
struct AxShellServiceHooks {
    std::function<void()> installExceptionHandler; // crash handler
    std::function<void()> readDeviceUUID;
    std::function<void()> loadKeyboards;
    // Once the main interface has been up a while (its first prices, pictures and the
    // keyboards made in advance): the process gives back what only its start read.
    std::function<void()> startupSettled;
    std::function<void()> openDatabase;            // code search, run off the main thread
    std::function<void()> saveLastBrowseStocks;
    std::function<void()> showNewbleGuide;         // first-use guide; calls showSplashView(true) when left
    std::function<bool()> isShowRegWhenLogin;      // with isRegActive: "activepage" before login
    std::function<bool()> isRegActive;
    // Views of other subsystems; null = a plain placeholder view.
    std::function<axp::View*(const QRectF& frame)> makeSearchView;
    std::function<axp::View*(const QRectF& frame)> makeMarqueeView;

    static AxShellServiceHooks& shared();
};

// Test only: forgets every registration above.
void resetShellHooksForTesting();

} // namespace ax
