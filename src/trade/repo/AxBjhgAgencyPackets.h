#pragma once
// The quoted repo agency packet family, made from AxBjhgAgencyPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/repo/AxBjhgAgencyPackets.def"
#define AX_PACKET_FAMILY_NAME bjhgAgencyPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
