#pragma once
// The securities counter's reserved-product packets, made from AxOtcReservedPackets.def by the
// packet-family engine (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxOtcReservedPackets.def"
#define AX_PACKET_FAMILY_NAME otcReservedPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
