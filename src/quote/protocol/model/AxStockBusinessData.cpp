#include "quote/protocol/model/AxStockBusinessData.h"

#include "quote/protocol/records/AxWireLayout.h"

namespace ax {

namespace {

std::int32_t i32(const AxFieldBean& r, int id) { return static_cast<std::int32_t>(r.intValue(id)); }
float f32(const AxFieldBean& r, int id) { return static_cast<float>(r.doubleValue(id)); }
QString nameOf(const AxFieldBean& r)
{
    const AxQuoteFieldBean* b = r.value(1);
    return b && b->getStringData() ? *b->getStringData() : QString();
}

// Shared steps of both rows; `hand` follows the row kind's own rule.
template <typename Row>
void fillCommon(Row& row, const AxFieldBean& r, std::int32_t hand)
{
    std::int32_t t = r.codeInfo().getCodeType();
    std::int32_t market = t & 0xF000, kind = t & 0xFF;
    auto basic = std::make_shared<AxStockBasicInfo>(nameOf(r), r.codeInfo().getCode(), t);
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
    row.buyCount = i32(r, 53);
    row.sellCount = i32(r, 63);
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

double orderRatio(const AxFieldBean& r)
{
    std::int32_t t = r.codeInfo().getCodeType();
    std::int32_t b = 0, a = 0;
    if ((t & 0xF000) == 0x4000 || (t & 0xFF) == 0) {
        b = i32(r, 53);
        a = i32(r, 63);
    } else {
        for (int id : {53, 55, 57, 59, 61})
            b += i32(r, id);
        for (int id : {63, 65, 67, 69, 71})
            a += i32(r, id);
    }
    std::int64_t sum = static_cast<std::int64_t>(b) + a;
    return sum == 0 ? 0.0 : static_cast<double>(static_cast<std::int64_t>(b) - a) * 100.0 / static_cast<double>(sum);
}

} // namespace

AxStockBusinessData2 AxStockBusinessData2::fromFieldRow(const AxFieldBean& r, std::int32_t listMarketType)
{
    AxStockBusinessData2 row;
    std::int32_t t = r.codeInfo().getCodeType();
    std::int32_t hand = i32(r, 72) * ((t & 0xF000) == 0x1000 && (t & 0xFF) == 0 ? 100 : 1);
    fillCommon(row, r, hand);
    row.codeInfo = AxCodeInfo(r.codeInfo().getCode(), r.codeInfo().getCodeType());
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
        if (const AxQuoteFieldBean* b = r.value(117))
            row.optionInfo = b->getObjectData();
    row.weiBi = orderRatio(r);
    return row;
}

AxStockBusinessData AxStockBusinessData::fromFieldRow(const AxFieldBean& r)
{
    AxStockBusinessData row;
    std::int32_t t = r.codeInfo().getCodeType();
    std::int32_t hand = i32(r, 72);
    if (hand == 0)
        hand = 1;
    if ((t & 0xFF) == 0 && ((t & 0xF000) == 0x1000 || (t & 0xF000) == 0x3000))
        hand *= 100;
    fillCommon(row, r, hand);
    if ((t & 0xF000) == 0x7000) {
        if (const AxQuoteFieldBean* b = r.value(117))
            row.optionInfo = b->getObjectData();
        row.preJieShuan = i32(r, 77);
    }
    return row;
}

} // namespace ax
