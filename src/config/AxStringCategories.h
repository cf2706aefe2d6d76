#pragma once
// Small text and list helpers used across the system: trimming, key=value
// lists, number checks, the HHMMSS time text of the quote data, the MAC address
// text, and a list append that ignores a missing object.
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

namespace ax {

// Without white space and line breaks at both ends.
QString trim(const QString& text);

// Pieces split at `delimiter`, each cut at its first `separator` into key and
// value (taken as they stand); pieces without the separator are skipped and a
// later key replaces an earlier one.
QMap<QString, QString> parametersWithSeparator(const QString& text, const QString& separator,
                                               const QString& delimiter);

// Whole text is one decimal integer (optional white space and sign around digits).
bool isInt(const QString& text);
// The same for a decimal number with an optional fraction and exponent.
bool isFloat(const QString& text);
// The same answer as isInt (no range check).
bool isShort(const QString& text);

class AxStandardFormater {
public:
    // "93005" -> "09:30:05"; nothing -> "--"; longer than 6 characters: as trimmed.
    static QString timeStringWithMevkTime(const std::optional<QString>& time);
};

// 12 upper-case hexadecimal digits of the link-level address of the interface
// (the device's "en0" by default); nothing when it is absent.
std::optional<QString> macAddress(const QString& interfaceName = QStringLiteral("en0"));

// Appends `object` unless it is missing (a null pointer or an empty optional).
template <class List, class T>
void safeAddObject(List& list, const T& object) {
    if constexpr (requires { object.has_value(); }) {
        if (object.has_value()) list.push_back(*object);
    } else {
        if (object) list.push_back(object);
    }
}

} // namespace ax
