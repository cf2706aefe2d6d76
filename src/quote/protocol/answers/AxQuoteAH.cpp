#include "quote/protocol/answers/AxQuoteAH.h"

#include "quote/protocol/records/AxListRecordLayouts.h"

namespace ax {

using S = AxSlot;

bool AxAHBean::resolveDataStream(AxByteData& s)
{
    AxRecordValues v(axAHPairLayout());
    if (!axAHPairLayout().read(s, v))
        return false;
    codeInfoA = axCodeOfSlot(v, S::AhKeyA);
    codeNameA = v.utf8Text(S::AhNameA);
    preClosePriceA = v.get(S::AhPreCloseA);
    newPriceA = v.get(S::AhNewPriceA);
    pxChangeRateA = v.get(S::AhChangeRateA);
    turnoverRatioA = v.get(S::AhTurnoverA);
    codeInfoH = axCodeOfSlot(v, S::AhKeyH);
    codeNameH = v.utf8Text(S::AhNameH);
    preClosePriceH = v.get(S::AhPreCloseH);
    newPriceH = v.get(S::AhNewPriceH);
    pxChangeRateH = v.get(S::AhChangeRateH);
    turnoverRatioH = v.get(S::AhTurnoverH);
    marketValueAH = v.get(S::AhMarketValue);
    premium = v.get(S::AhPremium);
    premiumRate = v.get(S::AhPremiumRate);
    return true;
}

AxAnsCustomSortForAH::AxAnsCustomSortForAH(AxByteData& s) : AxAnswerData(s)
{
    if (error_)
        return;
    sortDatas_ = axReadListRecords<AxAHBean>(s, size_, 152, [](AxAHBean& b, AxByteData& in) { return b.resolveDataStream(in); });
}

AxQuoteCustomSortForAH::AxQuoteCustomSortForAH() : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSortAH) {}

AxQuoteCustomSortForAH::AxQuoteCustomSortForAH(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::CustomSortAH;
    unpack(body);
}

void AxQuoteCustomSortForAH::fillAsk() { addReqData(askData_); }

std::unique_ptr<AxAnswerData> AxQuoteCustomSortForAH::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsCustomSortForAH>(body);
}

const AxAnsCustomSortForAH* AxQuoteCustomSortForAH::getAnsCustomSortData() const
{
    return dynamic_cast<const AxAnsCustomSortForAH*>(responseData_.get());
}

// ---------------------------------------------------------------------------------
void AxReqSimpleAH::writeTo(AxByteData& out) const
{
    out.writeValue(begin_);
    out.writeValue(count_);
}

bool AxSimpleAHData::initWithStream(AxByteData& s)
{
    AxRecordValues v(axSimpleAHPairLayout());
    if (!axSimpleAHPairLayout().read(s, v))
        return false;
    codeInfoA = axCodeOfSlot(v, S::AhKeyA);
    codeNameA = v.utf8Text(S::AhNameA);
    preClosePriceA = v.get(S::AhPreCloseA);
    newPriceA = v.get(S::AhNewPriceA);
    codeInfoH = axCodeOfSlot(v, S::AhKeyH);
    codeNameH = v.utf8Text(S::AhNameH);
    preClosePriceH = v.get(S::AhPreCloseH);
    newPriceH = v.get(S::AhNewPriceH);
    premium = v.get(S::AhPremium);
    return true;
}

AxAnsSimpleAH::AxAnsSimpleAH(AxByteData& s) : AxAnswerData(s)
{
    AxRecordValues head(axSimpleAHHeadLayout());
    if (error_ || !axSimpleAHHeadLayout().read(s, head))
        return;
    size_ = static_cast<std::int16_t>(head.get(S::LsCount));
    for (int i = 0; i < size_; ++i) {
        AxSimpleAHData d;
        if (!d.initWithStream(s))
            break;
        arrSimpleAHData_.push_back(std::move(d));
    }
}

AxQuoteAHPacket::AxQuoteAHPacket() : AxQuotePacket(kAxQuoteAHSubSystemNo, AxQuoteReqType::AHList) {}

AxQuoteAHPacket::AxQuoteAHPacket(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteAHSubSystemNo;
    fundId_ = AxQuoteReqType::AHList;
    unpack(body);
}

void AxQuoteAHPacket::fillAsk() { addReqData(reqSimpleAH_); }

std::unique_ptr<AxAnswerData> AxQuoteAHPacket::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsSimpleAH>(body);
}

bool AxQuoteAHPacket::unpack(const AxByteData& data)
{
    AxQuotePacket::unpack(data);
    selected_ = -1;
    arrSimpleAHData_.clear();
    if (auto* a = dynamic_cast<const AxAnsSimpleAH*>(responseData_.get()))
        arrSimpleAHData_ = a->getData();
    return true;
}

void AxQuoteAHPacket::setIndex(int index)
{
    if (index >= 0 && index < getDataCount())
        selected_ = index;
}

} // namespace ax
