#pragma once
// Token authentication (104/233); errors through AxQurnCommBiz::getErrorNO/getErrorInfo.
#include "network/AxQurnCommBiz.h"

#define AX_PACKET_FAMILY_DEF "network/AxQurnTokenAuthenPacket.def"
#define AX_PACKET_FAMILY_NAME tokenAuthenPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
