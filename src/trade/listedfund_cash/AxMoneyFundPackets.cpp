#include "trade/listedfund_cash/AxMoneyFundPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/listedfund_cash/AxMoneyFundPackets.def"
#define AX_PACKET_FAMILY_NAME moneyFundPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
