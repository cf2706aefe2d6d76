#include "trade/etf_hk_vote/AxHKPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/etf_hk_vote/AxHKPackets.def"
#define AX_PACKET_FAMILY_NAME hkPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
