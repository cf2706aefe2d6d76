#include "trade/listedfund_cash/AxFundDiskPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/listedfund_cash/AxFundDiskPackets.def"
#define AX_PACKET_FAMILY_NAME fundDiskPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
