#pragma once
// The product server's information, product-description and price-alert requests
// (system 115) and the access server's company search, made from
// AxProductInfoPackets.def by the packet-family engine (network/AxPacketFamily.h).
#include "network/AxPacketFamily.h"
#include "info/requests/AxInfoPacket.h"

#include <QStringList>

#define AX_PACKET_FAMILY_DEF "info/requests/AxProductInfoPackets.def"
#define AX_PACKET_FAMILY_NAME productInfoPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
