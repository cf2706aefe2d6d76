#pragma once
// What the three files of the collateral transfer page share (the form, its checks and
// its transfer): the margin session, the counter's day and entrust way, the account
// text the form shows and the one way a column is written. Internal to this folder.
#include "network/AxTablePacket.h"
#include "platform/ExchangeTime.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QDate>
#include <QString>

namespace ax::secu_credit {

inline AxUserTradeInfoModels* credit() { return AxTradeConfigration::sharedManager().usermodels(); }
inline QString today() { return axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")); }
inline QString entrustWay() { return AxTradeConfigration::sharedManager().entrustWayForTradeType(); }

// The account text of the form: the exchange name, "-" when there is one, the account.
inline QString accountText(const AxStockAccountModel* a)
{
    if (!a)
        return QString();
    const QString name = !a->exchangeName.isEmpty() ? a->exchangeName : AxStockAccountModel::exchangeTypeToName(a->exchangeType);
    return name.isEmpty() ? a->stockAccount : name + QLatin1Char('-') + a->stockAccount;
}

inline void put(AxTablePacket& p, const char* column, const QString& value) { p.insertValue(value, QString::fromLatin1(column)); }

} // namespace ax::secu_credit
