#pragma once
// Cuts received bytes into frames. Bytes are appended as they arrive; next() hands out
// each complete frame, or reports a broken stream once a head fails its check or
// announces a length outside 1..0x300000 (the stream stays broken until reset()).
#include "network/AxByteData.h"

#include <cstdint>
#include <span>

namespace ax {

class AxFrameCutter {
public:
    enum class Result { NeedMore, Frame, Broken };
    // An emptied buffer grown beyond this is replaced by a small one.
    static constexpr int kKeptCapacity = 10240;

    AxFrameCutter() = default;

    void append(const void* bytes, int n);
    void append(std::span<const std::uint8_t> bytes)
    {
        append(bytes.data(), static_cast<int>(bytes.size()));
    }
    // Frame: `frame` views the whole frame (head included) until the next call of
    // append, next or reset. NeedMore: wait for more bytes. Broken: discard the link.
    Result next(std::span<const std::uint8_t>& frame);
    bool isBroken() const { return broken_; }
    // Whether a whole frame (or a broken head) waits to be handed out by next().
    bool hasFrame() const;
    // Bytes held and not yet handed out.
    int pendingBytes() const { return buffer_.getUReadCount(); }
    // Bytes the buffer holds room for.
    int capacity() const { return buffer_.size(); }
    void reset();

private:
    AxByteData buffer_;  // cursor = start of the first frame not yet handed out
    bool broken_ = false;
};

} // namespace ax
