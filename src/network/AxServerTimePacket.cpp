#include "network/AxServerTimePacket.h"

#define AX_PACKET_FAMILY_DEF "network/AxServerTimePacket.def"
#define AX_PACKET_FAMILY_NAME serverTimePacketSpecs
#include "network/AxPacketFamilyDefine.inc"
