#pragma once
// The query catalogue as data (AxQueryCatalogue.def): every query target of the catalogue
// and credit query pages with its function, fixed send parameters and options, and the
// per-target page rules (date bar, table target, counter, paging, re-query, first
// requests). One engine reads it: the page classes register one creation selector per
// row and build their pages from the row and the creator's parameters.
#include "platform/ui/Geometry.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace ax {

struct AxQueryCatalogueRow {
    const char* className;
    const char* selector;
    const char* component;
    const char* target;
    int function;
    const char* params;
    const char* options;
};

inline constexpr AxQueryCatalogueRow kAxQueryCatalogue[] = {
#define AX_QUERY_ROW(cls, sel, component, target, fn, params, options) {cls, sel, component, target, fn, params, options},
#define AX_QUERY_RULE(target, rule)
#include "trade/query/AxQueryCatalogue.def"
#undef AX_QUERY_ROW
#undef AX_QUERY_RULE
};
inline constexpr std::size_t kAxQueryCatalogueSize = sizeof(kAxQueryCatalogue) / sizeof(kAxQueryCatalogue[0]);

using AxQueryPairs = QList<std::pair<QString, QString>>;

// What a row makes of the creator's parameters: the page's whole configuration.
struct AxQuerySetup {
    int function = 0;
    QString target;
    AxQueryPairs params; // in the order they are set
    bool fromTrade = false;
    bool useTimeFrame = false;
    bool noUseTimeFrame = false;
    int tradeType = 0;
    QString stockCodeForHistory;
    bool historyDate = false;
    QString title;
    std::optional<axp::Rect> frame;
};

class AxQueryCatalogue {
public:
    static const AxQueryCatalogueRow* rowOf(const QString& className, const QString& selector);
    // The rows a component opens (class, selector), as the registry file binds them.
    static QList<const AxQueryCatalogueRow*> registeredRows();
    // Does the row carry the option (a flag, or "name=value")?
    static bool hasOption(const AxQueryCatalogueRow& row, const char* name);
    static std::optional<QString> optionValue(const AxQueryCatalogueRow& row, const char* name);
    // The fixed parameters, "$today" and "$date-N" read as dates "yyyyMMdd".
    static AxQueryPairs fixedParams(const AxQueryCatalogueRow& row);
    // The configuration a creator's parameters make of the row; settings are read now.
    static AxQuerySetup setupOf(const AxQueryCatalogueRow& row, const QVariantMap& params);

    // Per-target rules. `rule` is the rule's name; a rule with a setting condition holds
    // only while the setting has that value (read now; an absent setting never matches).
    static bool targetHas(const QString& target, const char* rule);
};

} // namespace ax
