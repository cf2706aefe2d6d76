#include "network/AxNetworkManager.h"

#include "network/AxByteData.h"
#include "network/AxHandOver.h"
#include "network/AxNetEvent.h"
#include "network/AxSecretToolkit.h"
#include "platform/RunLoop.h"

#include <QPointer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <unordered_map>

namespace ax {

namespace {

constexpr axp::Millis kScanInterval = 100;
constexpr axp::Millis kAuthDelay = 500;
constexpr axp::Millis kAuthWait = 8000;
constexpr axp::Millis kReconnectQuiet = 60000;

const QString kTextTimeoutDefault = QStringLiteral("似乎无法连接到服务器，请稍后重试一下");
const QString kTextBroken = QStringLiteral("连接超时");
const QString kTextSendFailed = QStringLiteral("数据发送失败");
const QString kTextUnreachable = QStringLiteral("手机网络不可用");
const QString kTextNoNetwork = QStringLiteral("网络不可用");
const QString kTextNotWritable = QStringLiteral("连接失败");
const QString kTextAuthTimeout = QStringLiteral("qurn认证超时");
const QString kTextTooLarge = QStringLiteral("请求数据过大，无法发送");

std::shared_ptr<AxNetEvent> localAnswer(int returnCode, int errorNo, const QString& text, int eventId, int senderId)
{
    auto ev = std::make_shared<AxNetEvent>();
    ev->setRetunCode(returnCode);
    ev->setErrorNO(errorNo);
    ev->setErrorInfo(text);
    ev->setEventID(eventId);
    ev->setSenderId(senderId);
    return ev;
}

axp::Millis nowMs() { return axp::Clock::current().monotonicMs(); }

// What a manager queued to the main thread and has not run yet, and whether it is handing
// an answer over there now. An answer read on the main thread goes to its listener at once
// only when nothing the manager queued before it waits (a listener hears answers, refusals
// and link notices in the order the manager made them) and no hand-over is under way (an
// answer read while a listener runs, in an event loop of its own, waits its turn). Queued
// calls hold the record itself, so one that runs after its manager ended counts nowhere.
struct HandOver {
    std::atomic<int> queued{0};
    int handing = 0; // main thread only
};
std::mutex gHandOverMutex;
std::unordered_map<const AxNetworkManager*, std::shared_ptr<HandOver>> gHandOver;

std::shared_ptr<HandOver> handOverOf(const AxNetworkManager* m)
{
    std::lock_guard<std::mutex> lk(gHandOverMutex);
    std::shared_ptr<HandOver>& h = gHandOver[m];
    if (!h)
        h = std::make_shared<HandOver>();
    return h;
}

void queueToMain(const AxNetworkManager* m, std::function<void()> fn)
{
    std::shared_ptr<HandOver> h = handOverOf(m);
    ++h->queued;
    axp::postToMain([h, fn = std::move(fn)] {
        --h->queued;
        fn();
    });
}

// Queues `event` to `listener` on the main thread; a destroyed listener gets nothing.
void deliverLater(const AxNetworkManager* m, const AxListenerRef& listener, std::shared_ptr<AxNetEvent> event)
{
    queueToMain(m, [listener, event = std::move(event)] {
        if (AxNetworkListener* l = listener.get())
            l->onNetResponse(*event);
    });
}

// The listeners named for answers that come after their requests failed, oldest first.
struct LateListeners {
    std::mutex m;
    std::vector<std::pair<int, AxListenerRef>> named;
};
LateListeners& lateListeners()
{
    static LateListeners l;
    return l;
}
constexpr std::size_t kMaxLateListeners = 256;

AxListenerRef takeLateListener(int eventId)
{
    LateListeners& l = lateListeners();
    std::lock_guard<std::mutex> lk(l.m);
    const auto it = std::find_if(l.named.begin(), l.named.end(), [&](const auto& n) { return n.first == eventId; });
    if (it == l.named.end())
        return {};
    AxListenerRef ref = it->second;
    l.named.erase(it);
    return ref;
}

// The manager's record, counted as handing over, when an answer may go to its listener
// now; else null.
std::shared_ptr<HandOver> beginHandOver(const AxNetworkManager* m)
{
    if (!axp::isMainThread())
        return nullptr;
    std::shared_ptr<HandOver> h = handOverOf(m);
    if (h->queued.load() != 0 || h->handing != 0)
        return nullptr;
    ++h->handing;
    return h;
}

} // namespace

namespace handover {
namespace {
// The innermost hand-over under way (main thread only); another manager's answer may be
// handed over inside a listener's event loop of its own.
struct Frame {
    Frame* outer = nullptr;
    std::vector<std::function<void()>> atEnd;
};
Frame* gInnermost = nullptr;
} // namespace

// Other threads never read the main thread's record.
bool active() { return axp::isMainThread() && gInnermost != nullptr; }

void atEnd(std::function<void()> fn)
{
    if (active())
        gInnermost->atEnd.push_back(std::move(fn));
}

Scope::Scope() { gInnermost = new Frame{gInnermost, {}}; }

Scope::~Scope()
{
    Frame* f = gInnermost;
    gInnermost = f->outer; // what the work below leaves goes to the outer one, or is queued
    for (std::function<void()>& fn : f->atEnd)
        fn();
    delete f;
}
} // namespace handover

AxNetworkManager::AxNetworkManager() { scanGate_->owner = this; }

std::unique_ptr<AxNetworkManager> AxNetworkManager::initWithNoRetainListener()
{
    auto m = std::make_unique<AxNetworkManager>();
    m->retainNeed_ = false;
    m->isTestSpeed_ = false;
    return m;
}

AxNetworkManager::~AxNetworkManager()
{
    threadStop_ = true;
    {
        std::lock_guard<std::mutex> lk(gHandOverMutex);
        gHandOver.erase(this);
    }
    {
        // Waits for a scan being queued from the main thread; none starts after this.
        std::lock_guard<std::mutex> lk(scanGate_->m);
        scanGate_->owner = nullptr;
    }
    scanTimer_.invalidate();
    if (conn_) {
        conn_->setDelegate(nullptr);
        conn_->closeConnection();
    }
}

void AxNetworkManager::setStatusdelegate(AxNetworkStatus* d)
{
    statusdelegate_ = d ? AxWeakRef<AxNetworkStatus>(d, d->liveToken()) : AxWeakRef<AxNetworkStatus>();
}

void AxNetworkManager::setZelbStatusDelegate(AxNetConnStatusListener* d)
{
    zelbStatusDelegate_ =
        d ? AxWeakRef<AxNetConnStatusListener>(d, d->liveToken()) : AxWeakRef<AxNetConnStatusListener>();
}

void AxNetworkManager::stopthreadFunction()
{
    threadStop_ = true;
    QPointer<AxNetworkManager> self(this);
    if (QThread::currentThread() == thread())
        scanTimer_.invalidate();
    else
        QMetaObject::invokeMethod(this, [self] { if (self) self->scanTimer_.invalidate(); }, Qt::QueuedConnection);
}

// ---- requests ------------------------------------------------------------------

std::int64_t AxNetworkManager::preSendJudgeWithInfo()
{
    if (isReachbilityEnable_ && statusConnect_ == 0)
        return kNoNetwork;
    if (isCanSendDirectly_)
        return kSent;
    {
        std::lock_guard<std::mutex> lk(connMutex_);
        if (conn_ && conn_->dataSendStatus())
            return kSent;
    }
    const axp::Millis now = nowMs();
    std::lock_guard<std::mutex> lk(lastTimeMutex_);
    if (isReconnected_.exchange(false)) {
        lastTime_ = now;
        onNetEvent(AxNetEventCode::Reconnect);
        return kReconnecting;
    }
    if (!lastTime_ || std::llabs(now - *lastTime_) > kReconnectQuiet)
        isReconnected_ = true;
    return kNotWritable;
}

std::int64_t AxNetworkManager::postEvent(AxNetEvent& request, AxNetworkListener* listener)
{
    const AxListenerRef ref = weakListener(listener);
    std::int64_t code = preSendJudgeWithInfo();
    // A request that arrives while a broken stream is being discarded is refused like
    // one on an unwritable link: its sender must hear something.
    if (code == kSent && resetingDirty_)
        code = kNotWritable;
    if (code != kSent) {
        const bool noNet = code == kNoNetwork;
        deliverLater(this, ref, localAnswer(noNet ? kRetNoNetwork : kRetNotWritable, noNet ? 0 : kRetNotWritable,
                                      noNet ? kTextNoNetwork : kTextNotWritable, request.getEventID(),
                                      request.getSenderId()));
        return code;
    }
    if (!isZelb_)
        AxSecretToolkit::protect(&request);
    // Framed before it is recorded: a request too large for one frame could never be
    // answered, so its sender hears at once instead of at its time-out.
    const AxByteData frame = request.pack();
    if (frame.getDatalen() <= 0) {
        deliverLater(this, ref, localAnswer(1, kErrTooLarge, kTextTooLarge, request.getEventID(), request.getSenderId()));
        return kTooLarge;
    }
    InnerListener rec;
    rec.eventId = request.getEventID();
    rec.senderNo = request.getSenderId();
    rec.retainNeed = retainNeed_;
    rec.listener = ref;
    rec.sendTime = nowMs();
    rec.timeOut = request.getEventTimeout() / 1000;
    {
        // The record exists before the bytes leave, so no answer can overtake it.
        std::lock_guard<std::mutex> lk(mutexLock_);
        requestEventList_.push_back(rec);
    }
    ensureScanning();
    sendFrame(frame);
    return kSent;
}

std::int64_t AxNetworkManager::postEvent(AxNetEvent& request)
{
    const std::int64_t code = preSendJudgeWithInfo();
    if (code != kSent)
        return code;
    const AxByteData frame = request.pack();
    if (frame.getDatalen() <= 0)
        return kTooLarge;
    sendFrame(frame);
    return kSent;
}

void AxNetworkManager::sendFrame(const AxByteData& frame)
{
    const int n = frame.getDatalen();
    if (n <= 0)
        return;
    std::lock_guard<std::mutex> lk(connMutex_);
    if (!conn_)
        return;
    conn_->send(frame.data(), n);
    trafficBytes_ += static_cast<std::uint32_t>(n);
}

void AxNetworkManager::removeNetResponseListener(AxNetworkListener* listener)
{
    if (!listener)
        return;
    std::lock_guard<std::mutex> lk(mutexLock_);
    std::erase_if(requestEventList_, [listener](const InnerListener& r) { return r.listener.address() == listener; });
}

void AxNetworkManager::removeNetResponseListener(AxNetworkListener* listener, int eventId)
{
    std::lock_guard<std::mutex> lk(mutexLock_);
    for (auto it = requestEventList_.rbegin(); it != requestEventList_.rend(); ++it) {
        if (it->listener.address() == listener && it->eventId == eventId) {
            requestEventList_.erase(std::next(it).base());
            return;
        }
    }
}

bool AxNetworkManager::addPushNetworkListener(AxNetworkListener* listener)
{
    if (!listener)
        return false;
    std::erase_if(listenerRegList_, [](const AxListenerRef& r) { return !r; });
    if (static_cast<int>(listenerRegList_.size()) > maxListeners_)
        return false;
    listenerRegList_.push_back(weakListener(listener));
    return true;
}

void AxNetworkManager::removePushNetworkListener(AxNetworkListener* listener)
{
    std::erase_if(listenerRegList_, [listener](const AxListenerRef& r) { return !r || r.address() == listener; });
}

void AxNetworkManager::listenForLateAnswer(int eventId, AxNetworkListener* listener)
{
    if (eventId == 0 || !listener)
        return;
    LateListeners& l = lateListeners();
    std::lock_guard<std::mutex> lk(l.m);
    std::erase_if(l.named, [&](const auto& n) { return n.first == eventId; });
    if (l.named.size() >= kMaxLateListeners)
        l.named.erase(l.named.begin());
    l.named.emplace_back(eventId, weakListener(listener));
}

void AxNetworkManager::forgetLateAnswer(int eventId)
{
    LateListeners& l = lateListeners();
    std::lock_guard<std::mutex> lk(l.m);
    std::erase_if(l.named, [&](const auto& n) { return n.first == eventId; });
}

int AxNetworkManager::pendingRequestCount() const
{
    std::lock_guard<std::mutex> lk(mutexLock_);
    return static_cast<int>(requestEventList_.size());
}

// ---- time-outs -------------------------------------------------------------------

void AxNetworkManager::ensureScanning()
{
    if (threadStop_)
        return;
    if (QThread::currentThread() != thread()) {
        QPointer<AxNetworkManager> self(this);
        QMetaObject::invokeMethod(this, [self] { if (self) self->ensureScanning(); }, Qt::QueuedConnection);
        return;
    }
    if (!scanTimer_.isValid())
        scanTimer_.start(kScanInterval, true, [gate = std::weak_ptr<ScanGate>(scanGate_)] {
            const std::shared_ptr<ScanGate> g = gate.lock();
            if (!g)
                return;
            AxNetworkManager* m = nullptr;
            {
                std::lock_guard<std::mutex> lk(g->m);
                m = g->owner;
                if (!m)
                    return;
                // A manager of another thread scans on it; the queued call is dropped if
                // the manager ends first.
                if (m->thread() != QThread::currentThread()) {
                    QMetaObject::invokeMethod(m, [m] { m->onTimer(); }, Qt::QueuedConnection);
                    return;
                }
            }
            m->onTimer();
        });
}

void AxNetworkManager::onTimer()
{
    if (threadStop_) {
        scanTimer_.invalidate();
        return;
    }
    const axp::Millis now = nowMs();
    const int managerTimeout = timeOut_ / 1000;
    const QString text = customNetErrorInfo_.isEmpty() ? kTextTimeoutDefault : customNetErrorInfo_;
    std::vector<InnerListener> expired;
    bool empty = false;
    {
        std::lock_guard<std::mutex> lk(mutexLock_);
        for (auto it = requestEventList_.end(); it != requestEventList_.begin();) {
            --it;
            const axp::Millis elapsed = now - it->sendTime;
            const int limit = it->timeOut != 0 ? it->timeOut : managerTimeout;
            if (!it->answerRead && it->timeOut >= 0 && elapsed >= static_cast<axp::Millis>(limit) * 1000) {
                expired.push_back(*it);
                it = requestEventList_.erase(it);
            }
        }
        empty = requestEventList_.empty();
    }
    for (const InnerListener& r : expired) {
        std::shared_ptr<AxNetEvent> answer = localAnswer(1, kErrTimeout, text, r.eventId, r.senderNo);
        answer->setUnanswered(true);
        deliverLater(this, r.listener, answer);
    }
    if (empty)
        scanTimer_.invalidate();
}

// ---- receiving -------------------------------------------------------------------

void AxNetworkManager::onNetRecv(const AxByteData& chunk, bool)
{
    trafficBytes_ += static_cast<std::uint32_t>(chunk.getDatalen());
    allDealData_.append(chunk.bytes());
    cutFrames();
}

void AxNetworkManager::cutFrames()
{
    const QPointer<AxNetworkManager> self(this);
    for (;;) {
        std::span<const std::uint8_t> frame;
        const AxFrameCutter::Result r = allDealData_.next(frame);
        if (r == AxFrameCutter::Result::NeedMore)
            return;
        if (r == AxFrameCutter::Result::Broken) {
            dealWithDirtyData();
            return;
        }
        dealPacket(frame);
        // A listener handed its answer here may have ended the manager.
        if (!self)
            return;
    }
}

void AxNetworkManager::endReceiving()
{
    // Whole frames were read before the link ended: their answers count (queued, as a
    // listener may be the one ending the link). A broken stream has nothing to give.
    const QPointer<AxNetworkManager> self(this);
    std::span<const std::uint8_t> frame;
    while (allDealData_.next(frame) == AxFrameCutter::Result::Frame) {
        dealPacket(frame);
        if (!self)
            return;
    }
    allDealData_.reset();
}

void AxNetworkManager::dealPacket(std::span<const std::uint8_t> frame)
{
    std::shared_ptr<AxNetEvent> ev = AxNetEvent::initWithDataStream(frame, true);
    if (ev->isBroken()) {
        // Content that cannot be decoded fails its request instead of reaching it.
        const int id = ev->getEventID();
        const int sender = ev->getSenderId();
        ev = localAnswer(1, kErrTimeout, kTextBroken, id, sender);
        if (id == 0)
            return;
    }
    const int fn = ev->getFunctionId();
    if (fn == 33)
        return;
    if (fn == 32) {
        // Consumed here: the authentication waits for it on this very thread.
        isAuthenSuccessed_ = ev->getErrorNO() == 0;
        markID_ = ev->getMarkIdValue();
        isAuthenConnecting_ = false;
        waitForAuthen_ = false;
        return;
    }
    // Socket links only: an HTTP answer is read inside its reply's own signal, which a
    // listener ending the link must not be inside.
    const bool socketLink = linkType_ == 0 || linkType_ == 3;
    if (const std::shared_ptr<HandOver> h = socketLink ? beginHandOver(this) : nullptr) {
        // Read on the main thread with nothing queued before it: handed over now rather
        // than after another turn of the event loop. A listener that spins the loop inside
        // its answer (a link opening does) must not hold back the frames read behind it:
        // they are cut on the loop's next turn, inside that spin (or find nothing to do).
        if (!cutPosted_ && allDealData_.hasFrame()) {
            cutPosted_ = true;
            axp::postToMain([self = QPointer<AxNetworkManager>(this)] {
                if (self) {
                    self->cutPosted_ = false;
                    self->cutFrames();
                }
            });
        }
        {
            const handover::Scope scope;
            dealWithNetEvent(ev, false);
        }
        --h->handing; // also when the listener ended the manager
        return;
    }
    // Its request is matched now: an answer that was read reaches its listener, also when
    // the link fails or the request's time runs out before its turn comes.
    const int id = ev->getEventID();
    bool matched = false;
    if (id != 0) {
        std::lock_guard<std::mutex> lk(mutexLock_);
        for (auto it = requestEventList_.rbegin(); it != requestEventList_.rend(); ++it) {
            if (it->eventId == id && !it->answerRead) {
                it->answerRead = true;
                matched = true;
                break;
            }
        }
        if (!matched)
            return; // no request waits for it
    }
    queueToMain(this, [self = QPointer<AxNetworkManager>(this), ev, matched] {
        if (self)
            self->dealWithNetEvent(ev, matched);
    });
}

void AxNetworkManager::dealWithNetEvent(const std::shared_ptr<AxNetEvent>& event, bool answerRead)
{
    const int id = event->getEventID();
    if (id == 0) {
        const std::vector<AxListenerRef> listeners = listenerRegList_;
        for (const AxListenerRef& r : listeners) {
            if (AxNetworkListener* l = r.get()) {
                l->onNetResponse(*event);
                if (AxByteData* body = event->getMessageBody())
                    body->seek();
            }
        }
        return;
    }
    AxListenerRef target;
    bool found = false;
    {
        std::lock_guard<std::mutex> lk(mutexLock_);
        for (auto it = requestEventList_.rbegin(); it != requestEventList_.rend(); ++it) {
            if (it->eventId == id && it->answerRead == answerRead) {
                target = it->listener;
                requestEventList_.erase(std::next(it).base());
                found = true;
                break;
            }
        }
    }
    if (!found)
        target = takeLateListener(id);
    if (AxNetworkListener* l = target.get())
        l->onNetResponse(*event);
}

void AxNetworkManager::dealWithDirtyData()
{
    resetingDirty_ = true;
    terminateConnect();
    allDealData_.reset();
    notifyListenerWithErrorNo(kErrTimeout, kTextBroken);
    resetingDirty_ = false;
}

void AxNetworkManager::dealWithLostLink()
{
    // The server ended the stream: nothing pending can be answered any more.
    const bool authenticating = authenPhase_ || isAuthenConnecting_;
    lostInAuthen_ = authenticating;
    terminateConnect();
    allDealData_.reset();
    notifyListenerWithErrorNo(kErrTimeout, kTextBroken);
    if (authenticating)
        return; // the waiting authentication falls back to the next address
    QPointer<AxNetworkManager> self(this);
    queueToMain(this, [self] { if (self) self->callBackOnConnectFail(); });
}

void AxNetworkManager::notifyListenerWithErrorNo(int errorNo, const QString& info)
{
    std::vector<InnerListener> all;
    {
        // Requests whose answers were read keep their records: those answers follow.
        std::lock_guard<std::mutex> lk(mutexLock_);
        auto read = std::stable_partition(requestEventList_.begin(), requestEventList_.end(),
                                          [](const InnerListener& r) { return !r.answerRead; });
        all.assign(std::make_move_iterator(requestEventList_.begin()), std::make_move_iterator(read));
        requestEventList_.erase(requestEventList_.begin(), read);
    }
    for (const InnerListener& r : all)
        deliverLater(this, r.listener, localAnswer(1, errorNo, info, r.eventId, r.senderNo));
}

// ---- network events --------------------------------------------------------------

void AxNetworkManager::onNetEvent(std::int16_t code)
{
    QPointer<AxNetworkManager> self(this);
    auto queued = [this, self](void (AxNetworkManager::*fn)()) {
        queueToMain(this, [self, fn] { if (self) (self.data()->*fn)(); });
    };
    switch (code) {
    case AxNetEventCode::AuthPassed:
        queued(&AxNetworkManager::onConnectStatusSuccess);
        break;
    case AxNetEventCode::HttpFailed:
        dealWithDirtyData();
        notifyListenerWithErrorNo(kErrTimeout, kTextSendFailed);
        break;
    case AxNetEventCode::Unreachable:
        terminateConnect();
        allDealData_.reset();
        notifyListenerWithErrorNo(kErrUnreachable, kTextUnreachable);
        if (isZelb_) {
            if (auto* d = zelbStatusDelegate_.get())
                d->onConnectStatusChanged(0);
        } else if (auto* d = statusdelegate_.get()) {
            d->onStatusChange(0, this);
        }
        break;
    case AxNetEventCode::ConnectFail:
        callBackOnConnectFail();
        break;
    case AxNetEventCode::Close:
        queued(&AxNetworkManager::terminateConnect);
        break;
    case AxNetEventCode::StreamError:
        queued(&AxNetworkManager::terminateConnect);
        isReconnected_ = true;
        break;
    case AxNetEventCode::OpenFailed:
        reConnectFailChangeSite();
        break;
    case AxNetEventCode::Opened: {
        // A new socket is a new link at the server, whatever the old one had passed:
        // it must authenticate before it counts as connected.
        isAuthenSuccessed_ = false;
        const std::uint64_t gen = closeGeneration_;
        authenPhase_ = true;
        lostInAuthen_ = false;
        axp::RunLoop::spinFor(kAuthDelay);
        if (gen == closeGeneration_ && conn_ && conn_->dataSendStatus())
            authenConnectAndCallBack();
        else if (lostInAuthen_)
            onNetEvent(AxNetEventCode::AuthFailed); // e.g. a TLS 1.3 server refusing the client certificate
        // else: closed by the owner meanwhile, nothing to authenticate.
        authenPhase_ = false;
        break;
    }
    case AxNetEventCode::AuthFailed:
        queued(&AxNetworkManager::reConnectFailChangeSite);
        break;
    case AxNetEventCode::Reconnect:
        queued(&AxNetworkManager::callBackOnConnectFail);
        break;
    case AxNetEventCode::LinkLost:
        dealWithLostLink();
        break;
    default:
        break;
    }
}

// ---- connecting ------------------------------------------------------------------

void AxNetworkManager::replaceConnection(std::unique_ptr<AxNetworkConnection> c)
{
    std::unique_ptr<AxNetworkConnection> old;
    {
        std::lock_guard<std::mutex> lk(connMutex_);
        old = std::move(conn_);
        conn_ = std::move(c);
    }
    if (old) {
        old->setDelegate(nullptr);
        old->closeConnection();
        // It may be inside one of its own signals: let the loop delete it.
        old.release()->deleteLater();
    }
    if (conn_) {
        conn_->setDelegate(this);
        if (cmpIntervalTime_)
            conn_->setCmpIntervalTime(*cmpIntervalTime_);
    }
}

bool AxNetworkManager::establishConnect(int type, const QString& host, const QString& port)
{
    if (isConnecting_)
        return false;
    isConnecting_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{isConnecting_};

    if (host.isEmpty() || port.isEmpty())
        return false;
    isConnected_ = false;
    linkType_ = type;
    linkHost_ = host;
    linkPort_ = port;
    registNotifyWith(linkHost_);
    if (!conn_ || conn_->type() != type) {
        replaceConnection(AxNetworkConnectionManager::connectionManager().getConnectionWithType(type));
        isConnected_ = false;
    }
    if (!conn_)
        return false;
    conn_->setDeploymentRootsOnly(deploymentRootsOnly_);
    if (type == 2 || type == 3) {
        if (funselect_ == 0)
            conn_->setCertificateFilePath(certpath_, certpwd_);
        else if (funselect_ == 1)
            conn_->setCertificateFromResource(certname_, certtype_, certpwd_);
        else
            return false;
    }
    // Nothing of an earlier link is glued to the bytes of this one.
    endReceiving();
    if (isTestSpeed_) {
        isConnected_ = conn_->openConnectionWithSimple(type, linkHost_, linkPort_);
        return isConnected_;
    }
    const bool opened = conn_->openConnection(type, linkHost_, linkPort_);
    if (isZelb_)
        isConnected_ = opened;
    else if (type == 3)
        AxSecretToolkit::getInstance().loadColumns();
    return isConnected_;
}

bool AxNetworkManager::mutableTimesConnect(int type, const QString& host, const QString& port)
{
    if (!conn_)
        return false;
    linkHost_ = host;
    linkPort_ = port;
    conn_->setDeploymentRootsOnly(deploymentRootsOnly_);
    endReceiving();
    // Authentication and further fallback run inside the open; they set isConnected.
    conn_->openConnection(type, host, port);
    return isConnected_;
}

std::int64_t AxNetworkManager::establishReConnect()
{
    if (linkHost_.isEmpty() && linkPort_.isEmpty())
        return -1;
    if (reConnectting_)
        return -2;
    isConnected_ = false;
    reConnectting_ = true;
    const bool ok = mutableTimesConnect(linkType_, linkHost_, linkPort_);
    reConnectting_ = false;
    return ok ? 0 : -2;
}

void AxNetworkManager::terminateConnect()
{
    endReceiving();
    isConnected_ = false;
    isAuthenSuccessed_ = false;
    ++closeGeneration_;
    if (conn_)
        conn_->closeConnection();
    if (isZelb_) {
        if (auto* d = zelbStatusDelegate_.get())
            d->onConnectClosed(netType_);
    } else if (auto* d = statusdelegate_.get()) {
        d->onClose(this);
    }
}

void AxNetworkManager::authenConnectAndCallBack()
{
    if (isAuthenNeed_ && !isAuthenSuccessed_) {
        if (isAuthenConnecting_)
            return;
        waitForAuthen_ = true;
        isAuthenConnecting_ = true;
        const std::uint64_t gen = closeGeneration_;
        sendConnectAuthentication();
        // The answer arrives on this thread's loop and clears waitForAuthen.
        axp::RunLoop::spinUntil([this, gen] { return !waitForAuthen_ || gen != closeGeneration_; }, kAuthWait);
        if (gen != closeGeneration_ && waitForAuthen_) {
            // The link went away under the wait: closed by the owner, or lost.
            waitForAuthen_ = false;
            isAuthenConnecting_ = false;
            isAuthenSuccessed_ = false;
            // A lost link falls back to the next address; an owner's close does not.
            if (lostInAuthen_)
                onNetEvent(AxNetEventCode::AuthFailed);
            return;
        }
        if (waitForAuthen_) {
            isAuthenSuccessed_ = false;
            reConnectting_ = false;
            waitForAuthen_ = false;
            isAuthenConnecting_ = false;
            messageBox(kTextAuthTimeout);
        }
        if (!isAuthenSuccessed_) {
            onNetEvent(AxNetEventCode::AuthFailed);
            return;
        }
    }
    isConnected_ = true;
    reConnectting_ = false;
    onNetEvent(AxNetEventCode::AuthPassed);
}

void AxNetworkManager::sendConnectAuthentication()
{
    AxNetEvent ev(0, 32, nullptr);
    if (!clientVersion_.isEmpty())
        ev.setClientVersionValue(clientVersion_);
    if (!clientUUID_.isEmpty())
        ev.setClientUnquieValue(clientUUID_);
    if (!clientType_.isEmpty())
        ev.setClientTypeValue(clientType_);
    ev.setMarkIdValue(markID_.isNull() ? QString(QLatin1String("")) : markID_);
    sendFrame(ev.pack());
}

void AxNetworkManager::messageBox(const QString&) {}

void AxNetworkManager::onConnectStatusSuccess()
{
    isConnected_ = true;
    isReconnected_ = false;
    if (conn_)
        conn_->resetConnOperation();
    if (isZelb_) {
        if (auto* d = zelbStatusDelegate_.get())
            d->onConnectSuccess(netType_);
    } else if (auto* d = statusdelegate_.get()) {
        d->onConnect(markID_, this);
    }
}

void AxNetworkManager::reConnectFailChangeSite()
{
    isConnected_ = false;
    isAuthenSuccessed_ = false;
    const AxNetworkAddr* next = nullptr;
    QString nextPort;
    for (AxNetworkAddr& a : iplist_) {
        if (a.bReConnected)
            continue;
        a.bReConnected = true;
        const QString port = linkType_ == 3 ? a.sslPort : a.socketPort;
        if (a.addr != linkHost_ || port != linkPort_) {
            next = &a;
            nextPort = port;
            break;
        }
    }
    if (next) {
        const QString host = next->addr;
        mutableTimesConnect(linkType_, host, nextPort);
        return;
    }
    if (isZelb_) {
        if (auto* d = zelbStatusDelegate_.get())
            d->onConnectFailed(netType_);
    } else {
        for (AxNetworkAddr& a : iplist_)
            a.bReConnected = false;
        if (auto* d = statusdelegate_.get())
            d->onReConnectFail(this);
    }
    isReconnected_ = true;
}

void AxNetworkManager::callBackOnConnectFail()
{
    if (isReachbilityEnable_ && statusConnect_ == 0)
        return;
    if (conn_ && conn_->dataSendStatus())
        return;
    isAuthenSuccessed_ = false;
    if (isZelb_) {
        if (auto* d = zelbStatusDelegate_.get())
            d->onReConnect(netType_);
        establishReConnect();
    } else if (auto* d = statusdelegate_.get()) {
        d->onConnectFail(this);
    }
}

void AxNetworkManager::registNotifyWith(const QString&)
{
    // Reachability comes from the platform's host monitor through reachabilityChanged();
    // without one the host counts as reachable. NAT64 synthesis is not needed here.
}

void AxNetworkManager::reachabilityChanged(int status)
{
    if (!isReachbilityEnable_)
        return;
    if (status != statusConnect_) {
        if (isZelb_) {
            if (auto* d = zelbStatusDelegate_.get())
                d->onConnectStatusChanged(status);
        } else {
            QPointer<AxNetworkManager> self(this);
            queueToMain(this, [self, status] {
                if (self)
                    if (auto* d = self->statusdelegate_.get())
                        d->onStatusChange(status, self.data());
            });
        }
    }
    statusConnect_ = status;
}

void AxNetworkManager::setClientAuthenInfo(const QString& clientType, const QString& clientVersion,
                                           const QString& markID, const QString& uuid)
{
    if (!clientType.isEmpty())
        clientType_ = clientType;
    if (!clientVersion.isEmpty())
        clientVersion_ = clientVersion;
    if (!markID.isEmpty())
        markID_ = markID;
    if (!uuid.isEmpty())
        clientUUID_ = uuid;
}

void AxNetworkManager::addNetWorkAddr(const QStringList& sites)
{
    if (sites.isEmpty())
        return;
    iplist_.clear();
    for (const QString& s : sites)
        iplist_.push_back(AxNetworkAddr::initWithString(s));
}

void AxNetworkManager::setCertificateFromResource(const QString& name, const QString& type, const QString& passWrod)
{
    certname_ = name;
    certtype_ = type;
    certpwd_ = passWrod;
    funselect_ = 1;
}

void AxNetworkManager::setCertificateFilePath(const QString& path, const QString& passWord)
{
    certpath_ = path;
    certpwd_ = passWord;
    funselect_ = 0;
}

void AxNetworkManager::setCmpIntervalTime(std::int64_t seconds)
{
    cmpIntervalTime_ = seconds;
    if (conn_)
        conn_->setCmpIntervalTime(seconds);
}

} // namespace ax
