#pragma once
// The stock-pledge repo packet family (7758, 7780, 7785 to 7797, 28537 to 28541) with the pledge-financing order 7797.
// Made from AxRepurchasePackets.def by the packet-family engine (network/AxPacketFamily.h): one class
// per row, kind S (a column goes out once its setter ran, in the order of the first
// calls, after the session stamp the sender writes with setLoginInfoToPacket). Every class
// names its function without an instance (kFunctionId) and reads an answer with
// initWithStream; a getter of a column the answer lacks reads nothing.
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/pledge/AxRepurchasePackets.def"
#define AX_PACKET_FAMILY_NAME repurchasePacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
