#include "network/AxPacketFamily.h"

namespace ax {

void AxPacketEngine::initRequest(AxTablePacket& packet, const AxPacketSpec& spec)
{
    if (spec.kind != 'D') {
        packet.appendRow();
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

} // namespace ax
