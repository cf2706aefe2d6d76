#include "config/AxFunctionItem.h"

#include <QStringList>

namespace ax {

QMap<QString, QString> AxFunctionItem::parseParams(const QString& text) {
    QMap<QString, QString> out;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const QStringList kv = part.split(QLatin1Char('='));
        if (kv.size() == 2) out.insert(kv[0], kv[1]);
    }
    return out;
}

} // namespace ax
