#pragma once
// The single entry of the system into the transport. Pages and services hand it their
// requests with themselves as listener; it stamps the session token and mark id on
// trade requests, routes each request by system number to the TCP or the TLS manager,
// keeps the state of both links and turns the managers' notices into bus messages and
// reconnects, watches the device's physical network for whoever registers, forwards
// quote push registrations and counts the traffic.
//
// Answer interception: the first stamped request of a listener class registers that
// class; from then on every answer to an object of it (answers, time-outs, refusals,
// from any system) passes the controller first, which keeps a renewed token, marks a
// repeated time-out and, on an invalid token (-20121012), renews the token by the
// current account's login and sends the page's request again once — unless the request
// is not resendable (money-moving: AxNetEvent::setResendable(false)), whose listener
// hears the invalid-token answer instead while the token is renewed.
//
// Ownership: the controller owns its two managers and the address manager; listeners,
// status and physical-network delegates are held weakly and never called once
// destroyed. Everything runs on the main thread.
#include "network/AxNetEvent.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkListener.h"
#include "network/AxNetworkManager.h"
#include "platform/Clock.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace axp {
class Reachability;
class Timer;
}

namespace ax {

class AxAutoPushDelegate;
class AxAutoPushManager;
class AxNetworkAddrManager;
class AxTradeSession;

// Told of physical network changes (0 none, 1 Wi-Fi, 2 mobile network).
class AxPhyNetWorkDelegate : public AxLiveObject {
public:
    virtual void phyNetWorkStatusDidChange(int status) { (void)status; }
};

// A hint delegate that answers true suppresses the no-network hint.
class AxHintDelegate : public AxLiveObject {
public:
    virtual bool doNotShowHint() const { return true; }
};

class AxNetworkController {
public:
    static constexpr int kErrTokenInvalid = -20121012;
    static constexpr int kDefaultTimeout = 12000;    // ms, TCP and load balancer
    static constexpr int kDefaultSslTimeout = 15000; // ms, TLS

    // Created on first use under a lock; lives for the process.
    static AxNetworkController& getInstance();
    // Test only: destroys the instance (its managers, timers and monitors) so that the
    // next getInstance() builds a fresh one.
    static void resetForTesting();
    ~AxNetworkController();
    AxNetworkController(const AxNetworkController&) = delete;
    AxNetworkController& operator=(const AxNetworkController&) = delete;

    // --- requests --------------------------------------------------------------
    // Stamps trade requests, routes by system number; true when the manager sent it
    // (on a refusal the listener still receives the failure answer).
    static bool sendRequest(AxNetEvent& request, AxNetworkListener* listener);
    // Without listener: no record, no answer.
    static bool sendRequest(AxNetEvent& request);
    // connType 1 TCP, 2 TLS: sent only while that link is up (false otherwise, and the
    // listener hears nothing); any other type sends nothing and answers true.
    static bool sendRequest(AxNetEvent& request, AxNetworkListener* listener, int connType);
    static void cancelRequest(const AxNetEvent& request, AxNetworkListener* listener);
    static void addNetworkListener(AxNetworkListener* listener) { (void)listener; }
    // Every pending request of `listener` on both links is dropped: no answer and no
    // time-out reaches it afterwards. Pages call it before they go away.
    static void removeNetworkListener(AxNetworkListener* listener);
    // System 111, 112, 103 or 18.
    static bool isTradeSystemNo(const AxNetEvent& request);
    // The requests that carry a password or a session token and therefore always
    // travel over TLS: system 14, 101/20056 and 104/233.
    static bool isCredentialRequest(int subSystemNo, int functionId);

    // --- links -------------------------------------------------------------------
    static void setAddress(const AxNetworkAddr& address);
    static void setSocketAddressList(const QStringList& sites);
    static void connectTCP();
    static void reconnectTCP();
    static void terminateTCP();
    static void connectSSL();
    static void reconnectSSL();
    static void terminateSSL();
    static void setNetworkStep(int step);
    static int getNetworkStep();
    static bool isNetWorkAvailable();
    static bool isSSLNetWorkAvailableLocal();
    static bool isNetWorkReachable();
    // link 1 TCP, 2 TLS.
    static void setNetWorkStatus(int link, bool up);
    // After the start-up: the quote link is down (lost, or being reconnected).
    static bool isQuoteLinkGone();
    // After the start-up, with an account logged in: the trading link is down.
    static bool isTradeLinkGone();
    // Called on the main thread whenever either of the two may have changed.
    static void setLinkStateHandler(std::function<void()> handler);
    // A manager for the load-balance server (owned by the caller).
    static std::unique_ptr<AxNetworkManager> generateManagerForEqualizer();
    AxNetworkAddrManager& networkAddrMgr();

