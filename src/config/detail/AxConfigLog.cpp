#include "config/detail/AxConfigLog.h"
#include "config/AxDebugLog.h"

namespace ax::detail {

void configLog(const QString& text) {
    if (AxDebugLogCompiledIn()) AxDebugLog("%s", text.toUtf8().constData());
}

} // namespace ax::detail
