#include "network/AxNetworkController.h"

#include "network/AxAnswerAudit.h"
#include "network/AxAnswerWatch.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetEventController.h"
#include "network/AxNetworkAddrManager.h"
#include "network/AxTablePacket.h"
#include "network/AxCommonBizPacket.h"
#include "network/AxTradeSession.h"
#include "platform/Reachability.h"
#include "platform/Timer.h"

#include <algorithm>
#include <mutex>

namespace ax {

namespace {

const QString kTokenKey = QStringLiteral("Trade_Token_Key");
const QString kMarkIdKey = QStringLiteral("mark_id");
const QString kConnectTimeoutKey = QStringLiteral("network_connect_timeout");
const QString kTcpTriedKey = QStringLiteral("sys-tcp-connectTried");
const QString kSslTriedKey = QStringLiteral("sys-ssl-connectTried");
const QString kTrafficKey = QStringLiteral("traffic_history");
const QString kNoNetworkHint = QStringLiteral("未检测到可用网络,请检查网络是否畅通");
const QString kConnectErrorInfo = QStringLiteral("无法连接到服务器，请稍后重试一下");
// Said when a link is lost and the first reconnect found no server: the client goes on
// reconnecting by itself.
const QString kLinkLostHint = QStringLiteral("无法连接到服务器，正在重新连接");
// The heartbeat's idle period when cmp_interval_time gives none.
constexpr std::int64_t kDefaultCmpSeconds = 30;
// A link whose reconnect failed is tried again after 1 s, then after twice the wait
// before, up to the heartbeat's idle period: a short outage heals in seconds, a long one
// costs a try per heartbeat period.
constexpr axp::Millis kFirstRetryMs = 1000;
// Heartbeat periods a logged-in session waits for its lost trading link before it ends.
constexpr int kTradeLinkGracePeriods = 2;
const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");

constexpr std::uint64_t kMsgReconnected = 2010;
constexpr std::uint64_t kMsgTcpConnected = 5612;
constexpr std::uint64_t kMsgTcpReconnectFail = 5613;

QString text(const QString& key) { return AxConfigration::readConfigWithKey(key).toString(); }

bool readsTrue(const QString& key)
{
    const QString v = text(key).trimmed();
    return v.compare(kYes, Qt::CaseInsensitive) == 0 || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           v == QLatin1String("1");
}

bool isTradeSystem(int sys) { return sys == 103 || sys == 111 || sys == 112 || sys == 18; }

// A request that carries a trade, bank or fund password goes over the trade link only,
// whatever counter it addresses (the other-market counter and edition system 5003
// otherwise travel over the plain link).
bool carriesSecret(const AxNetEvent& ev)
{
    const auto* table = dynamic_cast<const AxTablePacket*>(ev.getPacketObject());
    return table && table->carriesSecret();
}

// Trade systems, and the QURN token authentication, carry the session token.
bool needsStamp(const AxNetEvent& ev)
{
    const int sys = ev.getSubSystemNo();
    return isTradeSystem(sys) || (sys == 104 && ev.getFunctionId() == 233);
}

std::mutex& instanceMutex()
{
    static std::mutex m;
    return m;
}
std::unique_ptr<AxNetworkController>& instanceSlot()
{
    static std::unique_ptr<AxNetworkController> p;
    return p;
}

// Main thread only.
std::function<void(const QString&)>& hintHandler()
{
    static std::function<void(const QString&)> h;
    return h;
}

} // namespace

// Forwards the answers of one listener through the controller. The managers hold the
// proxy weakly; the controller owns it until the listener is removed or found dead.
class AxNetworkController::AnswerProxy final : public AxNetworkListener {
public:
    AnswerProxy(AxNetworkController& c, AxNetworkListener* l) : controller(c), target(weakListener(l)) {}
    bool onNetResponse(AxNetEvent& event) override { return controller.deliver(*this, event); }

    AxNetworkController& controller;
    AxListenerRef target;
    std::map<int, Stored> stored; // stamped requests of intercepted classes, by event id
};

class AxNetworkController::StatusRelay final : public AxNetworkStatus {
public:
    explicit StatusRelay(AxNetworkController& c) : controller(c) {}
    void onConnect(const QString& markId, AxNetworkManager* s) override { controller.onConnect(markId, s); }
    void onClose(AxNetworkManager* s) override { controller.onClose(s); }
    void onConnectFail(AxNetworkManager* s) override { controller.onConnectFail(s); }
    void onReConnectFail(AxNetworkManager* s) override { controller.onReConnectFail(s); }
    void onStatusChange(int status, AxNetworkManager* s) override { controller.onStatusChange(status, s); }
    AxNetworkController& controller;
};

// ---- creation ------------------------------------------------------------------------

AxNetworkController& AxNetworkController::getInstance()
{
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new AxNetworkController());
    return *slot;
}

void AxNetworkController::resetForTesting()
{
    std::unique_ptr<AxNetworkController> old;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        old = std::move(instanceSlot());
    }
    old.reset();
    hintHandler() = nullptr;
    AxAutoPushManager::resetForTesting();
}

