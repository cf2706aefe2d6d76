#pragma once
// The option counter's packet family, made from AxOptionPackets.def by the packet-family
// engine (network/AxPacketFamily.h).
#include "trade/derivatives/AxCounterPacket.h"

#define AX_PACKET_FAMILY_DEF "trade/derivatives/options/AxOptionPackets.def"
#define AX_PACKET_FAMILY_NAME optionPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
