#pragma once
// Every function class of the two cloud-trade families, made from one table
// (AxCloudTradePackets.def): the ZELB classes on system 120, the GUSP classes on system
// 200. A fresh packet holds one request row with the single column "version" = "1.1.0";
// setters add their columns in the order of their first calls; getters read the row the
// cursor stands on and give the empty text for a missing column.
#include "cloudtrade/AxCloudPacketBases.h"

#define AX_PACKET_FAMILY_DEF "cloudtrade/AxCloudTradePackets.def"
#define AX_PACKET_FAMILY_NAME cloudTradePacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
