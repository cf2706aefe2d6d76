#pragma once
// The exchange money-fund packet family, made from AxMoneyFundPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/etf_hk_vote/AxMoneyFundPackets.def"
#define AX_PACKET_FAMILY_NAME moneyFundPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
