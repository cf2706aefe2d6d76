#pragma once
// The heartbeat: a message holding only tag "5" = 33, framed as every event.
#include "network/AxByteData.h"
#include "network/AxEsbMessage.h"

namespace ax {

class AxCMPPacket {
public:
    static constexpr int kFunctionId = 33;

    AxCMPPacket();
    // The 9-byte frame 05 00 00 05 35 3D 33 33 00.
    AxByteData pack() const;

private:
    AxEsbMessage message_;
};

} // namespace ax
