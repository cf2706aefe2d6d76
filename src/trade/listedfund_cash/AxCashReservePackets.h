#pragma once
// The reserved withdrawal and retained-amount packet family, made from AxCashReservePackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/listedfund_cash/AxCashReservePackets.def"
#define AX_PACKET_FAMILY_NAME cashReservePacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
