#include "trade/derivatives/options_pages/AxOptionPassWordModifyPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxOptionPassWordModifyPage, "createPage:", &AxOptionPassWordModifyPage::createPage);

QObject* AxOptionPassWordModifyPage::createPage(const QVariant&)
{
    auto* page = new AxOptionPassWordModifyPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    const std::optional<QString> name = AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-2"));
    page->setTitle(name && !name->isEmpty() ? *name : QStringLiteral("密码修改"));
    return page;
}

AxOptionPassWordModifyPage::AxOptionPassWordModifyPage(const axp::Rect& frame)
    : AxTradePassWordModifyPage(frame, passwordKinds())
{
}

QList<AxTradePassWordModifyPage::Kind> AxOptionPassWordModifyPage::passwordKinds()
{
    static const std::pair<const char*, Kind> kKinds[] = {
        {"1-21-2", {QStringLiteral("交易密码"), QStringLiteral("2")}},
        {"1-21-12", {QStringLiteral("资金密码"), QStringLiteral("1")}},
        {"1-21-16", {QStringLiteral("通讯密码"), QStringLiteral("3")}},
    };
    QList<Kind> kinds;
    const auto items = AxFunctionConfig::menuItemsWithMainName(QStringLiteral("option"), QStringLiteral("1-21-2"));
    for (const AxFunctionConfig::Item& item : items.value_or(QList<AxFunctionConfig::Item>()))
        for (const auto& [id, kind] : kKinds)
            if (item && item->_itemName == QLatin1String(id))
                kinds.append(kind);
    return kinds;
}

} // namespace ax
