#include "trade/repo/AxSZBjhgPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/repo/AxSZBjhgPackets.def"
#define AX_PACKET_FAMILY_NAME szBjhgPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
