#include "quote/selfstock/AxHotKeyActions.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "quote/market/AxQuoteRows.h"

#include <map>

namespace ax {

namespace {

QVariantMap market(const char* name, int type)
{
    return {{QStringLiteral("marketName"), QString::fromUtf8(name)}, {QStringLiteral("marketType"), type}};
}

const std::map<QString, AxHotKeyActions::Action>& table()
{
    static const std::map<QString, AxHotKeyActions::Action> t = {
        {QStringLiteral("home"), {QString(), {}}},
        {QStringLiteral("help"), {QStringLiteral("helppage"), {}}},
        {QStringLiteral("SHIndexQuote"),
         {QStringLiteral("compositepage"),
          AxQuoteRows::compositeParams({AxCodeInfo(QStringLiteral("1A0001"), 0x1100)}, 0)}},
        {QStringLiteral("SZIndexQuote"),
         {QStringLiteral("compositepage"), AxQuoteRows::compositeParams({AxCodeInfo(QStringLiteral("2A01"), 0x1200)}, 0)}},
        {QStringLiteral("AXAStocks"), {QStringLiteral("generalsortpage"), market("沪深A股", 0x1101)}},
        {QStringLiteral("SHAStocks"), {QStringLiteral("generalsortpage"), market("上证A股", 0x1101)}},
        {QStringLiteral("SHBStocks"), {QStringLiteral("generalsortpage"), market("上证B股", 0x1102)}},
        {QStringLiteral("SZAStocks"), {QStringLiteral("generalsortpage"), market("深证A股", 0x1201)}},
        {QStringLiteral("SZBStocks"), {QStringLiteral("generalsortpage"), market("深证B股", 0x1202)}},
        {QStringLiteral("SHZQStocks"), {QStringLiteral("generalsortpage"), market("上证债券", 0x1103)}},
        {QStringLiteral("SZZQStocks"), {QStringLiteral("generalsortpage"), market("深证债券", 0x1203)}},
        {QStringLiteral("QYBStocks"), {QStringLiteral("generalsortpage"), market("创业板", 0x120D)}},
        {QStringLiteral("ZZIndexList"), {QStringLiteral("generalsortpage"), market("上证指数", 0x1100)}},
        {QStringLiteral("SZIndexList"), {QStringLiteral("generalsortpage"), market("深证指数", 0x1200)}},
    };
    return t;
}

} // namespace

std::optional<AxHotKeyActions::Action> AxHotKeyActions::actionNamed(const QString& target)
{
    const auto it = table().find(target);
    if (it == table().end())
        return std::nullopt;
    return it->second;
}

QStringList AxHotKeyActions::names()
{
    QStringList out;
    for (const auto& [name, a] : table())
        out << name;
    return out;
}

bool AxHotKeyActions::run(const QString& target)
{
    const auto action = actionNamed(target);
    if (!action)
        return false;
    auto& root = AxViewController::sharedManager();
    if (action->component.isEmpty()) {
        root.menuBarClickedWithMenuID(nullptr, 16);
        return true;
    }
    if (root.currentMenuID() != 23)
        root.reloadMenuAtSelected(23);
    if (QObject* page = AxComponentFactory::createAndRegComponent(action->component, action->params, action->component))
        root.addPageToTop(page);
    return true;
}

} // namespace ax
