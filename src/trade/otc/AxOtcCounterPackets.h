#pragma once
// The securities counter's packets of the OTC financial products (securities, bank and
// trust products), made from AxOtcCounterPackets.def by the
// packet-family engine (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/otc/AxOtcCounterPackets.def"
#define AX_PACKET_FAMILY_NAME otcCounterPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
