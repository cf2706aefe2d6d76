#pragma once
// The securities counter's service-product packets, made from AxOtcServicePackets.def by the
// packet-family engine (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxOtcServicePackets.def"
#define AX_PACKET_FAMILY_NAME otcServicePacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
