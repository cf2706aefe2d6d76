#pragma once
// The network-vote packet family, made from AxNetVotePackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/etf_hk_vote/AxNetVotePackets.def"
#define AX_PACKET_FAMILY_NAME netVotePacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
