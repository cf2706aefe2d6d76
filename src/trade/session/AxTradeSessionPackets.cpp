#include "trade/session/AxTradeSessionPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/session/AxTradeSessionPackets.def"
#define AX_PACKET_FAMILY_NAME tradeSessionPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
