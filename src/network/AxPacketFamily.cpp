#include "network/AxPacketFamily.h"

namespace ax {

void AxPacketEngine::initRequest(AxTablePacket& packet, const AxPacketSpec& spec)
{
    if (spec.kind != 'D') {
        // Kind S: only the columns with a default exist at first, set in table order.
        packet.appendRow();
        for (const AxPacketColumnSpec& c : spec.request)
            if (c.defaultValue && c.set)
                c.set(packet, c.defaultValue());
        return;
    }
    for (const AxPacketColumnSpec& c : spec.request)
        packet.bizTable().addColumn(QString::fromLatin1(c.column), c.type);
    packet.appendRow();
    for (const AxPacketColumnSpec& c : spec.request) {
        if (c.defaultValue && c.set)
            c.set(packet, c.defaultValue());
    }
}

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
