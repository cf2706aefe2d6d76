#include "quote/protocol/model/AxNumberFormat.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ax {

QString axFormatFixed(long double value, int decimals)
{
    return axp::fixedText(value, std::clamp(decimals, 0, 20));
}

QString axPercentText(long double percent, int decimals)
{
    QString text = axFormatFixed(percent, decimals);
    if (text.startsWith(QLatin1Char('-')) && !std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        text.remove(0, 1);
    return text + QLatin1Char('%');
}

QString stringWithDecimals(double value, std::int64_t decimals, bool asPercent)
{
    int d = static_cast<int>(std::clamp<std::int64_t>(decimals, 0, 20));
    if (!asPercent)
        return axFormatFixed(value, d);
    return axPercentText(static_cast<long double>(value) * 100, d);
}

QString stringWithAmountUnit(double x)
{
    if (x > -0.01 && x < 0.01)
        return QStringLiteral("0.00");
    long double v = x;
    long double a = std::fabs(v);
    if (a > 100000000000.0L)
        return axFormatFixed(v / 100000000000.0L, 2) + QStringLiteral("千亿");
    if (a > 100000000.0L)
        return axFormatFixed(v / 100000000.0L, 2) + QStringLiteral("亿");
    if (a > 10000.0L)
        return axFormatFixed(v / 10000.0L, 2) + QStringLiteral("万");
    return axFormatFixed(v, 0);
}

QString stringWithAmountUnitOrDash(std::int64_t value)
{
    return value == 0 ? QStringLiteral("--") : stringWithAmountUnit(static_cast<double>(value));
}

} // namespace ax
