#pragma once
// Server address lists of the load-balance server (518/1008).
#include "network/AxNetworkAddrData.h"
#include "network/AxQurnCommBiz.h"

#define AX_PACKET_FAMILY_DEF "network/AxAddressListDataPacket.def"
#define AX_PACKET_FAMILY_NAME addressListPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
