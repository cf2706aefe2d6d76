#include "trade/negotiated/AxOtcQuoteOrderPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/negotiated/AxOtcQuoteOrderPackets.def"
#define AX_PACKET_FAMILY_NAME otcQuoteOrderPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
