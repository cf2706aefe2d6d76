#pragma once
// Heap use of this test program: the bytes in use and their peak. Plainly, its own malloc
// counts them and forwards to the C library's allocator; under the address sanitizer,
// whose runtime owns malloc, the runtime's allocation hooks count them.
#include "support/AddressSanitizer.h"

#include <cstdint>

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
