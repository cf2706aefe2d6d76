#pragma once
// The share-transfer system packet family: the order 332, the cancel 334, the order list 333, the intent quotations 393 and the quotation query 6177.
// Made from AxThirdMarketPackets.def by the packet-family engine (network/AxPacketFamily.h): one class
// per row, kind S (a column goes out once its setter ran, in the order of the first
// calls, after the session stamp the sender writes with setLoginInfoToPacket). Every class
// names its function without an instance (kFunctionId) and reads an answer with
// initWithStream; a getter of a column the answer lacks reads nothing.
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/negotiated/AxThirdMarketPackets.def"
#define AX_PACKET_FAMILY_NAME thirdMarketPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
