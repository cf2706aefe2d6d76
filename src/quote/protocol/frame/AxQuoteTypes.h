#pragma once
// Numbers of the quote protocol: request types, the subsystem number, the masks of a
// code type and the markets the system tells apart.
//
// A code type is a 16-bit pattern: market (top four bits), bourse (top byte) and kind
// (low byte). It travels as a signed 16-bit value, so 0x8000 and above are negative in
// a signed variable; every comparison here is done on the unsigned pattern.
#include <cstdint>

namespace ax {

inline constexpr int kAxQuoteSubSystemNo = 109;
inline constexpr int kAxQuoteAHSubSystemNo = 104;

// Request and answer types (function number and, for most, the data-head type).
namespace AxQuoteReqType {
inline constexpr std::uint16_t RealTime = 0x0201;
inline constexpr std::uint16_t RealTimeExt = 0x020F;
inline constexpr std::uint16_t DynAuctionTick = 0x021A;
inline constexpr std::uint16_t TDeferFeeRate = 0x0221;
inline constexpr std::uint16_t DeferDelivery = 0x0222;
inline constexpr std::uint16_t Trend = 0x0301;
inline constexpr std::uint16_t HisTrend = 0x0304;
inline constexpr std::uint16_t TrendExt = 0x030B;
inline constexpr std::uint16_t KLine = 0x0402;
inline constexpr std::uint16_t InitInfo = 0x040A;
inline constexpr std::uint16_t SimpleXR = 0x040D;
inline constexpr std::uint16_t Field = 0x040F;
inline constexpr std::uint16_t Field64 = 0x140F;
inline constexpr std::uint16_t KLineRange = 0x0410;
inline constexpr std::uint16_t Tick = 0x0601;
inline constexpr std::uint16_t LimitTick = 0x0603;
inline constexpr std::uint16_t PageTick = 0x060C;
inline constexpr std::uint16_t MinutePageTick = 0x0612;
inline constexpr std::uint16_t Lead = 0x0702;
inline constexpr std::uint16_t HkBreaker = 0x0812;
inline constexpr std::uint16_t HkBid = 0x0814;
inline constexpr std::uint16_t ServerTime = 0x0902;
inline constexpr std::uint16_t ByteCounted = 0x0C0A; // item count is a byte count
inline constexpr std::uint16_t GeneralSort = 0x138B;
inline constexpr std::uint16_t AHList = 0x138D;
inline constexpr std::uint16_t SimpleInit = 0x138E;
inline constexpr std::uint16_t DDX = 0x1390;
inline constexpr std::uint16_t CustomSort = 0x1391;
inline constexpr std::uint16_t InvestData = 0x1392;
inline constexpr std::uint16_t BlockSort = 0x1393;
inline constexpr std::uint16_t BlocksOfStock = 0x1394;
inline constexpr std::uint16_t SimpleXRHK = 0x1396;
inline constexpr std::uint16_t CodesSort = 0x1397;
inline constexpr std::uint16_t OptionSeries = 0x1398;
inline constexpr std::uint16_t CustomSortAH = 0x139C;
inline constexpr std::uint16_t CustomSortLayer = 0x139D;
inline constexpr std::uint16_t InitData = 0x13EC;
inline constexpr std::uint16_t Compound = 0x8FFE;
} // namespace AxQuoteReqType

// Function numbers of pushed quote answers (event id 0).
namespace AxQuotePushFunction {
inline constexpr int RealTime = 101;
inline constexpr int RealTime64 = 201;
inline constexpr int CapitalFlow = 105;
inline constexpr int Notice = 202;
} // namespace AxQuotePushFunction

// Push types inside a realtime push body.
namespace AxQuotePushBodyType {
inline constexpr std::int16_t RealTime = 101;
inline constexpr std::int16_t RealTimeExt = 107;
inline constexpr std::int16_t RealTime64 = 201;
inline constexpr std::int16_t RealTimeAlt = 588;
inline constexpr std::int16_t HkBreaker = 203;
inline constexpr std::int16_t HkBid = 204;
} // namespace AxQuotePushBodyType

// Listener push types of the transport's push manager.
namespace AxQuoteListenerPushType {
inline constexpr int RealTime = 101;
inline constexpr int CapitalFlow = 102;
} // namespace AxQuoteListenerPushType

namespace AxMarket {
inline constexpr std::uint16_t Stock = 0x1000;       // Shanghai and Shenzhen
inline constexpr std::uint16_t HongKong = 0x2000;
inline constexpr std::uint16_t SecondStock = 0x3000; // treated like 0x1000
inline constexpr std::uint16_t Futures = 0x4000;
inline constexpr std::uint16_t SecondFutures = 0x5000;
inline constexpr std::uint16_t SpotCommodity = 0x6000;
inline constexpr std::uint16_t Option = 0x7000;
inline constexpr std::uint16_t Forex = 0x8000;
inline constexpr std::uint16_t US = 0x9000;
inline constexpr std::uint16_t Index = 0xA000;

inline constexpr std::uint16_t Shanghai = 0x1100;
inline constexpr std::uint16_t Shenzhen = 0x1200;
inline constexpr std::uint16_t HKIndexType = 0x2300;
inline constexpr std::uint16_t Spot = 0x6100;
} // namespace AxMarket

// The masks of a code type, on the unsigned pattern.
constexpr std::uint16_t axMarketOf(std::uint16_t t) { return t & 0xF000; }
constexpr std::uint16_t axBourseOf(std::uint16_t t) { return t & 0xFF00; }
constexpr std::uint16_t axKindOf(std::uint16_t t) { return t & 0x00FF; }

} // namespace ax
