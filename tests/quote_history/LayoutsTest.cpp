// The chart record tables: each record class keeps as many bytes as its layout spans,
// the field-by-field reader agrees with the layout decoder on every field, and the
// slot tables give each market the record the answers carry.
#include "quote/protocol/answers/AxAuctionDDXInvest.h"
#include "quote/protocol/answers/AxExRights.h"
#include "quote/protocol/answers/AxHisTrend.h"
#include "quote/protocol/answers/AxKLine.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/answers/AxTrend.h"

#include <gtest/gtest.h>

using namespace ax;

TEST(HistoryLayouts, RecordsKeepTheirLayoutsBytesAndReadEveryFieldAsTheDecoder)
{
    const std::pair<const AxRecordLayout*, int> classes[] = {
        {&AxStockCompdayDataex::layout(), AxStockCompdayDataex::kLength},
        {&AxPricevolItme::layout(), AxPricevolItme::kLength},
        {&AxPricevolItmeExt::layout(), AxPricevolItmeExt::kLength},
        {&AxStockLeadData::layout(), AxStockLeadData::kLength},
        {&AxStockCompHistoryData::layout(), AxStockCompHistoryData::kLength},
        {&AxHisCompData::layout(), AxHisCompData::kLength},
        {&AxStockTickData::layout(), AxStockTickData::kLength},
        {&AxXRItem::layout(), AxXRItem::kLength},
        {&AxXRItemHK::layout(), AxXRItemHK::kLength},
        {&AxDynAuctionTick::layout(), AxDynAuctionTick::kLength},
        {&AxInvestDayData::layout(), AxInvestDayData::kLength},
    };
    for (const auto& [layout, n] : classes)
        EXPECT_EQ(layout->length(), n) << layout->name();

    for (const AxRecordLayout* l : axHistoryRecordLayouts()) {
        SCOPED_TRACE(std::string(l->name()));
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(l->length()));
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(0x81 + 37 * i); // high bits set: signs show
        AxRecordValues values(*l);
        ASSERT_TRUE(l->decode(bytes, values));
        for (const AxWireField& f : l->fields()) {
            EXPECT_EQ(axValueAt(*l, bytes, f.slot), values.get(f.slot)) << axSlotName(f.slot);
            const float a = axFloatAt(*l, bytes, f.slot), b = values.getFloat(f.slot);
            EXPECT_TRUE(a == b || (a != a && b != b)) << axSlotName(f.slot);
        }
        // Written back field by field, the bytes come out the same.
        std::vector<std::uint8_t> again(bytes.size(), 0);
        for (const AxWireField& f : l->fields())
            if (f.type != AxWireType::F32)
                axSetValueAt(*l, again, f.slot, values.get(f.slot));
            else
                std::memcpy(again.data() + f.offset, bytes.data() + f.offset, 4);
        for (const AxWireField& f : l->fields())
            EXPECT_TRUE(std::equal(bytes.begin() + f.offset, bytes.begin() + f.offset + f.byteWidth(),
                                   again.begin() + f.offset))
                << axSlotName(f.slot);
    }
}

TEST(HistoryLayouts, SlotTablesByMarketBourseAndKind)
{
    struct Case {
        std::uint16_t type;
        const AxRecordLayout* trend;
        const AxRecordLayout* ext;
        const AxRecordLayout* his;
    };
    const Case cases[] = {
        {0x1101, &axStockRealtimeLayout(), &axStockRealtimeExtLayout(), &axStockRealtimeLayout()},
        {0x1100, &axIndexRealtimeLayout(), &axIndexRealtimeExtLayout(), &axIndexRealtimeLayout()},
        {0x110C, &axStockRealtimeLayout(), &axStockRealtimeExtLayout(), nullptr},
        {0x1111, &axStockRealtimeLayout(), &axStockRealtimeExtLayout(), &axStockRealtimeLayout()},
        {0x1140, &axStockRealtimeLayout(), &axStockRealtimeExtLayout(), nullptr},
        {0x3301, &axStockRealtimeLayout(), &axStockRealtimeExtLayout(), &axStockRealtimeLayout()},
        {0x2100, &axHongKongRealtimeLayout(), &axHongKongRealtimeExtLayout(), &axHongKongRealtimeLayout()},
        {0x4101, &axFuturesRealtimeLayout(), &axFuturesRealtimeLayout(), &axFuturesRealtimeLayout()},
        {0x5100, &axIndexRealtimeLayout(), &axIndexRealtimeExtLayout(), &axFuturesRealtimeLayout()},
        {0x5201, nullptr, nullptr, &axFuturesRealtimeLayout()},
        {0x5401, &axFuturesRealtimeLayout(), &axFuturesRealtimeLayout(), &axFuturesRealtimeLayout()},
        {0x6100, nullptr, &axSpotRealtimeLayout(), nullptr},
        {0x6200, nullptr, &axCommoditiesRealtimeLayout(), nullptr},
        {0x7100, nullptr, &axOptionRealtimeLayout(), nullptr},
        {0x8100, &axForexRealtimeLayout(), &axForexRealtimeLayout(), &axForexRealtimeLayout()},
        {0x9101, &axUsStockRealtimeLayout(), nullptr, nullptr},
        {0xA000, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(axTrendSlotTable().layoutFor(c.type), c.trend) << std::hex << c.type;
        EXPECT_EQ(axTrendExtSlotTable().layoutFor(c.type), c.ext) << std::hex << c.type;
        EXPECT_EQ(axHisTrendSlotTable().layoutFor(c.type), c.his) << std::hex << c.type;
    }
    EXPECT_THROW(AxSlotTable(112, {{AxMarket::Option, 0, ~0u, true, axOptionRealtimeLayout}}), std::logic_error);
}
