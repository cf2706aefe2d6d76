#pragma once
// The information server's packet family (system 100), made from AxInfoPackets.def by
// the packet-family engine (network/AxPacketFamily.h).
#include "network/AxPacketFamily.h"
#include "info/requests/AxInfoPacket.h"

#define AX_PACKET_FAMILY_DEF "info/requests/AxInfoPackets.def"
#define AX_PACKET_FAMILY_NAME infoPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
