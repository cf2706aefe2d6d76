#include "quote/selfstock/AxSelfStockPackets.h"

#define AX_PACKET_FAMILY_DEF "quote/selfstock/AxSelfStockPackets.def"
#define AX_PACKET_FAMILY_NAME selfStockPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
