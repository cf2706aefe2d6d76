#pragma once
// Base of the packets of the mobile access server (system 104). A plain AxQurnCommBiz
// also serves functions without a class of their own (654: sent with neither row nor
// column, answer rows read by name).
#include "network/AxTablePacket.h"

namespace ax {

class AxQurnCommBiz : public AxTablePacket {
public:
    static constexpr int kSystemNo = 104;

    // initWithFunId: a request of function `funId` to system 104, without rows.
    explicit AxQurnCommBiz(int funId);
    AxQurnCommBiz(AxFromStream tag, const AxByteData& body);
    static std::unique_ptr<AxQurnCommBiz> initWithStream(const AxByteData& body);

    // "error_no" / "error_info" of the current (first) row; 0 / nothing when absent.
    int getErrorNO();
    std::optional<QString> getErrorInfo();

protected:
    // For members sent to another system through the same server (518, 109).
    AxQurnCommBiz(int subSysNo, int funId);
};

} // namespace ax
