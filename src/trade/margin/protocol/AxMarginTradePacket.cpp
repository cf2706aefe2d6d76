#include "trade/margin/protocol/AxMarginTradePacket.h"

#include <iterator>

namespace ax {

namespace {
const AxMemberColumnException kExceptions[] = {
    {nullptr, "SessionNo", "SessionNo"},
    {nullptr, "UserCode", "UserCode"},
    {nullptr, "UserParam1", "UserParam1"},
    {nullptr, "UserParam2", "UserParam2"},
    {nullptr, "UserParam3", "UserParam3"},
    {"AxMarginEntrustQuery", "ExteriorAcctId", "exteriorAcctId"},
    {"AxMarginTransactionQuery", "ExteriorAcctId", "exteriorAcctId"},
    {"AxMarginEntrustQuery", "OrderUnitDesc", "orderUnitDesc"},
    {"AxMarginNontradeEntrustQuery", "FrozhenNo1", "frozhen_no_1"},
    {"AxMarginReservedEchoPacket", "Token", "access_token"},
    {"AxMarginReservedEchoPacket", "CkCode", "mob_ck_code"},
    {"AxMarginReservedEchoPacket", "Action", "reserve_action"},
    {"AxMarginReservedEchoPacket", "ReserveMesg", "user_reserve_mesg"},
    {"AxMarginUSBKeyModifyPinPacket", "No", "certificate_no"},
    {"AxMarginUSBKeyModifyPinPacket", "Id", "function_id"},
    {"AxMarginUSBKeyModifyPinPacket", "Account", "fund_account"},
    {"AxMarginUSBKeyModifyPinPacket", "Type", "identity_type"},
    {"AxMarginUSBKeyModifyPinPacket", "EntrustWay", "op_entrust_way"},
    {"AxMarginUSBKeyModifyPinPacket", "Station", "op_station"},
};
} // namespace

std::span<const AxMemberColumnException> memberColumnExceptions() { return kExceptions; }

QString axMemberColumnOf(QStringView accessor, QStringView className)
{
    QStringView name = accessor;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    if (name.startsWith(QLatin1String("set")) || name.startsWith(QLatin1String("get")))
        name = name.mid(3);
    for (const AxMemberColumnException& e : kExceptions)
        if ((!e.className || className == QLatin1String(e.className)) && name == QLatin1String(e.accessor))
            return QString::fromLatin1(e.column);
    QString column;
    column.reserve(name.size() + 4);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isUpper()) {
            if (i > 0)
                column += QLatin1Char('_');
            column += c.toLower();
        } else {
            column += c;
        }
    }
    return column;
}

} // namespace ax
