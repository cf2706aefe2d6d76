#pragma once
// The futures counter's packet family, made from AxFutsTradePackets.def by the packet-family
// engine (network/AxPacketFamily.h).
#include "trade/derivatives/AxCounterPacket.h"

#define AX_PACKET_FAMILY_DEF "trade/derivatives/futures/AxFutsTradePackets.def"
#define AX_PACKET_FAMILY_NAME futsTradePacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
