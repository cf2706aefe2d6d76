#pragma once
// What a family's table entries (network/AxPacketFamilyDefine.inc) call to set and get a
// column: the same work as the class's setter (the value taken from the QVariant as the
// setter's parameter) and getter of that column, compiled once for each cell type in
// AxPacketFamily.cpp. Calling the classes' inline setters and getters instead emitted a
// copy of each of them, with its conversions, for every column of every family, which
// made the families' files the dearest of the build under the sanitizers.
#include "network/AxPacketFamily.h"

namespace ax {

template <class Cell>
void axPacketSetCell(AxTablePacket& packet, const char* column, const QVariant& value);
template <class Cell>
QVariant axPacketGetCell(AxTablePacket& packet, const char* column);

// The cell kinds of the families' columns, one X(kind) each (AxCellS, AxCellI, ...).
#define AX_PACKET_CELL_KINDS(X) X(S) X(I) X(L) X(R) X(F) X(E)

#define AX_PACKET_CELL_FUNCTIONS(T)                                                          \
    extern template void axPacketSetCell<AxCell##T>(AxTablePacket&, const char*, const QVariant&); \
    extern template QVariant axPacketGetCell<AxCell##T>(AxTablePacket&, const char*);
AX_PACKET_CELL_KINDS(AX_PACKET_CELL_FUNCTIONS)
#undef AX_PACKET_CELL_FUNCTIONS

} // namespace ax
