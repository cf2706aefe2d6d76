#include "trade/etf_hk_vote/AxMoneyFundPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/etf_hk_vote/AxMoneyFundPackets.def"
#define AX_PACKET_FAMILY_NAME moneyFundPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
