#include "trade/otc/AxOtcAccountPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxOtcAccountPackets.def"
#define AX_PACKET_FAMILY_NAME otcAccountPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