int AxNetworkController::timeoutSetting(const char* key, int fallback)
{
    // Absent, non-numeric or not positive: the default (a 0-ms time-out would expire
    // every request at the first scan).
    bool ok = false;
    const double seconds = text(QString::fromLatin1(key)).trimmed().toDouble(&ok);
    if (!ok || seconds <= 0 || seconds > 24 * 3600)
        return fallback;
    return static_cast<int>(seconds * 1000);
}

std::optional<std::int64_t> AxNetworkController::cmpIntervalSetting()
{
    // As the time-outs: absent, non-numeric or below one second leaves the connection's
    // default (0 would send a heartbeat at every 5-s tick).
    bool ok = false;
    const double seconds = text(QStringLiteral("cmp_interval_time")).trimmed().toDouble(&ok);
    if (!ok || seconds < 1 || seconds > 24 * 3600)
        return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

AxNetworkController::AxNetworkController() : relay_(std::make_unique<StatusRelay>(*this))
{
    foldUnsavedTraffic();
    AxAutoPushManager& push = AxAutoPushManager::shareInstance();

    managerTCP_ = AxNetworkManager::initWithNoRetainListener();
    managerTCP_->setStatusdelegate(relay_.get());
    managerTCP_->setQurnAuthentication(true);
    managerTCP_->setCustomNetErrorInfo(kConnectErrorInfo);
    managerTCP_->setTimeOut(timeoutSetting("network_timeout", kDefaultTimeout));

    managerSSL_ = AxNetworkManager::initWithNoRetainListener();
    managerSSL_->setStatusdelegate(relay_.get());
    managerSSL_->setQurnAuthentication(true);
    managerSSL_->setCustomNetErrorInfo(kConnectErrorInfo);
    managerSSL_->setCertificateFromResource(QStringLiteral("cli"), QString(), QString());
    managerSSL_->setTimeOut(timeoutSetting("network_ssl_timeout", kDefaultSslTimeout));

    managerTCP_->addPushNetworkListener(&push);

    // The managers' host monitor: changes of the device's network reach both links.
    linkReach_ = axp::Reachability::reachabilityForInternetConnection();
    linkReach_->setChangeHandler([this](int status) {
        managerTCP_->reachabilityChanged(status);
        managerSSL_->reachabilityChanged(status);
    });
    // The monitor reports changes only: the managers start from the status now, so that
    // a request made without a network is refused as such.
    const int now = linkReach_->currentReachabilityStatus();
    managerTCP_->setReachabilityStatus(now);
    managerSSL_->setReachabilityStatus(now);
    linkReach_->startNotifier();
}

AxNetworkController::~AxNetworkController()
{
    tcpRetry_.reset();
    sslRetry_.reset();
    linkReach_.reset();
    phyNetworkReach_.reset();
    networkAddrMgr_.reset();
    if (managerTCP_)
        managerTCP_->removePushNetworkListener(&AxAutoPushManager::shareInstance());
    managerTCP_.reset();
    managerSSL_.reset();
}

std::unique_ptr<AxNetworkManager> AxNetworkController::generateManagerForEqualizer()
{
    auto m = AxNetworkManager::initWithNoRetainListener();
    m->setIsCanSendDirectly(true);
    m->setQurnAuthentication(true);
    m->setCustomNetErrorInfo(kConnectErrorInfo);
    m->setTimeOut(timeoutSetting("network_timeout", kDefaultTimeout));
    return m;
}

AxNetworkAddrManager& AxNetworkController::networkAddrMgr()
{
    if (!networkAddrMgr_)
        networkAddrMgr_ = std::make_unique<AxNetworkAddrManager>();
    return *networkAddrMgr_;
}

// ---- requests ------------------------------------------------------------------------

bool AxNetworkController::isTradeSystemNo(const AxNetEvent& request)
{
    return isTradeSystem(request.getSubSystemNo());
}

bool AxNetworkController::isCredentialRequest(int sys, int fn)
{
    return sys == 14 || (sys == 101 && fn == 20056) || (sys == 104 && fn == 233);
}

void AxNetworkController::stamp(AxNetEvent& request, AxNetworkListener* listener)
{
    request.setToken(text(kTokenKey));
    request.setMarkIdValue(text(kMarkIdKey));
    if (listener) {
        std::lock_guard<std::mutex> lock(mutex_);
        intercepted_.insert(std::type_index(typeid(*listener)));
    }
}

AxNetworkManager& AxNetworkController::routeWithListener(const AxNetEvent& request)
{
    const int sys = request.getSubSystemNo();
    const bool ssl = sys == 103 || sys == 111 || sys == 112 || sys == 114 || sys == 18 ||
                     isCredentialRequest(sys, request.getFunctionId()) || carriesSecret(request);
    return ssl ? *managerSSL_ : *managerTCP_;
}

void AxNetworkController::sweepProxies()
{
    // Proxies are destroyed on the main thread only, where they are called.
    if (!axp::isMainThread())
        return;
    retired_.clear();
    for (auto it = proxies_.begin(); it != proxies_.end();) {
        if (!it->second->target) {
            managerTCP_->removeNetResponseListener(it->second.get());
            managerSSL_->removeNetResponseListener(it->second.get());
            it = proxies_.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<AxNetworkController::AnswerProxy> AxNetworkController::proxyFor(AxNetworkListener* listener, bool create)
{
    auto it = proxies_.find(listener);
    if (it != proxies_.end() && !it->second->target) {
        // A destroyed listener's proxy: its pending answers must not reach a new object
        // at the same address.
        managerTCP_->removeNetResponseListener(it->second.get());
        managerSSL_->removeNetResponseListener(it->second.get());
        if (!axp::isMainThread())
            retired_.push_back(std::move(it->second));
        proxies_.erase(it);
        it = proxies_.end();
    }
    if (it != proxies_.end())
        return it->second;
    if (!create)
        return nullptr;
    if (proxies_.size() >= 64)
        sweepProxies();
    auto p = std::make_shared<AnswerProxy>(*this, listener);
    proxies_.emplace(listener, p);
    return p;
}

bool AxNetworkController::isIntercepted(AxNetworkListener* listener) const
{
    return !intercepted_.empty() && intercepted_.count(std::type_index(typeid(*listener))) > 0;
}

bool AxNetworkController::send(AxNetEvent& request, AxNetworkListener* listener, AxNetworkManager& mgr, bool stamped)
{
    std::shared_ptr<AnswerProxy> proxy;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        proxy = proxyFor(listener, true);
        // A money-moving request keeps no copy to send again: after a token renewal its
        // listener hears the invalid-token answer and the customer submits again.
        if (stamped && request.isResendable() && isIntercepted(listener))
            proxy->stored[request.getEventID()] = Stored{std::make_unique<AxNetEvent>(request), false, request.getEventID()};
    }
    AxAnswerWatch::requestSent(request);
    return mgr.postEvent(request, proxy.get()) == AxNetworkManager::kSent;
}

bool AxNetworkController::sendRequest(AxNetEvent& request, AxNetworkListener* listener)
{
    if (!listener)
        return sendRequest(request);
    AxNetworkController& c = getInstance();
    const bool stamped = needsStamp(request);
    // While the token is being renewed a stamped request would carry the token the
    // counter has just retired: it waits for the new one (sent once, when it comes).
    if (stamped && axp::isMainThread() && c.renewing_ && !dynamic_cast<AxNetEventController*>(listener)) {
        c.heldForToken_.push_back(Held{weakListener(listener), std::make_unique<AxNetEvent>(request)});
        return true;
    }
    if (stamped)
        c.stamp(request, listener);
    return c.send(request, listener, c.routeWithListener(request), stamped);
}

bool AxNetworkController::sendRequest(AxNetEvent& request)
{
    AxNetworkController& c = getInstance();
    const int sys = request.getSubSystemNo();
    const int fn = request.getFunctionId();
    const AxTradeSession* session = c.tradeSession_.get();
    const bool loggedIn = session && session->loginstatus();
    const bool ssl = sys == 103 || sys == 111 || sys == 112 || sys == 114 || isCredentialRequest(sys, fn) ||
                     (sys == 104 && fn == 229 && loggedIn) || carriesSecret(request);
    AxNetworkManager& mgr = ssl ? *c.managerSSL_ : *c.managerTCP_;
    return mgr.postEvent(request) == AxNetworkManager::kSent;
}

bool AxNetworkController::sendRequest(AxNetEvent& request, AxNetworkListener* listener, int connType)
{
    AxNetworkController& c = getInstance();
    const bool stamped = needsStamp(request);
    if (stamped)
        c.stamp(request, listener);
    if (connType != 1 && connType != 2)
        return true;
    const bool up = connType == 1 ? c.TCPConnected_ : c.SSLConnected_;
    if (!up)
        return false;
    AxNetworkManager& mgr = connType == 1 ? *c.managerTCP_ : *c.managerSSL_;
    if (!listener)
        return mgr.postEvent(request) == AxNetworkManager::kSent;
    c.send(request, listener, mgr, stamped);
    return true;
}

void AxNetworkController::cancelRequest(const AxNetEvent& request, AxNetworkListener* listener)
{
    AxNetworkController& c = getInstance();
    const int eventId = request.getEventID();
    std::shared_ptr<AnswerProxy> proxy;
    {
        std::lock_guard<std::mutex> lock(c.mutex_);
        proxy = c.proxyFor(listener, false);
        if (!proxy)
            return;
        proxy->stored.erase(eventId);
    }
    c.managerTCP_->removeNetResponseListener(proxy.get(), eventId);
    c.managerSSL_->removeNetResponseListener(proxy.get(), eventId);
}

void AxNetworkController::removeNetworkListener(AxNetworkListener* listener)
{
    AxNetworkController& c = getInstance();
    if (axp::isMainThread())
        std::erase_if(c.heldForToken_, [listener](const Held& h) { return h.listener.address() == listener; });
    std::shared_ptr<AnswerProxy> proxy;
    {
        std::lock_guard<std::mutex> lock(c.mutex_);
        auto it = c.proxies_.find(listener);
        if (it == c.proxies_.end())
            return;
        proxy = std::move(it->second);
        c.proxies_.erase(it); // also ends any re-send waiting for a new token
    }
    c.managerTCP_->removeNetResponseListener(proxy.get());
    c.managerSSL_->removeNetResponseListener(proxy.get());
    // Pages often remove themselves inside their answer handler, that is inside the
    // proxy's own call: it goes away at the next turn of the main loop.
    axp::postToMain([p = std::move(proxy)]() mutable { p.reset(); });
}

// ---- answer interception -------------------------------------------------------------

bool AxNetworkController::deliver(AnswerProxy& proxy, AxNetEvent& answer)
{
    AxNetworkListener* listener = proxy.target.get();
    if (!listener)
        return false;
    checkpointTraffic();
    std::unique_ptr<AxNetEvent> request;
    bool resent = false;
    bool intercepted = false;
    int asked = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = proxy.stored.find(answer.getEventID()); it != proxy.stored.end()) {
            request = std::move(it->second.request);
            resent = it->second.resent;
            asked = it->second.askedId;
            proxy.stored.erase(it);
        }
        intercepted = isIntercepted(listener);
    }
    // A request sent again after a token renewal went under a new event id: its listener
    // matches the answer by the id it asked under.
    if (asked != 0 && asked != answer.getEventID())
        answer.setEventID(asked);
    AxAnswerWatch::answerDelivered(answer);
    if (!intercepted)
        return AxAnswerAudit::deliver(listener, answer);

    const QString token = answer.getToken();
    if (!token.isEmpty())
        AxConfigration::writeRtMemoryWithKey(kTokenKey, token);

    if (answer.getReturnCode() == 1 && answer.getErrorNO() == AxNetworkManager::kErrTimeout) {
        if (dismissBlockViewHandler_)
            dismissBlockViewHandler_();
        // Still a time-out: a repeated one is only marked, never turned into a success.
        if (readsTrue(kConnectTimeoutKey))
            answer.setRepeatedTimeOut(true);
        else
            AxConfigration::writeRtMemoryWithKey(kConnectTimeoutKey, kYes);
        return AxAnswerAudit::deliver(listener, answer);
    }

    if (answer.getErrorNO() == kErrTokenInvalid && !dynamic_cast<AxNetEventController*>(listener)) {
        if (!request || resent) {
            // Nothing to send again (or it failed once more): the page hears it.
            if (!request && !renewing_) {
                renewing_ = true;
                if (!AxNetEventController::sharedInstance().sendRequestForNewToken())
                    tokenRenewalFinished(false);
            }
            return AxAnswerAudit::deliver(listener, answer);
        }
        waitingForToken_.push_back(Waiting{weakListener(&proxy), std::move(request), std::make_unique<AxNetEvent>(answer)});
        if (!renewing_) {
            renewing_ = true;
            if (!AxNetEventController::sharedInstance().sendRequestForNewToken())
                tokenRenewalFinished(false);
        }
        return true;
    }
    return AxAnswerAudit::deliver(listener, answer);
}

namespace {

// A request made under the session the renewal replaced: its packet takes the renewed
// session's columns and the request is built from it again (its time-out kept).
void restampRequest(AxTradeSession& session, AxNetEvent& ev)
{
    const std::shared_ptr<AxCommonBizPacket> packet = ev.sharedPacketObject();
    if (!packet)
        return;
    session.restampSession(*packet);
    const int timeout = ev.getEventTimeout();
    ev.setPacketObject(packet);
    ev.setEventTimeout(timeout);
}

} // namespace

void AxNetworkController::tokenRenewalFinished(bool success)
{
    renewing_ = false;
    // Requests made while the renewal ran go now, with the token it brought (or, after a
    // failed renewal, to meet their own refusal).
    std::vector<Held> held = std::move(heldForToken_);
    heldForToken_.clear();
    AxTradeSession* session = success ? tradeSession() : nullptr;
    for (Held& h : held)
        if (AxNetworkListener* listener = h.listener.get()) {
            if (session)
                restampRequest(*session, *h.request);
            stamp(*h.request, listener);
            send(*h.request, listener, routeWithListener(*h.request), true);
        }
    std::vector<Waiting> waiting = std::move(waitingForToken_);
    waitingForToken_.clear();
    for (Waiting& w : waiting) {
        auto* proxy = static_cast<AnswerProxy*>(w.proxy.get());
        AxNetworkListener* listener = proxy ? proxy->target.get() : nullptr;
        if (!listener)
            continue;
        if (!success) {
            AxAnswerAudit::deliver(listener, *w.answer);
            continue;
        }
        AxNetEvent& ev = *w.request;
        const int asked = ev.getEventID();
        ev.setEventID(AxNetEvent::takeNextEventId());
        // It goes with the renewed session's numbers, not the ones the counter replaced.
        if (session)
            restampRequest(*session, ev);
        stamp(ev, listener);
        AxNetworkManager& mgr = routeWithListener(ev);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            proxy->stored[ev.getEventID()] = Stored{std::make_unique<AxNetEvent>(ev), true, asked};
        }
        mgr.postEvent(ev, proxy);
    }
}

