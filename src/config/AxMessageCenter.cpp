#include "config/AxMessageCenter.h"
#include "platform/Timer.h"

namespace ax {

namespace {

AxMessageHandleDelegate* asHandler(QObject* o) { return o ? dynamic_cast<AxMessageHandleDelegate*>(o) : nullptr; }
AxComponent* asComponent(QObject* o) { return o ? dynamic_cast<AxComponent*>(o) : nullptr; }

QObject* targetOf(const AxMessage& message) {
    if (QObject* inv = message.invoker()) return inv;
    return AxMessageCenter::defaultHandler();
}

} // namespace

AxMessageCenter& AxMessageCenter::sharedManager() {
    static AxMessageCenter center;
    return center;
}

void AxMessageCenter::setDefaultHandler(QObject* handler) {
    auto& c = sharedManager();
    std::lock_guard lock(c.mutex_);
    c.defaultHandler_ = handler;
}

QObject* AxMessageCenter::defaultHandler() {
    auto& c = sharedManager();
    std::lock_guard lock(c.mutex_);
    return c.defaultHandler_.data();
}

bool AxMessageCenter::sendMessage(AxMessage& message) {
    AxMessageHandleDelegate* h = asHandler(targetOf(message));
    return h ? h->handleMessage(message) : false;
}

void AxMessageCenter::postMessage(std::shared_ptr<AxMessage> message) {
    if (!message) return;
    QObject* target = targetOf(*message);
    if (!asHandler(target)) return;
    QPointer<QObject> guard(target);
    axp::postToMain(
        [guard, message]() {
            if (AxMessageHandleDelegate* h = asHandler(guard.data())) h->handleMessage(*message);
        },
        target);
}

bool AxMessageCenter::sendMessageToParent(AxMessage& message) {
    QObject* parent = message.invoker();
    if (!parent) {
        AxComponent* c = asComponent(message.sender());
        if (!c) return false;
        parent = c->parentComponent();
    }
    AxMessageHandleDelegate* h = asHandler(parent);
    return h ? h->handleChildComponentMessage(message).value_or(false) : false;
}

bool AxMessageCenter::dispatchMessageToChild(AxMessage& message, QObject* component) {
    AxComponent* c = asComponent(component);
    if (!c) return false;
    // Children as QPointer: a handler may close a sibling while we walk.
    QList<QPointer<QObject>> children;
    for (QObject* child : c->componentsDic()) children.append(child);
    for (const QPointer<QObject>& child : children) {
        QObject* o = child.data();
        if (!o || o == message.sender()) continue;
        if (AxMessageHandleDelegate* h = asHandler(o); h && h->handleMessage(message)) return true;
    }
    return false;
}

bool AxMessageCenter::dispatchMessageToParent(AxMessage& message, QObject* component) {
    AxComponent* c = asComponent(component);
    if (!c) return false;
    AxMessageHandleDelegate* h = asHandler(c->parentComponent());
    return h ? h->handleChildComponentMessage(message).value_or(false) : false;
}

QList<AxNotifyListenerRegister> AxMessageCenter::snapshot(const QString& key) {
    std::lock_guard lock(mutex_);
    auto it = notifyEventListener_.find(key);
    if (it == notifyEventListener_.end()) return {};
    it->removeIf([](const AxNotifyListenerRegister& r) { return r.isGone(); });
    return *it;
}

bool AxMessageCenter::isRegistered(const QString& key, QObject* listener) {
    std::lock_guard lock(mutex_);
    auto it = notifyEventListener_.constFind(key);
    return it != notifyEventListener_.constEnd() && it->contains(AxNotifyListenerRegister::listenerRegisterWithListener(listener));
}

void AxMessageCenter::notifyMessage(AxMessage& message) {
    auto& c = sharedManager();
    const QString key = keyStringOfEventNumber(message.number());
    const QList<AxNotifyListenerRegister> listeners = c.snapshot(key);
    for (const AxNotifyListenerRegister& r : listeners) {
        QObject* o = r.listener();
        if (!o) continue;                         // destroyed by an earlier handler
        if (!c.isRegistered(key, o)) continue;    // cancelled by an earlier handler
        if (AxMessageHandleDelegate* h = asHandler(o)) h->handleMessage(message);
    }
}

QVariantMap AxMessageCenter::sendMessage(std::uint64_t number, QObject* sender, QObject* invoker,
                                         const QVariantMap& params) {
    AxMessage m(number, sender, invoker);
    m.setParams(params);
    sendMessage(m);
    return m.results();
}

void AxMessageCenter::postMessage(std::uint64_t number, QObject* sender, QObject* invoker,
                                  const QVariantMap& params) {
    auto m = std::make_shared<AxMessage>(number, sender, invoker);
    m->setParams(params);
    postMessage(std::move(m));
}

QVariantMap AxMessageCenter::sendMessageToParent(std::uint64_t number, QObject* sender, QObject* invoker,
                                                 const QVariantMap& params) {
    AxMessage m(number, sender, invoker);
    m.setParams(params);
    sendMessageToParent(m);
    return m.results();
}

void AxMessageCenter::notifyMessage(std::uint64_t number, QObject* sender, const QVariantMap& params) {
    AxMessage m(number, sender, nullptr);
    m.setParams(params);
    notifyMessage(m);
}

QObject* AxMessageCenter::componentWithID(const QString& componentId, QObject* component) {
    AxComponent* c = asComponent(component);
    if (!c) return nullptr;
    const QMap<QString, QObject*> children = c->componentsDic();
    if (QObject* direct = children.value(componentId)) return direct;
    for (QObject* child : children)
        if (QObject* found = componentWithID(componentId, child)) return found;
    return nullptr;
}

QObject* AxMessageCenter::invokerOfComponentID(const QString& componentId) {
    return componentWithID(componentId, defaultHandler());
}

void AxMessageCenter::registerListener(QObject* listener, std::uint64_t number) {
    if (!listener) return;
    auto& c = sharedManager();
    std::lock_guard lock(c.mutex_);
    auto& list = c.notifyEventListener_[keyStringOfEventNumber(number)];
    list.removeIf([](const AxNotifyListenerRegister& r) { return r.isGone(); });
    const AxNotifyListenerRegister record = AxNotifyListenerRegister::listenerRegisterWithListener(listener);
    if (!list.contains(record)) list.append(record);
}

void AxMessageCenter::cancelListener(QObject* listener, std::uint64_t number) {
    auto& c = sharedManager();
    std::lock_guard lock(c.mutex_);
    auto it = c.notifyEventListener_.find(keyStringOfEventNumber(number));
    if (it != c.notifyEventListener_.end())
        it->removeIf([listener](const AxNotifyListenerRegister& r) { return r.isGone() || r.listener() == listener; });
}

void AxMessageCenter::cancelAllEventsWithListener(QObject* listener) {
    auto& c = sharedManager();
    std::lock_guard lock(c.mutex_);
    for (auto& list : c.notifyEventListener_)
        list.removeIf([listener](const AxNotifyListenerRegister& r) { return r.isGone() || r.listener() == listener; });
}

void AxMessageCenter::removeAllListeners() {
    auto& c = sharedManager();
    std::lock_guard lock(c.mutex_);
    c.notifyEventListener_.clear();
}

int AxMessageCenter::listenerCount(std::uint64_t number) {
    auto& c = sharedManager();
    std::lock_guard lock(c.mutex_);
    auto it = c.notifyEventListener_.constFind(keyStringOfEventNumber(number));
    if (it == c.notifyEventListener_.constEnd()) return 0;
    int n = 0;
    for (const auto& r : *it) n += r.isGone() ? 0 : 1;
    return n;
}

QString AxMessageCenter::keyStringOfEventNumber(std::uint64_t number) {
    return QString::number(number);
}

} // namespace ax
