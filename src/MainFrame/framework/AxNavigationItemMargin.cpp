#include "MainFrame/framework/AxNavigationItemMargin.h"

namespace ax {

namespace {
std::vector<std::unique_ptr<axp::BarButtonItem>> withSpacer(std::unique_ptr<axp::BarButtonItem> button) {
    std::vector<std::unique_ptr<axp::BarButtonItem>> items;
    items.push_back(axp::BarButtonItem::fixedSpace(kAxNavigationItemMargin));
    if (button) items.push_back(std::move(button));
    return items;
}
} // namespace

void setLeftBarButtonItem(axp::NavigationItem* item, std::unique_ptr<axp::BarButtonItem> button) {
    if (item) item->setLeftBarButtonItems(withSpacer(std::move(button)));
}

void setRightBarButtonItem(axp::NavigationItem* item, std::unique_ptr<axp::BarButtonItem> button) {
    if (item) item->setRightBarButtonItems(withSpacer(std::move(button)));
}

} // namespace ax
