#include "quote/protocol/answers/AxQuoteDefer.h"

#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/records/AxListRecordLayouts.h"

namespace ax {

using S = AxSlot;

bool AxAnsDeferDeliveryData::initWithStream(AxByteData& s)
{
    const AxRecordLayout& l = axDeferDeliveryLayout();
    AxRecordValues v(l);
    if (!l.read(s, v))
        return false;
    len = static_cast<std::int16_t>(v.get(S::DdLen));
    version = static_cast<std::int16_t>(v.get(S::DdVersion));
    codeInfo = axCodeOfSlot(v, S::DdKey);
    AxRecordValues& od = otherData.values();
    for (const AxWireField& f : axStockOtherDataLayout().fields())
        od.set(f.slot, v.get(f.slot));
    bidLot = v.get(S::DdBidLot);
    askLot = v.get(S::DdAskLot);
    midBidLot = v.get(S::DdMidBidLot);
    midAskLot = v.get(S::DdMidAskLot);
    reserved = v.get(S::DdReserved);
    return true;
}

AxAnsDeferDelivery::AxAnsDeferDelivery(AxByteData& s) : AxAnswerData(s)
{
    if (error_)
        return;
    datas_ = axReadListRecords<AxAnsDeferDeliveryData>(s, size_, AxAnsDeferDeliveryData::kLength,
                                                       [](AxAnsDeferDeliveryData& d, AxByteData& in) { return d.initWithStream(in); });
}

AxQuoteAnsDeferDelivery::AxQuoteAnsDeferDelivery()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::DeferDelivery, AxQuoteReqType::DeferDelivery)
{
}

AxQuoteAnsDeferDelivery::AxQuoteAnsDeferDelivery(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::DeferDelivery;
    unpack(body);
}

void AxQuoteAnsDeferDelivery::fillAsk()
{
    for (const AxCodeInfo& c : codes_)
        addReqData(c);
}

std::unique_ptr<AxAnswerData> AxQuoteAnsDeferDelivery::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsDeferDelivery>(body);
}

const AxAnsDeferDelivery* AxQuoteAnsDeferDelivery::getAns() const
{
    return dynamic_cast<const AxAnsDeferDelivery*>(responseData_.get());
}

bool AxDeferFeeRate::resolveDataStream(AxByteData& s)
{
    const AxRecordLayout& l = axDeferFeeRateLayout();
    AxRecordValues v(l);
    if (!l.read(s, v))
        return false;
    effectDate = static_cast<std::int32_t>(v.get(S::FrEffectDate));
    codeInfo = axCodeOfSlot(v, S::FrKey);
    payDirection = static_cast<std::uint8_t>(v.get(S::FrPayDirection));
    feeRate = static_cast<std::int32_t>(v.get(S::FrFeeRate));
    return true;
}

AxAnsTDeferFeeRate::AxAnsTDeferFeeRate(AxByteData& s) : AxAnswerData(s)
{
    if (error_ || !s.readValue(size_))
        return;
    if (size_ > kAxSortRowCeiling)
        return;
    dataArr_.emplace();
    for (int i = 0; i < size_; ++i) {
        AxDeferFeeRate r;
        if (!r.resolveDataStream(s))
            break;
        dataArr_->push_back(r);
    }
}

AxQuoteAnsTDeferFeeRate::AxQuoteAnsTDeferFeeRate()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::TDeferFeeRate, AxQuoteReqType::TDeferFeeRate)
{
}

AxQuoteAnsTDeferFeeRate::AxQuoteAnsTDeferFeeRate(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::TDeferFeeRate;
    unpack(body);
}

void AxQuoteAnsTDeferFeeRate::setCodeInfo(const AxCodeInfo& c)
{
    code_ = c;
    setReqInfo(c);
}

void AxQuoteAnsTDeferFeeRate::writeTo(AxByteData& out) const
{
    if (code_)
        code_->writeTo(out);
    out.writeValue(offset_);
    out.writeValue(count_);
}

namespace {
// The packet's own fields as the ask's item (the ask shares its items).
class FeeRateItem final : public AxIQuoteRequest {
public:
    explicit FeeRateItem(AxByteData bytes) : bytes_(std::move(bytes)) {}
    void writeTo(AxByteData& out) const override { out.write(bytes_.data(), bytes_.getDatalen()); }
    int getLength() const override { return bytes_.getDatalen(); }

private:
    AxByteData bytes_;
};
} // namespace

void AxQuoteAnsTDeferFeeRate::fillAsk() { addReqData(std::make_shared<FeeRateItem>(toByteStream())); }

std::unique_ptr<AxAnswerData> AxQuoteAnsTDeferFeeRate::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsTDeferFeeRate>(body);
}

const AxAnsTDeferFeeRate* AxQuoteAnsTDeferFeeRate::ansData() const
{
    return dynamic_cast<const AxAnsTDeferFeeRate*>(responseData_.get());
}

} // namespace ax
