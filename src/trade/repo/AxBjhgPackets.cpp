#include "trade/repo/AxBjhgPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/repo/AxBjhgPackets.def"
#define AX_PACKET_FAMILY_NAME bjhgPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
