#include "quote/protocol/answers/AxTrend.h"

namespace ax {

AxPricevolItme AxPricevolItmeExt::priceVolItem() const
{
    AxPricevolItme p;
    p.setNewPrice(getNewPrice());
    p.setTotal(getTotal());
    return p;
}

AxAnsTrendData::AxAnsTrendData(AxByteData& stream, bool ext) : AxAnswerData(stream)
{
    const auto& code = dataHead_.getPrivateKey();
    std::uint16_t reserved = 0;
    if (error_ || !code || !stream.readValue(size_) || !stream.readValue(reserved) || !otherData_.read(stream))
        return;
    const AxSlotTable& table = ext ? axTrendExtSlotTable() : axTrendSlotTable();
    auto record = table.read(stream, code->codeTypePattern());
    if (!record)
        return;
    realTimeData_ = std::move(*record);
    if (!ext) {
        complete_ = axReadRecordList(stream, size_, kMaxPoints, priceVolItems_);
        return;
    }
    complete_ = axReadRecordList(stream, size_, kMaxPoints, extItems_);
    priceVolItems_.reserve(extItems_.size());
    for (const AxPricevolItmeExt& p : extItems_)
        priceVolItems_.push_back(p.priceVolItem());
}

void AxAnsTrendData::clearData()
{
    dataHead_ = AxQuoteDatahead();
    size_ = 0;
    otherData_ = AxStockOtherData();
    realTimeData_.reset();
    priceVolItems_.clear();
    extItems_.clear();
    complete_ = false;
}

AxAnsLeadData::AxAnsLeadData(AxByteData& stream) : AxAnswerData(stream)
{
    std::uint16_t reserved = 0;
    if (error_)
        return;
    realTimeData_ = AxIndexRealtimeData::initWithStream(stream);
    if (!realTimeData_ || !stream.readValue(size_) || !stream.readValue(reserved))
        return;
    complete_ = axReadRecordList(stream, size_, 0x7FFF, leadDatalist_);
}

void AxAnsLeadData::clearData()
{
    dataHead_ = AxQuoteDatahead();
    size_ = 0;
    realTimeData_.reset();
    leadDatalist_.clear();
    complete_ = false;
}

AxQuoteTrend::AxQuoteTrend() : AxQuoteTrend(AxQuoteReqType::Trend) {}

AxQuoteTrend::AxQuoteTrend(int type) : AxQuotePacket(kAxQuoteSubSystemNo, type, type) {}

AxQuoteTrend::AxQuoteTrend(AxFromStream f, const AxByteData& body) : AxQuoteTrend(f, body, AxQuoteReqType::Trend)
{
    unpack(body);
}

AxQuoteTrend::AxQuoteTrend(AxFromStream f, const AxByteData& body, int type) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = type;
}

void AxQuoteTrend::fillAsk()
{
    for (const AxCodeInfo& c : reqestCodeList_)
        addReqData(c);
}

std::unique_ptr<AxAnswerData> AxQuoteTrend::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsTrendData>(body);
}

const AxAnsTrendData* AxQuoteTrend::getAnsTrendObject() const
{
    return dynamic_cast<const AxAnsTrendData*>(responseData_.get());
}

const std::vector<AxPricevolItme>& AxQuoteTrend::getAnsTrendData() const
{
    static const std::vector<AxPricevolItme> none;
    const AxAnsTrendData* a = getAnsTrendObject();
    return a ? a->getPriceVolItems() : none;
}

const AxBaseRealtimeData* AxQuoteTrend::getRealData() const
{
    const AxAnsTrendData* a = getAnsTrendObject();
    return a ? a->getRealTimeData() : nullptr;
}

const AxStockOtherData* AxQuoteTrend::getOtherData() const
{
    const AxAnsTrendData* a = getAnsTrendObject();
    return a ? &a->getOtherData() : nullptr;
}

int AxQuoteTrend::getSize() const
{
    const AxAnsTrendData* a = getAnsTrendObject();
    return a ? a->getSize() : 0;
}

AxQuoteTrendExt::AxQuoteTrendExt() : AxQuoteTrend(AxQuoteReqType::TrendExt) {}

AxQuoteTrendExt::AxQuoteTrendExt(AxFromStream f, const AxByteData& body)
    : AxQuoteTrend(f, body, AxQuoteReqType::TrendExt)
{
    unpack(body);
}

std::unique_ptr<AxAnswerData> AxQuoteTrendExt::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsTrendDataExt>(body);
}

const std::vector<AxPricevolItmeExt>& AxQuoteTrendExt::getAnsTrendDataExt() const
{
    static const std::vector<AxPricevolItmeExt> none;
    const auto* a = dynamic_cast<const AxAnsTrendDataExt*>(responseData_.get());
    return a ? a->getPriceVolItemsExt() : none;
}

AxQuoteLead::AxQuoteLead() : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::Lead, AxQuoteReqType::Lead) {}

AxQuoteLead::AxQuoteLead(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::Lead;
    unpack(body);
}

std::unique_ptr<AxByteData> AxQuoteLead::pack()
{
    if (reqestCodeList_.empty())
        return nullptr;
    return AxQuotePacket::pack();
}

void AxQuoteLead::fillAsk()
{
    for (const AxCodeInfo& c : reqestCodeList_)
        addReqData(c);
}

std::unique_ptr<AxAnswerData> AxQuoteLead::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsLeadData>(body);
}

const std::vector<AxStockLeadData>& AxQuoteLead::getAnsLeadData() const
{
    static const std::vector<AxStockLeadData> none;
    const auto* a = dynamic_cast<const AxAnsLeadData*>(responseData_.get());
    return a ? a->getDatas() : none;
}

const AxIndexRealtimeData* AxQuoteLead::getIndexData() const
{
    const auto* a = dynamic_cast<const AxAnsLeadData*>(responseData_.get());
    return a ? a->getRealData() : nullptr;
}

bool axIsLeadIndexCode(const QString& code)
{
    return code.compare(QLatin1String("1a0001"), Qt::CaseInsensitive) == 0 ||
           code.compare(QLatin1String("2a01"), Qt::CaseInsensitive) == 0;
}

} // namespace ax
