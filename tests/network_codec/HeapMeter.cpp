#include "HeapMeter.h"

#include <atomic>

#if !AX_ADDRESS_SANITIZER
#include <cerrno>
#include <cstddef>
#include <malloc.h>
#include <unistd.h>

// The C library's own entry points, under the names it exports for wrappers like this.
extern "C" {
void* __libc_malloc(std::size_t);
void __libc_free(void*);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}
#else
#include <cstddef>
#include <sanitizer/allocator_interface.h>
#endif

namespace {

std::atomic<std::int64_t> inUse{0};
std::atomic<std::int64_t> peak{0};

void counted(std::int64_t n)
{
    const std::int64_t now = inUse.fetch_add(n, std::memory_order_relaxed) + n;
    std::int64_t old = peak.load(std::memory_order_relaxed);
    while (now > old && !peak.compare_exchange_weak(old, now, std::memory_order_relaxed)) {
    }
}

void given(std::int64_t n)
{
    inUse.fetch_sub(n, std::memory_order_relaxed);
}

#if !AX_ADDRESS_SANITIZER
void taken(void* p)
{
    if (p)
        counted(static_cast<std::int64_t>(malloc_usable_size(p)));
}

std::int64_t sizeOf(void* p)
{
    return p ? static_cast<std::int64_t>(malloc_usable_size(p)) : 0;
}
#endif

} // namespace

#if !AX_ADDRESS_SANITIZER
extern "C" {

void* malloc(std::size_t n)
{
    void* p = __libc_malloc(n);
    taken(p);
    return p;
}

void free(void* p)
{
    given(sizeOf(p));
    __libc_free(p);
}

void* calloc(std::size_t count, std::size_t n)
{
    void* p = __libc_calloc(count, n);
    taken(p);
    return p;
}

void* realloc(void* old, std::size_t n)
{
    const std::int64_t before = sizeOf(old);
    void* p = __libc_realloc(old, n);
    if (p || n == 0)
        given(before); // moved, resized, or (size 0) freed; a failure keeps the old block
    taken(p);
    return p;
}

void* memalign(std::size_t alignment, std::size_t n)
{
    void* p = __libc_memalign(alignment, n);
    taken(p);
    return p;
}

void* aligned_alloc(std::size_t alignment, std::size_t n)
{
    return memalign(alignment, n);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t n)
{
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = memalign(alignment, n);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t n)
{
    return memalign(static_cast<std::size_t>(getpagesize()), n);
}

void* pvalloc(std::size_t n)
{
    const auto page = static_cast<std::size_t>(getpagesize());
    return memalign(page, (n + page - 1) / page * page);
}

} // extern "C"
#else
// The runtime calls the free hook while the block is still allocated, so its size is known.
void onMalloc(const volatile void* p, std::size_t n)
{
    if (p)
        counted(static_cast<std::int64_t>(n));
}

void onFree(const volatile void* p)
{
    if (p)
        given(static_cast<std::int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(p))));
}

const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
#endif

namespace axtest {

HeapPeak::HeapPeak() : start_(inUse.load(std::memory_order_relaxed))
{
    peak.store(start_, std::memory_order_relaxed);
}

std::int64_t HeapPeak::growth() const
{
    return peak.load(std::memory_order_relaxed) - start_;
}

} // namespace axtest
