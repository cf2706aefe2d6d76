#include "trade/otc/AxOtcReservedPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxOtcReservedPackets.def"
#define AX_PACKET_FAMILY_NAME otcReservedPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
