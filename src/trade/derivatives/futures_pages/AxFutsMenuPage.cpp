#include "trade/derivatives/futures_pages/AxFutsMenuPage.h"

#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"

namespace ax {

void AxFutsMenuPage::componentWillDisplay()
{
    if (const auto items = menuSource())
        AxViewController::sharedManager().reloadMenuForSource(*items);
}

void AxFutsMenuPage::componentWillDisappear()
{
    AxViewController& root = AxViewController::sharedManager();
    if (const auto items = AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(std::uint64_t(root.currentMenuID())))
        root.reloadMenuForSource(*items);
}

} // namespace ax
