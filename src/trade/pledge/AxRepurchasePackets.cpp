#include "trade/pledge/AxRepurchasePackets.h"

#define AX_PACKET_FAMILY_DEF "trade/pledge/AxRepurchasePackets.def"
#define AX_PACKET_FAMILY_NAME repurchasePacketSpecs
#include "network/AxPacketFamilyDefine.inc"
