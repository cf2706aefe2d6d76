#include "trade/newstock/AxSubscribeModel.h"

#include "platform/NumberText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace ax {

namespace {

// The text form of a JSON value as the calendar rows are read: numbers without an
// exponent where they are whole, texts as they stand.
QString textOf(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        return d == double(static_cast<long long>(d)) ? QString::number(static_cast<long long>(d)) : axp::shortestText(d);
    }
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return QString();
    }
}

} // namespace

QString AxSubscribeModel::twoDecimals(const QString& text) { return axp::fixedText(axp::leadingDouble(text), 2); }

QString AxSubscribeModel::priceFormatWithString(const QString& text)
{
    const std::int64_t v = axp::leadingInteger(text);
    if (double(v) / 100000000.0 > 1)
        return axp::fixedText(double(v) / 100000000.0, 2) + QStringLiteral("亿");
    if (double(v) / 10000.0 > 1)
        return axp::fixedText(double(v) / 10000.0, 2) + QStringLiteral("万");
    return text;
}

QString AxSubscribeModel::numbersFormatWithString(const QString& text)
{
    const std::int64_t v = axp::leadingInteger(text);
    if (double(v) / 100000000.0 > 1)
        return QString::number(v / 100000000) + QStringLiteral("亿");
    if (double(v) / 10000.0 > 1)
        return QString::number(v / 10000) + QStringLiteral("万");
    return text;
}

QString AxSubscribeModel::timeFormatWithString(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("0"))
        return QString();
    return text.size() > 8 ? text.left(10) : text;
}

QString AxSubscribeModel::exchangeTypeOfSecuMarket(const QString& secuMarket)
{
    if (secuMarket == QLatin1String("83")) return QStringLiteral("1");
    if (secuMarket == QLatin1String("90")) return QStringLiteral("2");
    return QString();
}

QString AxSubscribeModel::groupLabelOfDate(const QString& date)
{
    const QString d = timeFormatWithString(date);
    if (d.isEmpty())
        return QStringLiteral("--");
    const QStringList parts = d.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return d;
    return QStringLiteral("%1月%2日").arg(parts[1], parts[2].left(2));
}

AxSubscribeModel AxSubscribeModel::fromCalendarRow(const QJsonObject& row, const QString& status)
{
    AxSubscribeModel m;
    auto t = [&](const char* key) { return textOf(row.value(QLatin1String(key))); };
    m.prodName = t("prod_name");
    m.prodCode = t("prod_code");
    m.stockCode = t("stock_code");
    m.setIssuePrice(t("issue_price"));
    m.setDilutedPeRatio(t("diluted_pe_ratio"));
    m.allotMax = t("allot_max");
    m.setWorthValue(t("worth_value"));
    m.setIssueVol(t("issue_vol"));
    m.setProspectusDate(t("prospectus_date"));
    m.indurstry = t("indurstry");
    m.briefIntroduction = t("brief_introduction");
    m.setNaps(t("naps"));
    m.secuMarket = exchangeTypeOfSecuMarket(t("secu_market"));
    m.status = status;
    return m;
}

AxCalendarResult readCalendarAnswer(const QByteArray& body, const QString& listCode, const QString& status)
{
    AxCalendarResult out;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    const QJsonValue data = doc.isObject() ? doc.object().value(QStringLiteral("data")) : QJsonValue();
    if (err.error != QJsonParseError::NoError || !data.isArray()) {
        out.error = QStringLiteral("新股日历获取失败，请稍后再试");
        return out;
    }
    out.ok = true;
    const QJsonArray list = data.toArray();
    if (list.isEmpty() || !list.first().isObject())
        return out;
    for (const QJsonValue& row : list.first().toObject().value(listCode).toArray())
        if (row.isObject())
            out.rows << AxSubscribeModel::fromCalendarRow(row.toObject(), status);
    return out;
}

AxStockPriceModel AxStockPriceModel::fromArray(const QString& productKey, const QJsonArray& values)
{
    AxStockPriceModel m;
    m.productKey = productKey;
    m.stockName = textOf(values.at(2));
    m.lastPrice = textOf(values.at(3));
    m.preclosePx = textOf(values.at(4));
    return m;
}

QList<AxStockPriceModel> readSnapshotAnswer(const QByteArray& body)
{
    QList<AxStockPriceModel> out;
    const QJsonObject snapshot = QJsonDocument::fromJson(body)
                                     .object()
                                     .value(QStringLiteral("data"))
                                     .toObject()
                                     .value(QStringLiteral("snapshot"))
                                     .toObject();
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it)
        if (it.key() != QLatin1String("fields") && it.value().isArray())
            out << AxStockPriceModel::fromArray(it.key(), it.value().toArray());
    return out;
}

QString marketSuffixOfListingCode(const QString& code)
{
    struct Rule {
        const char* prefix;
        const char* suffix;
    };
    static constexpr Rule kRules[] = {
        {"60", "XSHG"}, {"68", "XSHG"}, {"73", "XSHG"}, {"78", "XSHG"}, {"90", "XSHG"}, {"11", "XSHG"},
        {"00", "XSHE"}, {"30", "XSHE"}, {"20", "XSHE"}, {"12", "XSHE"}, {"15", "XSHE"},
    };
    for (const Rule& r : kRules)
        if (code.startsWith(QLatin1String(r.prefix)))
            return QString::fromLatin1(r.suffix);
    return QString();
}

QString snapshotCodeList(const QList<AxSubscribeModel>& rows)
{
    QStringList entries;
    for (const AxSubscribeModel& m : rows)
        entries << m.stockCode + QLatin1Char('.') + marketSuffixOfListingCode(m.stockCode);
    return entries.join(QLatin1Char(','));
}

std::optional<QString> changeAgainstIssue(const QString& price, const QString& issuePrice)
{
    const double issue = axp::leadingDouble(issuePrice);
    if (issue == 0)
        return std::nullopt;
    return axp::fixedText((axp::leadingDouble(price) - issue) / issue * 100, 2) + QLatin1Char('%');
}

} // namespace ax
