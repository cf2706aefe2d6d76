#include "trade/home/AxTradeFunctionManager.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "trade/session/AxTradeConfigration.h"

#include <memory>

namespace ax {

namespace {

struct PrefixEntry {
    const char* prefix;
    const char* table;
};
struct FallbackEntry {
    const char* table;
    const char* next;
};
struct RowEntry {
    const char *table, *id, *target, *componentId, *image, *params, *guard, *title;
};

const PrefixEntry kPrefixes[] = {
#define AX_TRADE_PREFIX(p, t) {p, t},
#define AX_TRADE_FALLBACK(t, n)
#define AX_TRADE_ROW(...)
#include "trade/home/AxTradeFunctionTables.def"
#undef AX_TRADE_PREFIX
#undef AX_TRADE_FALLBACK
#undef AX_TRADE_ROW
};
const FallbackEntry kFallbacks[] = {
#define AX_TRADE_PREFIX(p, t)
#define AX_TRADE_FALLBACK(t, n) {t, n},
#define AX_TRADE_ROW(...)
#include "trade/home/AxTradeFunctionTables.def"
#undef AX_TRADE_PREFIX
#undef AX_TRADE_FALLBACK
#undef AX_TRADE_ROW
};
const RowEntry kRows[] = {
#define AX_TRADE_PREFIX(p, t)
#define AX_TRADE_FALLBACK(t, n)
#define AX_TRADE_ROW(table, id, target, componentId, image, params, guard, title)                                     \
    {table, id, target, componentId, image, params, guard, title},
#include "trade/home/AxTradeFunctionTables.def"
#undef AX_TRADE_PREFIX
#undef AX_TRADE_FALLBACK
#undef AX_TRADE_ROW
};

QString u8(const char* s) { return QString::fromUtf8(s); }

const QString kCommonQuery = QStringLiteral("commonQueryPage");
const QString kQueryImage = QStringLiteral("trade_search_fund");
const QString kFuncIdKey = axTradeSearchKey("FuncId");

// Everything a guard or a parameter value may read at the call.
struct Context {
    const AxFunctionItem& item;
    int tradeType;
};

QString setting(const QString& key) { return AxConfigration::readConfigWithKey(key).toString(); }

bool atomHolds(const QString& atom, const Context& c)
{
    if (atom.startsWith(QLatin1String("req:")))
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(atom.mid(4));
    if (atom.startsWith(QLatin1String("set:"))) {
        const QString rest = atom.mid(4);
        const int eq = int(rest.indexOf(QLatin1Char('=')));
        // A missing setting fails every comparison.
        const QVariant v = AxConfigration::readConfigWithKey(rest.left(eq));
        return v.isValid() && v.toString() == rest.mid(eq + 1);
    }
    if (atom.startsWith(QLatin1String("filled:")))
        return !setting(atom.mid(7)).isEmpty();
    if (atom == QLatin1String("url"))
        return !c.item._itemUrl.isEmpty();
    if (atom.startsWith(QLatin1String("safety:"))) {
        const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
        return record && QString::number(record->safetyType) == atom.mid(7);
    }
    if (atom.startsWith(QLatin1String("tradetype:")))
        return atom.mid(10).split(QLatin1Char('|')).contains(QString::number(c.tradeType));
    return false;
}

bool guardHolds(const QString& guard, const Context& c)
{
    if (guard.isEmpty())
        return true;
    for (const QString& part : guard.split(QLatin1Char('&'))) {
        const bool negated = part.startsWith(QLatin1Char('!'));
        if (atomHolds(negated ? part.mid(1) : part, c) == negated)
            return false;
    }
    return true;
}

QVariant valueOf(const QString& text, const Context& c)
{
    if (text.startsWith(QLatin1Char('{'))) {
        QVariantMap nested;
        for (const QString& pair : text.mid(1, text.size() - 2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int eq = int(pair.indexOf(QLatin1Char('=')));
            nested.insert(pair.left(eq), valueOf(pair.mid(eq + 1), c));
        }
        return nested;
    }
    if (!text.startsWith(QLatin1Char('$')))
        return text;
    if (text == QLatin1String("$today"))
        return AxConfigrationHelpers::getLasNDate(0);
    if (text.startsWith(QLatin1String("$date-")))
        return AxConfigrationHelpers::getLasNDate(text.mid(6).toLongLong());
    if (text == QLatin1String("$item"))
        return c.item._itemName;
    if (text == QLatin1String("$url"))
        return c.item._itemUrl;
    if (text.startsWith(QLatin1String("$setting:")))
        return setting(text.mid(9));
    if (text == QLatin1String("$tradeType"))
        return c.tradeType; // the one number among the values: the transfer page reads it so
    return text;
}

QVariantMap paramsOf(const QString& text, const Context& c)
{
    QVariantMap out;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString body = entry;
        const int at = int(entry.indexOf(QLatin1Char('@')));
        if (at >= 0) {
            if (!guardHolds(entry.mid(at + 1), c))
                continue;
            body = entry.left(at);
        }
        const int eq = int(body.indexOf(QLatin1Char('=')));
        out.insert(body.left(eq), valueOf(body.mid(eq + 1), c));
    }
    return out;
}

[[maybe_unused]] const bool kRegistered = [] {
    AxFunctionConfig::setTradeFunctionMgrFactory([] { return std::make_unique<AxTradeFunctionManager>(); });
    return true;
}();

} // namespace

AxTradeFunctionManager::AxTradeFunctionManager()
{
    for (const PrefixEntry& p : kPrefixes)
        tradeItemMap_.insert(u8(p.prefix), u8(p.table));
    for (const FallbackEntry& f : kFallbacks)
        fallback_.insert(u8(f.table), u8(f.next));
    for (const RowEntry& r : kRows)
        tables_[u8(r.table)].push_back(
            Row{u8(r.id), u8(r.target), u8(r.componentId), u8(r.image), u8(r.params), u8(r.guard), u8(r.title)});
}

AxTradeFunctionManager* AxTradeFunctionManager::shared()
{
    return dynamic_cast<AxTradeFunctionManager*>(AxFunctionConfig::sharedManager().tradeFunctionMgr());
}

AxFuncObject::Ptr AxTradeFunctionManager::build(const Row& row, const AxFunctionItem& item, int tradeType) const
{
    const Context c{item, tradeType};
    auto f = std::make_shared<AxFuncObject>();
    f->title = row.title.isEmpty() ? item._itemCaption : row.title;
    f->target = row.target;
    f->componentID = row.componentId;
    f->image = row.image;
    f->params = paramsOf(row.params, c);
    return f;
}

AxFuncObject::Ptr AxTradeFunctionManager::resolve(const QString& table, const AxFunctionItem& item, int tradeType) const
{
    const Context c{item, tradeType};
    // A chain of fallbacks is short and acyclic in the data; the bound only guards edits.
    QString name = table;
    for (int hop = 0; hop < 4 && !name.isEmpty(); ++hop) {
        auto rows = tables_.constFind(name);
        if (rows != tables_.constEnd())
            for (const Row& row : *rows)
                if (row.id == item._itemName && guardHolds(row.guard, c))
                    return build(row, item, tradeType);
        name = fallback_.value(name);
    }
    return nullptr;
}

AxFuncObject::Ptr AxTradeFunctionManager::getItemFunctionArrayForTable(const QString& table,
                                                                       const AxFunctionItem& item) const
{
    return resolve(table, item, -1);
}

AxFuncObject::Ptr AxTradeFunctionManager::getItemFunctionArrayWithItem(const AxFunctionItem& item) const
{
    const QStringList parts = item._itemName.split(QLatin1Char('-'));
    if (parts.size() < 4)
        return nullptr;
    const QString table = tradeItemMap_.value(parts.mid(0, 3).join(QLatin1Char('-')));
    if (table.isEmpty())
        return nullptr;
    if (AxFuncObject::Ptr f = resolve(table, item, -1))
        return f;
    return getCommonQueryObject(item);
}

AxFuncObject::Ptr AxTradeFunctionManager::getCommonQueryObject(const AxFunctionItem& item) const
{
    if (item._itemName.isEmpty())
        return nullptr;
    auto f = std::make_shared<AxFuncObject>();
    f->title = item._itemCaption;
    f->target = kCommonQuery;
    f->image = kQueryImage;
    if (!item._functionId.isEmpty())
        f->params.insert(kFuncIdKey, item._functionId);
    if (item._datejug)
        f->params.insert(QStringLiteral("timeFrame"), QStringLiteral("use"));
    for (auto it = item._params.constBegin(); it != item._params.constEnd(); ++it)
        f->params.insert(it.key(), it.value()); // the item's own parameters win
    return f;
}

AxFuncObject::Ptr AxTradeFunctionManager::getItemFunctionArrayForNewStock(const AxFunctionItem& item) const
{
    return resolve(QStringLiteral("newstock"), item, -1);
}

AxFuncObject::Ptr AxTradeFunctionManager::getItemFunctionArrayForCulturalWithItem(const AxFunctionItem& item) const
{
    return resolve(QStringLiteral("cultural"), item, -1);
}

AxFuncObject::Ptr AxTradeFunctionManager::getItemFunctionArrayForBankWithItem(const AxFunctionItem& item,
                                                                              int tradeType) const
{
    return resolve(QStringLiteral("bank"), item, tradeType);
}

AxFuncObject::Ptr AxTradeFunctionManager::functionForMenuItem(const AxFunctionItem& item)
{
    const AxTradeFunctionManager* mgr = shared();
    if (!mgr)
        return nullptr;
    if (AxRequirementsConfig::sharedManager().getAppType() == 3)
        if (AxFuncObject::Ptr f = mgr->getItemFunctionArrayForCulturalWithItem(item))
            return f;
    return mgr->getItemFunctionArrayWithItem(item);
}

} // namespace ax
