#include "trade/negotiated/AxCulturalDeliveryPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/negotiated/AxCulturalDeliveryPackets.def"
#define AX_PACKET_FAMILY_NAME culturalDeliveryPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
