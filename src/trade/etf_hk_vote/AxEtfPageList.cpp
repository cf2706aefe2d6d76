// The ETF menu "1-21-13" ("etfPageList"): the ETF functions the edition enables, its
// groups as tabs, under the stock trade menu with the ETF entry (708) selected.
#include "MainFrame/framework/AxClassRegistry.h"
#include "trade/home/AxTradeMenuPage.h"

namespace ax {

namespace {

const AxTradeMenuSpec kEtfMenu{"etfPageList", "1-21-13", "ETF", AxTradeMenuTitle::RequirementName, 708};

} // namespace

AX_REGISTER_FACTORY(AxEtfPageList, "createEtfListPage:", [](const QVariant&) -> QObject* {
    return AxTradeMenuPage::create(kEtfMenu);
});

} // namespace ax
