#pragma once
// The stock-pledge request types: the fee check 7790, the repayment order 28538, the pledge-financing cancel 28760 and early repayment 7798, and 7781, 7757, 7783, 7793.
// Made from AxPledgeRequestPackets.def by the packet-family engine (network/AxPacketFamily.h): one class
// per row, kind S (a column goes out once its setter ran, in the order of the first
// calls, after the session stamp the sender writes with setLoginInfoToPacket). Every class
// names its function without an instance (kFunctionId) and reads an answer with
// initWithStream; a getter of a column the answer lacks reads nothing.
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/pledge/AxPledgeRequestPackets.def"
#define AX_PACKET_FAMILY_NAME pledgeRequestPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
