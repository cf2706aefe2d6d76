#pragma once
// The suitability and agreement packet family, made from AxSuitabilityPackets.def by the packet-family
// engine (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/suitability/AxSuitabilityPackets.def"
#define AX_PACKET_FAMILY_NAME suitabilityPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
