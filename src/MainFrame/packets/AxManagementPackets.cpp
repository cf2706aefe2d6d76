#include "MainFrame/packets/AxManagementPackets.h"

#define AX_PACKET_FAMILY_DEF "MainFrame/packets/AxManagementPackets.def"
#define AX_PACKET_FAMILY_NAME managementPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
