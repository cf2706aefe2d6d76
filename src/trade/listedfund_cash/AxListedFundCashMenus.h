#pragma once
// The menus of the listed-fund and cash-management businesses, rows of the one menu page
// (trade/home/AxTradeMenuPage.h):
// - "SZLOFListPage" (menu "1-21-51"), titled by the requirement name of "1-21-51", else
//   "上证LOF基金";
// - "cashMgrList" (menu "1-21-17", bottom-menu item 652 selected), titled by the
//   configured caption of "1-21-17", "鸿福添裕" in the edition "jrou"; its test page
//   without the menu source.
// The four cash-management query pages are rows of the query catalogue
// (trade/query/AxQueryCatalogue.def, class AxCashMgrPageList).
#include "trade/home/AxTradeMenuPage.h"

namespace ax {

extern const AxTradeMenuSpec kAxSZLOFListMenu;
extern const AxTradeMenuSpec kAxCashMgrMenu;

} // namespace ax
