#include "trade/etf_hk_vote/AxEtfPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/etf_hk_vote/AxEtfPackets.def"
#define AX_PACKET_FAMILY_NAME etfPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
