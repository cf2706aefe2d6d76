#include "trade/bank/AxBankPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/bank/AxBankPackets.def"
#define AX_PACKET_FAMILY_NAME bankPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
