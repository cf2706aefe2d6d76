#include "trade/derivatives/othermarket/AxOtherTradeMarketPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/derivatives/othermarket/AxOtherTradeMarketPackets.def"
#define AX_PACKET_FAMILY_NAME otherTradeMarketPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
