#include "MainFrame/framework/AxComponentRef.h"
#include "MainFrame/framework/AxComponentsDic.h"
#include "MainFrame/framework/AxNetworkListenerRegistry.h"

#include <QHash>

namespace ax {

namespace {
// One holder per live object, so that every reference to it is shared. Never torn down:
// references held by objects that outlive it at exit (the root controller's components,
// when the platform ends the process from its event loop) still find it.
QHash<const QObject*, std::weak_ptr<void>>& holders() {
    static auto* map = new QHash<const QObject*, std::weak_ptr<void>>();
    return *map;
}
} // namespace

AxComponentRef AxComponentRef::of(QObject* object) {
    if (!object) return {};
    auto& map = holders();
    if (auto existing = std::static_pointer_cast<Holder>(map.value(object).lock())) {
        // The same address may have been reused after the old object died.
        if (existing->object.data() == object) return AxComponentRef(existing);
    }
    auto h = std::make_shared<Holder>();
    h->object = object;
    h->address = object;
    map.insert(object, h);
    return AxComponentRef(h);
}

AxComponentRef::Holder::~Holder() {
    auto& map = holders();
    auto it = map.find(address);
    if (it != map.end() && it->expired()) map.erase(it);
    if (object) release(object.data());
}

void AxComponentRef::release(QObject* object) {
    if (!object) return;
    if (auto* listener = dynamic_cast<AxNetworkListener*>(object)) AxNetworkListenerRegistry::remove(listener);
    object->deleteLater();
}

QObject* AxComponentsDic::value(const QString& id) const {
    auto it = items_.constFind(id);
    return it == items_.constEnd() ? nullptr : it->get();
}

void AxComponentsDic::insert(const QString& id, QObject* child) {
    if (!child) {
        items_.remove(id);
        return;
    }
    items_.insert(id, AxComponentRef::of(child));
}

QMap<QString, QObject*> AxComponentsDic::map() const {
    QMap<QString, QObject*> out;
    for (auto it = items_.constBegin(); it != items_.constEnd(); ++it)
        if (QObject* o = it->get()) out.insert(it.key(), o);
    return out;
}

} // namespace ax
