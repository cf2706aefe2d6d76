#pragma once
// The one place where the older result lists (the paged result table and the three-line
// table) get the cell of a row record. The row actions' result cell installs its maker
// here; without one the list shows the record's texts in three columns of two lines.
// A maker may dequeue a cell of its own identifier from `table`; the table owns what it
// is handed.
#include "platform/ui/TableView.h"

#include <functional>

namespace ax {

class AxTableCellContentDTO;

struct AxQueryResultCellSpec {
    const AxTableCellContentDTO* content = nullptr;
    int subSysNo = 0;
    int tag = 0;        // the row's number in its group, from 1
    int functionId = 0;
    int titleCount = 0; // cells of the header the row lines up under
    bool wjsFlow = false;
    // The list's owner, as the row's actions need it (not owned; may be null).
    QObject* owner = nullptr;
};

using AxQueryResultCellMaker = std::function<axp::TableViewCell*(axp::TableView& table, const AxQueryResultCellSpec&)>;

class AxQueryResultCell {
public:
    // Replaces the maker (an empty function restores the texts-only cell).
    static void setMaker(AxQueryResultCellMaker maker);
    // The row's cell, never null.
    static axp::TableViewCell* make(axp::TableView& table, const AxQueryResultCellSpec& spec);
    // The texts-only cell.
    static axp::TableViewCell* makeTextCell(axp::TableView& table, const AxQueryResultCellSpec& spec);
};

} // namespace ax
