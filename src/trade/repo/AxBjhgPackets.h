#pragma once
// The quoted repo order and action packet family, made from AxBjhgPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/repo/AxBjhgPackets.def"
#define AX_PACKET_FAMILY_NAME bjhgPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
