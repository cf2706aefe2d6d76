// Every record layout against byte rows written by hand from the wire tables: the
// client decodes the row to the values, and the encoder (the one the test peer uses)
// turns the values back into exactly the row.
#include "quote/protocol/records/AxRecordLayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace ax;

namespace {

// One hand-written field: slot, offset, width, kind ('u' unsigned, 'i' signed,
// 'f' float) and the value it carries.
struct Hand {
    AxSlot slot;
    int offset;
    int width;
    char kind;
    double value;
};

struct GoldenCase {
    const char* name;
    const AxRecordLayout& (*layout)();
    int length;
    std::vector<Hand> fields;
};

std::vector<std::uint8_t> bytesOf(const GoldenCase& c)
{
    std::vector<std::uint8_t> b(c.length, 0);
    for (const Hand& h : c.fields) {
        if (h.kind == 'f') {
            float f = static_cast<float>(h.value);
            std::memcpy(&b[h.offset], &f, 4);
        } else {
            auto v = static_cast<std::int64_t>(h.value);
            for (int i = 0; i < h.width; ++i)
                b[h.offset + i] = static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
        }
    }
    return b;
}

using S = AxSlot;
// 0xFFFFFFF0: an unsigned field must read 4294967280, a signed one -16.
constexpr double kHigh = 4294967280.0;

const std::vector<GoldenCase>& cases()
{
    static const std::vector<GoldenCase> all = {
        {"stock", axStockRealtimeLayout, 112,
         {{S::Open, 0, 4, 'u', 10010}, {S::MaxPrice, 4, 4, 'u', 10200}, {S::MinPrice, 8, 4, 'u', 9900},
          {S::NewPrice, 12, 4, 'u', kHigh}, {S::Total, 16, 4, 'u', 123456}, {S::TotalAmount, 20, 4, 'f', 1.5e6},
          {S::BuyPrice1, 24, 4, 'u', 10000}, {S::BuyCount1, 28, 4, 'u', 101}, {S::BuyPrice2, 32, 4, 'u', 9990},
          {S::BuyCount2, 36, 4, 'u', 102}, {S::BuyPrice3, 40, 4, 'u', 9980}, {S::BuyCount3, 44, 4, 'u', 103},
          {S::BuyPrice4, 48, 4, 'u', 9970}, {S::BuyCount4, 52, 4, 'u', 104}, {S::BuyPrice5, 56, 4, 'u', 9960},
          {S::BuyCount5, 60, 4, 'u', 105}, {S::SellPrice1, 64, 4, 'u', 10010}, {S::SellCount1, 68, 4, 'u', 201},
          {S::SellPrice2, 72, 4, 'u', 10020}, {S::SellCount2, 76, 4, 'u', 202}, {S::SellPrice3, 80, 4, 'u', 10030},
          {S::SellCount3, 84, 4, 'u', 203}, {S::SellPrice4, 88, 4, 'u', 10040}, {S::SellCount4, 92, 4, 'u', 204},
          {S::SellPrice5, 96, 4, 'u', 10050}, {S::SellCount5, 100, 4, 'u', 205}, {S::Hand, 104, 4, 'i', 100},
          {S::NationDebtratio, 108, 4, 'i', -3}}},
        {"index", axIndexRealtimeLayout, 80,
         {{S::Open, 0, 4, 'u', 3200000}, {S::MaxPrice, 4, 4, 'u', 3210000}, {S::MinPrice, 8, 4, 'u', 3190000},
          {S::NewPrice, 12, 4, 'u', 3205000}, {S::Total, 16, 4, 'u', kHigh}, {S::TotalAmount, 20, 4, 'f', 2.5e8},
          {S::RiseCount, 24, 2, 'i', 700}, {S::FallCount, 26, 2, 'i', 300}, {S::TotalStock, 28, 4, 'i', 1500},
          {S::IdxBuyCount, 32, 4, 'i', 5000}, {S::IdxSellCount, 36, 4, 'i', 6000}, {S::IdxType, 40, 2, 'i', 1},
          {S::Lead, 42, 2, 'i', -2}, {S::RiseTrend, 44, 2, 'i', 3}, {S::FallTrend, 46, 2, 'i', 4},
          {S::No2_1, 48, 2, 'i', 5}, {S::No2_2, 50, 2, 'i', 6}, {S::No2_3, 52, 2, 'i', 7}, {S::No2_4, 54, 2, 'i', 8},
          {S::No2_5, 56, 2, 'i', 9}, {S::TotalStock2, 58, 2, 'i', 10}, {S::Adl, 60, 4, 'i', -400},
          {S::No3_1, 64, 4, 'i', 11}, {S::No3_2, 68, 4, 'i', 12}, {S::No3_3, 72, 4, 'i', 13}, {S::Hand, 76, 4, 'i', 1}}},
        {"futures", axFuturesRealtimeLayout, 96,
         {{S::Open, 0, 4, 'u', 3600}, {S::MaxPrice, 4, 4, 'u', 3650}, {S::MinPrice, 8, 4, 'u', 3580},
          {S::NewPrice, 12, 4, 'u', 3620}, {S::Total, 16, 4, 'u', 88000}, {S::OpenInterest, 20, 4, 'u', 150000},
          {S::BuyPrice1, 24, 4, 'u', 3619}, {S::BuyCount1, 28, 4, 'u', 12}, {S::SellPrice1, 32, 4, 'u', 3621},
          {S::SellCount1, 36, 4, 'u', 14}, {S::PreSettlingPrice, 40, 4, 'u', 3590}, {S::NewSettlingPrice, 44, 4, 'u', 3615},
          {S::CloseingPrice, 48, 4, 'u', 3618}, {S::HighestPrice, 52, 4, 'u', 4000}, {S::LowestPrice, 56, 4, 'u', 3000},
          {S::RaisingLimit, 60, 4, 'u', 3949}, {S::LimitDown, 64, 4, 'u', 3231}, {S::Hand, 68, 4, 'i', 300},
          {S::PreOpenInterest, 72, 4, 'u', 149000}, {S::OpenLongPosition, 76, 4, 'u', 500},
          {S::CloseLongPosition, 80, 4, 'u', 400}, {S::OpenShortPosition, 84, 4, 'u', 450},
          {S::CloseShortPosition, 88, 4, 'u', 350}, {S::PreCloseingPrice, 92, 4, 'u', 3595}}},
        {"ext other speed", axExtOtherSpeedLayout, 12,
         {{S::SpeedUp, 0, 4, 'f', 0.25}, {S::Res1, 4, 4, 'u', 7}, {S::Res2, 8, 4, 'u', kHigh}}},
        {"ext other", axExtOtherLayout, 20,
         {{S::Ext1, 0, 4, 'u', 1}, {S::StopFlag, 4, 4, 'u', 1}, {S::SpeedUp, 8, 4, 'f', -1.5},
          {S::Res1, 12, 4, 'u', 2}, {S::Res2, 16, 4, 'u', 3}}},
        {"stock ext", axStockRealtimeExtLayout, 136,
         {{S::ExtSize, 0, 2, 'u', 136}, {S::ExtVersion, 2, 2, 'u', 2}, {S::Open, 4, 4, 'u', 10010},
          {S::MaxPrice, 8, 4, 'u', 10200}, {S::MinPrice, 12, 4, 'u', 9900}, {S::NewPrice, 16, 4, 'u', 10100},
          {S::Total, 20, 4, 'u', 5000}, {S::TotalAmount, 24, 4, 'f', 5.0e5}, {S::BuyPrice1, 28, 4, 'u', 10090},
          {S::BuyCount1, 32, 4, 'u', 1}, {S::BuyPrice2, 36, 4, 'u', 10080}, {S::BuyCount2, 40, 4, 'u', 2},
          {S::BuyPrice3, 44, 4, 'u', 10070}, {S::BuyCount3, 48, 4, 'u', 3}, {S::BuyPrice4, 52, 4, 'u', 10060},
          {S::BuyCount4, 56, 4, 'u', 4}, {S::BuyPrice5, 60, 4, 'u', 10050}, {S::BuyCount5, 64, 4, 'u', 5},
          {S::SellPrice1, 68, 4, 'u', 10110}, {S::SellCount1, 72, 4, 'u', 6}, {S::SellPrice2, 76, 4, 'u', 10120},
          {S::SellCount2, 80, 4, 'u', 7}, {S::SellPrice3, 84, 4, 'u', 10130}, {S::SellCount3, 88, 4, 'u', 8},
          {S::SellPrice4, 92, 4, 'u', 10140}, {S::SellCount4, 96, 4, 'u', 9}, {S::SellPrice5, 100, 4, 'u', 10150},
          {S::SellCount5, 104, 4, 'u', 10}, {S::Hand, 108, 4, 'i', 100}, {S::NationDebtratio, 112, 4, 'i', 0},
          {S::Ext1, 116, 4, 'u', 11}, {S::StopFlag, 120, 4, 'u', 1}, {S::SpeedUp, 124, 4, 'f', 0.5},
          {S::Res1, 128, 4, 'u', 12}, {S::Res2, 132, 4, 'u', 13}}},
        {"index ext", axIndexRealtimeExtLayout, 104,
         {{S::ExtSize, 0, 2, 'u', 104}, {S::ExtVersion, 2, 2, 'u', 1}, {S::Open, 4, 4, 'u', 1}, {S::MaxPrice, 8, 4, 'u', 2},
          {S::MinPrice, 12, 4, 'u', 3}, {S::NewPrice, 16, 4, 'u', 4}, {S::Total, 20, 4, 'u', 5},
          {S::TotalAmount, 24, 4, 'f', 6}, {S::RiseCount, 28, 2, 'i', 7}, {S::FallCount, 30, 2, 'i', 8},
          {S::TotalStock, 32, 4, 'i', 9}, {S::IdxBuyCount, 36, 4, 'i', 10}, {S::IdxSellCount, 40, 4, 'i', 11},
          {S::IdxType, 44, 2, 'i', 12}, {S::Lead, 46, 2, 'i', 13}, {S::RiseTrend, 48, 2, 'i', 14},
          {S::FallTrend, 50, 2, 'i', 15}, {S::No2_1, 52, 2, 'i', 16}, {S::No2_2, 54, 2, 'i', 17},
          {S::No2_3, 56, 2, 'i', 18}, {S::No2_4, 58, 2, 'i', 19}, {S::No2_5, 60, 2, 'i', 20},
          {S::TotalStock2, 62, 2, 'i', 21}, {S::Adl, 64, 4, 'i', 22}, {S::No3_1, 68, 4, 'i', 23},
          {S::No3_2, 72, 4, 'i', 24}, {S::No3_3, 76, 4, 'i', 25}, {S::Hand, 80, 4, 'i', 26}, {S::Ext1, 84, 4, 'u', 27},
          {S::StopFlag, 88, 4, 'u', 28}, {S::SpeedUp, 92, 4, 'f', 29}, {S::Res1, 96, 4, 'u', 30},
          {S::Res2, 100, 4, 'u', 31}}},
        {"hong kong", axHongKongRealtimeLayout, 88,
         {{S::Open, 0, 4, 'u', 380000}, {S::MaxPrice, 4, 4, 'u', 385000}, {S::MinPrice, 8, 4, 'u', 375000},
          {S::NewPrice, 12, 4, 'u', 381000}, {S::Total, 16, 4, 'u', 9000000}, {S::TotalAmount, 20, 4, 'f', 3.4e9},
          {S::BuyPrice1, 24, 4, 'u', 1000}, {S::BuySpread, 28, 4, 'u', 10}, {S::SellPrice1, 32, 4, 'u', 1010},
          {S::SellSpread, 36, 4, 'u', 10}, {S::BuyCount1, 40, 4, 'u', 1}, {S::BuyCount2, 44, 4, 'u', 2},
          {S::BuyCount3, 48, 4, 'u', 3}, {S::BuyCount4, 52, 4, 'u', 4}, {S::BuyCount5, 56, 4, 'u', 5},
          {S::SellCount1, 60, 4, 'u', 6}, {S::SellCount2, 64, 4, 'u', 7}, {S::SellCount3, 68, 4, 'u', 8},
          {S::SellCount4, 72, 4, 'u', 9}, {S::SellCount5, 76, 4, 'u', 10}, {S::Hand, 80, 4, 'i', 100},
          {S::IEV, 84, 4, 'u', 77}}},
        {"hong kong ext", axHongKongRealtimeExtLayout, 128,
         {{S::Open, 0, 4, 'u', 1}, {S::MaxPrice, 4, 4, 'u', 2}, {S::MinPrice, 8, 4, 'u', 3}, {S::NewPrice, 12, 4, 'u', 4},
          {S::Total, 16, 4, 'u', 5}, {S::TotalAmount, 20, 4, 'f', 6}, {S::BuyPrice1, 24, 4, 'u', 1000},
          {S::BuySpread, 28, 4, 'u', 10}, {S::SellPrice1, 32, 4, 'u', 1010}, {S::SellSpread, 36, 4, 'u', 10},
          {S::BuyCount1, 40, 4, 'u', 11}, {S::BuyCount2, 44, 4, 'u', 12}, {S::BuyCount3, 48, 4, 'u', 13},
          {S::BuyCount4, 52, 4, 'u', 14}, {S::BuyCount5, 56, 4, 'u', 15}, {S::SellCount1, 60, 4, 'u', 16},
          {S::SellCount2, 64, 4, 'u', 17}, {S::SellCount3, 68, 4, 'u', 18}, {S::SellCount4, 72, 4, 'u', 19},
          {S::SellCount5, 76, 4, 'u', 20}, {S::Hand, 80, 4, 'i', 500}, {S::IEV, 84, 4, 'u', 21},
          {S::BuyCount6, 88, 4, 'u', 22}, {S::BuyCount7, 92, 4, 'u', 23}, {S::BuyCount8, 96, 4, 'u', 24},
          {S::BuyCount9, 100, 4, 'u', 25}, {S::BuyCount10, 104, 4, 'u', 26}, {S::SellCount6, 108, 4, 'u', 27},
          {S::SellCount7, 112, 4, 'u', 28}, {S::SellCount8, 116, 4, 'u', 29}, {S::SellCount9, 120, 4, 'u', 30},
          {S::SellCount10, 124, 4, 'u', 31}}},
        {"us", axUsStockRealtimeLayout, 88,
         {{S::Open, 0, 4, 'u', 190000}, {S::MaxPrice, 4, 4, 'u', 191000}, {S::MinPrice, 8, 4, 'u', 185000},
          {S::NewPrice, 12, 4, 'u', 186000}, {S::Total, 16, 8, 'u', 6000000000.0}, {S::TotalAmount, 24, 4, 'f', 1.0e9},
          {S::MaxPrice52, 28, 4, 'u', 199000}, {S::MinPrice52, 32, 4, 'u', 120000},
          {S::WeightedAveragePx, 36, 4, 'u', 187000}, {S::BuyPrice1, 40, 4, 'u', 185990}, {S::BuyCount1, 44, 4, 'u', 300},
          {S::SellPrice1, 48, 4, 'u', 186010}, {S::SellCount1, 52, 4, 'u', 400}, {S::Hand, 56, 4, 'i', 1},
          {S::DelayFlag, 60, 2, 'i', 1}, {S::TrandCond, 62, 2, 'i', -1}, {S::UsTime, 64, 4, 'u', 153000},
          {S::UsPrice, 68, 4, 'u', 186005}, {S::UsVolume, 72, 8, 'u', 5000000000.0}, {S::UsRise, 80, 4, 'i', -4000},
          {S::UsRiseRatio, 84, 4, 'i', -210}}},
        {"option", axOptionRealtimeLayout, 132,
         {{S::Open, 0, 4, 'u', 1500}, {S::MaxPrice, 4, 4, 'u', 1600}, {S::MinPrice, 8, 4, 'u', 1400},
          {S::NewPrice, 12, 4, 'u', 1550}, {S::JieSuanPrice, 16, 4, 'i', 1540}, {S::AutionPrice, 20, 4, 'i', -1},
          {S::OptTotal, 24, 4, 'f', 123.5}, {S::TotalAmount, 28, 4, 'f', 9999.5}, {S::PreJieSuanPrice, 32, 4, 'i', 1490},
          {S::AutionQty, 36, 4, 'f', 10.25}, {S::TotalLongPosition, 40, 4, 'f', 5000}, {S::BuyPrice1, 44, 4, 'u', 1549},
          {S::OptBuyCount1, 48, 4, 'f', 1.5}, {S::BuyPrice2, 52, 4, 'i', 1548}, {S::OptBuyCount2, 56, 4, 'f', 7.5},
          {S::BuyPrice3, 60, 4, 'i', 1547}, {S::OptBuyCount3, 64, 4, 'f', 3}, {S::BuyPrice4, 68, 4, 'i', 1546},
          {S::OptBuyCount4, 72, 4, 'f', 4}, {S::BuyPrice5, 76, 4, 'i', 1545}, {S::OptBuyCount5, 80, 4, 'f', 5},
          {S::SellPrice1, 84, 4, 'u', 1551}, {S::OptSellCount1, 88, 4, 'f', 6}, {S::SellPrice2, 92, 4, 'i', 1552},
          {S::OptSellCount2, 96, 4, 'f', 7}, {S::SellPrice3, 100, 4, 'i', 1553}, {S::OptSellCount3, 104, 4, 'f', 8},
          {S::SellPrice4, 108, 4, 'i', 1554}, {S::OptSellCount4, 112, 4, 'f', 9}, {S::SellPrice5, 116, 4, 'i', 1555},
          {S::OptSellCount5, 120, 4, 'f', 10}, {S::TradingPhase, 124, 4, 'u', 0x54}, {S::Hand, 128, 4, 'i', 10000}}},
        {"spot", axSpotRealtimeLayout, 136,
         {{S::Open, 0, 4, 'i', -1}, {S::MaxPrice, 4, 4, 'i', 2}, {S::MinPrice, 8, 4, 'i', 3}, {S::NewPrice, 12, 4, 'i', 4},
          {S::Total, 16, 4, 'u', kHigh}, {S::Position, 20, 4, 'i', 6}, {S::TotalAmount, 24, 4, 'f', 7},
          {S::BuyPrice1, 28, 4, 'i', 8}, {S::BuyCount1, 32, 4, 'i', 9}, {S::BuyPrice2, 36, 4, 'i', 10},
          {S::BuyCount2, 40, 4, 'i', 11}, {S::BuyPrice3, 44, 4, 'i', 12}, {S::BuyCount3, 48, 4, 'i', 13},
          {S::BuyPrice4, 52, 4, 'i', 14}, {S::BuyCount4, 56, 4, 'i', 15}, {S::BuyPrice5, 60, 4, 'i', 16},
          {S::BuyCount5, 64, 4, 'i', 17}, {S::SellPrice1, 68, 4, 'i', 18}, {S::SellCount1, 72, 4, 'i', 19},
          {S::SellPrice2, 76, 4, 'i', 20}, {S::SellCount2, 80, 4, 'i', 21}, {S::SellPrice3, 84, 4, 'i', 22},
          {S::SellCount3, 88, 4, 'i', 23}, {S::SellPrice4, 92, 4, 'i', 24}, {S::SellCount4, 96, 4, 'i', 25},
          {S::SellPrice5, 100, 4, 'i', 26}, {S::SellCount5, 104, 4, 'i', 27}, {S::AvgPrice, 108, 4, 'i', 28},
          {S::PreJieSuanPrice, 112, 4, 'i', 29}, {S::JieSuanPrice, 116, 4, 'i', 30}, {S::OrderAmount, 120, 4, 'i', 31},
          {S::PrePosition, 124, 4, 'i', 32}, {S::Reserved, 128, 4, 'i', 33}, {S::Hand, 132, 4, 'i', 34}}},
        {"commodity", axCommoditiesRealtimeLayout, 136,
         {{S::Open, 0, 4, 'u', kHigh}, {S::MaxPrice, 4, 4, 'u', 2}, {S::MinPrice, 8, 4, 'u', 3}, {S::NewPrice, 12, 4, 'u', 4},
          {S::Total, 16, 4, 'u', 5}, {S::Position, 20, 4, 'u', 6}, {S::TotalAmount, 24, 4, 'f', 7},
          {S::BuyPrice1, 28, 4, 'u', 8}, {S::BuyCount1, 32, 4, 'u', 9}, {S::BuyPrice2, 36, 4, 'u', 10},
          {S::BuyCount2, 40, 4, 'u', 11}, {S::BuyPrice3, 44, 4, 'u', 12}, {S::BuyCount3, 48, 4, 'u', 13},
          {S::BuyPrice4, 52, 4, 'u', 14}, {S::BuyCount4, 56, 4, 'u', 15}, {S::BuyPrice5, 60, 4, 'u', 16},
          {S::BuyCount5, 64, 4, 'u', 17}, {S::SellPrice1, 68, 4, 'u', 18}, {S::SellCount1, 72, 4, 'u', 19},
          {S::SellPrice2, 76, 4, 'u', 20}, {S::SellCount2, 80, 4, 'u', 21}, {S::SellPrice3, 84, 4, 'u', 22},
          {S::SellCount3, 88, 4, 'u', 23}, {S::SellPrice4, 92, 4, 'u', 24}, {S::SellCount4, 96, 4, 'u', 25},
          {S::SellPrice5, 100, 4, 'u', 26}, {S::SellCount5, 104, 4, 'u', 27}, {S::AvgPrice, 108, 4, 'u', 28},
          {S::PreJieSuanPrice, 112, 4, 'u', 29}, {S::JieSuanPrice, 116, 4, 'u', 30}, {S::OrderAmount, 120, 4, 'u', 31},
          {S::PrePosition, 124, 4, 'u', 32}, {S::Reserved, 128, 4, 'u', 33}, {S::Hand, 132, 4, 'i', 34}}},
        {"forex", axForexRealtimeLayout, 28,
         {{S::Open, 0, 4, 'u', 72000}, {S::MaxPrice, 4, 4, 'u', 72100}, {S::MinPrice, 8, 4, 'u', 71900},
          {S::NewPrice, 12, 4, 'u', 72050}, {S::BuyPrice1, 16, 4, 'u', 72049}, {S::SellPrice1, 20, 4, 'u', 72051},
          {S::MCount, 24, 4, 'i', 12}}},
        {"other data", axStockOtherDataLayout, 24,
         {{S::OdTime, 0, 2, 'i', 121}, {S::OdSecond, 2, 2, 'u', 45}, {S::OdCurrent, 4, 4, 'u', kHigh},
          {S::OdOutside, 8, 4, 'u', 5000}, {S::OdInside, 12, 4, 'u', 4000}, {S::OdData1, 16, 4, 'i', 5},
          {S::OdData2, 20, 4, 'i', -7}}},
        {"hk breaker", axHkBreakerLayout, 33,
         {{S::VcmRefPrice, 8, 4, 'u', 380000}, {S::VcmReserved, 12, 1, 'u', 9}, {S::VcmLowerPrice, 13, 4, 'u', 361000},
          {S::VcmUpperPrice, 17, 4, 'u', 399000}, {S::VcmStartTime, 21, 4, 'i', 101500}, {S::VcmEndTime, 25, 4, 'i', 102000},
          {S::VcmTimeStamp, 29, 4, 'u', kHigh}}},
        {"hk bid", axHkBidLayout, 46,
         {{S::CasReserved, 8, 1, 'u', 1}, {S::CasIep, 9, 4, 'u', 380000}, {S::CasIev, 13, 8, 'u', 9000000000.0},
          {S::CasRefPrice, 21, 4, 'u', 379000}, {S::CasLowerPrice, 25, 4, 'u', 360000},
          {S::CasUpperPrice, 29, 4, 'u', 398000}, {S::CasOrderQuantity, 33, 8, 'u', 123456789.0},
          {S::CasTimeStamp, 41, 4, 'u', 160500}, {S::CasDirection, 45, 1, 'u', 2}}},
        {"capital flow head", axCapitalFlowHeadLayout, 38,
         {{S::CfStartDate, 8, 4, 'i', 20240603}, {S::CfStartTime, 12, 4, 'i', 93000}, {S::CfEndDate, 16, 4, 'i', 20240603},
          {S::CfEndTime, 20, 4, 'i', 150000}, {S::CfFreq, 24, 2, 'u', 0x44}, {S::CfComparativeAmount, 26, 4, 'f', 0.75},
          {S::CfAmountInCount, 30, 4, 'i', 300}, {S::CfAmountOutCount, 34, 4, 'i', 200}}},
        {"capital flow detail", axCapitalFlowDetailLayout, 64,
         {{S::CfAmountEven, 0, 4, 'f', 1}, {S::CfAmountEvenSum, 4, 4, 'f', 2}, {S::CfAmountIn, 8, 4, 'f', 3},
          {S::CfAmountInSum, 12, 4, 'f', 4}, {S::CfAmountOut, 16, 4, 'f', 5}, {S::CfAmountOutSum, 20, 4, 'f', 6},
          {S::CfNetAmount, 24, 4, 'f', -2}, {S::CfNetAmountSum, 28, 4, 'f', -2}, {S::CfNetVolume, 32, 4, 'i', -500},
          {S::CfNetVolumeSum, 36, 4, 'i', -600}, {S::CfVolumeEven, 40, 4, 'u', 7}, {S::CfVolumeEvenSum, 44, 4, 'u', 8},
          {S::CfVolumeIn, 48, 4, 'u', 9}, {S::CfVolumeInSum, 52, 4, 'u', 10}, {S::CfVolumeOut, 56, 4, 'u', 11},
          {S::CfVolumeOutSum, 60, 4, 'u', 12}}},
        {"secu market", axSecuMarketLayout, 34,
         {{S::MkType, 0, 2, 'i', 0x1100}, {S::MkCrc, 2, 4, 'i', -5}, {S::MkVersion, 26, 2, 'i', 3},
          {S::MkReserved, 28, 2, 'i', 0}, {S::MkCount, 30, 4, 'i', 2}}},
        {"secu type", axSecuTypeLayout, 36,
         {{S::StType, 20, 2, 'i', 0x1101}, {S::StTotal, 22, 2, 'i', 1500}, {S::StOffset, 24, 2, 'i', 0},
          {S::StPriceUnit, 26, 2, 'i', 1000}, {S::StTotalTime, 28, 2, 'i', 240}, {S::StCodeLength, 30, 1, 'u', 6},
          {S::StNameLength, 31, 1, 'u', 16}, {S::StReserved, 32, 2, 'i', 0}, {S::StTimeSize, 34, 2, 'i', 3}}},
        {"secu time", axSecuTimeLayout, 4, {{S::SegOpen, 0, 2, 'i', 570}, {S::SegClose, 2, 2, 'i', -1}}},
    };
    return all;
}

double decoded(const AxRecordValues& v, const Hand& h)
{
    return h.kind == 'f' ? static_cast<double>(v.getFloat(h.slot)) : static_cast<double>(v.get(h.slot));
}

} // namespace

