#include "MainFrame/startup/AxQurnOPRecord.h"

#define AX_PACKET_FAMILY_DEF "MainFrame/startup/AxQurnOPRecord.def"
#define AX_PACKET_FAMILY_NAME opRecordPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
