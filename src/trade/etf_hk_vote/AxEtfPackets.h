#pragma once
// The ETF packet family, made from AxEtfPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/etf_hk_vote/AxEtfPackets.def"
#define AX_PACKET_FAMILY_NAME etfPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