void AxNetworkController::resetResponseMethodImpl()
{
    AxNetworkController& c = getInstance();
    std::lock_guard<std::mutex> lock(c.mutex_);
    c.intercepted_.clear();
}

// ---- links ---------------------------------------------------------------------------

void AxNetworkController::applyClientIdentity(AxNetworkManager& mgr)
{
    mgr.setClientAuthenInfo(QStringLiteral("Iph"), text(QStringLiteral("sys_clientver")), text(kMarkIdKey),
                            AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString());
}

void AxNetworkController::setAddress(const AxNetworkAddr& address)
{
    getInstance().address_ = address;
}

void AxNetworkController::setSocketAddressList(const QStringList& sites)
{
    if (AxConfigrationHelpers::isLoadBalance())
        return;
    AxNetworkController& c = getInstance();
    c.managerTCP_->addNetWorkAddr(sites);
    c.managerSSL_->addNetWorkAddr(sites);
}

bool AxNetworkController::connectLink(AxNetworkManager& mgr, bool tls)
{
    QString host, port;
    // A server the load balancer's plain answer named is trusted under the deployment's CA
    // alone; a configured site as the link's rule says.
    bool answered = false;
    if (AxConfigrationHelpers::isLoadBalance()) {
        const std::optional<AxNetworkAddrData>& a =
            tls ? networkAddrMgr().addrForCurrSsl() : networkAddrMgr().addrForCurrTcp();
        if (!a)
            return false;
        host = a->addressIp();
        port = a->addressPort();
        answered = AxNetworkAddrManager::namedByPlainAnswer(*a);
    } else if (address_) {
        host = address_->addr;
        port = tls ? address_->sslPort : address_->socketPort;
    } else {
        return false;
    }
    mgr.setDeploymentRootsOnly(answered);
    const bool ok = mgr.establishConnect(tls ? 3 : 0, host, port);
    if (const std::optional<std::int64_t> cmp = cmpIntervalSetting())
        mgr.setCmpIntervalTime(*cmp);
    return ok;
}

