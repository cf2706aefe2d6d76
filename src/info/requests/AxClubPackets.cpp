#include "info/requests/AxClubPackets.h"

#define AX_PACKET_FAMILY_DEF "info/requests/AxClubPackets.def"
#define AX_PACKET_FAMILY_NAME clubPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
