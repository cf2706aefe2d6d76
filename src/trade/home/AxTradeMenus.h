#pragma once
// What the trade menu pages share: the children of the stock function "1-21-4", the
// test for the "更多" entry of the trade home and the stock trade home, the functions
// of a configured child, and the notification that switches the stock trade home to
// its buy or sell tab.
#include "MainFrame/AxFuncObject.h"
#include "config/AxFunctionItem.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace ax {

// The children of "1-21-4" under "general" (empty when not configured).
QList<AxFunctionItem::Ptr> axStockFunctionChildren();
// Buy, sell and cancel: the stock trade home offers them as tabs of its own.
const QStringList& axStockTradeItems();
// Function "1-21-4" has more than two children and the third holds an item, other
// than the buy, sell and cancel items, that the registry turns into a function.
bool axStockHasOtherItems();
// The functions of the child's items, in order, leaving out `skipped`.
QList<AxFuncObject::Ptr> axFunctionsOfChild(const AxFunctionItem& child, const QStringList& skipped = {});

// The notification the holdings page posts so that the stock trade home switches to
// its buy ("EntrustDirection" "0") or sell tab with "stock_code" and "exchange_type".
extern const char* const AxTradeNotificationForSwitchToStockEntrust;

class AxTradeNotificationCenter : public QObject {
    Q_OBJECT
public:
    static AxTradeNotificationCenter& defaultCenter();
    // Delivered at once, on the main thread, to every live observer.
    void postNotification(const QString& name, const QVariantMap& userInfo);
signals:
    void notified(const QString& name, const QVariantMap& userInfo);
};

// What the stock trade home asks of the order page in its buy and sell tabs. A page
// without it gets the code through its parameters instead (updateWithParams).
class AxStockEntrustTab {
public:
    virtual ~AxStockEntrustTab() = default;
    virtual void reset() = 0;
    virtual void setCode(const QString& code, const QString& exchangeType) = 0;
};

} // namespace ax
