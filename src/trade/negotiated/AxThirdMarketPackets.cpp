#include "trade/negotiated/AxThirdMarketPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/negotiated/AxThirdMarketPackets.def"
#define AX_PACKET_FAMILY_NAME thirdMarketPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
