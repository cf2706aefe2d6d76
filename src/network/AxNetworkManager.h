#pragma once
// One logical link to one server. The manager owns its connection, keeps the requests
// that wait for an answer, cuts the received bytes into frames, hands each answer to
// the listener of its request (newest pending request of that event id first) or to
// every push listener (event id 0), fails requests that wait too long, refuses
// requests while the link is down, and brings the link up: open, connect
// authentication (function 32), fallback over an address list, reconnect, close.
//
// Threads: the manager and its connection live on the thread that creates them (the
// main thread); requests may be posted from any thread. Every answer, time-out and
// failure reaches its listener on the main thread, later than the call that caused it,
// and never after the listener was destroyed. The pending list is guarded by a mutex
// that is never held while a listener runs.
//
// Connecting is synchronous and spins the calling thread's loop: up to 12 s for the
// open (18 s for TLS), 0.5 s, then up to 8 s for the authentication, for each address
// of the fallback list in turn. Answers, timers and queued deliveries keep running
// during the spin; three guards (isConnecting, reConnectting, isAuthenConnecting) keep
// operations started from them from overlapping.
#include "network/AxFrameCutter.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkConnection.h"
#include "network/AxNetworkListener.h"
#include "platform/Clock.h"
#include "platform/Timer.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ax {

class AxNetEvent;
class AxNetworkManager;

// Status delegate of a manager; every operation optional. Held weakly.
class AxNetworkStatus : public AxLiveObject {
public:
    // The link is up and authenticated.
    virtual void onConnect(const QString& markId, AxNetworkManager* sender) { (void)markId, (void)sender; }
    // The link was closed.
    virtual void onClose(AxNetworkManager* sender) { (void)sender; }
    // An open link broke.
    virtual void onConnectFail(AxNetworkManager* sender) { (void)sender; }
    // No address of the list could be connected.
    virtual void onReConnectFail(AxNetworkManager* sender) { (void)sender; }
    // Reachability of the host changed: 0 not reachable, 1 Wi-Fi, 2 mobile network.
    virtual void onStatusChange(int status, AxNetworkManager* sender) { (void)status, (void)sender; }
};

// Status delegate of the cloud-trade gateway managers (isZelb); each with netType.
class AxNetConnStatusListener : public AxLiveObject {
public:
    virtual void onConnectSuccess(int netType) { (void)netType; }
    virtual void onConnectFailed(int netType) { (void)netType; }
    virtual void onReConnect(int netType) { (void)netType; }
    virtual void onConnectClosed(int netType) { (void)netType; }
    virtual void onConnectStatusChanged(int status) { (void)status; }
};

class AxNetworkManager : public QObject, public DataCallBackDelegate {
public:
    // Pre-send codes of postEvent.
    static constexpr std::int64_t kSent = 0;
    static constexpr std::int64_t kNoNetwork = -1;     // answered -20140821 "网络不可用"
    static constexpr std::int64_t kReconnecting = -2;  // answered -20140822 "连接失败"; a reconnect started
    static constexpr std::int64_t kNotWritable = -3;   // answered -20140822 "连接失败"
    static constexpr std::int64_t kTooLarge = -4;      // cannot be framed: answered 1 / kErrTooLarge

    // Local answers.
    static constexpr int kErrTimeout = -102;
    static constexpr int kErrTooLarge = -103;
    static constexpr int kErrUnreachable = -104;
    static constexpr int kRetNoNetwork = -20140821;
    static constexpr int kRetNotWritable = -20140822;

    // init: default time-out 10000 ms, 100 push listeners, authentication required.
    AxNetworkManager();
    // The form every user of this system takes. Pending records never keep their
    // listeners alive, in either form.
    static std::unique_ptr<AxNetworkManager> initWithNoRetainListener();
    ~AxNetworkManager() override;
    AxNetworkManager(const AxNetworkManager&) = delete;
    AxNetworkManager& operator=(const AxNetworkManager&) = delete;

    // --- settings -----------------------------------------------------------
    void setTimeOut(int ms) { timeOut_ = ms; }
    int timeOut() const { return timeOut_; }
    void setIsCanSendDirectly(bool on) { isCanSendDirectly_ = on; }
    void setCustomNetErrorInfo(const QString& text) { customNetErrorInfo_ = text; }
    void setStatusdelegate(AxNetworkStatus* d);
    AxNetworkStatus* statusdelegate() const { return statusdelegate_.get(); }
    void setZelbStatusDelegate(AxNetConnStatusListener* d);
    AxNetConnStatusListener* zelbStatusDelegate() const { return zelbStatusDelegate_.get(); }
    void setIsZelb(bool on) { isZelb_ = on; }
    bool isZelb() const { return isZelb_; }
    void setNetType(int t) { netType_ = t; }
    int netType() const { return netType_; }
    void setQurnAuthentication(bool on) { isAuthenNeed_ = on; }
    void setIsTestSpeed(bool on) { isTestSpeed_ = on; }
    bool isTestSpeed() const { return isTestSpeed_; }
    void setIsReachbilityEnable(bool on) { isReachbilityEnable_ = on; }
    void setManualRetryConnect(bool on) { manualRetryConnect_ = on; }
    bool manualRetryConnect() const { return manualRetryConnect_; }
    // Ends the time-out scan.
    void stopthreadFunction();

