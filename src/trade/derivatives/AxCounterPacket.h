#pragma once
// Base of a derivative counter's packet family: a trade packet that only pins the
// counter's system number (futures 111, options 18, other market 118). A caller may
// still readdress one packet with setSubSystemNo, or construct it for another system
// (the generic query carries every system's functions on the futures base).
#include "network/AxTradePacket.h"

namespace ax {

template <int Sys>
class AxCounterPacket : public AxTradePacket {
public:
    static constexpr int kSystemNo = Sys;
    // initWithFunId: a request of `funId` to this counter.
    explicit AxCounterPacket(int funId) : AxTradePacket(Sys, funId) {}
    // initWithSubSysNo:funId: keeps the system it is given.
    AxCounterPacket(int subSysNo, int funId) : AxTradePacket(subSysNo, funId) {}
    AxCounterPacket(AxFromStream tag, const AxByteData& body) : AxTradePacket(tag, body) {}
};

class AxFutsTradePacket : public AxCounterPacket<111> {
public:
    using AxCounterPacket::AxCounterPacket;
};
class AxOptionPacket : public AxCounterPacket<18> {
public:
    using AxCounterPacket::AxCounterPacket;
};
class AxOtherTradeMarketPacket : public AxCounterPacket<118> {
public:
    using AxCounterPacket::AxCounterPacket;
};

} // namespace ax
