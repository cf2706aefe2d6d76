#pragma once
// The login, credential and account packet family of the trading counter, made from
// AxTradeSessionPackets.def by the packet-family engine (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/session/AxTradeSessionPackets.def"
#define AX_PACKET_FAMILY_NAME tradeSessionPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
