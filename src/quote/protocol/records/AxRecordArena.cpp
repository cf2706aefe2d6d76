#include "quote/protocol/records/AxRecordArena.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace ax {

namespace {

// Blocks of the usual size whose objects are all gone, kept for the next answers (at
// most kSpareBlocks, 1 MiB): answers of hundreds of items fill several blocks a second,
// and handing them back to the heap each time let it return the pages to the system and
// fault them in again, which cost more than the decoding.
constexpr std::size_t kSpareBlocks = 16;

struct SpareBlocks {
    std::mutex lock;
    std::vector<void*> blocks;

    SpareBlocks() { blocks.reserve(kSpareBlocks); }
    // True when the block was kept.
    bool keep(void* b)
    {
        std::lock_guard<std::mutex> g(lock);
        if (blocks.size() >= kSpareBlocks)
            return false;
        blocks.push_back(b);
        return true;
    }
    void* take()
    {
        std::lock_guard<std::mutex> g(lock);
        if (blocks.empty())
            return nullptr;
        void* b = blocks.back();
        blocks.pop_back();
        return b;
    }
};

SpareBlocks& spareBlocks()
{
    static SpareBlocks* spares = new SpareBlocks; // outlives every object placed at exit
    return *spares;
}

} // namespace

// A block's head; its objects follow. `shares`: objects placed and not yet deleted,
// plus one while the arena still places into it.
struct AxRecordArena::Block {
    std::atomic<std::size_t> shares{1};
    std::size_t size = 0;

    std::byte* data() { return reinterpret_cast<std::byte*>(this) + kHead; }
    // While the arena places into a block it holds kReserve shares, one for every
    // object it may still place and one of its own, and gives back what it did not use
    // when it moves on: placing an object then takes no atomic step.
    static constexpr std::size_t kReserve = std::size_t{1} << 40;

    void release(std::size_t n = 1) noexcept
    {
        if (shares.fetch_sub(n, std::memory_order_acq_rel) == n) {
            const bool usual = size == kBlockBytes;
            this->~Block();
            if (!usual || !spareBlocks().keep(this))
                ::operator delete(this);
        }
    }
    static constexpr std::size_t kHead = 16;
};

namespace {

// Every object is preceded by this many bytes, the first word naming its block; 16
// keeps the objects aligned as ::operator new would.
constexpr std::size_t kWord = 16;

using BlockPtr = void*;

BlockPtr& blockWordOf(void* object)
{
    return *reinterpret_cast<BlockPtr*>(static_cast<std::byte*>(object) - kWord);
}

std::size_t roundUp(std::size_t n) { return (n + kWord - 1) / kWord * kWord; }

} // namespace

void* AxArenaPlaced::operator new(std::size_t size)
{
    auto* base = static_cast<std::byte*>(::operator new(size + kWord));
    void* object = base + kWord;
    blockWordOf(object) = nullptr;
    return object;
}

void AxArenaPlaced::operator delete(void* p) noexcept
{
    if (!p)
        return;
    if (auto* b = static_cast<AxRecordArena::Block*>(blockWordOf(p)))
        b->release();
    else
        ::operator delete(static_cast<std::byte*>(p) - kWord);
}

AxRecordArena::AxRecordArena(std::size_t firstBlock) : nextBlock_(std::min(firstBlock, kBlockBytes)) {}

AxRecordArena::~AxRecordArena()
{
    if (block_)
        block_->release(Block::kReserve - placed_);
}

void* AxRecordArena::place(std::size_t size)
{
    static_assert(sizeof(Block) <= Block::kHead);
    const std::size_t need = kWord + roundUp(size);
    if (!block_ || used_ + need > block_->size) {
        const std::size_t bytes = std::max(nextBlock_, need);
        void* spare = bytes == kBlockBytes ? spareBlocks().take() : nullptr;
        auto* b = ::new (spare ? spare : ::operator new(Block::kHead + bytes)) Block;
        b->size = bytes;
        b->shares.store(Block::kReserve, std::memory_order_relaxed);
        if (block_)
            block_->release(Block::kReserve - placed_);
        block_ = b;
        used_ = 0;
        placed_ = 0;
        nextBlock_ = kBlockBytes;
    }
    void* object = block_->data() + used_ + kWord;
    used_ += need;
    blockWordOf(object) = block_;
    ++placed_; // one of the reserved shares
    return object;
}

} // namespace ax
