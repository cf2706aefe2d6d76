#include "quote/protocol/model/AxStockBusinessData.h"

#include "quote/protocol/records/AxWireLayout.h"

#include <limits>

namespace ax {

namespace {

using Fields = AxFieldRowView;

// Prices are signed 32-bit; volumes keep their 64 bits (a 4-byte volume is unsigned).
std::int32_t i32(const Fields& r, int id) { return static_cast<std::int32_t>(r.intValue(id)); }
std::int64_t i64(const Fields& r, int id) { return r.intValue(id); }
float f32(const Fields& r, int id) { return static_cast<float>(r.doubleValue(id)); }
QString nameOf(const Fields& r) { return r.text(1).value_or(QString()); }
// The row's code type as its 16-bit pattern (0x9101, never -28415).
std::int32_t typeOf(const AxCodeInfo& c) { return c.codeTypePattern(); }

// Shared steps of both rows; `hand` follows the row kind's own rule.
template <typename Row>
void fillCommon(Row& row, const Fields& r, const AxCodeInfo& code, std::int64_t hand)
{
    std::int32_t t = typeOf(code);
    std::int32_t market = t & 0xF000, kind = t & 0xFF;
    auto basic = std::make_shared<AxStockBasicInfo>(nameOf(r), code.getCode(), t);
    basic->setZuoshouPrice(i32(r, 2));
    basic->setPreviousPrice(market == 0x4000 || market == 0x7000 ? i32(r, 77) : i32(r, 2));
    basic->setHand(hand);
    basic->setOpenPrice(i32(r, 46));
    auto fund = std::make_shared<AxStockFundInfo>();
    fund->fiveDayVol = static_cast<float>(i32(r, 3));
    fund->upLimitPrice = f32(r, 4);
    fund->downLimitPrice = f32(r, 5);
    fund->eps = f32(r, 40);
    fund->shares = f32(r, (t & 0xF) == 2 ? 12 : 14);
    fund->totalShare = f32(r, 8);
    fund->netAssert = f32(r, 41);
    fund->quarter = static_cast<std::int32_t>(axTruncToInt64(f32(r, 7)));
    row.staticInfo = std::make_shared<AxStockStaticInfo>(basic, fund);

    row.newPrice = i32(r, 49);
    row.maxPrice = i32(r, 47);
    row.minPrice = i32(r, 48);
    row.volume = f32(r, 50) * (market != 0x2000 && kind == 0 ? 100.0 : 1.0);
    row.money = f32(r, 51) * (market == 0x1000 && kind == 0 ? 100.0 : 1.0);
    row.time = i32(r, 93);
    row.buyPrice = i32(r, 52);
    row.sellPrice = i32(r, 62);
    row.buyCount = static_cast<double>(i64(r, 53));
    row.sellCount = static_cast<double>(i64(r, 63));
    row.zhangsu = f32(r, 106);
    row.ddx1 = f32(r, 102);
    row.ddx3 = f32(r, 103);
    row.ddx10 = f32(r, 104);
    row.fundMain = f32(r, 105);
    if (market == 0x4000) {
        row.chiChang = i32(r, 98);
        row.preChiChang = i32(r, 84);
        row.riZeng = static_cast<double>(row.chiChang) - static_cast<double>(row.preChiChang);
        row.jieShuan = i32(r, 78);
        row.preJieShuan = i32(r, 77);
    }
}

// Five volumes of up to 2^32 each are summed in 64 bits; only the 64-bit volumes of
// the layered sort could pass those, and their sum then stops at the bound.
std::int64_t addVolume(std::int64_t sum, std::int64_t v)
{
    std::int64_t out;
    if (__builtin_add_overflow(sum, v, &out))
        return v > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return out;
}

double orderRatio(const Fields& r, std::int32_t t)
{
    std::int64_t b = 0, a = 0;
    if ((t & 0xF000) == 0x4000 || (t & 0xFF) == 0) {
        b = i64(r, 53);
        a = i64(r, 63);
    } else {
        for (int id : {53, 55, 57, 59, 61})
            b = addVolume(b, i64(r, id));
        for (int id : {63, 65, 67, 69, 71})
            a = addVolume(a, i64(r, id));
    }
    const double bid = static_cast<double>(b), ask = static_cast<double>(a);
    return bid + ask == 0 ? 0.0 : (bid - ask) * 100.0 / (bid + ask);
}

} // namespace

AxStockBusinessData2 AxStockBusinessData2::fromFieldRow(const Fields& r, std::int32_t listMarketType)
{
    AxStockBusinessData2 row;
    const AxCodeInfo code = r.codeInfo();
    std::int32_t t = typeOf(code);
    std::int64_t hand = std::int64_t{i32(r, 72)} * ((t & 0xF000) == 0x1000 && (t & 0xFF) == 0 ? 100 : 1);
    fillCommon(row, r, code, hand);
    row.codeInfo = code;
    if (listMarketType == 0x3203) {
        row.dbNewPrice = r.intValue(-1);
        row.dbLatestTime = r.intValue(-8);
        row.dbListDate = i32(r, -5);
        row.dbListPrice = r.intValue(-2);
        row.dbMarginRatio = i32(r, -3);
        row.dbValidListingTime = r.intValue(-6);
        row.dbCompleteEndTime = r.intValue(-7);
    }
    if ((t & 0xF000) == 0x7000)
        row.optionInfo = r.option(117);
    row.weiBi = orderRatio(r, t);
    return row;
}

AxStockBusinessData AxStockBusinessData::fromFieldRow(const Fields& r)
{
    AxStockBusinessData row;
    const AxCodeInfo code = r.codeInfo();
    std::int32_t t = typeOf(code);
    std::int64_t hand = i32(r, 72);
    if (hand == 0)
        hand = 1;
    if ((t & 0xFF) == 0 && ((t & 0xF000) == 0x1000 || (t & 0xF000) == 0x3000))
        hand *= 100;
    fillCommon(row, r, code, hand);
    if ((t & 0xF000) == 0x7000) {
        row.optionInfo = r.option(117);
        row.preJieShuan = i32(r, 77);
    }
    return row;
}

} // namespace ax