TEST(GoldenRecords, EveryLayoutHasAHandWrittenRow)
{
    for (const AxRecordLayout* l : axAllRecordLayouts()) {
        bool found = false;
        for (const GoldenCase& c : cases())
            found = found || &c.layout() == l;
        EXPECT_TRUE(found) << l->name();
    }
}

TEST(GoldenRecords, DecodeHandWrittenRowsToTheirValues)
{
    for (const GoldenCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const AxRecordLayout& l = c.layout();
        ASSERT_EQ(l.length(), c.length);
        std::vector<std::uint8_t> bytes = bytesOf(c);
        AxRecordValues v(l);
        ASSERT_TRUE(l.decode(bytes, v));
        for (const Hand& h : c.fields) {
            double want = h.value;
            if (h.kind == 'f')
                want = static_cast<float>(h.value);
            EXPECT_EQ(decoded(v, h), want) << axSlotName(h.slot);
        }
        // One byte short: nothing is decoded.
        AxRecordValues untouched(l);
        EXPECT_FALSE(l.decode(std::span(bytes).first(bytes.size() - 1), untouched));
    }
}

TEST(GoldenRecords, EncodeValuesToTheHandWrittenRows)
{
    for (const GoldenCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const AxRecordLayout& l = c.layout();
        AxRecordValues v(l);
        for (const Hand& h : c.fields) {
            if (h.kind == 'f')
                v.setFloat(h.slot, static_cast<float>(h.value));
            else
                v.set(h.slot, static_cast<std::int64_t>(h.value));
        }
        std::vector<std::uint8_t> out(l.length());
        l.encode(v, out.data());
        EXPECT_EQ(out, bytesOf(c));
    }
}

TEST(GoldenRecords, SignedAndUnsignedFieldsOfTheSameBytes)
{
    // The same FF FF FF FF: -1 in the spot record, 4294967295 in the commodity record.
    std::vector<std::uint8_t> ff(136, 0);
    std::fill(ff.begin(), ff.begin() + 4, 0xFF);
    AxRecordValues spot(axSpotRealtimeLayout()), commodity(axCommoditiesRealtimeLayout());
    ASSERT_TRUE(axSpotRealtimeLayout().decode(ff, spot));
    ASSERT_TRUE(axCommoditiesRealtimeLayout().decode(ff, commodity));
    EXPECT_EQ(spot.get(AxSlot::Open), -1);
    EXPECT_EQ(commodity.get(AxSlot::Open), 4294967295LL);
}
