#include "trade/etf_hk_vote/AxNetVotePackets.h"

#define AX_PACKET_FAMILY_DEF "trade/etf_hk_vote/AxNetVotePackets.def"
#define AX_PACKET_FAMILY_NAME netVotePacketSpecs
#include "network/AxPacketFamilyDefine.inc"
