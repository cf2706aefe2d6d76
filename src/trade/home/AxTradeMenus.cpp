#include "trade/home/AxTradeMenus.h"

#include "config/AxFunctionConfig.h"
#include "trade/home/AxTradeFunctionManager.h"

namespace ax {

const char* const AxTradeNotificationForSwitchToStockEntrust = "AxTradeNotificationForSwitchToStockEntrust";

QList<AxFunctionItem::Ptr> axStockFunctionChildren()
{
    return AxFunctionConfig::menuItemsWithMainName(QStringLiteral("general"), QStringLiteral("1-21-4"))
        .value_or(QList<AxFunctionItem::Ptr>());
}

const QStringList& axStockTradeItems()
{
    static const QStringList items{QStringLiteral("1-21-4-1"), QStringLiteral("1-21-4-2"), QStringLiteral("1-21-4-5")};
    return items;
}

QList<AxFuncObject::Ptr> axFunctionsOfChild(const AxFunctionItem& child, const QStringList& skipped)
{
    QList<AxFuncObject::Ptr> out;
    for (const AxFunctionItem::Ptr& item : child._functionsArray) {
        if (!item || skipped.contains(item->_itemName))
            continue;
        if (AxFuncObject::Ptr f = AxTradeFunctionManager::functionForMenuItem(*item))
            out.append(f);
    }
    return out;
}

bool axStockHasOtherItems()
{
    const QList<AxFunctionItem::Ptr> children = axStockFunctionChildren();
    if (children.size() <= 2 || !children[2] || children[2]->_functionsArray.isEmpty())
        return false;
    return !axFunctionsOfChild(*children[2], axStockTradeItems()).isEmpty();
}

AxTradeNotificationCenter& AxTradeNotificationCenter::defaultCenter()
{
    static AxTradeNotificationCenter center;
    return center;
}

void AxTradeNotificationCenter::postNotification(const QString& name, const QVariantMap& userInfo)
{
    emit notified(name, userInfo);
}

} // namespace ax
