#pragma once
// Geometry in points: Qt's floating-point value types under the names the views use,
// plus edge insets and the "{{x, y}, {w, h}}" text forms stored in settings.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace axp {

using Point = QPointF;
using Size = QSizeF;
using Rect = QRectF;

struct EdgeInsets {
    qreal top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
    Rect inset(const Rect& r) const {
        return Rect(r.x() + left, r.y() + top, r.width() - left - right, r.height() - top - bottom);
    }
};

// "{{x, y}, {w, h}}" -> rectangle; missing numbers read as 0.
Rect rectFromString(const QString& text);
QString stringFromRect(const Rect& r);
// "{x, y}" -> point.
Point pointFromString(const QString& text);
QString stringFromPoint(const Point& p);

} // namespace axp
