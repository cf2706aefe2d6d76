#include "trade/query/AxTradeQueryRecords.h"

#define AX_PACKET_FAMILY_DEF "trade/query/AxTradeQueryRecords.def"
#define AX_PACKET_FAMILY_NAME tradeQueryRecordSpecs
#include "network/AxPacketFamilyDefine.inc"

namespace ax {

AxTradeSearchPacket::AxTradeSearchPacket() : AxTablePacket(0, 0) {}

AxTradeSearchPacket::AxTradeSearchPacket(int subSysNo, int funId) : AxTablePacket(subSysNo, funId)
{
    for (const char* c : {"op_station", "mac_addr", "disk_serial_id"})
        addStringColumn(QString::fromLatin1(c));
}

std::unique_ptr<AxTradeSearchPacket> AxTradeSearchPacket::initWithFunId(int funId)
{
    return std::make_unique<AxTradeSearchPacket>(111, funId);
}

void AxTradeSearchPacket::setTradeDefault()
{
    if (getRowCount() < 2)
        return;
    for (const char* c : {"op_station", "mac_addr", "disk_serial_id"})
        setValue(QStringLiteral(""), QString::fromLatin1(c));
}

} // namespace ax
