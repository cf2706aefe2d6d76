#include "trade/margin/protocol/AxMarginLoginPackets.h"

#include "network/AxTradeAnswer.h"

#define AX_PACKET_FAMILY_DEF "trade/margin/protocol/AxMarginLoginPackets.def"
#define AX_PACKET_FAMILY_NAME marginLoginPacketSpecs
#include "network/AxPacketFamilyDefine.inc"

namespace ax {

bool AxMarginLoginPacket::isLoginAccepted()
{
    if (isBrokenAnswer() || !AxTradeAnswer::isSuccessErrorNo(getErrorNo()))
        return false;
    return !getFundAccount().value_or(QString()).trimmed().isEmpty();
}

} // namespace ax