    // --- requests -----------------------------------------------------------
    // Records `request` for `listener` and sends it: kSent, or a pre-send code or
    // kTooLarge (the request cannot be framed), in which case nothing is recorded and
    // the listener receives the refusal answer on the main thread.
    std::int64_t postEvent(AxNetEvent& request, AxNetworkListener* listener);
    std::int64_t sendNetRequest(AxNetEvent& request, AxNetworkListener* listener)
    {
        return postEvent(request, listener);
    }
    // Sends without record, listener or column encryption; the pre-send code, or
    // kTooLarge when the request cannot be framed.
    std::int64_t postEvent(AxNetEvent& request);
    std::int64_t sendNetRequest(AxNetEvent& request) { return postEvent(request); }
    // Drops every pending record of `listener`: no answer and no time-out follows.
    void removeNetResponseListener(AxNetworkListener* listener);
    // Drops the newest pending record of `listener` with `eventId`.
    void removeNetResponseListener(AxNetworkListener* listener, int eventId);
    // Push listeners (answers with event id 0); false when the list is full.
    bool addPushNetworkListener(AxNetworkListener* listener);
    void removePushNetworkListener(AxNetworkListener* listener);
    int pendingRequestCount() const;
    // An answer that comes after its request was failed (timed out, its link lost) is
    // dropped, unless its event id was named here: then it goes to `listener` (a
    // money-moving request whose outcome the customer was told is unknown: the answer is
    // told too). Process-wide (event ids are); the oldest names go first beyond a few
    // hundred. forgetLateAnswer drops a name.
    static void listenForLateAnswer(int eventId, AxNetworkListener* listener);
    static void forgetLateAnswer(int eventId);

    std::uint32_t getNetworkTraffic() const { return trafficBytes_.load(); }
    void clearNetworkTraffic() { trafficBytes_ = 0; }

    // --- connection side (DataCallBackDelegate) -------------------------------
    void onNetRecv(const AxByteData& chunk, bool head) override;
    void onNetEvent(std::int16_t code) override;

    // --- connecting ------------------------------------------------------------
    // First connect to host:port with link type 0 (TCP) or 3 (TLS); true when
    // connected (for managers that authenticate: opened and authenticated).
    bool establishConnect(int type, const QString& host, const QString& port);
    // The servers of the next connects (and their reconnects) are trusted only under the
    // deployment's CA file: they were named by an answer that came over a plain link.
    void setDeploymentRootsOnly(bool on) { deploymentRootsOnly_ = on; }
    bool deploymentRootsOnly() const { return deploymentRootsOnly_; }
    // 0 reconnected; -1 no host and port known; -2 already running or failed.
    std::int64_t establishReConnect();
    // Closes the link and tells the delegate.
    void terminateConnect();
    // Each value replaces the stored one only when not empty.
    void setClientAuthenInfo(const QString& clientType, const QString& clientVersion, const QString& markID,
                             const QString& uuid);
    // Replaces the fallback list (site texts) unless `sites` is empty.
    void addNetWorkAddr(const QStringList& sites);
    // Certificate source applied at every first connect of link type 2 or 3.
    void setCertificateFromResource(const QString& name, const QString& type, const QString& passWrod);
    void setCertificateFilePath(const QString& path, const QString& passWord);
    // Heartbeat idle time (seconds), handed to the connection.
    void setCmpIntervalTime(std::int64_t seconds);
    // Reachability change notice of the host's monitor (0 none, 1 Wi-Fi, 2 mobile).
    void reachabilityChanged(int status);
    // The status the monitor reads when watching starts; no notice follows.
    void setReachabilityStatus(int status) { statusConnect_ = status; }
    // Shows `text` to the user; this manager shows nothing.
    virtual void messageBox(const QString& text);

