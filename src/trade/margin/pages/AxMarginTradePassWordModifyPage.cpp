#include "trade/margin/pages/AxMarginTradePassWordModifyPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxFunctionConfig.h"
#include "config/AxFunctionItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginTradePassWordModifyPage, "createPage:", &AxMarginTradePassWordModifyPage::createPage);

QObject* AxMarginTradePassWordModifyPage::createPage(const QVariant&)
{
    auto* page = new AxMarginTradePassWordModifyPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("密码修改"));
    return page;
}

QList<AxTradePassWordModifyPage::Kind> AxMarginTradePassWordModifyPage::marginPasswordKinds()
{
    struct Row {
        const char* item;
        const char* name;
        const char* keyId;
    };
    static constexpr Row kRows[] = {{"1-21-9-6-1", "交易密码", "2"}, {"1-21-9-6-2", "资金密码", "1"}, {"1-21-9-6-3", "通讯密码", "3"}};
    QList<Kind> kinds;
    if (const auto items = AxFunctionConfig::menuItemsWithMainName(QStringLiteral("margin"), QStringLiteral("1-21-2")))
        for (const AxFunctionConfig::Item& item : *items)
            for (const Row& r : kRows)
                if (item && item->_itemName == QLatin1String(r.item))
                    kinds.append({QString::fromUtf8(r.name), QString::fromLatin1(r.keyId)});
    return kinds;
}

bool AxMarginTradePassWordModifyPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                             axp::TextRange,
                                                                                             const QString& text)
{
    if (field == kindField())
        return true;
    // Digits only, without a length of the page's own.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

AxMarginTradePassWordModifyPage::AxMarginTradePassWordModifyPage(const axp::Rect& frame)
    : AxTradePassWordModifyPage(frame, marginPasswordKinds())
{
    if (!kinds().isEmpty())
        return;
    kindField()->setText(QStringLiteral("暂无可修改的密码类型"));
    for (axp::TextField* f : {oldField(), newField(), confirmField()})
        f->setEnabled(false);
}

} // namespace ax
