#include "trade/otc/AxOtcServicePackets.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxOtcServicePackets.def"
#define AX_PACKET_FAMILY_NAME otcServicePacketSpecs
#include "network/AxPacketFamilyDefine.inc"
