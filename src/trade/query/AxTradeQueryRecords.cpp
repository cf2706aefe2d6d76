#include "trade/query/AxTradeQueryRecords.h"

#define AX_PACKET_FAMILY_DEF "trade/query/AxTradeQueryRecords.def"
#define AX_PACKET_FAMILY_NAME tradeQueryRecordSpecs
#include "network/AxPacketFamilyDefine.inc"
