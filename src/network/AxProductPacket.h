#pragma once
// The two bases of the product server's packets (system 115): AxProductPacket for the
// product mall and the information side, AxMsgSubPacket for the multi-finance products.
// Both are trade packets readdressed to 115 that add nothing else: answers are read and
// judged as every trade packet's. System 115 is no trade system: the controller adds no
// token and sends over the plain link; the session stamp puts on no account columns but
// the client id (the product server needs no password).
#include "network/AxTradePacket.h"

namespace ax {

class AxProductPacket : public AxTradePacket {
public:
    static constexpr int kSystemNo = 115;
    // initWithFunId: a request of `funId` to the product server.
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

} // namespace ax
