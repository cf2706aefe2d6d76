#include "config/detail/AxConfigLog.h"
#include <QLoggingCategory>

namespace ax::detail {
Q_LOGGING_CATEGORY(lcAxConfig, "ax.config")

void configLog(const QString& text) { qCDebug(lcAxConfig).noquote() << text; }
} // namespace ax::detail
