#pragma once
// Typed records of the securities counter, made from AxTradeQueryRecords.def by the
// packet-family engine (network/AxPacketFamily.h). The counter's other list functions
// are asked through the generic query record.
#include "network/AxTradePacket.h"

#define AX_PACKET_FAMILY_DEF "trade/query/AxTradeQueryRecords.def"
#define AX_PACKET_FAMILY_NAME tradeQueryRecordSpecs
#include "network/AxPacketFamilyDeclare.inc"

namespace ax {

// The futures counter's (system 111) table record with the terminal's columns
// `op_station`, `mac_addr` and `disk_serial_id`, declared in that order and without a
// data row: a caller appends a row before it sets them.
class AxTradeSearchPacket : public AxTablePacket {
public:
    // The plain object: no system, no function, no dataset columns.
    AxTradeSearchPacket();
    // initWithSubSysNo:funId: the table packet's, then the three columns.
    AxTradeSearchPacket(int subSysNo, int funId);
    AxTradeSearchPacket(AxFromStream f, const AxByteData& body) : AxTablePacket(f, body) {}
    // initWithFunId: on the futures counter.
    static std::unique_ptr<AxTradeSearchPacket> initWithFunId(int funId);

    // The current row's columns.
    void setStation(const QString& v) { setValue(v, QStringLiteral("op_station")); }
    void setMacaddr(const QString& v) { setValue(v, QStringLiteral("mac_addr")); }
    void setDiskSerialId(const QString& v) { setValue(v, QStringLiteral("disk_serial_id")); }
    // Empty texts in the three columns of the current row; nothing without a data row.
    void setTradeDefault();

    int getErrorNO() { return getIntValue(QStringLiteral("error_no")); }
    std::optional<QString> getErrorInfo() { return getStringValue(QStringLiteral("error_info")); }
};

} // namespace ax