void AxNetworkController::connectTCP()
{
    AxNetworkController& c = getInstance();
    c.applyClientIdentity(*c.managerTCP_);
    if (!c.TCPConnected_)
        c.TCPConnected_ = c.connectLink(*c.managerTCP_, false);
}

void AxNetworkController::connectSSL()
{
    AxNetworkController& c = getInstance();
    c.applyClientIdentity(*c.managerSSL_);
    if (!c.SSLConnected_)
        c.SSLConnected_ = c.connectLink(*c.managerSSL_, true);
}

void AxNetworkController::reconnectTCP()
{
    AxNetworkController& c = getInstance();
    c.applyClientIdentity(*c.managerTCP_);
    c.managerTCP_->establishReConnect();
}

void AxNetworkController::reconnectSSL()
{
    AxNetworkController& c = getInstance();
    c.applyClientIdentity(*c.managerSSL_);
    c.managerSSL_->establishReConnect();
}

void AxNetworkController::terminateTCP()
{
    AxNetworkController& c = getInstance();
    c.TCPConnected_ = false;
    c.managerTCP_->terminateConnect();
}

void AxNetworkController::terminateSSL()
{
    AxNetworkController& c = getInstance();
    if (!c.SSLConnected_)
        return;
    c.SSLConnected_ = false;
    c.managerSSL_->terminateConnect();
}

