#pragma once
// The bases of the cloud-trade packets: AxZelbPacket (system 120) and AxGuspPacket
// (system 200), whose function classes are the rows of AxCloudTradePackets.def, and five
// further gateway bases with systems of their own and no function classes.
//
// A request is one row of text columns that starts with "version" ("1.1.0"); every
// further column exists once its setter was called, in the order of the first calls.
// Answers are read as the gateway sends them: the field protection lists no answer
// column, so nothing is deciphered. The classes convert and validate nothing.
#include "network/AxTablePacket.h"

#include <QString>
#include <optional>

namespace ax {

// What every cloud-trade base offers beyond the table packet.
class AxCloudPacket : public AxTablePacket {
public:
    static inline const QString kDefaultVersion = QStringLiteral("1.1.0");

    AxCloudPacket(int subSysNo, int funId) : AxTablePacket(subSysNo, funId) {}
    AxCloudPacket(AxFromStream tag, const AxByteData& body) : AxTablePacket(tag, body) {}

    // The error columns of the current answer row; nothing when the answer lacks them.
    std::optional<QString> getErrorNo() { return getStringValue(QStringLiteral("error_no")); }
    std::optional<QString> getErrorInfo() { return getStringValue(QStringLiteral("error_info")); }

    // "version" of the request or answer row, "1.1.0" when the row has none.
    QString getVersion() { return getStringValue(QStringLiteral("version")).value_or(kDefaultVersion); }

    // A cloud request column: added once, on the first call, then replaced; a null
    // value writes nothing (the column goes out empty). A packet without its request row
    // (a bare base packet) gets it first.
    void setCloudColumn(const QString& column, const QString& value);
};

// The ZELB gateway's family base.
class AxZelbPacket : public AxCloudPacket {
public:
    static constexpr int kSubSystemNo = 120;
    explicit AxZelbPacket(int funId) : AxCloudPacket(kSubSystemNo, funId) {}
    AxZelbPacket(int subSysNo, int funId) : AxCloudPacket(subSysNo, funId) {}
    AxZelbPacket(AxFromStream tag, const AxByteData& body) : AxCloudPacket(tag, body) {}
};

// The GUSP gateway's family base, with the device and company columns of every request.
class AxGuspPacket : public AxCloudPacket {
public:
    static constexpr int kSubSystemNo = 200;
    explicit AxGuspPacket(int funId) : AxCloudPacket(kSubSystemNo, funId) {}
    AxGuspPacket(int subSysNo, int funId) : AxCloudPacket(subSysNo, funId) {}
    AxGuspPacket(AxFromStream tag, const AxByteData& body) : AxCloudPacket(tag, body) {}

    void setMobileUuid(const QString& v) { setCloudColumn(QStringLiteral("mobile_uuid"), v); }
    void setOpStation(const QString& v) { setCloudColumn(QStringLiteral("op_station"), v); }
    // The column the login classes write with setCompId.
    void setCompany_ID(const QString& v) { setCloudColumn(QStringLiteral("comp_id"), v); }
};

// The further gateway bases: initWithFunId gives a packet of the base's system.
template <int System>
class AxCloudSystemPacket : public AxCloudPacket {
public:
    static constexpr int kSubSystemNo = System;
    explicit AxCloudSystemPacket(int funId) : AxCloudPacket(System, funId) {}
    AxCloudSystemPacket(AxFromStream tag, const AxByteData& body) : AxCloudPacket(tag, body) {}
};

using AxZelbUserCenterPacket = AxCloudSystemPacket<1>;
using AxZelbStockTradePacket = AxCloudSystemPacket<1000>;
using AxZelbCircleCloudPacket = AxCloudSystemPacket<5001>;

class AxZelbManagerPacket : public AxCloudSystemPacket<1001> {
public:
    using AxCloudSystemPacket::AxCloudSystemPacket;
    // The "error_pathinfo" column of the current answer row.
    std::optional<QString> getErrorInfo1() { return getStringValue(QStringLiteral("error_pathinfo")); }
};

class AxZelbHKPacket : public AxCloudSystemPacket<1800> {
public:
    using AxCloudSystemPacket::AxCloudSystemPacket;
    void setVersion(const QString& v) { setCloudColumn(QStringLiteral("version"), v); }
    void setMobileUuid(const QString& v) { setCloudColumn(QStringLiteral("mobile_uuid"), v); }
    void setOpStation(const QString& v) { setCloudColumn(QStringLiteral("op_station"), v); }
};

} // namespace ax
