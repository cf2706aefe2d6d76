#pragma once
// The new-stock packet family, made from AxNewStockPackets.def by the packet-family
// engine (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/newstock/AxNewStockPackets.def"
#define AX_PACKET_FAMILY_NAME newStockPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
