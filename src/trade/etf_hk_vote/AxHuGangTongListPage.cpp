// The connect menu "1-21-39" as function lists: the whole menu with its groups as tabs
// ("huGangTongListPage"), and the lists of its two groups that the connect home shows as
// its "查询" and "其他" tabs ("huGangTongSearchListPage" of "general_hugangtong_query",
// "huGangTongTradeListPage" of "general_hugangtong_trade"). A group that is not
// configured gives no page.
#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Screen.h"
#include "trade/home/AxTradeMenuPage.h"

namespace ax {

namespace {

const AxTradeMenuSpec kConnectMenu{"huGangTongListPage", "1-21-39", "港股通", AxTradeMenuTitle::RequirementName};

QObject* connectGroupPage(const QVariant& params, const char* group, const char* component)
{
    const QList<AxFunctionItem::Ptr> items =
        AxFunctionConfig::menuItemsWithMainName(QStringLiteral("general"), QStringLiteral("1-21-39"))
            .value_or(QList<AxFunctionItem::Ptr>());
    for (const AxFunctionItem::Ptr& item : items) {
        if (!item || item->_itemName != QLatin1String(group))
            continue;
        const QString frameText = params.toMap().value(QStringLiteral("frame")).toString();
        const axp::Size size = axp::Screen::main().pageSize();
        const axp::Rect frame = frameText.isEmpty() ? axp::Rect(0, 0, size.width(), size.height() - 44 - 37)
                                                    : axp::rectFromString(frameText);
        // The group's items are the page's only list.
        auto* page = new AxTradeFunctionListPage(frame, item->_functionsArray, 0);
        item->_bEnable = !item->_functionsArray.isEmpty();
        page->setTitle(AxTradeMenuPage::titleOf(kConnectMenu));
        page->setObjectName(QString::fromLatin1(component));
        return page;
    }
    return nullptr;
}

} // namespace


AX_REGISTER_FACTORY(AxHuGangTongListPage, "createPage:", [](const QVariant&) -> QObject* {
    return AxTradeMenuPage::create(kConnectMenu, false);
});
AX_REGISTER_FACTORY(AxHuGangTongListPage, "createTradeListPage:", [](const QVariant& p) -> QObject* {
    return connectGroupPage(p, "general_hugangtong_trade", "huGangTongTradeListPage");
});
AX_REGISTER_FACTORY(AxHuGangTongListPage, "createSearchListPage:", [](const QVariant& p) -> QObject* {
    return connectGroupPage(p, "general_hugangtong_query", "huGangTongSearchListPage");
});

} // namespace ax
