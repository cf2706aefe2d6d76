#include "trade/derivatives/futures/AxFutsTradePackets.h"

#define AX_PACKET_FAMILY_DEF "trade/derivatives/futures/AxFutsTradePackets.def"
#define AX_PACKET_FAMILY_NAME futsTradePacketSpecs
#include "network/AxPacketFamilyDefine.inc"
