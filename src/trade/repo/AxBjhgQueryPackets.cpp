#include "trade/repo/AxBjhgQueryPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/repo/AxBjhgQueryPackets.def"
#define AX_PACKET_FAMILY_NAME bjhgQueryPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
