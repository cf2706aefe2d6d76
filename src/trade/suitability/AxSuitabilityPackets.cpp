#include "trade/suitability/AxSuitabilityPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/suitability/AxSuitabilityPackets.def"
#define AX_PACKET_FAMILY_NAME suitabilityPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
