#pragma once
// The securities counter's product transfer and product account packets, made from AxOtcAccountPackets.def by the
// packet-family engine (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxOtcAccountPackets.def"
#define AX_PACKET_FAMILY_NAME otcAccountPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
