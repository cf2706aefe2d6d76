#pragma once
// The sixteen refinancing requests: eight on the credit counter (AxRefinanceConvention...,
// system 112) and eight on the securities counter (AxRefinanceLoan..., system 103). Made
// from AxRefinancePackets.def by the packet-family engine (network/AxPacketFamily.h): one
// class per row, kind S (a column goes out once its setter ran, in the order of the first
// calls, after the session stamp); a column whose setter never ran is not sent at all.
#include "network/AxTradePacket.h"
#include "trade/margin/protocol/AxMarginTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/pledge/refinancing/AxRefinancePackets.def"
#define AX_PACKET_FAMILY_NAME refinancePacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
