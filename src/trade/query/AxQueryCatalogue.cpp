#include "trade/query/AxQueryCatalogue.h"

#include "MainFrame/AxFuncObject.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"

#include <QStringList>

namespace ax {

namespace {

struct RuleRow {
    const char* target;
    const char* rule;
};
constexpr RuleRow kRules[] = {
#define AX_QUERY_ROW(cls, sel, component, target, fn, params, options)
#define AX_QUERY_RULE(target, rule) {target, rule},
#include "trade/query/AxQueryCatalogue.def"
#undef AX_QUERY_ROW
#undef AX_QUERY_RULE
};

QString u8(const char* s) { return QString::fromUtf8(s); }
QString setting(const QString& key) { return AxConfigration::readConfigWithKey(key).toString(); }
bool settingIs(const QString& key, const QString& value)
{
    const QVariant v = AxConfigration::readConfigWithKey(key);
    return v.isValid() && v.toString() == value;
}

QString dateValue(const QString& v)
{
    if (v == QLatin1String("$today"))
        return AxConfigrationHelpers::getLasNDate(0);
    if (v.startsWith(QLatin1String("$date-")))
        return AxConfigrationHelpers::getLasNDate(v.mid(6).toLongLong());
    return v;
}

void put(AxQueryPairs& params, const QString& key, const QString& value)
{
    for (auto& [k, v] : params)
        if (k == key) {
            v = value;
            return;
        }
    params.append({key, value});
}

QString text(const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString(); }

} // namespace

const AxQueryCatalogueRow* AxQueryCatalogue::rowOf(const QString& className, const QString& selector)
{
    for (const AxQueryCatalogueRow& r : kAxQueryCatalogue)
        if (className == QLatin1String(r.className) && selector == QLatin1String(r.selector))
            return &r;
    return nullptr;
}

QList<const AxQueryCatalogueRow*> AxQueryCatalogue::registeredRows()
{
    QList<const AxQueryCatalogueRow*> out;
    for (const AxQueryCatalogueRow& r : kAxQueryCatalogue)
        if (*r.component)
            out << &r;
    return out;
}

bool AxQueryCatalogue::hasOption(const AxQueryCatalogueRow& row, const char* name)
{
    return optionValue(row, name).has_value();
}

std::optional<QString> AxQueryCatalogue::optionValue(const AxQueryCatalogueRow& row, const char* name)
{
    const QString n = QString::fromLatin1(name);
    for (const QString& token : u8(row.options).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = token.indexOf(QLatin1Char('='));
        if (eq < 0 && token == n)
            return QString();
        if (eq >= 0 && token.left(eq) == n)
            return token.mid(eq + 1);
    }
    return std::nullopt;
}

AxQueryPairs AxQueryCatalogue::fixedParams(const AxQueryCatalogueRow& row)
{
    AxQueryPairs out;
    for (const QString& pair : u8(row.params).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        out.append({pair.left(eq), dateValue(pair.mid(eq + 1))});
    }
    return out;
}

AxQuerySetup AxQueryCatalogue::setupOf(const AxQueryCatalogueRow& row, const QVariantMap& params)
{
    AxQuerySetup s;
    s.function = row.function;
    s.target = u8(row.target);
    const bool rosk = settingIs(QStringLiteral("custumer_type_flag"), QStringLiteral("rosk"));

    if (hasOption(row, "general")) {
        s.function = static_cast<int>(axp::leadingInteger(text(params, "AxTradeSearchKeyForFuncId")));
        s.target = text(params, "AxTradeSearchKeyForTargetName");
        const QVariantMap pkg = params.value(QStringLiteral("AxTradeSearchKeyForPkgParam")).toMap();
        for (auto it = pkg.cbegin(); it != pkg.cend(); ++it)
            put(s.params, it.key(), it.value().toString());
        s.title = text(params, "AxTradeSearchKeyForPageTitle");
        s.fromTrade = text(params, "AxTradeSearchKeyForIsFromTrade") == QLatin1String("1");
        if (!text(params, "AxTradeSearchKeyForFrame").isEmpty())
            s.frame = axp::rectFromString(text(params, "AxTradeSearchKeyForFrame"));
        return s;
    }
    if (hasOption(row, "operate")) {
        // One of the operate rows of this selector, by the name the creator gives.
        const QString wanted = text(params, AxTargetNameKey);
        s.target = wanted;
        s.function = 0;
        const AxQueryCatalogueRow* chosen = nullptr;
        for (const AxQueryCatalogueRow& r : kAxQueryCatalogue)
            if (QLatin1String(r.selector) == QLatin1String(row.selector) && !wanted.isEmpty() &&
                wanted == QLatin1String(r.target))
                chosen = &r;
        if (!chosen)
            return s;
        s.function = chosen->function;
        if (const auto opwa = optionValue(*chosen, "opwa");
            opwa && settingIs(QStringLiteral("trade_otc_aisle"), QStringLiteral("opwa")))
            s.function = opwa->toInt();
        s.params = fixedParams(*chosen);
        return s;
    }
    if (hasOption(row, "funcKey")) {
        const QString fn = text(params, "AxTradeSearchKeyForFuncId");
        if (params.contains(QStringLiteral("AxTradeSearchKeyForFuncId")))
            s.function = static_cast<int>(axp::leadingInteger(fn));
    }
    if (hasOption(row, "fundId") && params.contains(QStringLiteral("fundId")))
        s.function = static_cast<int>(axp::leadingInteger(text(params, "fundId")));
    if (const auto alt = optionValue(row, "rosk"); alt && rosk) {
        const auto cond = optionValue(row, "roskIf");
        const qsizetype colon = cond ? cond->indexOf(QLatin1Char(':')) : -1;
        if (!cond || text(params, cond->left(colon).toLatin1().constData()) == cond->mid(colon + 1))
            s.function = alt->toInt();
    }
    if (const auto opwa = optionValue(row, "opwa"); opwa && settingIs(QStringLiteral("trade_otc_aisle"), QStringLiteral("opwa")))
        s.function = opwa->toInt();

    s.fromTrade = hasOption(row, "fromTrade") && params.contains(QStringLiteral("fromTrade"));
    if (hasOption(row, "timeFrame") && text(params, "timeFrame") == QLatin1String("use"))
        s.useTimeFrame = true;
    if (hasOption(row, "lucky") && text(params, "timeFrame") == QLatin1String("noUse"))
        s.noUseTimeFrame = true;
    if (hasOption(row, "pageType"))
        s.tradeType = static_cast<int>(axp::leadingInteger(text(params, "pageType")));
    if (hasOption(row, "history")) {
        s.stockCodeForHistory = text(params, "stockCodeValue");
        s.historyDate = params.contains(QStringLiteral("historyDate"));
        if (!s.stockCodeForHistory.isEmpty() && setting(QStringLiteral("trade_hold_to_histroy_deal")) == QLatin1String("1"))
            s.title = QStringLiteral("历史成交");
    }
    if (const auto t = optionValue(row, "title"))
        s.title = *t;
    if (hasOption(row, "frame") && !text(params, "frame").isEmpty())
        s.frame = axp::rectFromString(text(params, "frame"));

    if (hasOption(row, "copy"))
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            if (it.key() != QLatin1String("fundId") && it.value().canConvert<QString>())
                put(s.params, it.key(), it.value().toString());
    for (const auto& [k, v] : fixedParams(row))
        put(s.params, k, v);
    if (hasOption(row, "etfcode")) {
        const QString market = text(params, "market");
        put(s.params, QStringLiteral("etfcode_type"),
            market == QLatin1String("multi") ? QStringLiteral("3")
            : market == QLatin1String("multiArea") ? QStringLiteral("2")
                                                   : QStringLiteral("1"));
    }
    return s;
}

bool AxQueryCatalogue::targetHas(const QString& target, const char* rule)
{
    const QString name = QString::fromLatin1(rule);
    for (const RuleRow& r : kRules) {
        if (target != QLatin1String(r.target))
            continue;
        const QString have = u8(r.rule);
        if (have == name)
            return true;
        if (have.startsWith(name + QLatin1Char(':'))) {
            const QString cond = have.mid(name.size() + 1);
            const qsizetype eq = cond.indexOf(QLatin1Char('='));
            if (settingIs(cond.left(eq), cond.mid(eq + 1)))
                return true;
        }
    }
    return false;
}

} // namespace ax
