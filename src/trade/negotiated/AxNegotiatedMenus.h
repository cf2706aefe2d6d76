#pragma once
// The menus of the OTC quote system's trading, rows of the one menu page
// (trade/home/AxTradeMenuPage.h): "marketEntrustFirstpage" (menu "1-21-45", "做市委托",
// bottom-menu item 952 selected) and "electronicTradeFirstpage" (menu "1-21-46",
// "电子报价交易", item 953), "agreementPricesFirstpage" (menu "1-21-44", "协商议价", item
// 951), each titled by the requirement name of its menu id when it has one, and
// "thirdMarketPageList" (menu "1-21-30", "股转系统", item 689), titled by the function
// configuration's caption.
#include "trade/home/AxTradeMenuPage.h"

namespace ax {

extern const AxTradeMenuSpec kAxMarketEntrustMenu;
extern const AxTradeMenuSpec kAxElectronicTradeMenu;
extern const AxTradeMenuSpec kAxAgreementPricesMenu;
extern const AxTradeMenuSpec kAxThirdMarketMenu;

} // namespace ax
