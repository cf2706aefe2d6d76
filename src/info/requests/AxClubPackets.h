#pragma once
// The advisory club's packet family (information server 100, product server 115 for the
// SMS check code), made from AxClubPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxPacketFamily.h"
#include "info/requests/AxInfoPacket.h"

#define AX_PACKET_FAMILY_DEF "info/requests/AxClubPackets.def"
#define AX_PACKET_FAMILY_NAME clubPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
