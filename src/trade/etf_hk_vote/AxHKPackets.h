#pragma once
// The Hong Kong connect packet family, made from AxHKPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/etf_hk_vote/AxHKPackets.def"
#define AX_PACKET_FAMILY_NAME hkPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
