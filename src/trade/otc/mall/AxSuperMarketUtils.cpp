#include "trade/otc/mall/AxSuperMarketUtils.h"

#include "config/AxConfigration.h"
#include "platform/NumberText.h"

#include <QStringList>

namespace ax {

namespace {
const char* const kBuiltInTerms = "tg0002-2,tg0001-2,tg0005-2,tg0004-1,tg0003-1,tg0006-2,tg0007-2,tg0008-1,tg0009-1";
}

QString AxSuperMarketUtils::cutToDecimals(const QString& text, int places, const QString& suffix)
{
    if (text.isEmpty())
        return QStringLiteral("--");
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return text + QLatin1Char('.') + QString(places, QLatin1Char('0')) + suffix;
    QString fraction = parts.last();
    if (fraction.size() < places)
        fraction += QString(places - fraction.size(), QLatin1Char('0'));
    else
        fraction.truncate(places); // cut, not rounded
    return parts.first() + QLatin1Char('.') + fraction + suffix;
}

QString AxSuperMarketUtils::addPercentSignForString(const QString& text)
{
    return cutToDecimals(text, 3, QStringLiteral("%"));
}

QString AxSuperMarketUtils::addPercentSignForRealString(const QString& text)
{
    return addPercentSignForString(axp::fixedText(axp::leadingDouble(text) * 100.0, 6));
}

QString AxSuperMarketUtils::replaceWithDashIfStringIsNull(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("--");
    return axp::fixedText(axp::leadingDouble(text), 2);
}

QString AxSuperMarketUtils::replaceLimitedWithDashIfStringIsNull(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : QStringLiteral("限期%1天").arg(text);
}

QString AxSuperMarketUtils::replaseDayWithDashIfStringIsNull(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : QStringLiteral("%1天").arg(text);
}

QString AxSuperMarketUtils::keepFourDecimalString(const QString& text)
{
    return cutToDecimals(text, 4, QString());
}

QMap<QString, QString> AxSuperMarketUtils::getProductTermDic()
{
    QString list = configText("otc_service_products");
    if (list.isEmpty())
        list = QString::fromLatin1(kBuiltInTerms);
    QMap<QString, QString> terms;
    for (const QString& item : list.split(QLatin1Char(','))) {
        const QStringList kv = item.split(QLatin1Char('-'));
        terms.insert(kv.first(), kv.last());
    }
    return terms;
}

} // namespace ax
