#pragma once
// The mobile access server's packet family (system 104), made from AxQurnPackets.def by
// the packet-family engine (network/AxPacketFamily.h).
#include "network/AxQurnCommBiz.h"

#include <QStringList>

#define AX_PACKET_FAMILY_DEF "MainFrame/packets/AxQurnPackets.def"
#define AX_PACKET_FAMILY_NAME qurnPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
