#include "platform/Reachability.h"

#include <QNetworkInterface>
#include <mutex>
#include <set>

namespace axp {

namespace {

// Never destroyed: monitors held by other statics (the network controller's
// instance) stop after this file's statics would already be gone at exit.
std::mutex& registryMutex()
{
    static auto* m = new std::mutex;
    return *m;
}
std::set<Reachability*>& notifying()
{
    static auto* s = new std::set<Reachability*>;
    return *s;
}
std::optional<int>& fake()
{
    static std::optional<int> f;
    return f;
}

int interfaceStatus()
{
    bool wifiOrWired = false, mobile = false;
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : all) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        bool routable = false;
        for (const QNetworkAddressEntry& e : nic.addressEntries()) {
            const QHostAddress& a = e.ip();
            if (!a.isNull() && !a.isLoopback() && !a.isLinkLocal())
                routable = true;
        }
        if (!routable)
            continue;
        switch (nic.type()) {
        case QNetworkInterface::Phonet:
        case QNetworkInterface::Ieee80216:
        case QNetworkInterface::Ieee802154:
        case QNetworkInterface::SixLoWPAN:
            mobile = true;
            break;
        default:
            wifiOrWired = true;
            break;
        }
    }
    return wifiOrWired ? Reachability::ReachableViaWiFi
         : mobile      ? Reachability::ReachableViaWWAN
                       : Reachability::NotReachable;
}

} // namespace

Reachability::Reachability() : context_(std::make_unique<QObject>()) {}

Reachability::~Reachability()
{
    stopNotifier();
}

std::unique_ptr<Reachability> Reachability::reachabilityForInternetConnection()
{
    return std::unique_ptr<Reachability>(new Reachability());
}

int Reachability::currentReachabilityStatus() const
{
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        if (fake())
            return *fake();
    }
    return interfaceStatus();
}

bool Reachability::startNotifier()
{
    if (notifying_)
        return true;
    last_ = currentReachabilityStatus();
    notifying_ = true;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        notifying().insert(this);
    }
    poll_.start(kPollInterval, true, [this] { check(); }, context_.get());
    return true;
}

void Reachability::stopNotifier()
{
    if (!notifying_)
        return;
    notifying_ = false;
    poll_.invalidate();
    std::lock_guard<std::mutex> lock(registryMutex());
    notifying().erase(this);
}

void Reachability::check()
{
    if (!notifying_)
        return;
    const int now = currentReachabilityStatus();
    if (now == last_)
        return;
    last_ = now;
    if (onChange_)
        onChange_(now);
}

void Reachability::setFakeStatus(std::optional<int> status)
{
    std::set<Reachability*> monitors;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        fake() = status;
        monitors = notifying();
    }
    for (Reachability* r : monitors) {
        QObject* ctx = r->context_.get();
        postToMain([r] { r->check(); }, ctx);
    }
}

std::optional<int> Reachability::fakeStatus()
{
    std::lock_guard<std::mutex> lock(registryMutex());
    return fake();
}

} // namespace axp
