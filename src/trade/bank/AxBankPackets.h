#pragma once
// The bank transfer (452, 500, 501, 502, 418, 103) and multi-bank (9601-9610, 9613, 9614)
// packet family of the securities counter, made from AxBankPackets.def by the
// packet-family engine (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/bank/AxBankPackets.def"
#define AX_PACKET_FAMILY_NAME bankPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
