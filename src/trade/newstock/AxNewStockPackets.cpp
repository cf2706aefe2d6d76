#include "trade/newstock/AxNewStockPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/newstock/AxNewStockPackets.def"
#define AX_PACKET_FAMILY_NAME newStockPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
