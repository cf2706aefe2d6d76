#pragma once
// Made from AxCulturalDeliveryPackets.def by the packet-family engine (network/AxPacketFamily.h): one class per
// row, kind S; every class names its function without an instance (kFunctionId) and reads
// an answer with initWithStream; a getter of a column the answer lacks reads nothing.
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/negotiated/AxCulturalDeliveryPackets.def"
#define AX_PACKET_FAMILY_NAME culturalDeliveryPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
