#include "trade/otc/AxOPWAOtcPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxOPWAOtcPackets.def"
#define AX_PACKET_FAMILY_NAME opwaOtcPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
