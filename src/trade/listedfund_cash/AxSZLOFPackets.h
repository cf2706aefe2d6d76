#pragma once
// The Shanghai listed-fund packet family, made from AxSZLOFPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/listedfund_cash/AxSZLOFPackets.def"
#define AX_PACKET_FAMILY_NAME szLofPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
