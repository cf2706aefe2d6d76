#pragma once
// The structured-fund split and merge packet family, made from AxFundDiskPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/listedfund_cash/AxFundDiskPackets.def"
#define AX_PACKET_FAMILY_NAME fundDiskPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
