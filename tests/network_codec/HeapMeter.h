#pragma once
// Heap use of this test program: its malloc counts the bytes in use and their peak, and
// forwards to the C library's allocator. The address sanitizer's runtime owns malloc,
// so under it there is no meter (available() is false).
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define AX_HEAP_METER 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AX_HEAP_METER 0
#endif
#endif
#ifndef AX_HEAP_METER
#define AX_HEAP_METER 1
#endif

namespace axtest {

// The peak of the heap bytes in use while it lives, above the level at its construction.
class HeapPeak {
public:
    HeapPeak();
    std::int64_t growth() const;
    static bool available() { return AX_HEAP_METER != 0; }

private:
    std::int64_t start_ = 0;
};

} // namespace axtest
