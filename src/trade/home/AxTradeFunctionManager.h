#pragma once
// The trade function registry: turns one configured trade menu item into the function
// object that opens its page (title, component name and id, picture, parameters), or
// into nothing when the item is not a known function.
//
// The rows live in one data file (AxTradeFunctionTables.def): a prefix map from the
// first three id parts to a product table, and the tables' rows with their guards.
// An item of a known prefix that its table does not answer becomes a common query
// entry; an item of an unknown prefix resolves to nothing. Guards (requirement
// switches, settings, the current account's safety type) are read at every call.
//
// One instance, owned by the function configuration (AxFunctionConfig::tradeFunctionMgr).
// Every call returns a new object owned by the caller. Main thread only.
#include "MainFrame/AxFuncObject.h"
#include "config/AxFunctionConfig.h"
#include "config/AxFunctionItem.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace ax {

class AxTradeFunctionManager : public AxTradeFunctionMgr {
public:
    AxTradeFunctionManager();

    // The registry of the function configuration; null when none is installed.
    static AxTradeFunctionManager* shared();

    // The general entry point: prefix -> table -> common query fallback.
    AxFuncObject::Ptr getItemFunctionArrayWithItem(const AxFunctionItem& item) const;
    // The common query page with the item's function id, date flag and parameters.
    AxFuncObject::Ptr getCommonQueryObject(const AxFunctionItem& item) const;
    // One table by name (the names of the data file), with its fallback table; nothing
    // when no row answers.
    AxFuncObject::Ptr getItemFunctionArrayForTable(const QString& table, const AxFunctionItem& item) const;
    AxFuncObject::Ptr getItemFunctionArrayForNewStock(const AxFunctionItem& item) const;
    // Asked first by the menu pages of the cultural application type.
    AxFuncObject::Ptr getItemFunctionArrayForCulturalWithItem(const AxFunctionItem& item) const;
    // Bank transfers ("1-21-6-…"): trade type 0 and 3 share a column, 2 has its own,
    // any other type yields nothing.
    AxFuncObject::Ptr getItemFunctionArrayForBankWithItem(const AxFunctionItem& item, int tradeType) const;

    // The table a prefix maps to (empty when the prefix is not mapped).
    QString tableForPrefix(const QString& prefix) const { return tradeItemMap_.value(prefix); }
    int prefixCount() const { return int(tradeItemMap_.size()); }
    const QHash<QString, QString>& tradeItemMap() const { return tradeItemMap_; }

    // The menu pages' lookup: the cultural table first for application type 3, then
    // the general entry point.
    static AxFuncObject::Ptr functionForMenuItem(const AxFunctionItem& item);

    struct Row {
        QString id, target, componentId, image, params, guard, title;
    };
    const QHash<QString, std::vector<Row>>& tables() const { return tables_; }

private:
    AxFuncObject::Ptr resolve(const QString& table, const AxFunctionItem& item, int tradeType) const;
    AxFuncObject::Ptr build(const Row& row, const AxFunctionItem& item, int tradeType) const;

    QHash<QString, QString> tradeItemMap_;             // prefix -> table
    QHash<QString, QString> fallback_;                 // table -> next table
    QHash<QString, std::vector<Row>> tables_;          // table -> rows in file order
};

} // namespace ax
