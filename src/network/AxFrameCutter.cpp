#include "network/AxFrameCutter.h"

#include "network/AxNetEvent.h"

namespace ax {

void AxFrameCutter::append(const void* bytes, int n)
{
    if (broken_ || !bytes || n <= 0)
        return;
    // Frames handed out are gone; move what is left to the front once it pays.
    const int consumed = buffer_.getReadCount();
    if (consumed > 0 && (buffer_.getUReadCount() == 0 || consumed >= (64 << 10)))
        buffer_.discardRead();
    buffer_.append(bytes, n);
}

AxFrameCutter::Result AxFrameCutter::next(std::span<const std::uint8_t>& frame)
{
    if (broken_)
        return Result::Broken;
    const auto pending = buffer_.unreadBytes();
    if (pending.size() < static_cast<std::size_t>(AxNetEvent::kFrameHeadLength)) {
        // Emptied after a large answer: give its memory back rather than keep it for
        // the life of the link.
        if (pending.empty() && buffer_.size() > kKeptCapacity)
            buffer_ = AxByteData();
        return Result::NeedMore;
    }
    const int length = AxNetEvent::checkHeadAvailable(pending);
    const bool headOk = pending[0] == (pending[1] ^ pending[2] ^ pending[3]);
    if (!headOk || length < AxNetEvent::kMinFrameLength || length > AxNetEvent::kMaxFrameLength) {
        broken_ = true;
        return Result::Broken;
    }
    const std::size_t total = static_cast<std::size_t>(length) + AxNetEvent::kFrameHeadLength;
    if (pending.size() < total)
        return Result::NeedMore;
    frame = pending.first(total);
    buffer_.MoveOffset(static_cast<int>(total));
    return Result::Frame;
}

bool AxFrameCutter::hasFrame() const
{
    if (broken_)
        return true;
    const auto pending = buffer_.unreadBytes();
    if (pending.size() < static_cast<std::size_t>(AxNetEvent::kFrameHeadLength))
        return false;
    const int length = AxNetEvent::checkHeadAvailable(pending);
    return length < AxNetEvent::kMinFrameLength || length > AxNetEvent::kMaxFrameLength ||
           pending.size() >= static_cast<std::size_t>(length) + AxNetEvent::kFrameHeadLength;
}

void AxFrameCutter::reset()
{
    buffer_.clear();
    broken_ = false;
}

} // namespace ax
