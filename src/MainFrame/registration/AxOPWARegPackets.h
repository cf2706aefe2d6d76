#pragma once
// The OTC channel packets of the application-user registration (system 14), made from
// AxOPWARegPackets.def by the packet-family engine (network/AxPacketFamily.h).
#include "network/AxOPWATradePacket.h"

#define AX_PACKET_FAMILY_DEF "MainFrame/registration/AxOPWARegPackets.def"
#define AX_PACKET_FAMILY_NAME opwaRegPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
