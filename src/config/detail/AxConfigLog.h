#pragma once
// The configuration helpers' lines for the debug log (AxDebugLog).
#include <QString>

namespace ax::detail {
void configLog(const QString& text);
} // namespace ax::detail
