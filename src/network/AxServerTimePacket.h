#pragma once
// Server time (104/203): a request without columns, so without body; the answer's
// "time_stamp" is the server time in milliseconds since 1970.
#include "network/AxQurnCommBiz.h"

#define AX_PACKET_FAMILY_DEF "network/AxServerTimePacket.def"
#define AX_PACKET_FAMILY_NAME serverTimePacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
