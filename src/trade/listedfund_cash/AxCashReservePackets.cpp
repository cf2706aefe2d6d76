#include "trade/listedfund_cash/AxCashReservePackets.h"

#define AX_PACKET_FAMILY_DEF "trade/listedfund_cash/AxCashReservePackets.def"
#define AX_PACKET_FAMILY_NAME cashReservePacketSpecs
#include "network/AxPacketFamilyDefine.inc"
