#include "trade/listedfund_cash/AxSZLOFPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/listedfund_cash/AxSZLOFPackets.def"
#define AX_PACKET_FAMILY_NAME szLofPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
