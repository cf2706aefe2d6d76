#pragma once
// User operation record (104/229): one request row whose columns are added in the
// order of the setter calls.
#include "network/AxQurnCommBiz.h"

#define AX_PACKET_FAMILY_DEF "MainFrame/startup/AxQurnOPRecord.def"
#define AX_PACKET_FAMILY_NAME opRecordPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
