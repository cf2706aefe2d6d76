// The OTC product menu "1-21-21" ("多金融产品") on the toolkit's menu page: one tab per
// product group of the trade function configuration (securities, protocol, bank and
// service products), with the stock trade menu's item 714 selected.
#include "MainFrame/framework/AxClassRegistry.h"
#include "trade/home/AxTradeMenuPage.h"

namespace ax {

namespace {

const AxTradeMenuSpec kAxOtcListMenu{"OTCListPage", "1-21-21", "多金融产品", AxTradeMenuTitle::FunctionCaption, 714, ""};

} // namespace

AX_REGISTER_FACTORY(AxOTCListPage, "createOTCListPage:", [](const QVariant&) -> QObject* {
    return AxTradeMenuPage::create(kAxOtcListMenu);
});

} // namespace ax
