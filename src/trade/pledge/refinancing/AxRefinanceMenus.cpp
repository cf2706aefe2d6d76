// The two refinancing menus, rows of the one configurable menu page: the promise side
// under the credit account's trade menu (716, "1-21-22-2" of "margin") and the lending
// side under the stock account's (715, "1-21-22-1" of "general"). The promise menu shows the
// trade sub-title bar above its tabs; the lending menu places it hidden.
#include "MainFrame/framework/AxClassRegistry.h"
#include "trade/home/AxTradeMenuPage.h"

namespace ax {

namespace {

const AxTradeMenuSpec kAxREFPromiseMenu{"REFPromiseListPage", "1-21-22-2", "转融通约定", AxTradeMenuTitle::RequirementName,
                                        716, "", "margin", true, true};
const AxTradeMenuSpec kAxREFLoanMenu{"REFLoanListPage", "1-21-22-1", "转融通出借", AxTradeMenuTitle::RequirementName,
                                     715, "", "general", false};

} // namespace

AX_REGISTER_FACTORY(AxREFPromiseListPage, "createREFPromiseListPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxREFPromiseMenu); });
AX_REGISTER_FACTORY(AxREFLoanListPage, "createREFLoanListPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxREFLoanMenu); });

} // namespace ax
