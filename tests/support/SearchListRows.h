#pragma once
// A query list's row found by the value of one of its columns, and a button of that row
// tapped as a finger taps it: the row is scrolled into view first, so its cell exists.
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"
#include "uidriver/UiDriver.h"

#include <QString>

namespace axtest {

// False when no row of `list` has `value` in `column`, or its row shows no `button`.
inline bool tapButtonOfRow(UiDriver& driver, ax::AxStockSearchPage* list, const QString& column, const QString& value,
                           const QString& button)
{
    const auto& sections = list->tableView()->customCellArray();
    for (int sec = 0; sec < sections.size(); ++sec)
        for (int r = 0; r < sections[sec].size(); ++r) {
            if (sections[sec][r]->params->value(column).toString() != value)
                continue;
            list->tableView()->scrollToRowAtIndexPath(axp::IndexPath{sec, r}, axp::TableViewScrollPosition::Middle, false);
            driver.settle();
            axp::TableViewCell* cell = list->tableView()->cellForRowAtIndexPath(axp::IndexPath{sec, r});
            for (axp::View* v : driver.views([&](axp::View* v) {
                     return cell && dynamic_cast<axp::Control*>(v) && UiDriver::textOf(v) == button && v->isDescendantOfView(cell);
                 }))
                return driver.tap(v);
            return false;
        }
    return false;
}

} // namespace axtest
