#pragma once
// Shared blocks for the items and records of one decoded answer.
//
// A snapshot answer makes hundreds of items and records at once and drops them
// together; one heap allocation each (half a kilobyte, past the allocator's small
// caches) cost a quarter of their decoding. An answer places them in a few shared
// blocks instead. Ownership does not change: each object is still held alone (a
// unique_ptr, deleted as usual), and a block is given up when the last object placed
// in it is deleted, so a page that keeps one record keeps only that record's block. A
// few blocks given up are kept for the next answers rather than handed back to the heap.
//
// Classes that may be placed derive from AxArenaPlaced: every object carries, just
// before itself, the block it lives in (none for an ordinary heap object), which its
// operator delete reads.
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace ax {

class AxArenaPlaced {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
    // Placement, for the arena (the class operator new hides the global one).
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

protected:
    AxArenaPlaced() = default;
    ~AxArenaPlaced() = default;
};

class AxRecordArena {
public:
    // `firstBlock`: bytes of the first block (callers size it from a count already
    // bounded by the body); later blocks are of kBlockBytes.
    explicit AxRecordArena(std::size_t firstBlock);
    ~AxRecordArena();
    AxRecordArena(const AxRecordArena&) = delete;
    AxRecordArena& operator=(const AxRecordArena&) = delete;

    static constexpr std::size_t kBlockBytes = 64 * 1024;

    template <typename T, typename... Args>
    std::unique_ptr<T> make(Args&&... args)
    {
        static_assert(std::is_base_of_v<AxArenaPlaced, T>);
        void* p = place(sizeof(T));
        try {
            // Default-initialised without arguments: a defaulted constructor would
            // otherwise zero the whole object (its value arrays) before running.
            if constexpr (sizeof...(Args) == 0)
                return std::unique_ptr<T>(::new (p) T);
            else
                return std::unique_ptr<T>(::new (p) T(std::forward<Args>(args)...));
        } catch (...) {
            AxArenaPlaced::operator delete(p);
            throw;
        }
    }

private:
    friend class AxArenaPlaced;
    struct Block;
    // Room for one object of `size` bytes, its block word set and its share taken.
    void* place(std::size_t size);

    std::size_t nextBlock_;
    Block* block_ = nullptr;
    std::size_t used_ = 0;
    std::size_t placed_ = 0; // objects placed in block_
};

} // namespace ax
