#include "widgets/form/AxAmountRule.h"

#include "platform/NumberText.h"

namespace ax {

AxAmount axReadAmount(const QString& text, int places)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // A point needs digits on both sides here: ".5" and "5." are numbers on their way.
    if (!t.front().isDigit() || t.endsWith(QLatin1Char('.')))
        return {AxAmount::Malformed, QString()};
    const std::optional<QString> exact = axp::exactDecimal(t, places);
    if (!exact)
        return {AxAmount::Malformed, QString()};
    QString n = *exact;
    if (n.contains(QLatin1Char('.'))) {
        while (n.endsWith(QLatin1Char('0')))
            n.chop(1);
        if (n.endsWith(QLatin1Char('.')))
            n.chop(1);
    }
    if (n == QLatin1String("0"))
        return {AxAmount::Zero, QString()};
    // More than fifteen whole digits cannot be an amount of money (and would lose precision).
    if (n.section(QLatin1Char('.'), 0, 0).size() > 15)
        return {AxAmount::Malformed, QString()};
    return {AxAmount::Valid, n};
}

QString axShownAmount(const QString& normalised, int places)
{
    if (!axp::exactDecimal(normalised, 64))
        return normalised;
    const qsizetype point = normalised.indexOf(QLatin1Char('.'));
    const qsizetype have = point < 0 ? 0 : normalised.size() - point - 1;
    if (have >= places)
        return normalised;
    return (point < 0 ? normalised + QLatin1Char('.') : normalised) + QString(places - have, QLatin1Char('0'));
}

std::optional<long long> axReadWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 12)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const long long v = t.toLongLong();
    return v > 0 ? std::optional<long long>(v) : std::nullopt;
}

} // namespace ax
