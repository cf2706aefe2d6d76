#include "network/AxCMPPacket.h"

#include "network/AxNetEvent.h"

namespace ax {

AxCMPPacket::AxCMPPacket()
{
    message_.setIntegerTag(QStringLiteral("5"), kFunctionId);
}

AxByteData AxCMPPacket::pack() const
{
    AxByteData frame;
    const std::uint8_t head[4] = {0, 0, 0, 0};
    frame.write(head, 4);
    message_.pack(frame, kAxCharSetUTF8);
    AxNetEvent::writeFrameHead(frame.data(), frame.getDatalen() - AxNetEvent::kFrameHeadLength);
    frame.seek();
    return frame;
}

} // namespace ax
