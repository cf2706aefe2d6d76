#include "quote/protocol/records/AxRealtimeRecords.h"

#include <cstring>

namespace ax {

namespace {

template <typename T>
std::unique_ptr<AxBaseRealtimeData> makeEmpty(AxRecordArena* arena)
{
    if (arena)
        return arena->make<T>();
    return std::make_unique<T>();
}

// The factory's choice: one layout and its class per market and kind.
struct Choice {
    const AxRecordLayout* layout;
    std::unique_ptr<AxBaseRealtimeData> (*make)(AxRecordArena*);
};

Choice choose(std::int16_t codeType, bool ext)
{
    auto t = static_cast<std::uint16_t>(codeType);
    std::uint16_t m = axMarketOf(t), k = axKindOf(t);
    switch (m) {
    case AxMarket::Stock:
    case AxMarket::SecondStock:
        if (k == 0)
            return ext ? Choice{&axIndexRealtimeExtLayout(), makeEmpty<AxIndexRealtimeDataExt>}
                       : Choice{&axIndexRealtimeLayout(), makeEmpty<AxIndexRealtimeData>};
        if (k == 14)
            return {nullptr, nullptr};
        return ext ? Choice{&axStockRealtimeExtLayout(), makeEmpty<AxStockRealtimeDataExt>}
                   : Choice{&axStockRealtimeLayout(), makeEmpty<AxStockRealtimeData>};
    case AxMarket::Futures:
    case AxMarket::SecondFutures:
        return {&axFuturesRealtimeLayout(), makeEmpty<AxFuturesRealtimeData>};
    case AxMarket::SpotCommodity:
        if (axBourseOf(t) == AxMarket::Spot)
            return {&axSpotRealtimeLayout(), makeEmpty<AxSpotRealTimeData>};
        return {&axCommoditiesRealtimeLayout(), makeEmpty<AxCommoditiesRealTimeData>};
    case AxMarket::HongKong:
        return ext ? Choice{&axHongKongRealtimeExtLayout(), makeEmpty<AxHongKongRealtimeExtData>}
                   : Choice{&axHongKongRealtimeLayout(), makeEmpty<AxHongKongRealtimeData>};
    case AxMarket::US:
        return ext ? Choice{&axUsStockRealtimeLayout(), makeEmpty<AxUsStockRealtimeData>}
                   : Choice{&axStockRealtimeLayout(), makeEmpty<AxStockRealtimeData>};
    case AxMarket::Forex:
        return {&axForexRealtimeLayout(), makeEmpty<AxForexRealTimeData>};
    case AxMarket::Option:
        return {&axOptionRealtimeLayout(), makeEmpty<AxOPTRealtimeData>};
    case AxMarket::Index:
        return ext ? Choice{&axIndexRealtimeExtLayout(), makeEmpty<AxIndexRealtimeDataExt>}
                   : Choice{&axIndexRealtimeLayout(), makeEmpty<AxIndexRealtimeData>};
    default:
        return {nullptr, nullptr};
    }
}

} // namespace

std::unique_ptr<AxBaseRealtimeData> AxBaseRealtimeData::creatEntryWithCodeInfo(const AxCodeInfo& code,
                                                                               AxByteData& stream, bool isExt,
                                                                               AxRecordArena* arena)
{
    Choice c = choose(code.getCodeType(), isExt);
    if (!c.layout || stream.getUReadCount() < c.layout->length())
        return nullptr;
    auto r = c.make(arena);
    c.layout->read(stream, r->values_);
    return r;
}

const AxRecordLayout* AxBaseRealtimeData::layoutForCodeType(std::int16_t codeType, bool isExt)
{
    return choose(codeType, isExt).layout;
}

std::unique_ptr<AxBaseRealtimeData> AxBaseRealtimeData::emptyRecordOf(const AxRecordLayout& layout)
{
    static const std::pair<const AxRecordLayout*, std::unique_ptr<AxBaseRealtimeData> (*)(AxRecordArena*)> classes[] = {
        {&axStockRealtimeLayout(), makeEmpty<AxStockRealtimeData>},
        {&axIndexRealtimeLayout(), makeEmpty<AxIndexRealtimeData>},
        {&axFuturesRealtimeLayout(), makeEmpty<AxFuturesRealtimeData>},
        {&axExtOtherSpeedLayout(), makeEmpty<AxStockRealtimeDataExtOtherSpeed>},
        {&axExtOtherLayout(), makeEmpty<AxStockRealtimeDataExtOther>},
        {&axStockRealtimeExtLayout(), makeEmpty<AxStockRealtimeDataExt>},
        {&axIndexRealtimeExtLayout(), makeEmpty<AxIndexRealtimeDataExt>},
        {&axHongKongRealtimeLayout(), makeEmpty<AxHongKongRealtimeData>},
        {&axHongKongRealtimeExtLayout(), makeEmpty<AxHongKongRealtimeExtData>},
        {&axUsStockRealtimeLayout(), makeEmpty<AxUsStockRealtimeData>},
        {&axOptionRealtimeLayout(), makeEmpty<AxOPTRealtimeData>},
        {&axSpotRealtimeLayout(), makeEmpty<AxSpotRealTimeData>},
        {&axCommoditiesRealtimeLayout(), makeEmpty<AxCommoditiesRealTimeData>},
        {&axForexRealtimeLayout(), makeEmpty<AxForexRealTimeData>},
    };
    for (const auto& [l, make] : classes)
        if (l == &layout)
            return make(nullptr);
    return nullptr;
}


void AxBaseRealtimeData::copySlotsTo(AxBaseRealtimeData& to) const
{
    for (const AxWireField& f : to.values_.layout().fields()) {
        int c = values_.layout().cellOf(f.slot);
        if (c >= 0)
            to.values_.setCell(to.values_.layout().cellOf(f.slot), values_.cell(c));
    }
}

std::int16_t AxIndexRealtimeData::getNo2(int i) const
{
    static constexpr AxSlot s[] = {AxSlot::No2_1, AxSlot::No2_2, AxSlot::No2_3, AxSlot::No2_4, AxSlot::No2_5};
    return i >= 0 && i < 5 ? static_cast<std::int16_t>(value(s[i])) : 0;
}

std::int32_t AxIndexRealtimeData::getNo3(int i) const
{
    static constexpr AxSlot s[] = {AxSlot::No3_1, AxSlot::No3_2, AxSlot::No3_3};
    return i >= 0 && i < 3 ? static_cast<std::int32_t>(value(s[i])) : 0;
}

AxStockRealtimeDataExtOtherSpeed AxStockRealtimeDataExtOther::Speed() const { return copiedAs<AxStockRealtimeDataExtOtherSpeed>(); }

AxStockRealtimeData AxStockRealtimeDataExt::StockRealtime() const { return copiedAs<AxStockRealtimeData>(); }

AxStockRealtimeDataExtOther AxStockRealtimeDataExt::StockOther() const { return copiedAs<AxStockRealtimeDataExtOther>(); }

AxIndexRealtimeData AxIndexRealtimeDataExt::IndexRealtimeData() const { return copiedAs<AxIndexRealtimeData>(); }

AxStockRealtimeDataExtOther AxIndexRealtimeDataExt::StockOther() const { return copiedAs<AxStockRealtimeDataExtOther>(); }

AxHongKongRealtimeData AxHongKongRealtimeExtData::hongkongRealtimeData() const
{
    AxHongKongRealtimeData s;
    copySlotsTo(s);
    // The contained record's derived levels are its own (2..5).
    for (int n = 2; n <= 5; ++n) {
        const auto buy = static_cast<AxSlot>(static_cast<int>(AxSlot::BuyPrice1) + n - 1);
        const auto sell = static_cast<AxSlot>(static_cast<int>(AxSlot::SellPrice1) + n - 1);
        s.values().set(buy, value(buy));
        s.values().set(sell, value(sell));
    }
    return s;
}

QString AxOPTRealtimeData::getTradingPhase() const
{
    auto raw = static_cast<std::uint64_t>(value(AxSlot::TradingPhase));
    char c[5] = {};
    for (int i = 0; i < 4; ++i)
        c[i] = static_cast<char>((raw >> (8 * i)) & 0xFF);
    return QString::fromLatin1(c, static_cast<qsizetype>(std::strlen(c)));
}

} // namespace ax
