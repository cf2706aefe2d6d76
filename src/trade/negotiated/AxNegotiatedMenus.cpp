#include "trade/negotiated/AxNegotiatedMenus.h"

#include "MainFrame/framework/AxClassRegistry.h"

namespace ax {

const AxTradeMenuSpec kAxMarketEntrustMenu{"marketEntrustFirstpage", "1-21-45", "做市委托", AxTradeMenuTitle::RequirementName, 952, ""};
const AxTradeMenuSpec kAxElectronicTradeMenu{"electronicTradeFirstpage", "1-21-46", "电子报价交易",
                                             AxTradeMenuTitle::RequirementName, 953, ""};

// The agreement-price menu ("1-21-44"): its items open the six agreement-price order pages.
const AxTradeMenuSpec kAxAgreementPricesMenu{"agreementPricesFirstpage", "1-21-44", "协商议价", AxTradeMenuTitle::RequirementName, 951, ""};
// The share-transfer system's menu ("1-21-30"): orders, agreement trades, queries, cancels.
const AxTradeMenuSpec kAxThirdMarketMenu{"thirdMarketPageList", "1-21-30", "股转系统", AxTradeMenuTitle::FunctionCaption, 689, ""};

AX_REGISTER_FACTORY(AxAgreementPricesFirstPage, "createAgreementPricesFirstPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxAgreementPricesMenu); });
AX_REGISTER_FACTORY(AxThirdMarketPageList, "createPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxThirdMarketMenu); });
AX_REGISTER_FACTORY(AxThirdMarketPageList, "createTestPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxThirdMarketMenu, false); });
AX_REGISTER_FACTORY(AxMarketEntrustFirstPage, "createMarketEntrustFirstPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxMarketEntrustMenu); });
AX_REGISTER_FACTORY(AxElectronicTradeFirstPage, "createElectronicTradeFirstPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxElectronicTradeMenu); });

} // namespace ax
