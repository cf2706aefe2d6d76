#include "trade/pledge/AxRzdxNewStockPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/pledge/AxRzdxNewStockPackets.def"
#define AX_PACKET_FAMILY_NAME rzdxNewStockPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
