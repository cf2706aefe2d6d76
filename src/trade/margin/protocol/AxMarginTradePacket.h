#pragma once
// Base of the margin counter's records: a trade packet pinned to system 112. A member is
// a function id and the names of its columns; its setters add their column at first use
// (wire order = first-write order) and its getters read the current row.
#include "network/AxTradePacket.h"

#include <QStringView>
#include <span>

namespace ax {

class AxMarginTradePacket : public AxTradePacket {
public:
    static constexpr int kSystemNo = 112;

    // initWithFunId: a request of `funId` to the credit counter.
    explicit AxMarginTradePacket(int funId) : AxTradePacket(kSystemNo, funId) {}
    // The family engine's constructor; the system is always the credit counter's.
    AxMarginTradePacket(int subSysNo, int funId) : AxTradePacket(subSysNo, funId) {}
    AxMarginTradePacket(AxFromStream tag, const AxByteData& body) : AxTradePacket(tag, body) {}
};

// The column an accessor of a member reads or writes: the name after "set"/"get" in lower
// case with "_" before each interior capital ("setDynPwd1" -> "dyn_pwd1", "getEMail" ->
// "e_mail"); the session columns SessionNo, UserCode and UserParam1..3 keep their capitals;
// a few members name some columns otherwise (memberColumnExceptions). `className` picks the
// member's exceptions; empty for the general rule alone.
QString axMemberColumnOf(QStringView accessor, QStringView className = {});

struct AxMemberColumnException {
    const char* className; // nullptr: every member
    const char* accessor;  // without "set"/"get"
    const char* column;
};
std::span<const AxMemberColumnException> memberColumnExceptions();

} // namespace ax
