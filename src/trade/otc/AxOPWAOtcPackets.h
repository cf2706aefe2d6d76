#pragma once
// The OPWA back office's OTC product packets, made from AxOPWAOtcPackets.def by the
// packet-family engine (network/AxPacketFamily.h).
#include "network/AxOPWATradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxOPWAOtcPackets.def"
#define AX_PACKET_FAMILY_NAME opwaOtcPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
