#include "quote/protocol/records/AxRecordArena.h"

#include <algorithm>

namespace ax {

// A block's head; its objects follow. `shares`: objects placed and not yet deleted,
// plus one while the arena still places into it.
struct AxRecordArena::Block {
    std::atomic<std::size_t> shares{1};
    std::size_t size = 0;

    std::byte* data() { return reinterpret_cast<std::byte*>(this) + kHead; }
    void release() noexcept
    {
        if (shares.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~Block();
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
        block_->release();
}

void* AxRecordArena::place(std::size_t size)
{
    static_assert(sizeof(Block) <= Block::kHead);
    const std::size_t need = kWord + roundUp(size);
    if (!block_ || used_ + need > block_->size) {
        const std::size_t bytes = std::max(nextBlock_, need);
        auto* b = ::new (::operator new(Block::kHead + bytes)) Block;
        b->size = bytes;
        if (block_)
            block_->release();
        block_ = b;
        used_ = 0;
        nextBlock_ = kBlockBytes;
    }
    void* object = block_->data() + used_ + kWord;
    used_ += need;
    blockWordOf(object) = block_;
    block_->shares.fetch_add(1, std::memory_order_relaxed);
    return object;
}

} // namespace ax
