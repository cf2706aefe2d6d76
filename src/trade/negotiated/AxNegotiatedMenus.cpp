#include "trade/negotiated/AxNegotiatedMenus.h"

#include "MainFrame/framework/AxClassRegistry.h"

namespace ax {

const AxTradeMenuSpec kAxMarketEntrustMenu{"marketEntrustFirstpage", "1-21-45", "做市委托", AxTradeMenuTitle::RequirementName, 952, ""};
const AxTradeMenuSpec kAxElectronicTradeMenu{"electronicTradeFirstpage", "1-21-46", "电子报价交易",
                                             AxTradeMenuTitle::RequirementName, 953, ""};

// The agreement-price menu ("1-21-44"): its items open the six agreement-price order pages.
const AxTradeMenuSpec kAxAgreementPricesMenu{"agreementPricesFirstpage", "1-21-44", "协议转让", AxTradeMenuTitle::RequirementName, 0, ""};

AX_REGISTER_FACTORY(AxAgreementPricesFirstPage, "createAgreementPricesFirstPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxAgreementPricesMenu); });
AX_REGISTER_FACTORY(AxMarketEntrustFirstPage, "createMarketEntrustFirstPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxMarketEntrustMenu); });
AX_REGISTER_FACTORY(AxElectronicTradeFirstPage, "createElectronicTradeFirstPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxElectronicTradeMenu); });

} // namespace ax
