#pragma once
// The credit counter's login, password, security and risk members, made from
// AxMarginLoginPackets.def by the packet-family engine (network/AxPacketFamily.h).
#include "trade/margin/protocol/AxMarginTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/margin/protocol/AxMarginLoginPackets.def"
#define AX_PACKET_FAMILY_NAME marginLoginPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
