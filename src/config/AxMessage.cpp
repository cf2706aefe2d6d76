#include "config/AxMessage.h"

namespace ax {

QVariant AxMessage::objectValue(QObject* object) {
    return QVariant::fromValue(QPointer<QObject>(object));
}

QObject* AxMessage::objectFrom(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QPointer<QObject>>())
        return value.value<QPointer<QObject>>().data();
    if (value.metaType().flags() & QMetaType::PointerToQObject)
        return value.value<QObject*>();
    return nullptr;
}

} // namespace ax
