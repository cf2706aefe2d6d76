#pragma once
// Bases of the information requests: the information server (system 100) and the
// product server's price-alert base (system 115); the product server's information and
// product bases are those of the transport (network/AxProductPacket.h).
#include "network/AxProductPacket.h"
#include "network/AxTablePacket.h"

namespace ax {

class AxInfoPacket : public AxTablePacket {
public:
    static constexpr int kSystemNo = 100;

    // initWithFunId: a request of `funId` to the information server.
    explicit AxInfoPacket(int funId) : AxTablePacket(kSystemNo, funId) {}
    AxInfoPacket(int subSysNo, int funId) : AxTablePacket(subSysNo, funId) {}
    AxInfoPacket(AxFromStream tag, const AxByteData& body) : AxTablePacket(tag, body) {}

    // "error_no" of the first answer row as an integer (0 when absent).
    int getErrorNO() { return getIntValue(QStringLiteral("error_no")); }
    std::optional<QString> getErrorInfo() { return getStringValue(QStringLiteral("error_info")); }
};

// Base of the price-alert tactic requests of the product server.
class AxNotificationPacket : public AxTablePacket {
public:
    static constexpr int kSystemNo = 115;
    explicit AxNotificationPacket(int funId) : AxTablePacket(kSystemNo, funId) {}
    AxNotificationPacket(int subSysNo, int funId) : AxTablePacket(subSysNo, funId) {}
    AxNotificationPacket(AxFromStream tag, const AxByteData& body) : AxTablePacket(tag, body) {}

    int getErrorNO() { return getIntValue(QStringLiteral("error_no")); }
    std::optional<QString> getErrorInfo() { return getStringValue(QStringLiteral("error_info")); }
};

} // namespace ax
