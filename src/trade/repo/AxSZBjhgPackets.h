#pragma once
// The Shenzhen quote-repo packet family, made from AxSZBjhgPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/repo/AxSZBjhgPackets.def"
#define AX_PACKET_FAMILY_NAME szBjhgPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
