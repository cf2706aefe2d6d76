#pragma once
// A component's children: component id -> child, each held by an AxComponentRef.
// Storing a child under an id that holds another drops the other's reference.
#include "MainFrame/framework/AxComponentRef.h"
#include <QMap>
#include <QString>
#include <QStringList>

namespace ax {

class AxComponentsDic {
public:
    AxComponentsDic() = default;
    AxComponentsDic(const AxComponentsDic&) = delete;
    AxComponentsDic& operator=(const AxComponentsDic&) = delete;

    // The live child under `id`, else null.
    QObject* value(const QString& id) const;
    AxComponentRef ref(const QString& id) const { return items_.value(id); }
    bool contains(const QString& id) const { return value(id) != nullptr; }
    // Keeps `child` under `id`, replacing whatever was there.
    void insert(const QString& id, QObject* child);
    void remove(const QString& id) { items_.remove(id); }
    void clear() { items_.clear(); }
    // Live children by id.
    QMap<QString, QObject*> map() const;
    QStringList keys() const { return map().keys(); }
    int count() const { return int(map().size()); }

private:
    QMap<QString, AxComponentRef> items_;
};

} // namespace ax
