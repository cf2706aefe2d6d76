#include "trade/fund_pages/AxFundAmount.h"

#include <QRegularExpression>

namespace ax {

bool AxFundAmountFilter::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField*, axp::TextRange,
                                                                                 const QString& replacement)
{
    for (QChar c : replacement)
        if (!c.isDigit() && c != QLatin1Char('.'))
            return false;
    return true;
}

AxFundAmountFilter& AxFundAmountFilter::shared()
{
    static AxFundAmountFilter filter;
    return filter;
}

AxFundAmount axReadFundAmount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Compiled once: the forms run it on every order attempt.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+)(\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = pattern.match(t);
    if (!m.hasMatch())
        return {AxFundAmount::Malformed, QString()};
    QString whole = m.captured(1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    QString decimals = m.captured(3);
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (whole == QLatin1String("0") && decimals.isEmpty())
        return {AxFundAmount::Zero, QString()};
    // More than fifteen digits cannot be an amount of money (and would lose precision).
    if (whole.size() > 15)
        return {AxFundAmount::Malformed, QString()};
    return {AxFundAmount::Valid, decimals.isEmpty() ? whole : whole + QLatin1Char('.') + decimals};
}

std::optional<long long> axReadWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 12)
        return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    const long long v = t.toLongLong();
    return v > 0 ? std::optional<long long>(v) : std::nullopt;
}

} // namespace ax
