#include "trade/fund/AxFundPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/fund/AxFundPackets.def"
#define AX_PACKET_FAMILY_NAME fundPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
