#pragma once
// The OTC quote-system packet family (13000 to 13019 but the normal order, its cancel and the holder account), exchange type "O1"; the order pages of agreement-price, investor and click-deal trading send 13001, 13008 and 13019.
// Made from AxOtcQuotePackets.def by the packet-family engine (network/AxPacketFamily.h): one class
// per row, kind S (a column goes out once its setter ran, in the order of the first
// calls, after the session stamp the sender writes with setLoginInfoToPacket). Every class
// names its function without an instance (kFunctionId) and reads an answer with
// initWithStream; a getter of a column the answer lacks reads nothing.
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/negotiated/AxOtcQuotePackets.def"
#define AX_PACKET_FAMILY_NAME otcQuotePacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
