#include "trade/pledge/AxPledgeRequestPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/pledge/AxPledgeRequestPackets.def"
#define AX_PACKET_FAMILY_NAME pledgeRequestPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
