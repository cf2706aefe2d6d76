#include "network/AxQurnTokenAuthenPacket.h"

#define AX_PACKET_FAMILY_DEF "network/AxQurnTokenAuthenPacket.def"
#define AX_PACKET_FAMILY_NAME tokenAuthenPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
