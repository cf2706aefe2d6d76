// The menus of the two pledge-financing products: rows of the one configurable menu page,
// titled by the requirement's added name of the menu id, else the product's name.
#include "MainFrame/framework/AxClassRegistry.h"
#include "trade/home/AxTradeMenuPage.h"

namespace ax {

namespace {
const AxTradeMenuSpec kAxVyxoRonMenu{"vyxoRonListPage", "1-21-50", "迅捷贷", AxTradeMenuTitle::RequirementName, 957, ""};
const AxTradeMenuSpec kAxDuxaRonMenu{"duxaRonListPage", "1-21-49", "笃行贷", AxTradeMenuTitle::RequirementName, 956, ""};
} // namespace

AX_REGISTER_FACTORY(AxVyxoRonListPage, "createPage:", [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxVyxoRonMenu); });
AX_REGISTER_FACTORY(AxDuxaRonListPage, "createPage:", [](const QVariant&) -> QObject* { return AxTradeMenuPage::create(kAxDuxaRonMenu); });

} // namespace ax