void AxNetworkController::setNetworkStep(int step)
{
    AxNetworkController& c = getInstance();
    c.step_ = step;
    c.notifyLinkState();
}
int AxNetworkController::getNetworkStep() { return getInstance().step_; }
bool AxNetworkController::isNetWorkAvailable() { return getInstance().TCPConnected_; }
bool AxNetworkController::isSSLNetWorkAvailableLocal() { return getInstance().SSLConnected_; }
bool AxNetworkController::isNetWorkReachable() { return getInstance().networkStatus_ != 0; }

void AxNetworkController::setNetWorkStatus(int link, bool up)
{
    AxNetworkController& c = getInstance();
    if (link == 1)
        c.TCPConnected_ = up;
    else if (link == 2)
        c.SSLConnected_ = up;
    c.notifyLinkState();
}

bool AxNetworkController::isQuoteLinkGone()
{
    const AxNetworkController& c = getInstance();
    return c.step_ == 1 && !c.TCPConnected_;
}

bool AxNetworkController::isTradeLinkGone()
{
    const AxNetworkController& c = getInstance();
    const AxTradeSession* session = c.tradeSession_.get();
    return c.step_ == 1 && !c.SSLConnected_ && session && session->loginstatus();
}

void AxNetworkController::setLinkStateHandler(std::function<void()> handler)
{
    getInstance().linkStateHandler_ = std::move(handler);
}

