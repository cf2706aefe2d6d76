#include "trade/listedfund_cash/AxListedFundCashMenus.h"

#include "MainFrame/framework/AxClassRegistry.h"

namespace ax {

const AxTradeMenuSpec kAxSZLOFListMenu{"SZLOFListPage", "1-21-51", "上证LOF基金", AxTradeMenuTitle::RequirementName, 0, ""};
const AxTradeMenuSpec kAxCashMgrMenu{"cashMgrList", "1-21-17", "现金管理", AxTradeMenuTitle::FunctionCaption, 652,
                                     "jrou:鸿福添裕"};

AX_REGISTER_FACTORY(AxSZLOFListPage, "createPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxSZLOFListMenu); });
AX_REGISTER_FACTORY(AxCashMgrPageList, "createPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxCashMgrMenu); });
AX_REGISTER_FACTORY(AxCashMgrPageList, "createTestPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxCashMgrMenu, false); });

} // namespace ax
