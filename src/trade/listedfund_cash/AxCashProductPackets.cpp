#include "trade/listedfund_cash/AxCashProductPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/listedfund_cash/AxCashProductPackets.def"
#define AX_PACKET_FAMILY_NAME cashProductPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