void AxNetworkController::notifyLinkState()
{
    if (!linkStateHandler_ || !axp::isMainThread())
        return;
    // The handler may ask anything of the controller: it is called from a copy.
    const std::function<void()> h = linkStateHandler_;
    h();
}

// ---- status notices of the managers ----------------------------------------------------

void AxNetworkController::onConnect(const QString& markId, AxNetworkManager* sender)
{
    if (!markId.isEmpty())
        AxConfigration::writeConfigWithKey(kMarkIdKey, markId);
    if (sender == managerTCP_.get()) {
        TCPConnected_ = true;
        // Subscriptions belong to a link: a new one must be told every code again, or the
        // quotes stop after every network blip.
        AxAutoPushManager::shareInstance().quoteLinkEstablished();
        if (step_ == 0) {
            AxMessageCenter::notifyMessage(kMsgTcpConnected, nullptr,
                                           {{QStringLiteral("tcp_host"), sender->linkHost()},
                                            {QStringLiteral("tcp_port"), sender->linkPort()}});
        } else if (step_ == 1) {
            displayConnectSuccessMessage(sender);
        }
    } else if (sender == managerSSL_.get()) {
        SSLConnected_ = true;
        if (step_ == 1)
            displayConnectSuccessMessage(sender);
    }
    linkCameBack(sender);
}

void AxNetworkController::onConnectFail(AxNetworkManager* sender)
{
    if (sender == managerTCP_.get()) {
        TCPConnected_ = false;
        AxAutoPushManager::shareInstance().quoteLinkLost();
    } else if (sender == managerSSL_.get())
        SSLConnected_ = false;
    else
        return;
    Outage& o = sender == managerTCP_.get() ? tcpOutage_ : sslOutage_;
    if (!o.since)
        o.since = axp::Clock::current().monotonicMs();
    notifyLinkState();
    if (step_ == 1)
        displayReconnectMessage(sender);
}

void AxNetworkController::onReConnectFail(AxNetworkManager* sender)
{
    if (sender == managerTCP_.get()) {
        TCPConnected_ = false;
        AxAutoPushManager::shareInstance().quoteLinkLost();
        if (step_ == 0) {
            managerTCP_->setIsConnecting(false);
            AxMessageCenter::notifyMessage(kMsgTcpReconnectFail, nullptr, {});
        } else if (step_ == 1) {
            AxConfigration::writeRtMemoryWithKey(kTcpTriedKey, kNo);
            retryLinkLater(sender);
        }
    } else if (sender == managerSSL_.get()) {
        SSLConnected_ = false;
        if (step_ == 1) {
            AxConfigration::writeRtMemoryWithKey(kSslTriedKey, kNo);
            AxTradeSession* session = tradeSession_.get();
            if (!session || !session->loginstatus()) {
                sslOutage_ = Outage();
                notifyLinkState();
                return;
            }
            // Every address was tried each time; once the link has stayed away for the
            // grace period the session ends with words rather than staying logged in over
            // no link.
            const axp::Millis now = axp::Clock::current().monotonicMs();
            if (!sslOutage_.since)
                sslOutage_.since = now;
            if (now - *sslOutage_.since >= kTradeLinkGracePeriods * heartbeatPeriodMs()) {
                sslOutage_ = Outage();
                notifyLinkState();
                session->tradeLinkLost();
                return;
            }
            retryLinkLater(sender);
        }
    }
    notifyLinkState();
}

void AxNetworkController::onClose(AxNetworkManager* sender)
{
    if (sender == managerTCP_.get()) {
        TCPConnected_ = false;
        AxAutoPushManager::shareInstance().quoteLinkLost();
    } else if (sender == managerSSL_.get())
        SSLConnected_ = false;
    notifyLinkState();
}

void AxNetworkController::onStatusChange(int status, AxNetworkManager* sender)
{
    const bool tcp = sender == managerTCP_.get();
    if (!tcp && sender != managerSSL_.get())
        return;
    if (status != 0) {
        if (step_ == 1 && (!tcp || !TCPConnected_))
            displayReconnectMessage(sender);
        networkStatus_ = status;
        return;
    }
    if (tcp) {
        if (step_ == 1)
            showHint();
        networkStatus_ = 0;
        TCPConnected_ = false;
        AxAutoPushManager::shareInstance().quoteLinkLost();
    } else {
        networkStatus_ = 0;
        SSLConnected_ = false;
    }
    notifyLinkState();
}

void AxNetworkController::displayReconnectMessage(AxNetworkManager* mgr)
{
    const bool tcp = mgr == managerTCP_.get();
    const QString& key = tcp ? kTcpTriedKey : kSslTriedKey;
    if (readsTrue(key))
        return; // one reconnect at a time per link
    AxConfigration::writeRtMemoryWithKey(key, kYes);
    applyClientIdentity(*mgr);
    // A link that never had a host cannot be reconnected and reports nothing: clear the
    // mark so that a later reconnect is not blocked for good.
    if (mgr->establishReConnect() == -1)
        AxConfigration::writeRtMemoryWithKey(key, kNo);
}

