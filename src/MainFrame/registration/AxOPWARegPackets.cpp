#include "MainFrame/registration/AxOPWARegPackets.h"

#define AX_PACKET_FAMILY_DEF "MainFrame/registration/AxOPWARegPackets.def"
#define AX_PACKET_FAMILY_NAME opwaRegPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
