#include "platform/ui/Geometry.h"

#include <QRegularExpression>

namespace axp {

namespace {
QList<qreal> numbers(const QString& text) {
    static const QRegularExpression re(QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    QList<qreal> out;
    for (auto it = re.globalMatch(text); it.hasNext();) out.append(it.next().captured(0).toDouble());
    return out;
}
qreal at(const QList<qreal>& v, int i) { return i < v.size() ? v[i] : 0.0; }
QString num(qreal v) { return QString::number(v, 'g', 12); }
} // namespace

Rect rectFromString(const QString& text) {
    const auto v = numbers(text);
    return Rect(at(v, 0), at(v, 1), at(v, 2), at(v, 3));
}

QString stringFromRect(const Rect& r) {
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(num(r.x()), num(r.y()), num(r.width()), num(r.height()));
}

Point pointFromString(const QString& text) {
    const auto v = numbers(text);
    return Point(at(v, 0), at(v, 1));
}

QString stringFromPoint(const Point& p) { return QStringLiteral("{%1, %2}").arg(num(p.x()), num(p.y())); }

} // namespace axp
