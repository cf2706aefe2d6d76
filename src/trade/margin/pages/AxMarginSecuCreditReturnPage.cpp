#include "trade/margin/pages/AxMarginSecuCreditReturnPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginSecuCreditReturnPage, "createPage:", &AxMarginSecuCreditReturnPage::createPage);

QObject* AxMarginSecuCreditReturnPage::createPage(const QVariant&)
{
    return new AxMarginSecuCreditReturnPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

} // namespace ax
