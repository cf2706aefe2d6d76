#pragma once
// Base of the packets of the customer-management server (system 101). It reads no
// error columns itself: members that answer with "error_no" / "error_info" declare
// their own getErrorNo / getErrorInfo.
#include "network/AxTablePacket.h"

namespace ax {

class AxManagementPacket : public AxTablePacket {
public:
    static constexpr int kSystemNo = 101;

    // initWithFunId: a request of function `funId` to system 101, without rows.
    explicit AxManagementPacket(int funId) : AxTablePacket(kSystemNo, funId) {}
    AxManagementPacket(AxFromStream tag, const AxByteData& body) : AxTablePacket(tag, body) {}

protected:
    AxManagementPacket(int subSysNo, int funId) : AxTablePacket(subSysNo, funId) {}
};

} // namespace ax
