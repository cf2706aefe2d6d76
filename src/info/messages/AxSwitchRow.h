#pragma once
// The on/off row of the push and notice settings pages: a rounded button that reads
// 开 or 关 beside the row's text.
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <functional>

namespace ax {

// Shows `on` on the switch (title and colour); nothing when it has gone.
void showSwitchRow(axp::Button* sw, bool on);

// Dequeues or makes the row `cellId` of `t`, puts a fresh switch (tag `tag`) into it,
// kept in `sw`, showing `on`. A tap shows the other state at once and passes it to
// `changed`; `context` ends the tap's connection.
axp::TableViewCell* switchRowCell(axp::TableView* t, const QString& cellId, int tag, QPointer<axp::Button>& sw, bool on,
                                  const QString& text, QObject* context, std::function<void(bool)> changed);

} // namespace ax
