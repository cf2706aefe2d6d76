#include "quote/protocol/records/AxHistoryLayouts.h"

#include <cstring>
#include <stdexcept>

namespace ax {

namespace {

using S = AxSlot;
using T = AxWireType;

std::vector<AxWireField> one(int offset, T type, S slot)
{
    return {{slot, static_cast<std::uint16_t>(offset), type}};
}

std::vector<AxWireField> join(std::initializer_list<std::vector<AxWireField>> parts)
{
    return AxRecordLayout::join(parts);
}

// Date, open, high, low, close, money, volume and the further value of a daily bar; the
// 32 wire bits are zero-extended, so minute dates from 2012 on stay positive.
std::vector<AxWireField> barFields()
{
    return axWireRun(0, T::U32, {S::BarDate, S::Open, S::MaxPrice, S::MinPrice, S::ClosePrice, S::Money, S::Total,
                           S::NationDebtratio});
}

constexpr std::uint32_t kOnlyKind0 = 1u;
constexpr std::uint32_t kAllButKind0 = ~1u;
// Kinds 1 to 10, 13 and 17: the kinds of the history trend that carry a stock record.
constexpr std::uint32_t kHisStockKinds = 0x7FEu | (1u << 13) | (1u << 17);

} // namespace

const AxRecordLayout& axStockCompDayLayout()
{
    static const AxRecordLayout l("AxStockCompdayDataex", 32, barFields());
    return l;
}

const AxRecordLayout& axPricevolLayout()
{
    // The price of a minute without trades is 0; the volume counts since the open.
    static const AxRecordLayout l("AxPricevolItme", 8, join({one(0, T::I32, S::NewPrice), one(4, T::U32, S::Total)}));
    return l;
}

const AxRecordLayout& axPricevolExtLayout()
{
    static const AxRecordLayout l("AxPricevolItmeExt", 20,
        join({axWireRun(0, T::I16, {S::ExtSize, S::ExtVersion}), one(4, T::I32, S::NewPrice), one(8, T::U32, S::Total),
              axWireRun(12, T::U32, {S::Ext1, S::StopFlag})}));
    return l;
}

const AxRecordLayout& axStockLeadLayout()
{
    static const AxRecordLayout l("AxStockLeadData", 16,
        join({axWireRun(0, T::I32, {S::NewPrice, S::Total}), one(8, T::I16, S::Lead),
              axWireRun(10, T::U16, {S::RiseTrend, S::FallTrend})}));
    return l;
}

const AxRecordLayout& axHistoryTrendHeadLayout()
{
    // Bytes 8 to 119 are the realtime slot, read through axHisTrendSlotTable().
    static const AxRecordLayout l("AxStockHistoryTrendHead", 124,
        join({axWireRun(0, T::U32, {S::HtDate, S::HtPrevClose}), one(120, T::I16, S::HtSize)}));
    return l;
}

const AxRecordLayout& axCompHistoryLayout()
{
    static const AxRecordLayout l("AxStockCompHistoryData", 20,
        join({axWireRun(0, T::U32, {S::NewPrice, S::Total}), one(8, T::F32, S::AvgPrice),
              axWireRun(12, T::U32, {S::HpBuyCount, S::HpSellCount})}));
    return l;
}

const AxRecordLayout& axHisTrendHeadDataLayout()
{
    static const AxRecordLayout l("AxHisTrendHeadData", 124,
        join({axWireRun(0, T::I32, {S::HtDate, S::HtPrevClose}), axWireRun(120, T::I16, {S::HtSize, S::Reserved})}));
    return l;
}

const AxRecordLayout& axHisCompLayout()
{
    static const AxRecordLayout l("AxHisCompData", 20,
        join({one(0, T::I32, S::NewPrice), one(4, T::U32, S::Total), one(8, T::F32, S::AvgPrice),
              axWireRun(12, T::U32, {S::HpBuyCount, S::HpSellCount})}));
    return l;
}

const AxRecordLayout& axStockTickLayout()
{
    // The trade's own volume is never sent: the tick parsers derive it.
    static const AxRecordLayout l("AxStockTickData", 24,
        join({one(0, T::I16, S::TkTime), axWireRun(2, T::U8, {S::TkDirection, S::TkSecond}),
              axWireRun(4, T::U32, {S::NewPrice, S::TkVolume2, S::BuyPrice1, S::SellPrice1, S::OpenInterest})}),
        {S::TkVolume});
    return l;
}

const AxRecordLayout& axXRItemLayout()
{
    static const AxRecordLayout l("AxXRItem", 20,
        join({one(0, T::I32, S::XrTime), axWireRun(4, T::F32, {S::XrSg, S::XrPg, S::XrPgPrice, S::XrGive})}));
    return l;
}

const AxRecordLayout& axXRItemHKLayout()
{
    static const AxRecordLayout l("AxXRItemHK", 32,
        join({axWireRun(0, T::F32, {S::XrShareDividend, S::XrWarrantDividend, S::XrCashDividend}),
              axWireRun(12, T::I32, {S::XrExDate, S::XrRegDate, S::XrPayDate, S::XrListDate}),
              one(28, T::F32, S::XrFactor)}));
    return l;
}

const AxRecordLayout& axXRBlockHeadLayout()
{
    static const AxRecordLayout l("AxAnsXR", 12, axWireRun(8, T::U16, {S::XrCount, S::XrReserved}));
    return l;
}

const AxRecordLayout& axDynAuctionTickLayout()
{
    static const AxRecordLayout l("AxDynAuctionTick", 16,
        join({axWireRun(0, T::U32, {S::AuDate, S::AuTime}), one(8, T::I64, S::AuPrice)}));
    return l;
}

const AxRecordLayout& axDDXLayout()
{
    static const AxRecordLayout l("AxDDXData", 20, axWireRun(8, T::F32, {S::Ddx1, S::Ddx3, S::Ddx10}));
    return l;
}

const AxRecordLayout& axInvestDayLayout()
{
    // Colours hold red, green and blue in bits 16..23, 8..15 and 0..7.
    static const AxRecordLayout l("AxInvestDayData", 52,
        join({barFields(), one(32, T::U8, S::IvBottomShape), one(33, T::I32, S::IvBottomColor),
              one(37, T::U8, S::IvOnLineShape), one(38, T::I32, S::IvOnLineColor),
              one(42, T::U8, S::IvLineShape), one(43, T::I32, S::IvLineColor),
              one(47, T::U8, S::IvTopShape), one(48, T::I32, S::IvTopColor)}));
    return l;
}

namespace {

const AxWireField* fieldOf(const AxRecordLayout& layout, AxSlot slot)
{
    for (const AxWireField& f : layout.fields())
        if (f.slot == slot)
            return &f;
    return nullptr;
}

template <typename T>
T at(const std::uint8_t* p)
{
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

} // namespace

std::int64_t axValueAt(const AxRecordLayout& layout, std::span<const std::uint8_t> bytes, AxSlot slot)
{
    const AxWireField* f = fieldOf(layout, slot);
    if (!f || bytes.size() < static_cast<std::size_t>(f->offset + f->byteWidth()))
        return 0;
    const std::uint8_t* q = bytes.data() + f->offset;
    switch (f->type) {
    case T::U8: return q[0];
    case T::I8: return static_cast<std::int8_t>(q[0]);
    case T::U16: return at<std::uint16_t>(q);
    case T::I16: return at<std::int16_t>(q);
    case T::U32: return at<std::uint32_t>(q);
    case T::I32: return at<std::int32_t>(q);
    case T::U64:
    case T::I64: return at<std::int64_t>(q);
    case T::F32: return axTruncToInt64(at<float>(q));
    default: return 0;
    }
}

float axFloatAt(const AxRecordLayout& layout, std::span<const std::uint8_t> bytes, AxSlot slot)
{
    const AxWireField* f = fieldOf(layout, slot);
    if (f && f->type == T::F32 && bytes.size() >= static_cast<std::size_t>(f->offset + 4))
        return at<float>(bytes.data() + f->offset);
    return static_cast<float>(axValueAt(layout, bytes, slot));
}

bool axSetValueAt(const AxRecordLayout& layout, std::span<std::uint8_t> bytes, AxSlot slot, std::int64_t v)
{
    const AxWireField* f = fieldOf(layout, slot);
    if (!f || f->peek || bytes.size() < static_cast<std::size_t>(f->offset + f->byteWidth()))
        return false;
    if (f->type == T::F32) {
        const auto x = static_cast<float>(v);
        std::memcpy(bytes.data() + f->offset, &x, 4);
    } else {
        // Little-endian host: the low bytes of the value are the wire bytes.
        std::memcpy(bytes.data() + f->offset, &v, static_cast<std::size_t>(f->byteWidth()));
    }
    return true;
}

std::span<const AxRecordLayout* const> axHistoryRecordLayouts()
{
    static const AxRecordLayout* const all[] = {
        &axStockCompDayLayout(), &axPricevolLayout(), &axPricevolExtLayout(), &axStockLeadLayout(),
        &axHistoryTrendHeadLayout(), &axCompHistoryLayout(), &axHisTrendHeadDataLayout(), &axHisCompLayout(),
        &axStockTickLayout(), &axXRItemLayout(),
        &axXRItemHKLayout(), &axXRBlockHeadLayout(), &axDynAuctionTickLayout(), &axDDXLayout(),
        &axInvestDayLayout(),
    };
    return all;
}

AxSlotTable::AxSlotTable(int slotSize, std::vector<AxSlotRule> rules) : slotSize_(slotSize), rules_(std::move(rules))
{
    for (const AxSlotRule& r : rules_)
        if (r.layout && r.layout().length() > slotSize_)
            throw std::logic_error("slot record longer than its slot");
}

const AxRecordLayout* AxSlotTable::layoutFor(std::uint16_t t) const
{
    const std::uint16_t kind = axKindOf(t);
    for (const AxSlotRule& r : rules_) {
        if (axMarketOf(t) != r.market || (r.bourse && axBourseOf(t) != r.bourse))
            continue;
        if (kind < 32 ? !((r.kinds >> kind) & 1u) : !r.highKinds)
            continue;
        return r.layout ? &r.layout() : nullptr;
    }
    return nullptr;
}

std::optional<std::unique_ptr<AxBaseRealtimeData>> AxSlotTable::read(AxByteData& stream, std::uint16_t codeType) const
{
    const auto bytes = stream.unreadBytes();
    if (bytes.size() < static_cast<std::size_t>(slotSize_))
        return std::nullopt;
    std::unique_ptr<AxBaseRealtimeData> record;
    if (const AxRecordLayout* l = layoutFor(codeType)) {
        record = AxBaseRealtimeData::emptyRecordOf(*l);
        if (record)
            l->decode(bytes.first(static_cast<std::size_t>(slotSize_)), record->values());
    }
    stream.MoveOffset(slotSize_);
    return record;
}

const AxSlotTable& axTrendSlotTable()
{
    // The option record (132 bytes) does not fit this slot: option trends travel as
    // the extended answer, and an option here carries no record.
    static const AxSlotTable t(112, {
        {AxMarket::Stock, 0, kOnlyKind0, false, axIndexRealtimeLayout},
        {AxMarket::Stock, 0, kAllButKind0, true, axStockRealtimeLayout},
        {AxMarket::SecondStock, 0, kOnlyKind0, false, axIndexRealtimeLayout},
        {AxMarket::SecondStock, 0, kAllButKind0, true, axStockRealtimeLayout},
        {AxMarket::HongKong, 0, ~0u, true, axHongKongRealtimeLayout},
        {AxMarket::US, 0, ~0u, true, axUsStockRealtimeLayout},
        {AxMarket::Futures, 0, ~0u, true, axFuturesRealtimeLayout},
        {AxMarket::Forex, 0, ~0u, true, axForexRealtimeLayout},
        {AxMarket::SecondFutures, 0x5100, ~0u, true, axIndexRealtimeLayout},
        {AxMarket::SecondFutures, 0x5300, ~0u, true, axFuturesRealtimeLayout},
        {AxMarket::SecondFutures, 0x5400, ~0u, true, axFuturesRealtimeLayout},
    });
    return t;
}

const AxSlotTable& axTrendExtSlotTable()
{
    static const AxSlotTable t(136, {
        {AxMarket::Stock, 0, kOnlyKind0, false, axIndexRealtimeExtLayout},
        {AxMarket::Stock, 0, kAllButKind0, true, axStockRealtimeExtLayout},
        {AxMarket::SecondStock, 0, kOnlyKind0, false, axIndexRealtimeExtLayout},
        {AxMarket::SecondStock, 0, kAllButKind0, true, axStockRealtimeExtLayout},
        {AxMarket::SpotCommodity, AxMarket::Spot, ~0u, true, axSpotRealtimeLayout},
        {AxMarket::SpotCommodity, 0, ~0u, true, axCommoditiesRealtimeLayout},
        {AxMarket::HongKong, 0, ~0u, true, axHongKongRealtimeExtLayout},
        {AxMarket::Futures, 0, ~0u, true, axFuturesRealtimeLayout},
        {AxMarket::Forex, 0, ~0u, true, axForexRealtimeLayout},
        {AxMarket::SecondFutures, 0x5100, ~0u, true, axIndexRealtimeExtLayout},
        {AxMarket::SecondFutures, 0x5300, ~0u, true, axFuturesRealtimeLayout},
        {AxMarket::SecondFutures, 0x5400, ~0u, true, axFuturesRealtimeLayout},
        {AxMarket::Option, 0, ~0u, true, axOptionRealtimeLayout},
    });
    return t;
}

const AxSlotTable& axHisTrendSlotTable()
{
    // As in the trend slot, the option record does not fit: an option's history day
    // carries no record and its points are still read from the slot's end.
    static const AxSlotTable t(112, {
        {AxMarket::Stock, 0, kOnlyKind0, false, axIndexRealtimeLayout},
        {AxMarket::Stock, 0, kHisStockKinds, false, axStockRealtimeLayout},
        {AxMarket::SecondStock, 0, kOnlyKind0, false, axIndexRealtimeLayout},
        {AxMarket::SecondStock, 0, kHisStockKinds, false, axStockRealtimeLayout},
        {AxMarket::Futures, 0, ~0u, true, axFuturesRealtimeLayout},
        {AxMarket::SecondFutures, 0, ~0u, true, axFuturesRealtimeLayout},
        {AxMarket::HongKong, 0, ~0u, true, axHongKongRealtimeLayout},
        {AxMarket::Forex, 0, ~0u, true, axForexRealtimeLayout},
    });
    return t;
}

const AxSlotTable& axHisTrendOldSlotTable()
{
    static const AxSlotTable t(112, [] {
        std::vector<AxSlotRule> rules = {
            {AxMarket::Stock, 0, kOnlyKind0, false, axIndexRealtimeLayout},
            {AxMarket::HongKong, 0, ~0u, true, axHongKongRealtimeLayout},
            {AxMarket::Futures, 0, ~0u, true, axFuturesRealtimeLayout},
            {AxMarket::SecondFutures, 0, ~0u, true, nullptr},
            {AxMarket::Forex, 0, ~0u, true, nullptr},
            {AxMarket::US, 0, ~0u, true, nullptr},
        };
        for (int m = 0; m < 16; ++m)
            rules.push_back({static_cast<std::uint16_t>(m << 12), 0, ~0u, true, axStockRealtimeLayout});
        return rules;
    }());
    return t;
}

} // namespace ax
