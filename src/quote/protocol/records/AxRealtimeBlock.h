#pragma once
// The realtime items of one push, decoded into one block of values.
//
// A push brings hundreds of items and most of them are read once, by the page that
// shows that security, while the push is handed round. They are decoded here without
// an object each: per item its code's 8 wire bytes, its other data's and its record's
// values (one array of cells for the whole push, each record taking as many cells as
// its layout has). Readers see them through views (AxRealtimeItemRef,
// AxRealtimeRecordRef), valid while the block lives; a reader that keeps a record
// beyond its push copies that one (AxRealtimeRecordRef::copy(), AxRealtimeItemRef::copy()).
//
// The values are those the item objects of AxRealtime.h give for the same bytes, read
// by the same rules: items back to back, whole or not at all, stopping at the first
// incomplete one.
#include "quote/protocol/records/AxRealtime.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace ax {

// A market record in a decoded push: the getters of AxBaseRealtimeData over the block's
// cells. Empty (false) for an item without record.
class AxRealtimeRecordRef : public AxRealtimeGetters<AxRealtimeRecordRef> {
public:
    AxRealtimeRecordRef() = default;
    AxRealtimeRecordRef(const AxRecordLayout* layout, const std::int64_t* cells) : layout_(layout), cells_(cells) {}

    explicit operator bool() const { return layout_ != nullptr; }
    // Read like a pointer to a record: `item.getData()->getNewPrice()`.
    const AxRealtimeRecordRef* operator->() const { return this; }
    const AxRealtimeRecordRef& operator*() const { return *this; }

    const AxRecordLayout& layout() const { return *layout_; }
    bool has(AxSlot s) const { return layout_->cellOf(s) >= 0; }
    std::int64_t value(AxSlot s) const { return AxRecordValues::getIn(*layout_, cells_, s); }
    float floatValue(AxSlot s) const { return AxRecordValues::getFloatIn(*layout_, cells_, s); }
    int getLength() const { return layout_->length(); }

    // Whether the record is of class T (what a dynamic_cast of the record object tells).
    template <typename T>
    bool is() const
    {
        return layout_ && layout_ == &T::classLayout();
    }
    // The record as an object of class T (a copy), or nothing when it is of another class.
    template <typename T>
    std::optional<T> as() const
    {
        if (!is<T>())
            return std::nullopt;
        std::optional<T> r(std::in_place);
        std::copy_n(cells_, layout_->cellCount(), r->values().cellData());
        return r;
    }
    // The record as an object of its class, to keep beyond the push; null when empty.
    std::unique_ptr<AxBaseRealtimeData> copy() const;

private:
    const AxRecordLayout* layout_ = nullptr;
    const std::int64_t* cells_ = nullptr;
};

// One item of a decoded push. Empty (false) when it names no item.
class AxRealtimeItemRef {
public:
    // Cells of the other data (its layout has eight).
    static constexpr int kOtherCells = 8;
    // One item's values as the block keeps them (no constructor: the block writes each).
    struct Item {
        std::uint8_t code[AxCodeInfo::kLength];
        std::uint16_t size;    // extended form: the item's size and version
        std::uint16_t version;
        bool isExt;
        const AxRecordLayout* layout; // null: no record class for the code type
        const std::int64_t* cells;    // the record's cells in the block
        std::int64_t other[kOtherCells];
    };

    AxRealtimeItemRef() = default;
    explicit AxRealtimeItemRef(const Item* item) : item_(item) {}

    explicit operator bool() const { return item_ != nullptr; }
    // Read like a pointer to an item: `push[i]->getCodeInfo()`.
    const AxRealtimeItemRef* operator->() const { return this; }
    const AxRealtimeItemRef& operator*() const { return *this; }

    std::int16_t getCodeType() const { return static_cast<std::int16_t>(item_->code[0] | (item_->code[1] << 8)); }
    // The code info (its text shared with the other readers of the same key).
    AxCodeInfo getCodeInfo() const;
    AxStockOtherData getOtherData() const;
    AxRealtimeRecordRef getData() const { return AxRealtimeRecordRef(item_->layout, item_->cells); }
    // The extended form's size and version (0 in the plain form).
    std::uint16_t getSize() const { return item_->size; }
    std::uint16_t getVersion() const { return item_->version; }

    // The item as an object, to keep beyond the push.
    std::unique_ptr<AxRealtimeData> copy() const;

private:
    const Item* item_ = nullptr;
};

class AxRealtimeBlock {
public:
    AxRealtimeBlock() = default;
    // The views point into the block's storage, which a move hands over; a copy would not.
    AxRealtimeBlock(AxRealtimeBlock&& o) noexcept { *this = std::move(o); }
    AxRealtimeBlock& operator=(AxRealtimeBlock&& o) noexcept
    {
        storage_ = std::move(o.storage_);
        items_ = std::exchange(o.items_, nullptr);
        count_ = std::exchange(o.count_, 0);
        return *this;
    }
    AxRealtimeBlock(const AxRealtimeBlock&) = delete;
    AxRealtimeBlock& operator=(const AxRealtimeBlock&) = delete;

    // Reads up to `count` items (extended form when `isExt`) from the start of `bytes`,
    // replacing what the block held; true when all `count` were read. `*used` (when
    // given) is set to the bytes the items read took.
    bool read(std::span<const std::uint8_t> bytes, int count, bool isExt, std::size_t* used = nullptr);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    AxRealtimeItemRef operator[](std::size_t i) const { return AxRealtimeItemRef(&items_[i]); }
    void clear();

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = AxRealtimeItemRef;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = AxRealtimeItemRef;

        const_iterator() = default;
        explicit const_iterator(const AxRealtimeItemRef::Item* p) : p_(p) {}
        AxRealtimeItemRef operator*() const { return AxRealtimeItemRef(p_); }
        const_iterator& operator++() { ++p_; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++p_; return t; }
        difference_type operator-(const const_iterator& o) const { return p_ - o.p_; }
        bool operator==(const const_iterator& o) const { return p_ == o.p_; }
        bool operator!=(const const_iterator& o) const { return p_ != o.p_; }

    private:
        const AxRealtimeItemRef::Item* p_ = nullptr;
    };
    const_iterator begin() const { return const_iterator(items_); }
    const_iterator end() const { return const_iterator(items_ + count_); }

private:
    // One allocation: the items, then every record's cells.
    std::unique_ptr<std::byte[]> storage_;
    AxRealtimeItemRef::Item* items_ = nullptr;
    std::size_t count_ = 0;
};

} // namespace ax
