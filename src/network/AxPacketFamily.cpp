#include "network/AxPacketFamily.h"
#include "network/AxPacketFamilyCells.h"

namespace ax {

void AxPacketEngine::initRequest(AxTablePacket& packet, const AxPacketSpec& spec)
{
    if (spec.kind != 'D') {
        // Kind S: only the columns with a default exist at first, set in table order.
        packet.appendRow();
        for (const AxPacketColumnSpec& c : spec.request)
            if (c.defaultValue && c.hasSetter())
                c.set(packet, c.defaultValue());
        return;
    }
    for (const AxPacketColumnSpec& c : spec.request)
        packet.bizTable().addColumn(QString::fromLatin1(c.column), c.type);
    packet.appendRow();
    for (const AxPacketColumnSpec& c : spec.request) {
        if (c.defaultValue && c.hasSetter())
            c.set(packet, c.defaultValue());
    }
}

namespace {
// The setters' own write of a request column (protected in the packet), reached the way
// the generated setters reach it.
struct RequestColumnWriter : AxTablePacket {
    using AxTablePacket::setRequestColumn;
};
} // namespace

template <class Cell>
void axPacketSetCell(AxTablePacket& packet, const char* column, const QVariant& value)
{
    (packet.*&RequestColumnWriter::setRequestColumn)(QString::fromUtf8(column), Cell::type,
                                                     Cell::toVariant(Cell::fromVariant(value)));
}

template <class Cell>
QVariant axPacketGetCell(AxTablePacket& packet, const char* column)
{
    return Cell::resultToVariant(Cell::read(packet, QString::fromUtf8(column)));
}

#define AX_PACKET_CELL_FUNCTIONS(T)                                                         \
    template void axPacketSetCell<AxCell##T>(AxTablePacket&, const char*, const QVariant&); \
    template QVariant axPacketGetCell<AxCell##T>(AxTablePacket&, const char*);
AX_PACKET_CELL_KINDS(AX_PACKET_CELL_FUNCTIONS)
#undef AX_PACKET_CELL_FUNCTIONS

bool AxPacketSpec::hasSetter(const QString& column) const
{
    for (const AxPacketColumnSpec& c : request)
        if (column == QLatin1String(c.column))
            return true;
    return false;
}

bool AxPacketSpec::declaresRequestColumn(const QString& column) const
{
    if (hasSetter(column))
        return true;
    for (const AxPacketColumnSpec& c : added)
        if (column == QLatin1String(c.column))
            return true;
    return false;
}

} // namespace ax