    // --- quote push (AxAutoPushManager) --------------------------------------------
    static void registerAutoPush(AxAutoPushDelegate* delegate);
    static void registerAutoPush(AxAutoPushDelegate* delegate, int pushType);
    static void unregisterAutoPush(AxAutoPushDelegate* delegate);
    static void unregisterAutoPush(AxAutoPushDelegate* delegate, int pushType);
    static void removeAllPush();
    static void forceSendAutoPushRequest();
    static void addAutoPushListener(AxNetworkListener* listener);
    static void removeAutoPushListener(AxNetworkListener* listener);

    // --- physical network ------------------------------------------------------------
    // The current status, also given to the delegate at once.
    static int registerPhyNetWorkDelegate(AxPhyNetWorkDelegate* delegate);
    static void removePhyNetWorkDelegate(AxPhyNetWorkDelegate* delegate);
    static bool isPhyNetWorkUseable();
    static bool isWifi();
    static void setHintDelegate(AxHintDelegate* delegate);
    int phyNetworkStatusForPrev() const { return phyNetworkStatusForPrev_; }

    // --- traffic ---------------------------------------------------------------------
    static std::uint64_t getNetWorkTraffic();
    static void clearNetWorkTraffic();
    // Adds this run's count to "traffic_history" and clears the count.
    static void saveNetWorkTraffic();
    // This run's count as the answers come (at most every kTrafficCheckpointMs) goes to
    // the user default "traffic_unsaved"; the next controller (the next launch, after a
    // process that was killed) adds it to the history. So no run's traffic is lost.
    static constexpr axp::Millis kTrafficCheckpointMs = 10000;
    static QString unsavedTrafficKey() { return QStringLiteral("traffic_unsaved"); }

    // --- services of higher layers ------------------------------------------------------
    // The trade session (held weakly); null: no account is logged in.
    static void setTradeSession(AxTradeSession* session);
    static AxTradeSession* tradeSession();
    // The status-bar hint (widgets) and the root controller's blocking view. The hint
    // handler outlives the controller (the program installs it once, before the launch);
    // resetForTesting drops it.
    static void setShowHintHandler(std::function<void(const QString&)> handler);
    static void setDismissBlockViewHandler(std::function<void()> handler);
    // The settings page's system reset: no listener class is intercepted any more.
    static void resetResponseMethodImpl();

    // The managers (for the address manager, the start-up page and tests).
    AxNetworkManager& managerTCP() { return *managerTCP_; }
    AxNetworkManager& managerSSL() { return *managerSSL_; }

    // --- called by AxNetEventController ---------------------------------------------
    // The renewal login ended: with success the requests that met an invalid token are
    // sent again (fresh event id, same sender id, the new token); otherwise their
    // pages get the invalid-token answer.
    void tokenRenewalFinished(bool success);

private:
    class AnswerProxy;
    class StatusRelay;
    struct Stored {
        std::unique_ptr<AxNetEvent> request; // as sent
        bool resent = false;
        int askedId = 0; // the event id the listener sent it under (a resend goes under a new one)
    };
    struct Waiting {
        AxListenerRef proxy;
        std::unique_ptr<AxNetEvent> request;
        std::unique_ptr<AxNetEvent> answer; // the invalid-token answer, for a failed renewal
    };

