#include "platform/TextValues.h"

#include "platform/NumberText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace axp {
namespace {

// Index of the first character that is not white space.
qsizetype skipLeadingSpace(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace()) ++i;
    return i;
}

template <typename T>
T clampDouble(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(d);
}

bool isString(const QVariant& v) {
    return v.typeId() == QMetaType::QString;
}

bool isInteger(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

} // namespace

int intValue(const QString& s) {
    return static_cast<int>(std::clamp<std::int64_t>(leadingInteger(s), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::int64_t longLongValue(const QString& s) { return leadingInteger(s); }

double doubleValue(const QString& s) { return leadingDouble(s); }

bool boolValue(const QString& s) {
    qsizetype i = skipLeadingSpace(s);
    if (i >= s.size()) return false;
    const QChar c = s.at(i);
    if (c == u'Y' || c == u'y' || c == u'T' || c == u't') return true;
    if (c == u'+' || c == u'-') ++i;
    while (i < s.size() && s.at(i) == u'0') ++i;
    return i < s.size() && s.at(i) >= u'1' && s.at(i) <= u'9';
}

int intValue(const QVariant& v) {
    if (isString(v)) return intValue(v.toString());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    if (isFloating(v)) return clampDouble<int>(v.toDouble());
    // Wider integers keep their low 32 bits, as a C conversion does.
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
        return static_cast<int>(v.toULongLong());
    if (isInteger(v)) return static_cast<int>(v.toLongLong());
    return 0;
}

std::int64_t longLongValue(const QVariant& v) {
    if (isString(v)) return longLongValue(v.toString());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    if (isFloating(v)) return clampDouble<std::int64_t>(v.toDouble());
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
        return static_cast<std::int64_t>(v.toULongLong());
    if (isInteger(v)) return v.toLongLong();
    return 0;
}

double doubleValue(const QVariant& v) {
    if (isString(v)) return doubleValue(v.toString());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
    if (isFloating(v)) return v.toDouble();
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
        return static_cast<double>(v.toULongLong());
    if (isInteger(v)) return static_cast<double>(v.toLongLong());
    return 0.0;
}

bool boolValue(const QVariant& v) {
    if (isString(v)) return boolValue(v.toString());
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (isFloating(v)) return v.toDouble() != 0.0;
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) return v.toULongLong() != 0;
    if (isInteger(v)) return v.toLongLong() != 0;
    return false;
}

QString stringValue(const QVariant& v) {
    if (isString(v)) return v.toString();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isFloating(v)) return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
        return QString::number(v.toULongLong());
    if (isInteger(v)) return QString::number(v.toLongLong());
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    if (!v.isValid()) return QString();
    return v.toString();
}

QString formatDouble(double v, int decimals) { return fixedText(v, decimals); }

} // namespace axp
