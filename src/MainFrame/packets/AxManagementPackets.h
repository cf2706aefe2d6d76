#pragma once
// The customer-management server's packet family (system 101), made from
// AxManagementPackets.def by the packet-family engine (network/AxPacketFamily.h).
#include "MainFrame/packets/AxManagementPacket.h"

#define AX_PACKET_FAMILY_DEF "MainFrame/packets/AxManagementPackets.def"
#define AX_PACKET_FAMILY_NAME managementPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
