#pragma once
// Bar items sit 12 points closer to the screen edge than the platform puts them:
// every page's left and right items are set through these, which place a
// fixed space of -12 points first (outermost). Setting no item leaves only the
// spacer.
#include "platform/ui/NavigationBar.h"
#include <memory>

namespace ax {

inline constexpr qreal kAxNavigationItemMargin = -12.0;

void setLeftBarButtonItem(axp::NavigationItem* item, std::unique_ptr<axp::BarButtonItem> button);
void setRightBarButtonItem(axp::NavigationItem* item, std::unique_ptr<axp::BarButtonItem> button);

} // namespace ax
