#include "config/AxViewGeometry.h"
#include "platform/TextValues.h"
#include <QStringList>

namespace ax {

QRectF frameFromFrameString(const QString& text, double pageWidth) {
    const QStringList parts = text.split(QLatin1Char(','));
    auto part = [&](int i) { return i < parts.size() ? float(axp::doubleValue(parts[i])) : 0.0f; };
    const double scale = pageWidth / 320.0;
    return QRectF(double(part(0)) * scale, part(1), double(part(2)) * scale, part(3));
}

} // namespace ax
