#include "trade/margin/protocol/AxMarginQueryPackets.h"

#include "network/AxTradeAnswer.h"

#define AX_PACKET_FAMILY_DEF "trade/margin/protocol/AxMarginQueryPackets.def"
#define AX_PACKET_FAMILY_NAME marginQueryPacketSpecs
#include "network/AxPacketFamilyDefine.inc"

namespace ax {

namespace {
bool bankListRefused(AxTablePacket& answer)
{
    if (answer.isBrokenAnswer())
        return true;
    if (!AxTradeAnswer::isSuccessErrorNo(answer.getStringValue(QStringLiteral("error_no"))))
        return true;
    return !answer.getStringValue(QStringLiteral("error_info")).value_or(QString()).trimmed().isEmpty();
}
} // namespace

bool AxMarginBankAccountQuery::isBankListRefused() { return bankListRefused(*this); }
bool AxMarginBackAccountQuery::isBankListRefused() { return bankListRefused(*this); }

} // namespace ax
