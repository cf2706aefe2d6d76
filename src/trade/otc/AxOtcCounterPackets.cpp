#include "trade/otc/AxOtcCounterPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxOtcCounterPackets.def"
#define AX_PACKET_FAMILY_NAME otcCounterPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
