#pragma once
// The fund packet family, made from AxFundPackets.def by the packet-family
// engine (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/fund/AxFundPackets.def"
#define AX_PACKET_FAMILY_NAME fundPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
