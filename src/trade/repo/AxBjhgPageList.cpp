#include "trade/repo/AxBjhgPageList.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "trade/home/AxTradeMenuPage.h"

namespace ax {

namespace {
// A row of the one menu page: titled with the menu's configured caption.
const AxTradeMenuSpec kBjhgMenu{"bjhgPageList", "1-21-11", "报价回购", AxTradeMenuTitle::FunctionCaption, 0, ""};
} // namespace

AX_REGISTER_FACTORY(AxBjhgPageList, "createPage:", &AxBjhgPageList::createPage);

QObject* AxBjhgPageList::createPage(const QVariant&) { return AxTradeMenuPage::create(kBjhgMenu); }

} // namespace ax
