#include "trade/derivatives/options/AxOptionPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/derivatives/options/AxOptionPackets.def"
#define AX_PACKET_FAMILY_NAME optionPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