axp::Millis AxNetworkController::heartbeatPeriodMs()
{
    return cmpIntervalSetting().value_or(kDefaultCmpSeconds) * 1000;
}

void AxNetworkController::linkCameBack(AxNetworkManager* mgr)
{
    Outage& o = mgr == managerTCP_.get() ? tcpOutage_ : sslOutage_;
    o = Outage();
    if (std::unique_ptr<axp::Timer>& t = mgr == managerTCP_.get() ? tcpRetry_ : sslRetry_)
        t->invalidate();
    notifyLinkState();
}

void AxNetworkController::retryLinkLater(AxNetworkManager* mgr)
{
    const bool tcp = mgr == managerTCP_.get();
    std::unique_ptr<axp::Timer>& timer = tcp ? tcpRetry_ : sslRetry_;
    if (!timer)
        timer = std::make_unique<axp::Timer>();
    Outage& o = tcp ? tcpOutage_ : sslOutage_;
    if (!o.since)
        o.since = axp::Clock::current().monotonicMs();
    // Said once an outage: the first reconnect found no server.
    if (o.failedRetries == 0)
        showLinkLostHint();
    const axp::Millis wait = std::min(heartbeatPeriodMs(), kFirstRetryMs << std::min(o.failedRetries, 16));
    ++o.failedRetries;
    // Only the link comes back: requests that failed with it are not sent again.
    timer->start(wait, false, [this, tcp] {
        if (step_ != 1 || networkStatus_ == 0 || (tcp ? TCPConnected_ : SSLConnected_))
            return; // the device's own network coming back reconnects (onStatusChange)
        if (!tcp) {
            const AxTradeSession* session = tradeSession_.get();
            if (!session || !session->loginstatus())
                return; // no account needs the trading link
        }
        displayReconnectMessage(tcp ? managerTCP_.get() : managerSSL_.get());
    });
}

void AxNetworkController::displayConnectSuccessMessage(AxNetworkManager* mgr)
{
    const bool tcp = mgr == managerTCP_.get();
    const QString& key = tcp ? kTcpTriedKey : kSslTriedKey;
    AxConfigration::writeRtMemoryWithKey(key, kNo);
    const AxTradeSession* session = tradeSession_.get();
    if (!tcp && session && session->loginstatus())
        AxNetEventController::sharedInstance().sendRequestForQurnTokenAuthen();
    AxMessageCenter::sendMessage(kMsgReconnected, nullptr, nullptr, {{QStringLiteral("network_reconnect_type"), key}});
}

void AxNetworkController::showLinkLostHint()
{
    if (AxHintDelegate* h = hintDelegate_.get(); h && h->doNotShowHint())
        return;
    if (networkStatus_ != 0 && hintHandler())
        hintHandler()(kLinkLostHint);
}

void AxNetworkController::showHint()
{
    if (AxHintDelegate* h = hintDelegate_.get(); h && h->doNotShowHint())
        return;
    if (hintHandler())
        hintHandler()(kNoNetworkHint);
}

void AxNetworkController::setHintDelegate(AxHintDelegate* delegate)
{
    getInstance().hintDelegate_ = delegate ? AxWeakRef<AxHintDelegate>(delegate, delegate->liveToken())
                                           : AxWeakRef<AxHintDelegate>();
}

void AxNetworkController::setShowHintHandler(std::function<void(const QString&)> handler)
{
    hintHandler() = std::move(handler);
}

void AxNetworkController::setDismissBlockViewHandler(std::function<void()> handler)
{
    getInstance().dismissBlockViewHandler_ = std::move(handler);
}

void AxNetworkController::setTradeSession(AxTradeSession* session)
{
    getInstance().tradeSession_ =
        session ? AxWeakRef<AxTradeSession>(session, session->liveToken()) : AxWeakRef<AxTradeSession>();
}

AxTradeSession* AxNetworkController::tradeSession()
{
    return getInstance().tradeSession_.get();
}

// ---- physical network ------------------------------------------------------------------

int AxNetworkController::registerPhyNetWorkDelegate(AxPhyNetWorkDelegate* delegate)
{
    AxNetworkController& c = getInstance();
    if (!c.phyNetworkReach_) {
        c.phyNetworkReach_ = axp::Reachability::reachabilityForInternetConnection();
        c.phyNetworkReach_->setChangeHandler([&c](int status) { c.phyNetworkChanged(status); });
    }
    auto& list = c.phyNetworkDelegates_;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
    if (delegate && std::none_of(list.begin(), list.end(), [delegate](const auto& r) { return r.get() == delegate; }))
        list.emplace_back(delegate, delegate->liveToken());
    if (c.phyNetworkStatus_ != 0)
        c.phyNetworkStatusForPrev_ = c.phyNetworkStatus_;
    c.phyNetworkStatus_ = c.phyNetworkReach_->currentReachabilityStatus();
    const int status = c.phyNetworkStatus_;
    if (delegate)
        delegate->phyNetWorkStatusDidChange(status);
    c.phyNetworkReach_->startNotifier();
    return status;
}

