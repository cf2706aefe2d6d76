#include "trade/negotiated/AxCarbonCulturalPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/negotiated/AxCarbonCulturalPackets.def"
#define AX_PACKET_FAMILY_NAME carbonCulturalPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
