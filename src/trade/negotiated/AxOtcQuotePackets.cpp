#include "trade/negotiated/AxOtcQuotePackets.h"

#define AX_PACKET_FAMILY_DEF "trade/negotiated/AxOtcQuotePackets.def"
#define AX_PACKET_FAMILY_NAME otcQuotePacketSpecs
#include "network/AxPacketFamilyDefine.inc"
