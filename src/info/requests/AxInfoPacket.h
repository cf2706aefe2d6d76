#pragma once
// Bases of the information requests: the information server (system 100), the product
// server's information and product bases (system 115) and its price-alert base.
#include "network/AxTablePacket.h"
#include "network/AxTradePacket.h"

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

// The product server's base of the product business; the information members use it
// as it is.
class AxProductPacket : public AxTradePacket {
public:
    static constexpr int kSystemNo = 115;
    explicit AxProductPacket(int funId) : AxTradePacket(kSystemNo, funId) {}
    AxProductPacket(int subSysNo, int funId) : AxTradePacket(subSysNo, funId) {}
    AxProductPacket(AxFromStream tag, const AxByteData& body) : AxTradePacket(tag, body) {}
};

// The second base of the product server; behaves as AxProductPacket.
class AxMsgSubPacket : public AxTradePacket {
public:
    static constexpr int kSystemNo = 115;
    explicit AxMsgSubPacket(int funId) : AxTradePacket(kSystemNo, funId) {}
    AxMsgSubPacket(int subSysNo, int funId) : AxTradePacket(subSysNo, funId) {}
    AxMsgSubPacket(AxFromStream tag, const AxByteData& body) : AxTradePacket(tag, body) {}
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
