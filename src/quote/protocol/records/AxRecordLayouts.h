#pragma once
// The record layouts of the quote protocol, one table each (see AxWireLayout.h). The
// tables follow the wire forms field by field; where a field can be negative it is
// signed, counts, volumes and prices are unsigned unless the record says otherwise.
#include "quote/protocol/records/AxWireLayout.h"

namespace ax {

// Realtime market records.
const AxRecordLayout& axStockRealtimeLayout();       // 112
const AxRecordLayout& axIndexRealtimeLayout();       // 80
const AxRecordLayout& axFuturesRealtimeLayout();     // 96
const AxRecordLayout& axExtOtherSpeedLayout();       // 12
const AxRecordLayout& axExtOtherLayout();            // 20
const AxRecordLayout& axStockRealtimeExtLayout();    // 136
const AxRecordLayout& axIndexRealtimeExtLayout();    // 104
const AxRecordLayout& axHongKongRealtimeLayout();    // 88
const AxRecordLayout& axHongKongRealtimeExtLayout(); // 128
const AxRecordLayout& axUsStockRealtimeLayout();     // 88
const AxRecordLayout& axOptionRealtimeLayout();      // 132
const AxRecordLayout& axSpotRealtimeLayout();        // 136
const AxRecordLayout& axCommoditiesRealtimeLayout(); // 136
const AxRecordLayout& axForexRealtimeLayout();       // 28

// The other data before every market record.
const AxRecordLayout& axStockOtherDataLayout();      // 24

// Hong Kong volatility control and closing auction, after their 8-byte code info.
const AxRecordLayout& axHkBreakerLayout();           // 33 (code at 0..7)
const AxRecordLayout& axHkBidLayout();               // 46 (code at 0..7)

// Capital flow: the record's fixed fields after its code info, and a detail block.
const AxRecordLayout& axCapitalFlowHeadLayout();     // 38 (code at 0..7)
const AxRecordLayout& axCapitalFlowDetailLayout();   // 64

// Start-up market information, fixed parts (names are read at their offsets).
const AxRecordLayout& axSecuMarketLayout();          // 34 (name at 6..25)
const AxRecordLayout& axSecuTypeLayout();            // 36 (name at 0..19)
const AxRecordLayout& axSecuTimeLayout();            // 4

// Every layout above, for tests that walk them.
std::span<const AxRecordLayout* const> axAllRecordLayouts();

} // namespace ax
