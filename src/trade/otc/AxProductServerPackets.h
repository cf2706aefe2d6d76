#pragma once
// The product server's packets of the product mall, made from AxProductServerPackets.def by the
// packet-family engine (network/AxPacketFamily.h).
#include "network/AxProductPacket.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxProductServerPackets.def"
#define AX_PACKET_FAMILY_NAME productServerPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
