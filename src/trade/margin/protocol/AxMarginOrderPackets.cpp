#include "trade/margin/protocol/AxMarginOrderPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/margin/protocol/AxMarginOrderPackets.def"
#define AX_PACKET_FAMILY_NAME marginOrderPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
