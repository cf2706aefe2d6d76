#include "widgets/AxWidgets.h"

namespace ax {

void registerWidgetServices() {}

} // namespace ax
