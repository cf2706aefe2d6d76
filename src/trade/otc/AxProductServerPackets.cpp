#include "trade/otc/AxProductServerPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxProductServerPackets.def"
#define AX_PACKET_FAMILY_NAME productServerPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
