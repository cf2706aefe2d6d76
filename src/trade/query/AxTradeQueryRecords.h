#pragma once
// Typed records of the securities counter, made from AxTradeQueryRecords.def by the
// packet-family engine (network/AxPacketFamily.h). The counter's other list functions
// are asked through the generic query record.
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/query/AxTradeQueryRecords.def"
#define AX_PACKET_FAMILY_NAME tradeQueryRecordSpecs
#include "network/AxPacketFamilyDeclare.inc"
