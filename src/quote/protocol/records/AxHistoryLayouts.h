#pragma once
// The record layouts of the chart answers (K-line bars, trend and lead points, history
// trend heads and points, ticks, ex-rights events, auction ticks, DDX values and
// investment days), one table each as in AxRecordLayouts.h, and the two pieces of the
// engine those answers share:
//
// - AxFixedRecord: a record that is nothing but one layout, read whole or not at all;
// - axReadRecordList: reads an announced number of such records back to back, never
//   more than the body holds and never a record cut short, so a truncated answer
//   yields fewer records, not records of zeros;
// - AxSlotTable: the realtime slot of the trend answers, a fixed number of bytes that
//   holds the market record of the answer's security. Each table lists, per market,
//   bourse and kind, the record it carries; the record is decoded inside a view of
//   exactly the slot's bytes and reading always continues at the slot's end, so a
//   record longer than its slot can neither be listed nor shift what follows.
#include "quote/protocol/records/AxRealtimeRecords.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace ax {

const AxRecordLayout& axStockCompDayLayout();      // 32: one K-line bar
const AxRecordLayout& axPricevolLayout();          // 8: one trend point
const AxRecordLayout& axPricevolExtLayout();       // 20: one extended trend point
const AxRecordLayout& axStockLeadLayout();         // 16: one lead point
const AxRecordLayout& axHistoryTrendHeadLayout();  // 124: date, previous close, (slot), count
const AxRecordLayout& axCompHistoryLayout();       // 20: one history-trend point
const AxRecordLayout& axHisTrendHeadDataLayout();  // 124: the older history head (signed values)
const AxRecordLayout& axHisCompLayout();           // 20: one point of the older history answer
const AxRecordLayout& axStockTickLayout();         // 24: one tick
const AxRecordLayout& axXRItemLayout();            // 20: one mainland ex-rights event
const AxRecordLayout& axXRItemHKLayout();          // 32: one Hong Kong ex-rights event
const AxRecordLayout& axXRBlockHeadLayout();       // 12: code (0..7), item count, reserved
const AxRecordLayout& axDynAuctionTickLayout();    // 16: one auction step
const AxRecordLayout& axDDXLayout();               // 20: code (0..7) and three values
const AxRecordLayout& axInvestDayLayout();         // 52: one investment day

// Every layout above, for tests that walk them.
std::span<const AxRecordLayout* const> axHistoryRecordLayouts();

// The value of `slot` in one record's wire bytes, by the layout's first field of that
// slot: integers sign- or zero-extended by their wire type, a float field truncated
// (valueAt) or as the float (floatAt); 0 when the layout has no such field or the bytes
// are short. setValueAt writes the low bytes of `v` into the field (a float field
// takes the value converted); false when there is no such field.
std::int64_t axValueAt(const AxRecordLayout& layout, std::span<const std::uint8_t> bytes, AxSlot slot);
float axFloatAt(const AxRecordLayout& layout, std::span<const std::uint8_t> bytes, AxSlot slot);
bool axSetValueAt(const AxRecordLayout& layout, std::span<std::uint8_t> bytes, AxSlot slot, std::int64_t v);

// A record made of one layout of N bytes, kept as its wire bytes (a list of 10,000 bars
// takes the 320,000 bytes it came in) and decoded field by field when asked.
template <const AxRecordLayout& (*Layout)(), int N>
class AxFixedRecord {
public:
    static constexpr int kLength = N;
    static int getLength() { return N; }
    static const AxRecordLayout& layout() { return Layout(); }

    // Reads one whole record at the read position; nothing (read position unmoved)
    // when the unread bytes do not cover it.
    template <typename Self = AxFixedRecord>
    static std::optional<Self> read(AxByteData& stream)
    {
        const auto unread = stream.unreadBytes();
        if (unread.size() < static_cast<std::size_t>(N))
            return std::nullopt;
        Self r;
        std::memcpy(r.bytes_.data(), unread.data(), N);
        stream.MoveOffset(N);
        return r;
    }
    // Writes the record (peer side, tests, and the records that are also request items).
    void appendTo(AxByteData& out) const { out.write(bytes_.data(), N); }
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    // Every value of the record, decoded.
    AxRecordValues values() const
    {
        AxRecordValues out(Layout());
        Layout().decode(bytes_, out);
        return out;
    }

protected:
    std::int64_t v(AxSlot s) const { return axValueAt(Layout(), bytes_, s); }
    float f(AxSlot s) const { return axFloatAt(Layout(), bytes_, s); }
    void set(AxSlot s, std::int64_t value) { axSetValueAt(Layout(), bytes_, s, value); }

    std::array<std::uint8_t, N> bytes_{};
};

// Reads up to `count` records of type R (an AxFixedRecord) at the read position into
// `out`: never more than the unread bytes hold whole, and nothing at all when `count`
// is above `ceiling` (a broken answer). True when every announced record was read.
template <typename R>
bool axReadRecordList(AxByteData& stream, std::int64_t count, std::int64_t ceiling, std::vector<R>& out)
{
    if (count <= 0)
        return true;
    if (count > ceiling)
        return false;
    const std::int64_t fit = stream.getUReadCount() / R::getLength();
    const std::int64_t n = count < fit ? count : fit;
    out.reserve(out.size() + static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        out.push_back(*R::template read<R>(stream));
    return n == count;
}

// One line of a slot table: the code types it matches and the record they carry.
struct AxSlotRule {
    std::uint16_t market;                 // code type & 0xF000
    std::uint16_t bourse = 0;             // code type & 0xFF00; 0: any bourse of the market
    std::uint32_t kinds = 0xFFFFFFFFu;    // bit k: kind k (0..31) matches
    bool highKinds = true;                // kinds 32 and above match
    const AxRecordLayout& (*layout)() = nullptr; // null: the slot carries no record
};

class AxSlotTable {
public:
    // Throws std::logic_error when a rule's record does not fit the slot.
    AxSlotTable(int slotSize, std::vector<AxSlotRule> rules);

    int slotSize() const { return slotSize_; }
    // The record layout of the first rule that matches, or null.
    const AxRecordLayout* layoutFor(std::uint16_t codeType) const;
    // Reads the slot at the read position. Nothing (read position unmoved) when the
    // slot's bytes are not all there; otherwise the read position moves to the slot's
    // end and the result holds the record, or null when the code type has none.
    std::optional<std::unique_ptr<AxBaseRealtimeData>> read(AxByteData& stream, std::uint16_t codeType) const;

private:
    int slotSize_;
    std::vector<AxSlotRule> rules_;
};

// The slots of the trend (112 bytes), extended trend (136) and history trend (112)
// answers.
const AxSlotTable& axTrendSlotTable();
const AxSlotTable& axTrendExtSlotTable();
const AxSlotTable& axHisTrendSlotTable();
// The slot of the older history answer: index, Hong Kong and futures records, nothing
// for 0x5000, 0x8000 and 0x9000, a stock record for every other market.
const AxSlotTable& axHisTrendOldSlotTable();

} // namespace ax
