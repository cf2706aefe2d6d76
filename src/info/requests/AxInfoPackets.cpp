#include "info/requests/AxInfoPackets.h"

#define AX_PACKET_FAMILY_DEF "info/requests/AxInfoPackets.def"
#define AX_PACKET_FAMILY_NAME infoPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
