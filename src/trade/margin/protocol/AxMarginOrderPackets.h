#pragma once
// The credit counter's order, amount, repayment, collateral and agreement members,
// made from AxMarginOrderPackets.def by the packet-family engine (network/AxPacketFamily.h).
#include "trade/margin/protocol/AxMarginTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/margin/protocol/AxMarginOrderPackets.def"
#define AX_PACKET_FAMILY_NAME marginOrderPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
