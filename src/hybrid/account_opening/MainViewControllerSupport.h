#pragma once
// What the account-opening container's files (MainViewController*.cpp) share among
// themselves and nobody else includes: its log category, the notice title, a part of a
// command and its number, and a coordinate's text.
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <optional>

namespace ax::sjkhcontainer {

Q_DECLARE_LOGGING_CATEGORY(lcOpen)

inline const QString kNotice = QStringLiteral("温馨提示");

inline QString part(const QStringList& parts, int i) { return i < parts.size() ? parts.at(i) : QString(); }

inline std::optional<int> integer(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

inline QString f6(double v) { return QString::number(v, 'f', 6); }

} // namespace ax::sjkhcontainer
