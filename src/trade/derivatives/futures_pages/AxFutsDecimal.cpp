#include "trade/derivatives/futures_pages/AxFutsDecimal.h"

#include <limits>

namespace ax {

bool AxFutsDecimal::isDecimal(const QString& text)
{
    int digits = 0, points = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

bool AxFutsDecimal::isWhole(const QString& text)
{
    if (!isDecimal(text))
        return false;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return true;
    for (qsizetype i = dot + 1; i < text.size(); ++i)
        if (text[i] != QLatin1Char('0'))
            return false;
    return dot > 0;
}

std::optional<std::int64_t> AxFutsDecimal::units(const QString& text, std::int64_t unit)
{
    if (!isDecimal(text) || unit <= 0)
        return std::nullopt;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() / 10;
    std::int64_t whole = 0, frac = 0, scale = 1;
    bool afterPoint = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            afterPoint = true;
            continue;
        }
        const int d = c.unicode() - '0';
        if (!afterPoint) {
            if (whole > kMax / unit)
                return std::nullopt;
            whole = whole * 10 + d;
        } else if (scale < kMax / unit) {
            // Digits beyond what a unit can hold only truncate.
            frac = frac * 10 + d;
            scale *= 10;
        }
    }
    if (whole > std::numeric_limits<std::int64_t>::max() / unit)
        return std::nullopt;
    return whole * unit + frac * unit / scale;
}

QString AxFutsDecimal::normalized(const QString& text)
{
    if (!isDecimal(text))
        return QString();
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? text : text.left(dot);
    const QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return frac.isEmpty() ? whole : whole + QLatin1Char('.') + frac;
}

std::optional<std::int64_t> AxFutsDecimal::cents(const QString& text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (!isDecimal(text) || (dot >= 0 && text.size() - dot - 1 > 2))
        return std::nullopt;
    return units(text, 100);
}

} // namespace ax
