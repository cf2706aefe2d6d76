#pragma once
// Heap use of this test program: the bytes in use and their peak. Plainly, its own malloc
// counts them and forwards to the C library's allocator; under the address sanitizer,
// whose runtime owns malloc, the runtime's allocation hooks count them.
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define AX_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AX_HEAP_HOOKS 1
#endif
#endif
#ifdef AX_HEAP_HOOKS
#define AX_HEAP_METER 0
#else
#define AX_HEAP_METER 1
#endif

namespace axtest {

// The peak of the heap bytes in use while it lives, above the level at its construction.
class HeapPeak {
public:
    HeapPeak();
    std::int64_t growth() const;

private:
    std::int64_t start_ = 0;
};

} // namespace axtest
