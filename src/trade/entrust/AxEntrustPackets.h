#pragma once
// The order, position and amount packet family of the trading counter (functions 300,
// 301, 302, 304, 403, 409, the declared 303, 607, 608, 307, 308, 611, and the legacy
// fixed-column forms), made from AxEntrustPackets.def by the packet-family engine
// (network/AxPacketFamily.h).
#include "network/AxTradePacket.h"

#include <QStringList>

namespace ax {

// The text of `column` in every data row of an answer, in row order (an empty cell as
// the empty text); empty when the answer has no such column. The cursor is left on the
// first data row.
QStringList answerColumn(AxTablePacket& answer, const QString& column);

} // namespace ax

#define AX_PACKET_FAMILY_DEF "trade/entrust/AxEntrustPackets.def"
#define AX_PACKET_FAMILY_NAME entrustPacketSpecs
#include "network/AxPacketFamilyDeclare.inc"
