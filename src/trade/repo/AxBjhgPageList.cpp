#include "trade/repo/AxBjhgPageList.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Screen.h"
#include "trade/home/AxTradeFunctionListPage.h"

namespace ax {

AX_REGISTER_FACTORY(AxBjhgPageList, "createPage:", &AxBjhgPageList::createPage);

QObject* AxBjhgPageList::createPage(const QVariant&)
{
    const QString menu = QStringLiteral("1-21-11");
    const QList<AxFunctionConfig::Item> items =
        AxFunctionConfig::menuItemsWithMainName(QStringLiteral("general"), menu).value_or(QList<AxFunctionConfig::Item>());
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxTradeFunctionListPage(axp::Rect(0, 0, size.width(), size.height() - 44 - 37), items, 0);
    page->setTitle(AxFunctionConfig::getMainFunctionNameWithFunctionID(menu).value_or(QStringLiteral("报价回购")));
    return page;
}

} // namespace ax
