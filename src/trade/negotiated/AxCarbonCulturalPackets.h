#pragma once
// The carbon and cultural exchange packet family (305 to 307, 410, 600 to 611, 28389, 28600 to 28602); no page sends them.
// Made from AxCarbonCulturalPackets.def by the packet-family engine (network/AxPacketFamily.h): one class
// per row, kind S (a column goes out once its setter ran, in the order of the first
// calls, after the session stamp the sender writes with setLoginInfoToPacket). Every class
// names its function without an instance (kFunctionId) and reads an answer with
// initWithStream; a getter of a column the answer lacks reads nothing.
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/negotiated/AxCarbonCulturalPackets.def"
#define AX_PACKET_FAMILY_NAME carbonCulturalPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
