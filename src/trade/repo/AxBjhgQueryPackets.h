#pragma once
// The quoted repo query packet family, made from AxBjhgQueryPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/repo/AxBjhgQueryPackets.def"
#define AX_PACKET_FAMILY_NAME bjhgQueryPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
