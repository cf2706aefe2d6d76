#pragma once
// The cash-management packet family, made from AxCashProductPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/listedfund_cash/AxCashProductPackets.def"
#define AX_PACKET_FAMILY_NAME cashProductPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
