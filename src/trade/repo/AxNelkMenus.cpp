#include "MainFrame/framework/AxClassRegistry.h"
#include "trade/home/AxTradeMenuPage.h"

namespace ax {

// The daily cash product's functions ("1-21-23"), with the stock trade menu's entry 717
// selected.
const AxTradeMenuSpec kAxNelkListMenu{"nelkListPage", "1-21-23", "日日丰储", AxTradeMenuTitle::FunctionCaption, 717, ""};

AX_REGISTER_FACTORY(AxNelkListPage, "creatNelkListPage:",
                    [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxNelkListMenu); });

} // namespace ax