    bool isConnected() const { return isConnected_; }
    bool isConnecting() const { return isConnecting_; }
    void setIsConnecting(bool on) { isConnecting_ = on; }
    bool isReConnecting() const { return reConnectting_; }
    bool isAuthenSuccessed() const { return isAuthenSuccessed_; }
    QString linkHost() const { return linkHost_; }
    QString linkPort() const { return linkPort_; }
    int linkType() const { return linkType_; }
    QString markID() const { return markID_; }
    int statusConnect() const { return statusConnect_; }
    const std::vector<AxNetworkAddr>& iplist() const { return iplist_; }
    AxNetworkConnection* connection() const { return conn_.get(); }

private:
    struct InnerListener {
        int eventId = 0;
        axp::Millis sendTime = 0;  // monotonic
        int timeOut = 0;           // seconds; 0 = the manager's, negative = never
        AxListenerRef listener;
        bool retainNeed = false;
        int senderNo = 0;
        // Its answer was read and waits for its turn on the main thread: it neither
        // times out nor fails with the link any more.
        bool answerRead = false;
    };

    std::int64_t preSendJudgeWithInfo();
    void ensureScanning();
    void onTimer();
    // Cuts and handles every whole frame the receive buffer holds.
    void cutFrames();
    // A new link, or none: the whole frames still held go to their listeners, the rest of
    // the receive buffer (a frame half read) is dropped.
    void endReceiving();
    void dealPacket(std::span<const std::uint8_t> frame);
    // `answerRead`: the answer was matched to its record when it was read (and queued).
    void dealWithNetEvent(const std::shared_ptr<AxNetEvent>& event, bool answerRead);
    void dealWithDirtyData();
    void dealWithLostLink();
    void notifyListenerWithErrorNo(int errorNo, const QString& info);
    void sendFrame(const AxByteData& frame);

    void authenConnectAndCallBack();
    void sendConnectAuthentication();
    void onConnectStatusSuccess();
    void reConnectFailChangeSite();
    void callBackOnConnectFail();
    bool mutableTimesConnect(int type, const QString& host, const QString& port);
    void registNotifyWith(const QString& host);
    void replaceConnection(std::unique_ptr<AxNetworkConnection> c);

    std::unique_ptr<AxNetworkConnection> conn_;
    mutable std::mutex connMutex_;   // conn_ as seen from sending threads
    AxWeakRef<AxNetworkStatus> statusdelegate_;
    AxWeakRef<AxNetConnStatusListener> zelbStatusDelegate_;
    bool isConnected_ = false;
    bool reConnectting_ = false;
    AxFrameCutter allDealData_;
    int linkType_ = 0;
    QString linkHost_, linkPort_;
    QString markID_, clientVersion_, clientType_, clientUUID_;
    mutable std::mutex mutexLock_;   // requestEventList_ only
    axp::Timer scanTimer_;           // the 0.1-s time-out scan, on the owner thread
    // What the scan's timer (fired on the main thread) reaches the manager through: the
    // manager clears it before it goes, so a fire that races the end of a manager living
    // on another thread finds nothing, or queues the scan to that thread, where the
    // manager's end drops it.
    struct ScanGate {
        std::mutex m;
        AxNetworkManager* owner = nullptr;
    };
    std::shared_ptr<ScanGate> scanGate_ = std::make_shared<ScanGate>();
    std::atomic<bool> threadStop_{false};
    std::atomic<int> statusConnect_{1};
    int netType_ = 0;
    int maxListeners_ = 100;
    std::atomic<int> timeOut_{10000};
    bool retainNeed_ = true;
    std::atomic<bool> resetingDirty_{false};
    bool isAuthenNeed_ = true;
    bool waitForAuthen_ = false, isAuthenSuccessed_ = false, isAuthenConnecting_ = false;
    std::atomic<bool> isReconnected_{false};
    bool isTestSpeed_ = false;
    bool deploymentRootsOnly_ = false;
    std::atomic<bool> isReachbilityEnable_{true};
    std::optional<axp::Millis> lastTime_;  // last reconnect from the send path (monotonic)
    std::mutex lastTimeMutex_;
    std::vector<AxListenerRef> listenerRegList_;
    std::vector<InnerListener> requestEventList_; // oldest first
    std::vector<AxNetworkAddr> iplist_;
    QString certpath_, certname_, certtype_, certpwd_;
    std::uint16_t funselect_ = 99;
    std::atomic<bool> isZelb_{false};
    bool isConnecting_ = false;
    std::atomic<bool> isCanSendDirectly_{false};
    QString customNetErrorInfo_;
    std::atomic<std::uint32_t> trafficBytes_{0};
    std::optional<std::int64_t> cmpIntervalTime_;
    bool manualRetryConnect_ = false;
    bool cutPosted_ = false;            // a later cut of the receive buffer is queued
    std::uint64_t closeGeneration_ = 0; // moves at every terminateConnect
    bool authenPhase_ = false;          // between the open and the end of the authentication
    bool lostInAuthen_ = false;         // the link was lost in that phase
};

} // namespace ax
