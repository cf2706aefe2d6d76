#pragma once
// The financed new-stock packets of the pledge-financing products: 28761, 28762 and 28763.
// Made from AxRzdxNewStockPackets.def by the packet-family engine (network/AxPacketFamily.h): one class
// per row, kind S (a column goes out once its setter ran, in the order of the first
// calls, after the session stamp the sender writes with setLoginInfoToPacket). Every class
// names its function without an instance (kFunctionId) and reads an answer with
// initWithStream; a getter of a column the answer lacks reads nothing.
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/pledge/AxRzdxNewStockPackets.def"
#define AX_PACKET_FAMILY_NAME rzdxNewStockPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
