#include "trade/derivatives/futures_pages/AxFutsMenuPage.h"

#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"

namespace ax {

// Only a running root has a bar; a page shown without one leaves it be.
void AxFutsMenuPage::componentWillDisplay()
{
    if (!AxViewController::exists())
        return;
    if (const auto items = menuSource())
        AxViewController::sharedManager().reloadMenuForSource(*items);
}

void AxFutsMenuPage::componentWillDisappear()
{
    if (!AxViewController::exists())
        return;
    AxViewController& root = AxViewController::sharedManager();
    if (const auto items = AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(std::uint64_t(root.currentMenuID())))
        root.reloadMenuForSource(*items);
}

} // namespace ax
