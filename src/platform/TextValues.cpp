#include "platform/TextValues.h"

#include <QByteArray>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace axp {
namespace {

// Index of the first character that is not white space.
qsizetype skipSpace(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace()) ++i;
    return i;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Leading decimal integer with saturation at [lo, hi].
std::int64_t leadingInteger(const QString& s, std::int64_t lo, std::int64_t hi) {
    qsizetype i = skipSpace(s);
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
        negative = s.at(i) == u'-';
        ++i;
    }
    // Accumulate towards the sign so that the most negative value is reachable.
    std::int64_t v = 0;
    for (; i < s.size() && isDigit(s.at(i)); ++i) {
        const int d = s.at(i).unicode() - u'0';
        if (negative) {
            if (v < (lo + d) / 10) return lo;
            v = v * 10 - d;
            if (v < lo) return lo;
        } else {
            if (v > (hi - d) / 10) return hi;
            v = v * 10 + d;
            if (v > hi) return hi;
        }
    }
    return v;
}

locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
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
    return static_cast<int>(leadingInteger(s, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max()));
}

std::int64_t longLongValue(const QString& s) {
    return leadingInteger(s, std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::int64_t>::max());
}

double doubleValue(const QString& s) {
    // Take the longest decimal prefix ourselves (no hex, inf or nan), then let
    // strtod in the C locale convert it, so the user's locale cannot change '.'.
    qsizetype i = skipSpace(s);
    QByteArray text;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) text += char(s.at(i++).unicode());
    int mantissaDigits = 0;
    while (i < s.size() && isDigit(s.at(i))) { text += char(s.at(i++).unicode()); ++mantissaDigits; }
    if (i < s.size() && s.at(i) == u'.') {
        text += '.';
        ++i;
        while (i < s.size() && isDigit(s.at(i))) { text += char(s.at(i++).unicode()); ++mantissaDigits; }
    }
    if (mantissaDigits == 0) return 0.0;
    if (i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E')) {
        qsizetype j = i + 1;
        QByteArray exp("e");
        if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-')) exp += char(s.at(j++).unicode());
        if (j < s.size() && isDigit(s.at(j))) {
            while (j < s.size() && isDigit(s.at(j))) exp += char(s.at(j++).unicode());
            text += exp;
        }
    }
    return strtod_l(text.constData(), nullptr, cLocale());
}

bool boolValue(const QString& s) {
    qsizetype i = skipSpace(s);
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

QString formatDouble(double v, int decimals) {
    // to_chars rounds exactly as printf's "%.Nf" (ties by the binary value, -0
    // kept) and, unlike printf, never uses the locale's decimal separator.
    decimals = std::clamp(decimals, 0, 64);
    if (!std::isfinite(v)) return QString::number(v, 'f', decimals);
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return QString::number(v, 'f', decimals);
    return QString::fromLatin1(buf, r.ptr - buf);
}

} // namespace axp
