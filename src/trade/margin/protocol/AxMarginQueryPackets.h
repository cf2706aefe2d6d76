#pragma once
// The credit counter's debt, quota, query, bank and security-list members,
// made from AxMarginQueryPackets.def by the packet-family engine (network/AxPacketFamily.h).
#include "trade/margin/protocol/AxMarginTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/margin/protocol/AxMarginQueryPackets.def"
#define AX_PACKET_FAMILY_NAME marginQueryPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