    AxNetworkController();
    static int timeoutSetting(const char* key, int fallback);
    // Seconds of cmp_interval_time; nothing unless it is a number of at least 1.
    static std::optional<std::int64_t> cmpIntervalSetting();
    void applyClientIdentity(AxNetworkManager& mgr);
    // Opens `mgr` to the current site (load-balance entry or fixed site); false when
    // there is no address or the open failed.
    bool connectLink(AxNetworkManager& mgr, bool tls);
    void stamp(AxNetEvent& request, AxNetworkListener* listener);
    std::shared_ptr<AnswerProxy> proxyFor(AxNetworkListener* listener, bool create); // mutex_ held
    void sweepProxies();
    bool send(AxNetEvent& request, AxNetworkListener* listener, AxNetworkManager& mgr, bool stamped);
    AxNetworkManager& routeWithListener(const AxNetEvent& request);
    bool deliver(AnswerProxy& proxy, AxNetEvent& answer);
    void checkpointTraffic();
    static void foldUnsavedTraffic();
    bool isIntercepted(AxNetworkListener* listener) const; // mutex_ held

    void onConnect(const QString& markId, AxNetworkManager* sender);
    void onConnectFail(AxNetworkManager* sender);
    void onReConnectFail(AxNetworkManager* sender);
    void onClose(AxNetworkManager* sender);
    void onStatusChange(int status, AxNetworkManager* sender);
    void displayReconnectMessage(AxNetworkManager* mgr);
    void displayConnectSuccessMessage(AxNetworkManager* mgr);
    // A link whose reconnect found no server is tried again: 1 s later, then twice the
    // wait before each time, up to the heartbeat's idle period.
    void retryLinkLater(AxNetworkManager* mgr);
    // The link is up again: its outage and retries end.
    void linkCameBack(AxNetworkManager* mgr);
    static axp::Millis heartbeatPeriodMs();
    void notifyLinkState();
    void showHint();
    // The link to the servers is gone (the device's network is not): said in the status
    // strip, as the no-network hint is.
    void showLinkLostHint();
    void phyNetworkChanged(int status);

    std::unique_ptr<StatusRelay> relay_;
    std::unique_ptr<AxNetworkManager> managerTCP_;
    std::unique_ptr<AxNetworkManager> managerSSL_;
    std::optional<AxNetworkAddr> address_;
    std::unique_ptr<AxNetworkAddrManager> networkAddrMgr_;
    bool TCPConnected_ = false;
    bool SSLConnected_ = false;
    int networkStatus_ = 1;
    int step_ = 0;
    // A link lost and not back yet: since when (its first failed reconnect) and how many
    // retries failed since.
    struct Outage {
        std::optional<axp::Millis> since;
        int failedRetries = 0;
    };
    Outage tcpOutage_, sslOutage_;
    std::function<void()> linkStateHandler_;
    std::unique_ptr<axp::Timer> tcpRetry_;
    std::unique_ptr<axp::Timer> sslRetry_;
    int phyNetworkStatus_ = 0;
    int phyNetworkStatusForPrev_ = 0;
    std::unique_ptr<axp::Reachability> phyNetworkReach_;   // for the delegates
    std::unique_ptr<axp::Reachability> linkReach_;         // feeds the managers
    std::vector<AxWeakRef<AxPhyNetWorkDelegate>> phyNetworkDelegates_;
    AxWeakRef<AxHintDelegate> hintDelegate_;
    AxWeakRef<AxTradeSession> tradeSession_;
    std::function<void()> dismissBlockViewHandler_;

    // Requests may be sent from other threads (the start-up thread): mutex_ guards the
    // interception registry, the proxies and their stored requests, and is never held
    // while a manager or a listener runs.
    mutable std::mutex mutex_;
    // Listener classes whose answers pass the controller.
    std::unordered_set<std::type_index> intercepted_;
    // One forwarding proxy per listener that sent through the controller, by address.
    std::unordered_map<const void*, std::shared_ptr<AnswerProxy>> proxies_;
    std::vector<std::shared_ptr<AnswerProxy>> retired_; // replaced off the main thread
    std::vector<Waiting> waitingForToken_;
    // Stamped requests made while a renewal runs (main thread only).
    struct Held {
        AxListenerRef listener;
        std::unique_ptr<AxNetEvent> request;
    };
    std::vector<Held> heldForToken_;
    bool renewing_ = false;
    std::optional<axp::Millis> trafficCheckpointAt_; // main thread
    std::uint64_t trafficCheckpointed_ = 0;
};

} // namespace ax
