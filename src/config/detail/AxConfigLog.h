#pragma once
// Debug log of the configuration helpers; goes to Qt's debug output under the
// category "ax.config" (silenced in release builds by the logging rules).
#include <QString>

namespace ax::detail {
void configLog(const QString& text);
} // namespace ax::detail
