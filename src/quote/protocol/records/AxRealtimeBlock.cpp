#include "quote/protocol/records/AxRealtimeBlock.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace ax {

namespace {

constexpr std::size_t kItemHead = AxCodeInfo::kLength + AxStockOtherData::kLength;
constexpr std::size_t kExtPrefix = 4;

std::int16_t codeTypeAt(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

const AxRecordLayout& otherLayout()
{
    static const AxRecordLayout& l = [] () -> const AxRecordLayout& {
        const AxRecordLayout& o = axStockOtherDataLayout();
        if (o.cellCount() > AxRealtimeItemRef::kOtherCells || !o.decodesEveryCell())
            throw std::logic_error("other data does not fit its item");
        return o;
    }();
    return l;
}

} // namespace

std::unique_ptr<AxBaseRealtimeData> AxRealtimeRecordRef::copy() const
{
    if (!layout_)
        return nullptr;
    std::unique_ptr<AxBaseRealtimeData> r = AxBaseRealtimeData::emptyRecordOf(*layout_);
    if (r)
        std::copy_n(cells_, layout_->cellCount(), r->values().cellData());
    return r;
}

AxCodeInfo AxRealtimeItemRef::getCodeInfo() const
{
    return *AxCodeInfo::fromBytes(std::span<const std::uint8_t>(item_->code, AxCodeInfo::kLength));
}

AxStockOtherData AxRealtimeItemRef::getOtherData() const
{
    AxStockOtherData d;
    std::copy_n(item_->other, otherLayout().cellCount(), d.values().cellData());
    return d;
}

std::unique_ptr<AxRealtimeData> AxRealtimeItemRef::copy() const
{
    if (item_->isExt)
        return std::make_unique<AxRealtimeDataExt>(getCodeInfo(), getOtherData(), getData().copy(), item_->size,
                                                   item_->version);
    return std::make_unique<AxRealtimeData>(getCodeInfo(), getOtherData(), getData().copy());
}

void AxRealtimeBlock::clear()
{
    storage_.reset();
    items_ = nullptr;
    count_ = 0;
}

bool AxRealtimeBlock::read(std::span<const std::uint8_t> bytes, int count, bool isExt, std::size_t* used)
{
    clear();
    const std::size_t prefix = isExt ? kExtPrefix : 0;
    const std::uint8_t* const start = bytes.data();
    const std::size_t total = bytes.size();
    // First the items that are whole and the cells their records take, so that the
    // block is allocated once at its size.
    std::size_t pos = 0, n = 0, cells = 0;
    for (; n < static_cast<std::size_t>(std::max(count, 0)); ++n) {
        if (total - pos < prefix + kItemHead)
            break;
        const AxRecordLayout* l = AxBaseRealtimeData::layoutForCodeType(codeTypeAt(start + pos + prefix), isExt);
        const std::size_t need = prefix + kItemHead + (l ? static_cast<std::size_t>(l->length()) : 0);
        if (total - pos < need)
            break;
        cells += l ? static_cast<std::size_t>(l->cellCount()) : 0;
        pos += need;
    }
    if (used)
        *used = pos;
    if (n == 0)
        return count <= 0;
    const AxRecordLayout& other = otherLayout();
    static_assert(sizeof(AxRealtimeItemRef::Item) % alignof(std::int64_t) == 0);
    storage_.reset(new std::byte[n * sizeof(AxRealtimeItemRef::Item) + cells * sizeof(std::int64_t)]);
    items_ = reinterpret_cast<AxRealtimeItemRef::Item*>(storage_.get());
    std::int64_t* cell = reinterpret_cast<std::int64_t*>(items_ + n);
    const std::uint8_t* p = start;
    for (std::size_t i = 0; i < n; ++i) {
        auto* it = ::new (items_ + i) AxRealtimeItemRef::Item;
        it->isExt = isExt;
        it->size = it->version = 0;
        if (isExt) {
            std::memcpy(&it->size, p, 2);
            std::memcpy(&it->version, p + 2, 2);
            p += kExtPrefix;
        }
        std::memcpy(it->code, p, AxCodeInfo::kLength);
        other.decodeCells(p + AxCodeInfo::kLength, it->other);
        const AxRecordLayout* l = AxBaseRealtimeData::layoutForCodeType(codeTypeAt(p), isExt);
        p += kItemHead;
        it->layout = l;
        it->cells = l ? cell : nullptr;
        if (l) {
            if (!l->decodesEveryCell())
                std::fill_n(cell, l->cellCount(), std::int64_t{0});
            l->decodeCells(p, cell);
            cell += l->cellCount();
            p += l->length();
        }
    }
    count_ = n;
    return n == static_cast<std::size_t>(count);
}

} // namespace ax
