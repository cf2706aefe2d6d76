#include "quote/protocol/records/AxListRecordLayouts.h"

#include "quote/protocol/records/AxRecordLayouts.h"

#include <cstring>

namespace ax {

namespace {

using S = AxSlot;
using T = AxWireType;

AxWireField f(S slot, int offset, T type, int width = 0)
{
    return {slot, static_cast<std::uint16_t>(offset), type, static_cast<std::uint8_t>(width)};
}

} // namespace

const AxRecordLayout& axListHeadLayout()
{
    static const AxRecordLayout l("ListHead", 4, {f(S::LsCount, 0, T::U16), f(S::LsReserved, 2, T::U16)});
    return l;
}

const AxRecordLayout& axListHeadBigEndianLayout()
{
    static const AxRecordLayout l("ListHeadBE", 4, {f(S::LsCount, 0, T::I16BE), f(S::LsReserved, 2, T::I16BE)});
    return l;
}

const AxRecordLayout& axCustomSortHeadLayout()
{
    static const AxRecordLayout l("CustomSortHead", 6,
                                  {f(S::LsCount, 0, T::U16), f(S::LsReserved, 2, T::U16), f(S::LsFieldCount, 4, T::I16)});
    return l;
}

const AxRecordLayout& axSimpleAHHeadLayout()
{
    static const AxRecordLayout l("SimpleAHHead", 4, {f(S::LsCount, 0, T::I16), f(S::LsReserved, 2, T::U16)});
    return l;
}

const AxRecordLayout& axGeneralSortRowLayout()
{
    static const AxRecordLayout l("GeneralSortRow", 44,
                                  {f(S::GsName, 0, T::Text, 24), f(S::GsKey, 24, T::Chars, 8),
                                   f(S::GsPreClose, 32, T::I32), f(S::GsNewPrice, 36, T::I32), f(S::GsValue, 40, T::I32)});
    return l;
}

const AxRecordLayout& axAHPairLayout()
{
    static const AxRecordLayout l(
        "AHPair", 152,
        {f(S::AhKeyA, 0, T::Chars, 8), f(S::AhNameA, 8, T::Text, 24), f(S::AhPreCloseA, 32, T::I64),
         f(S::AhNewPriceA, 40, T::I64), f(S::AhChangeRateA, 48, T::I64), f(S::AhTurnoverA, 56, T::I64),
         f(S::AhKeyH, 64, T::Chars, 8), f(S::AhNameH, 72, T::Text, 24), f(S::AhPreCloseH, 96, T::I64),
         f(S::AhNewPriceH, 104, T::I64), f(S::AhChangeRateH, 112, T::I64), f(S::AhTurnoverH, 120, T::I64),
         f(S::AhMarketValue, 128, T::I64), f(S::AhPremium, 136, T::I64), f(S::AhPremiumRate, 144, T::I64)});
    return l;
}

const AxRecordLayout& axSimpleAHPairLayout()
{
    static const AxRecordLayout l(
        "SimpleAHPair", 84,
        {f(S::AhKeyA, 0, T::Chars, 8), f(S::AhNameA, 8, T::Text, 24), f(S::AhPreCloseA, 32, T::I32),
         f(S::AhNewPriceA, 36, T::I32), f(S::AhKeyH, 40, T::Chars, 8), f(S::AhNameH, 48, T::Text, 24),
         f(S::AhPreCloseH, 72, T::I32), f(S::AhNewPriceH, 76, T::I32), f(S::AhPremium, 80, T::I32)});
    return l;
}

const AxRecordLayout& axDeferDeliveryLayout()
{
    static const AxRecordLayout l(
        "DeferDelivery", 56,
        AxRecordLayout::join({{f(S::DdLen, 0, T::I16), f(S::DdVersion, 2, T::I16), f(S::DdKey, 4, T::Chars, 8)},
                              AxRecordLayout::shifted(axStockOtherDataLayout(), 12),
                              {f(S::DdBidLot, 36, T::U32), f(S::DdAskLot, 40, T::U32), f(S::DdMidBidLot, 44, T::U32),
                               f(S::DdMidAskLot, 48, T::U32), f(S::DdReserved, 52, T::U32)}}));
    return l;
}

const AxRecordLayout& axDeferFeeRateLayout()
{
    static const AxRecordLayout l("DeferFeeRate", 17,
                                  {f(S::FrEffectDate, 0, T::I32), f(S::FrKey, 4, T::Chars, 8),
                                   f(S::FrPayDirection, 12, T::U8), f(S::FrFeeRate, 13, T::I32)});
    return l;
}

const AxRecordLayout& axCodeTableMarketLayout()
{
    static const AxRecordLayout l(
        "CodeTableMarket", 34,
        AxRecordLayout::join({AxRecordLayout::shifted(axSecuMarketLayout(), 0), {f(S::CtName, 6, T::Text, 20)}}));
    return l;
}

const AxRecordLayout& axCodeTableTypeLayout()
{
    static const AxRecordLayout l(
        "CodeTableType", 36,
        AxRecordLayout::join({AxRecordLayout::shifted(axSecuTypeLayout(), 0), {f(S::CtName, 0, T::Text, 20)}}));
    return l;
}

const AxRecordLayout& axInitInfoHeadLayout()
{
    static const AxRecordLayout l("InitInfoHead", 3, {f(S::IiMarketCount, 0, T::I16), f(S::IiVersion, 2, T::U8)});
    return l;
}

const AxRecordLayout& axInitInfoCrcLayout()
{
    static const AxRecordLayout l("InitInfoCrc", 6, {f(S::MkType, 0, T::I16), f(S::MkCrc, 2, T::I32)});
    return l;
}

const AxRecordLayout& axInitInfoListHeadLayout()
{
    static const AxRecordLayout l("InitInfoListHead", 7,
                                  {f(S::IiListType, 0, T::U16), f(S::IiCodeCount, 2, T::I32),
                                   f(S::IiRecordLength, 6, T::U8)});
    return l;
}

AxCodeInfo axCodeOfSlot(const AxRecordValues& v, AxSlot s)
{
    const int c = v.layout().cellOf(s);
    if (c < 0)
        return AxCodeInfo();
    return AxCodeInfo::fromBytes(std::span(v.cellBytes(c), AxCodeInfo::kLength)).value_or(AxCodeInfo());
}

void axSetCodeSlot(AxRecordValues& v, AxSlot s, const AxCodeInfo& code)
{
    std::uint8_t b[AxCodeInfo::kLength];
    code.writeBytes(b);
    v.setText(s, QByteArray(reinterpret_cast<const char*>(b), AxCodeInfo::kLength));
}

std::span<const AxRecordLayout* const> axListRecordLayouts()
{
    static const AxRecordLayout* const all[] = {
        &axListHeadLayout(), &axListHeadBigEndianLayout(), &axCustomSortHeadLayout(), &axSimpleAHHeadLayout(),
        &axGeneralSortRowLayout(), &axAHPairLayout(), &axSimpleAHPairLayout(), &axDeferDeliveryLayout(),
        &axDeferFeeRateLayout(), &axCodeTableMarketLayout(), &axCodeTableTypeLayout(), &axInitInfoHeadLayout(),
        &axInitInfoCrcLayout(), &axInitInfoListHeadLayout()};
    return all;
}

} // namespace ax
