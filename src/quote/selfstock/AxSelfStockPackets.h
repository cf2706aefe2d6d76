#pragma once
// The self-stock news packet of the information server, made from AxSelfStockPackets.def
// by the packet-family engine (network/AxPacketFamily.h).
#include "network/AxTablePacket.h"

#define AX_PACKET_FAMILY_DEF "quote/selfstock/AxSelfStockPackets.def"
#define AX_PACKET_FAMILY_NAME selfStockPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
