#include "cloudtrade/AxZelbNetManager.h"

#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkAddr.h"
#include "network/AxSecretToolkit.h"

#include <vector>

namespace ax {

namespace {

// The gateways' addresses: host, HTTP, socket, HTTPS and TLS port, name. The hosts are
// deployment values; a deployment sets the lists in the settings.
constexpr AxCloudNetManager::Kind kZelb{
    "zelb_net_address_list",
    "office.zelb.cloudtrade.example:11335:11341:7003:11342:office,"
    "test.zelb.cloudtrade.example:7001:7002:7003:7004:test,"
    "zelb.cloudtrade.example:7001:7002:7003:7004:production",
    0, false};
constexpr AxCloudNetManager::Kind kZelbOther{
    "zelb_other_net_address_list",
    "gusp.cloudtrade.example:7151:7152:7153:7154:production 1,"
    "gusp-2.internal.cloudtrade.example:7151:7152:7153:7154:production 2,"
    "office.gusp.cloudtrade.example:7151:7152:7153:7154:office,"
    "gusp-3.internal.cloudtrade.example:7151:7152:7153:7154:production 3",
    331100, true};

const QString kInstId = QStringLiteral("inst_id");
const QString kCertId = QStringLiteral("cert_id");
const QString kCompId = QStringLiteral("comp_id");

} // namespace

AxCloudNetManager& AxZelbNetManager::shared()
{
    // Never destroyed: the transport's time-out scan and answers may outlive main().
    static auto* manager = new AxCloudNetManager(kZelb);
    return *manager;
}

AxCloudNetManager& AxZelbOtherNetManager::shared()
{
    static auto* manager = new AxCloudNetManager(kZelbOther);
    return *manager;
}

AxCloudNetManager::AxCloudNetManager(const Kind& kind) : kind_(kind) {}

AxCloudNetManager::~AxCloudNetManager() = default;

void AxCloudNetManager::createInstance()
{
    managerSSL_ = AxNetworkManager::initWithNoRetainListener();
    managerSSL_->setIsZelb(true);
    managerSSL_->setManualRetryConnect(true);
    managerSSL_->setQurnAuthentication(true);
    managerSSL_->setCertificateFromResource(QStringLiteral("cli"), QString(), QString());
    managerSSL_->setTimeOut(kTimeOutMs);
}

void AxCloudNetManager::readAddresses()
{
    QString list = AxConfigration::readConfigWithKey(QString::fromLatin1(kind_.addressSetting)).toString().trimmed();
    if (list.isEmpty())
        list = QString::fromLatin1(kind_.defaultAddresses);
    ayAddress_ = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& entry : ayAddress_)
        entry = entry.trimmed();
}

QString AxCloudNetManager::initNetManager(int index, const QString& instId)
{
    {
        std::lock_guard lock(stateMutex_);
        instId_ = instId;
    }
    if (!managerSSL_)
        createInstance();
    readAddresses();
    return connectionSSL(index) ? QStringLiteral("0") : QStringLiteral("-1");
}

bool AxCloudNetManager::connectionSSL(int index)
{
    if (!managerSSL_ || ayAddress_.isEmpty())
        return false;
    // An index outside the list (a negative one too) takes the first entry.
    const QString entry = index >= 0 && index < ayAddress_.size() ? ayAddress_[index] : ayAddress_.first();
    const AxNetworkAddr addr = AxNetworkAddr::initWithString(entry);
    AxSecretToolkit::getInstance().loadColumns();
    return managerSSL_->establishConnect(3, addr.addr, addr.sslPort);
}

int AxCloudNetManager::sendTradeRequest(const std::shared_ptr<AxCloudPacket>& packet, AxNetworkListener* delegate)
{
    if (!packet)
        return -1;
    std::optional<QString> instId, certId, compId;
    {
        std::lock_guard lock(stateMutex_);
        instId = instId_;
        certId = certId_;
    }
    if (instId)
        packet->setCloudColumn(kInstId, *instId);
    if (certId && packet->getStringValue(kCertId).value_or(QString()).isEmpty())
        packet->setCloudColumn(kCertId, *certId);

    // The login's company id becomes the route of this and later requests; it is read
    // before the protection, which does not touch it.
    const int fn = packet->getFunctionId();
    const bool login = fn == kLoginFunctionId || (kind_.otherLoginFunction != 0 && fn == kind_.otherLoginFunction);
    {
        std::lock_guard lock(stateMutex_);
        if (login) {
            const std::optional<QString> v = packet->getStringValue(kCompId);
            compId_ = v && !v->isEmpty() ? v : std::nullopt;
        }
        compId = compId_;
    }

    AxNetEvent event(packet);
    // The protected columns are enciphered in the caller's packet and the event's body.
    AxSecretToolkit::protect(&event);
    if (compId)
        event.setRouteInfo(*compId);
    if (kind_.routeList)
        event.setRouteInfoCount({QString(), QStringLiteral("20080"), QString()});
    if (!managerSSL_)
        return -1;
    const int eventId = event.getEventID();
    sendRequestSSL(event, delegate);
    return eventId;
}

void AxCloudNetManager::sendRequestSSL(AxNetEvent& event, AxNetworkListener* delegate)
{
    if (!managerSSL_)
        return;
    if (!managerSSL_->isConnected())
        managerSSL_->establishReConnect();
    {
        std::lock_guard lock(listenerLock_);
        listeners_[event.getEventID()] = weakListener(delegate);
    }
    managerSSL_->postEvent(event, this);
}

bool AxCloudNetManager::onNetResponse(AxNetEvent& event)
{
    AxListenerRef delegate;
    {
        std::lock_guard lock(listenerLock_);
        const auto it = listeners_.find(event.getEventID());
        if (it == listeners_.end())
            return true; // removed: dropped
        delegate = it->second;
        listeners_.erase(it);
    }
    // Called outside the lock: the delegate may send or remove from here.
    if (AxNetworkListener* d = delegate.get()) {
        AxSecretToolkit::getInstance().putEvent(&event, event.getEventID());
        d->onNetResponse(event);
    }
    return true;
}

void AxCloudNetManager::removeNetResponseListener(AxNetworkListener* delegate)
{
    if (!managerSSL_ || !delegate)
        return;
    std::lock_guard lock(listenerLock_);
    std::erase_if(listeners_, [delegate](const auto& entry) { return entry.second.address() == delegate; });
}

int AxCloudNetManager::pendingCount() const
{
    std::lock_guard lock(listenerLock_);
    return int(listeners_.size());
}

void AxCloudNetManager::setCertId(const QString& certId)
{
    std::lock_guard lock(stateMutex_);
    certId_ = certId;
}

void AxCloudNetManager::setCompId(const QString& compId)
{
    std::lock_guard lock(stateMutex_);
    compId_ = compId.isEmpty() ? std::nullopt : std::optional<QString>(compId);
}

QString AxCloudNetManager::instId() const
{
    std::lock_guard lock(stateMutex_);
    return instId_.value_or(QString());
}

QString AxCloudNetManager::certId() const
{
    std::lock_guard lock(stateMutex_);
    return certId_.value_or(QString());
}

QString AxCloudNetManager::compId() const
{
    std::lock_guard lock(stateMutex_);
    return compId_.value_or(QString());
}

void AxCloudNetManager::closeSSL()
{
    if (managerSSL_)
        managerSSL_->terminateConnect();
}

void AxCloudNetManager::shutdown() { closeSSL(); }

void AxCloudNetManager::setNetConnStatusListener(AxNetConnStatusListener* listener)
{
    if (managerSSL_)
        managerSSL_->setZelbStatusDelegate(listener);
}

} // namespace ax
