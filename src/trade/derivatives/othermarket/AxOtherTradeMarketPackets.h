#pragma once
// The other-market counter's packet family, made from AxOtherTradeMarketPackets.def by the packet-family
// engine (network/AxPacketFamily.h).
#include "trade/derivatives/AxCounterPacket.h"

#define AX_PACKET_FAMILY_DEF "trade/derivatives/othermarket/AxOtherTradeMarketPackets.def"
#define AX_PACKET_FAMILY_NAME otherTradeMarketPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
