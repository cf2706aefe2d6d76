#include "trade/repo/AxBjhgAgencyPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/repo/AxBjhgAgencyPackets.def"
#define AX_PACKET_FAMILY_NAME bjhgAgencyPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
