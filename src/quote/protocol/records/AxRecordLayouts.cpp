#include "quote/protocol/records/AxRecordLayouts.h"

namespace ax {

namespace {

using S = AxSlot;
using T = AxWireType;

std::vector<AxWireField> one(int offset, T type, S slot, int width = 0)
{
    return {{slot, static_cast<std::uint16_t>(offset), type, static_cast<std::uint8_t>(width)}};
}

std::vector<AxWireField> join(std::initializer_list<std::vector<AxWireField>> parts)
{
    return AxRecordLayout::join(parts);
}

// open, maxPrice, minPrice, newPrice, total (4 bytes each), totalAmount (float).
std::vector<AxWireField> head24()
{
    return join({axWireRun(0, T::U32, {S::Open, S::MaxPrice, S::MinPrice, S::NewPrice, S::Total}),
                 one(20, T::F32, S::TotalAmount)});
}

// Hong Kong levels 2 to 5 (and 6 to 10 in the extended form) from the spreads.
void deriveHongKongLevels(AxRecordCells& v, int lastLevel)
{
    static constexpr S buys[] = {S::BuyPrice1, S::BuyPrice2, S::BuyPrice3, S::BuyPrice4, S::BuyPrice5,
                                 S::BuyPrice6, S::BuyPrice7, S::BuyPrice8, S::BuyPrice9, S::BuyPrice10};
    static constexpr S sells[] = {S::SellPrice1, S::SellPrice2, S::SellPrice3, S::SellPrice4, S::SellPrice5,
                                  S::SellPrice6, S::SellPrice7, S::SellPrice8, S::SellPrice9, S::SellPrice10};
    std::int64_t bs = v.get(S::BuySpread), ss = v.get(S::SellSpread);
    std::int64_t b1 = v.get(S::BuyPrice1), s1 = v.get(S::SellPrice1);
    for (int n = 2; n <= lastLevel; ++n) {
        if (bs != 0)
            v.set(buys[n - 1], b1 - (n - 1) * bs);
        if (ss != 0)
            v.set(sells[n - 1], s1 + (n - 1) * ss);
    }
}

void afterHongKong(AxRecordCells& v) { deriveHongKongLevels(v, 5); }
void afterHongKongExt(AxRecordCells& v) { deriveHongKongLevels(v, 10); }

// Option counts and volume travel as floats; the integer copies are their truncations.
void afterOption(AxRecordCells& v)
{
    static constexpr S fb[] = {S::OptBuyCount1, S::OptBuyCount2, S::OptBuyCount3, S::OptBuyCount4, S::OptBuyCount5};
    static constexpr S fs[] = {S::OptSellCount1, S::OptSellCount2, S::OptSellCount3, S::OptSellCount4, S::OptSellCount5};
    static constexpr S ib[] = {S::BuyCount1, S::BuyCount2, S::BuyCount3, S::BuyCount4, S::BuyCount5};
    static constexpr S is[] = {S::SellCount1, S::SellCount2, S::SellCount3, S::SellCount4, S::SellCount5};
    v.set(S::Total, v.get(S::OptTotal));
    for (int i = 0; i < 5; ++i) {
        v.set(ib[i], v.get(fb[i]));
        v.set(is[i], v.get(fs[i]));
    }
    if (v.get(S::Hand) == 0)
        v.set(S::Hand, 1);
}

// Pages divide volumes by the trading unit.
void handAtLeastOne(AxRecordCells& v)
{
    if (v.get(S::Hand) == 0)
        v.set(S::Hand, 1);
}

} // namespace

const AxRecordLayout& axStockRealtimeLayout()
{
    static const AxRecordLayout l("AxStockRealtimeData", 112,
        join({head24(),
              axWireRun(24, T::U32, {S::BuyPrice1, S::BuyCount1, S::BuyPrice2, S::BuyCount2, S::BuyPrice3,
                               S::BuyCount3, S::BuyPrice4, S::BuyCount4, S::BuyPrice5, S::BuyCount5}),
              axWireRun(64, T::U32, {S::SellPrice1, S::SellCount1, S::SellPrice2, S::SellCount2, S::SellPrice3,
                               S::SellCount3, S::SellPrice4, S::SellCount4, S::SellPrice5, S::SellCount5}),
              axWireRun(104, T::I32, {S::Hand, S::NationDebtratio})}));
    return l;
}

const AxRecordLayout& axIndexRealtimeLayout()
{
    static const AxRecordLayout l("AxIndexRealtimeData", 80,
        join({head24(),
              axWireRun(24, T::I16, {S::RiseCount, S::FallCount}),
              axWireRun(28, T::I32, {S::TotalStock, S::IdxBuyCount, S::IdxSellCount}),
              axWireRun(40, T::I16, {S::IdxType, S::Lead, S::RiseTrend, S::FallTrend,
                               S::No2_1, S::No2_2, S::No2_3, S::No2_4, S::No2_5, S::TotalStock2}),
              axWireRun(60, T::I32, {S::Adl, S::No3_1, S::No3_2, S::No3_3, S::Hand})}));
    return l;
}

const AxRecordLayout& axFuturesRealtimeLayout()
{
    static const AxRecordLayout l("AxFuturesRealtimeData", 96,
        join({axWireRun(0, T::U32, {S::Open, S::MaxPrice, S::MinPrice, S::NewPrice, S::Total, S::OpenInterest,
                              S::BuyPrice1, S::BuyCount1, S::SellPrice1, S::SellCount1,
                              S::PreSettlingPrice, S::NewSettlingPrice, S::CloseingPrice,
                              S::HighestPrice, S::LowestPrice, S::RaisingLimit, S::LimitDown}),
              one(68, T::I32, S::Hand),
              axWireRun(72, T::U32, {S::PreOpenInterest, S::OpenLongPosition, S::CloseLongPosition,
                               S::OpenShortPosition, S::CloseShortPosition, S::PreCloseingPrice})}));
    return l;
}

const AxRecordLayout& axExtOtherSpeedLayout()
{
    static const AxRecordLayout l("AxStockRealtimeDataExtOtherSpeed", 12,
        join({one(0, T::F32, S::SpeedUp), axWireRun(4, T::U32, {S::Res1, S::Res2})}));
    return l;
}

const AxRecordLayout& axExtOtherLayout()
{
    static const AxRecordLayout l("AxStockRealtimeDataExtOther", 20,
        join({axWireRun(0, T::U32, {S::Ext1, S::StopFlag}), AxRecordLayout::shifted(axExtOtherSpeedLayout(), 8)}));
    return l;
}

const AxRecordLayout& axStockRealtimeExtLayout()
{
    static const AxRecordLayout l("AxStockRealtimeDataExt", 136,
        join({axWireRun(0, T::U16, {S::ExtSize, S::ExtVersion}),
              AxRecordLayout::shifted(axStockRealtimeLayout(), 4),
              AxRecordLayout::shifted(axExtOtherLayout(), 116)}));
    return l;
}

const AxRecordLayout& axIndexRealtimeExtLayout()
{
    static const AxRecordLayout l("AxIndexRealtimeDataExt", 104,
        join({axWireRun(0, T::U16, {S::ExtSize, S::ExtVersion}),
              AxRecordLayout::shifted(axIndexRealtimeLayout(), 4),
              AxRecordLayout::shifted(axExtOtherLayout(), 84)}));
    return l;
}

static std::vector<AxWireField> hongKongFields()
{
    return join({head24(),
                 axWireRun(24, T::U32, {S::BuyPrice1, S::BuySpread, S::SellPrice1, S::SellSpread,
                                  S::BuyCount1, S::BuyCount2, S::BuyCount3, S::BuyCount4, S::BuyCount5,
                                  S::SellCount1, S::SellCount2, S::SellCount3, S::SellCount4, S::SellCount5}),
                 one(80, T::I32, S::Hand), one(84, T::U32, S::IEV)});
}

const AxRecordLayout& axHongKongRealtimeLayout()
{
    static const AxRecordLayout l("AxHongKongRealtimeData", 88, hongKongFields(),
        {S::BuyPrice2, S::BuyPrice3, S::BuyPrice4, S::BuyPrice5,
         S::SellPrice2, S::SellPrice3, S::SellPrice4, S::SellPrice5},
        afterHongKong);
    return l;
}

const AxRecordLayout& axHongKongRealtimeExtLayout()
{
    static const AxRecordLayout l("AxHongKongRealtimeExtData", 128,
        join({hongKongFields(),
              axWireRun(88, T::U32, {S::BuyCount6, S::BuyCount7, S::BuyCount8, S::BuyCount9, S::BuyCount10,
                               S::SellCount6, S::SellCount7, S::SellCount8, S::SellCount9, S::SellCount10})}),
        {S::BuyPrice2, S::BuyPrice3, S::BuyPrice4, S::BuyPrice5, S::BuyPrice6, S::BuyPrice7,
         S::BuyPrice8, S::BuyPrice9, S::BuyPrice10, S::SellPrice2, S::SellPrice3, S::SellPrice4,
         S::SellPrice5, S::SellPrice6, S::SellPrice7, S::SellPrice8, S::SellPrice9, S::SellPrice10},
        afterHongKongExt);
    return l;
}

const AxRecordLayout& axUsStockRealtimeLayout()
{
    // The rise and its ratio are negative when the price fell: signed.
    static const AxRecordLayout l("AxUsStockRealtimeData", 88,
        join({axWireRun(0, T::U32, {S::Open, S::MaxPrice, S::MinPrice, S::NewPrice}),
              one(16, T::U64, S::Total),
              one(24, T::F32, S::TotalAmount),
              axWireRun(28, T::U32, {S::MaxPrice52, S::MinPrice52, S::WeightedAveragePx, S::BuyPrice1,
                               S::BuyCount1, S::SellPrice1, S::SellCount1}),
              one(56, T::I32, S::Hand),
              axWireRun(60, T::I16, {S::DelayFlag, S::TrandCond}),
              axWireRun(64, T::U32, {S::UsTime, S::UsPrice}),
              one(72, T::U64, S::UsVolume),
              axWireRun(80, T::I32, {S::UsRise, S::UsRiseRatio})}));
    return l;
}

const AxRecordLayout& axOptionRealtimeLayout()
{
    static const AxRecordLayout l("AxOPTRealtimeData", 132,
        join({axWireRun(0, T::U32, {S::Open, S::MaxPrice, S::MinPrice, S::NewPrice}),
              axWireRun(16, T::I32, {S::JieSuanPrice, S::AutionPrice}),
              axWireRun(24, T::F32, {S::OptTotal, S::TotalAmount}),
              one(32, T::I32, S::PreJieSuanPrice),
              axWireRun(36, T::F32, {S::AutionQty, S::TotalLongPosition}),
              one(44, T::U32, S::BuyPrice1), one(48, T::F32, S::OptBuyCount1),
              one(52, T::I32, S::BuyPrice2), one(56, T::F32, S::OptBuyCount2),
              one(60, T::I32, S::BuyPrice3), one(64, T::F32, S::OptBuyCount3),
              one(68, T::I32, S::BuyPrice4), one(72, T::F32, S::OptBuyCount4),
              one(76, T::I32, S::BuyPrice5), one(80, T::F32, S::OptBuyCount5),
              one(84, T::U32, S::SellPrice1), one(88, T::F32, S::OptSellCount1),
              one(92, T::I32, S::SellPrice2), one(96, T::F32, S::OptSellCount2),
              one(100, T::I32, S::SellPrice3), one(104, T::F32, S::OptSellCount3),
              one(108, T::I32, S::SellPrice4), one(112, T::F32, S::OptSellCount4),
              one(116, T::I32, S::SellPrice5), one(120, T::F32, S::OptSellCount5),
              one(124, T::Chars, S::TradingPhase, 4),
              one(128, T::I32, S::Hand)}),
        {S::Total, S::BuyCount1, S::BuyCount2, S::BuyCount3, S::BuyCount4, S::BuyCount5,
         S::SellCount1, S::SellCount2, S::SellCount3, S::SellCount4, S::SellCount5},
        afterOption);
    return l;
}

// Spot and commodity records share one order; the spot record's values are signed.
static std::vector<AxWireField> spotFields(T t)
{
    return join({axWireRun(0, t, {S::Open, S::MaxPrice, S::MinPrice, S::NewPrice}),
                 one(16, T::U32, S::Total),
                 one(20, t, S::Position),
                 one(24, T::F32, S::TotalAmount),
                 axWireRun(28, t, {S::BuyPrice1, S::BuyCount1, S::BuyPrice2, S::BuyCount2, S::BuyPrice3,
                             S::BuyCount3, S::BuyPrice4, S::BuyCount4, S::BuyPrice5, S::BuyCount5,
                             S::SellPrice1, S::SellCount1, S::SellPrice2, S::SellCount2, S::SellPrice3,
                             S::SellCount3, S::SellPrice4, S::SellCount4, S::SellPrice5, S::SellCount5,
                             S::AvgPrice, S::PreJieSuanPrice, S::JieSuanPrice, S::OrderAmount,
                             S::PrePosition, S::Reserved}),
                 one(132, T::I32, S::Hand)});
}

const AxRecordLayout& axSpotRealtimeLayout()
{
    static const AxRecordLayout l("AxSpotRealTimeData", 136, spotFields(T::I32), {}, handAtLeastOne);
    return l;
}

const AxRecordLayout& axCommoditiesRealtimeLayout()
{
    static const AxRecordLayout l("AxCommoditiesRealTimeData", 136, spotFields(T::U32));
    return l;
}

const AxRecordLayout& axForexRealtimeLayout()
{
    static const AxRecordLayout l("AxForexRealTimeData", 28,
        join({axWireRun(0, T::U32, {S::Open, S::MaxPrice, S::MinPrice, S::NewPrice, S::BuyPrice1, S::SellPrice1}),
              one(24, T::I32, S::MCount)}));
    return l;
}

const AxRecordLayout& axStockOtherDataLayout()
{
    // The trade state is the first byte of data1, read a second time.
    static const AxRecordLayout l("AxStockOtherData", 24,
        join({one(0, T::I16, S::OdTime), one(2, T::U16, S::OdSecond),
              axWireRun(4, T::U32, {S::OdCurrent, S::OdOutside, S::OdInside}),
              axWireRun(16, T::I32, {S::OdData1, S::OdData2}),
              {{S::OdTradeState, 16, T::U8, 0, true}}}));
    return l;
}

const AxRecordLayout& axHkBreakerLayout()
{
    static const AxRecordLayout l("AxHkBreakerData", 33,
        join({one(8, T::U32, S::VcmRefPrice), one(12, T::U8, S::VcmReserved),
              axWireRun(13, T::U32, {S::VcmLowerPrice, S::VcmUpperPrice}),
              axWireRun(21, T::I32, {S::VcmStartTime, S::VcmEndTime}),
              one(29, T::U32, S::VcmTimeStamp)}));
    return l;
}

const AxRecordLayout& axHkBidLayout()
{
    static const AxRecordLayout l("AxHkBidData", 46,
        join({one(8, T::U8, S::CasReserved), one(9, T::U32, S::CasIep), one(13, T::U64, S::CasIev),
              axWireRun(21, T::U32, {S::CasRefPrice, S::CasLowerPrice, S::CasUpperPrice}),
              one(33, T::U64, S::CasOrderQuantity), one(41, T::U32, S::CasTimeStamp),
              one(45, T::U8, S::CasDirection)}));
    return l;
}

const AxRecordLayout& axCapitalFlowHeadLayout()
{
    static const AxRecordLayout l("AxCapitalFlowStruct", 38,
        join({axWireRun(8, T::I32, {S::CfStartDate, S::CfStartTime, S::CfEndDate, S::CfEndTime}),
              one(24, T::U16, S::CfFreq), one(26, T::F32, S::CfComparativeAmount),
              axWireRun(30, T::I32, {S::CfAmountInCount, S::CfAmountOutCount})}));
    return l;
}

const AxRecordLayout& axCapitalFlowDetailLayout()
{
    // Net volumes can be negative (more sold than bought): signed.
    static const AxRecordLayout l("AxCapitalFlowDetailData", 64,
        join({axWireRun(0, T::F32, {S::CfAmountEven, S::CfAmountEvenSum, S::CfAmountIn, S::CfAmountInSum,
                              S::CfAmountOut, S::CfAmountOutSum, S::CfNetAmount, S::CfNetAmountSum}),
              axWireRun(32, T::I32, {S::CfNetVolume, S::CfNetVolumeSum}),
              axWireRun(40, T::U32, {S::CfVolumeEven, S::CfVolumeEvenSum, S::CfVolumeIn, S::CfVolumeInSum,
                               S::CfVolumeOut, S::CfVolumeOutSum})}));
    return l;
}

const AxRecordLayout& axSecuMarketLayout()
{
    static const AxRecordLayout l("AxSimpleSecuMarketData", 34,
        join({one(0, T::I16, S::MkType), one(2, T::I32, S::MkCrc),
              axWireRun(26, T::I16, {S::MkVersion, S::MkReserved}), one(30, T::I32, S::MkCount)}));
    return l;
}

const AxRecordLayout& axSecuTypeLayout()
{
    static const AxRecordLayout l("AxSimpleSecuType", 36,
        join({axWireRun(20, T::I16, {S::StType, S::StTotal, S::StOffset, S::StPriceUnit, S::StTotalTime}),
              axWireRun(30, T::U8, {S::StCodeLength, S::StNameLength}),
              axWireRun(32, T::I16, {S::StReserved, S::StTimeSize})}));
    return l;
}

const AxRecordLayout& axSecuTimeLayout()
{
    static const AxRecordLayout l("AxSecuTimeType", 4, axWireRun(0, T::I16, {S::SegOpen, S::SegClose}));
    return l;
}

std::span<const AxRecordLayout* const> axAllRecordLayouts()
{
    static const AxRecordLayout* const all[] = {
        &axStockRealtimeLayout(), &axIndexRealtimeLayout(), &axFuturesRealtimeLayout(),
        &axExtOtherSpeedLayout(), &axExtOtherLayout(), &axStockRealtimeExtLayout(),
        &axIndexRealtimeExtLayout(), &axHongKongRealtimeLayout(), &axHongKongRealtimeExtLayout(),
        &axUsStockRealtimeLayout(), &axOptionRealtimeLayout(), &axSpotRealtimeLayout(),
        &axCommoditiesRealtimeLayout(), &axForexRealtimeLayout(), &axStockOtherDataLayout(),
        &axHkBreakerLayout(), &axHkBidLayout(), &axCapitalFlowHeadLayout(),
        &axCapitalFlowDetailLayout(), &axSecuMarketLayout(), &axSecuTypeLayout(), &axSecuTimeLayout(),
    };
    return all;
}

} // namespace ax