void AxNetworkController::removePhyNetWorkDelegate(AxPhyNetWorkDelegate* delegate)
{
    AxNetworkController& c = getInstance();
    auto& list = c.phyNetworkDelegates_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [delegate](const auto& r) { return !r || r.address() == delegate; }),
               list.end());
    if (list.empty() && c.phyNetworkReach_)
        c.phyNetworkReach_->stopNotifier();
}

void AxNetworkController::phyNetworkChanged(int status)
{
    if (phyNetworkStatus_ != 0)
        phyNetworkStatusForPrev_ = phyNetworkStatus_;
    phyNetworkStatus_ = status;
    const auto snapshot = phyNetworkDelegates_;
    for (const auto& ref : snapshot)
        if (AxPhyNetWorkDelegate* d = ref.get())
            d->phyNetWorkStatusDidChange(status);
}

bool AxNetworkController::isPhyNetWorkUseable() { return getInstance().phyNetworkStatus_ != 0; }
bool AxNetworkController::isWifi() { return getInstance().phyNetworkStatus_ == 1; }

// ---- quote push ----------------------------------------------------------------------

void AxNetworkController::registerAutoPush(AxAutoPushDelegate* d)
{
    getInstance();
    AxAutoPushManager::shareInstance().registerWithDelegate(d);
}
void AxNetworkController::registerAutoPush(AxAutoPushDelegate* d, int pushType)
{
    getInstance();
    AxAutoPushManager::shareInstance().registerWithDelegate(d, pushType);
}
void AxNetworkController::unregisterAutoPush(AxAutoPushDelegate* d)
{
    AxAutoPushManager::shareInstance().unregisterWithDelegate(d);
}
void AxNetworkController::unregisterAutoPush(AxAutoPushDelegate* d, int pushType)
{
    AxAutoPushManager::shareInstance().unregisterWithDelegate(d, pushType);
}
void AxNetworkController::removeAllPush() { AxAutoPushManager::shareInstance().removeAllPush(); }
void AxNetworkController::forceSendAutoPushRequest() { AxAutoPushManager::shareInstance().forceToSendRequest(); }
void AxNetworkController::addAutoPushListener(AxNetworkListener* l) { getInstance().managerTCP_->addPushNetworkListener(l); }
void AxNetworkController::removeAutoPushListener(AxNetworkListener* l)
{
    getInstance().managerTCP_->removePushNetworkListener(l);
}

// ---- traffic -------------------------------------------------------------------------

std::uint64_t AxNetworkController::getNetWorkTraffic()
{
    AxNetworkController& c = getInstance();
    return c.managerTCP_->getNetworkTraffic() / 1024 + c.managerSSL_->getNetworkTraffic() / 1024;
}

void AxNetworkController::clearNetWorkTraffic()
{
    AxNetworkController& c = getInstance();
    c.managerTCP_->clearNetworkTraffic();
    c.managerSSL_->clearNetworkTraffic();
}

void AxNetworkController::saveNetWorkTraffic()
{
    const std::uint64_t stored = AxConfigration::readUserDefaultWithKey(kTrafficKey).toString().toULongLong();
    AxConfigration::writeUserDefaultWithKey(unsavedTrafficKey(), QVariant());
    AxConfigration::writeUserDefaultWithKey(kTrafficKey, QString::number(stored + getNetWorkTraffic()));
    clearNetWorkTraffic();
    AxNetworkController& c = getInstance();
    c.trafficCheckpointed_ = 0;
}

void AxNetworkController::checkpointTraffic()
{
    const std::uint64_t count = managerTCP_->getNetworkTraffic() / 1024 + managerSSL_->getNetworkTraffic() / 1024;
    if (count == trafficCheckpointed_)
        return;
    const axp::Millis now = axp::Clock::current().monotonicMs();
    if (trafficCheckpointAt_ && now - *trafficCheckpointAt_ < kTrafficCheckpointMs)
        return;
    trafficCheckpointAt_ = now;
    trafficCheckpointed_ = count;
    AxConfigration::writeUserDefaultWithKey(unsavedTrafficKey(), QString::number(count));
}

void AxNetworkController::foldUnsavedTraffic()
{
    const std::uint64_t unsaved = AxConfigration::readUserDefaultWithKey(unsavedTrafficKey()).toString().toULongLong();
    if (unsaved == 0)
        return;
    const std::uint64_t stored = AxConfigration::readUserDefaultWithKey(kTrafficKey).toString().toULongLong();
    AxConfigration::writeUserDefaultWithKey(unsavedTrafficKey(), QVariant());
    AxConfigration::writeUserDefaultWithKey(kTrafficKey, QString::number(stored + unsaved));
}

} // namespace ax
