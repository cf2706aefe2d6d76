#include "cloudtrade/AxCloudTradePackets.h"

#define AX_PACKET_FAMILY_DEF "cloudtrade/AxCloudTradePackets.def"
#define AX_PACKET_FAMILY_NAME cloudTradePacketSpecs
#include "network/AxPacketFamilyDefine.inc"
