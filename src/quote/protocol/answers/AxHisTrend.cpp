#include "quote/protocol/answers/AxHisTrend.h"

namespace ax {

namespace {
constexpr int kSlotOffset = 8;
} // namespace

std::optional<AxStockHistoryTrendHead> AxStockHistoryTrendHead::resolveDataStream(AxByteData& stream,
                                                                                  const AxCodeInfo& code)
{
    AxStockHistoryTrendHead h;
    if (!axHistoryTrendHeadLayout().decode(stream.unreadBytes(), h.values_))
        return std::nullopt;
    const int start = stream.getReadCount();
    stream.MoveOffset(kSlotOffset);
    auto record = axHisTrendSlotTable().read(stream, code.codeTypePattern());
    h.record_ = std::move(*record); // the slot lies inside the head, which is whole
    stream.seek();
    stream.MoveOffset(start + kLength);
    return h;
}

AxAnsHisTrend::AxAnsHisTrend(AxByteData& stream) : AxAnswerData(stream)
{
    const auto& code = dataHead_.getPrivateKey();
    if (error_ || !code)
        return;
    shHead_ = AxStockHistoryTrendHead::resolveDataStream(stream, *code);
    if (!shHead_)
        return;
    // Every whole point, no more than the head announces when it announces any.
    const std::int64_t fit = stream.getUReadCount() / AxStockCompHistoryData::getLength();
    const std::int64_t n = shHead_->nSize() > 0 ? std::min<std::int64_t>(fit, shHead_->nSize()) : fit;
    axReadRecordList(stream, n, n, shData_);
}

void AxReqHisTrendItem::writeTo(AxByteData& out) const
{
    if (codeInfo)
        codeInfo->writeTo(out);
    out.writeValue(static_cast<std::uint32_t>(static_cast<std::uint64_t>(lDate) & 0xFFFFFFFFu));
}

AxQuoteReqHisTrend::AxQuoteReqHisTrend()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::HisTrend, AxQuoteReqType::HisTrend)
{
}

AxQuoteReqHisTrend::AxQuoteReqHisTrend(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::HisTrend;
    unpack(body);
}

void AxQuoteReqHisTrend::setCodeInfo(const AxCodeInfo& code)
{
    setReqInfo(code);
    item_.codeInfo = code;
}

void AxQuoteReqHisTrend::fillAsk() { addReqData(std::make_shared<AxReqHisTrendItem>(item_)); }

std::unique_ptr<AxAnswerData> AxQuoteReqHisTrend::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsHisTrend>(body);
}

std::optional<AxHisTrendHeadData> AxHisTrendHeadData::read(AxByteData& stream, const AxCodeInfo& code)
{
    AxHisTrendHeadData h;
    if (!axHisTrendHeadDataLayout().decode(stream.unreadBytes(), h.values_))
        return std::nullopt;
    const int start = stream.getReadCount();
    stream.MoveOffset(kSlotOffset);
    h.record_ = std::move(*axHisTrendOldSlotTable().read(stream, code.codeTypePattern()));
    stream.seek();
    stream.MoveOffset(start + kLength);
    return h;
}

AxAnsHisTrendData::AxAnsHisTrendData(AxByteData& stream) : AxAnswerData(stream)
{
    const auto& code = dataHead_.getPrivateKey();
    if (error_ || stream.getDatalen() < AxQuoteDatahead::kLength + AxHisTrendHeadData::kLength + AxHisCompData::kLength)
        return;
    head_ = AxHisTrendHeadData::read(stream, code.value_or(AxCodeInfo()));
    if (head_)
        axReadRecordList(stream, head_->size(), 0x7FFF, points_);
}

void AxReqHisTrendData::writeTo(AxByteData& out) const
{
    std::uint8_t code[AxCodeInfo::kLength] = {};
    if (codeInfo)
        codeInfo->writeBytes(code);
    out.write(code, AxCodeInfo::kLength);
    out.writeValue(date);
}

AxQuoteHisTrend::AxQuoteHisTrend() : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::HisTrend, AxQuoteReqType::HisTrend) {}

AxQuoteHisTrend::AxQuoteHisTrend(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::HisTrend;
    unpack(body);
}

void AxQuoteHisTrend::setHisTrendCodeInfo(const AxCodeInfo& code)
{
    setReqInfo(code);
    item_.codeInfo = code;
}

void AxQuoteHisTrend::fillAsk() { addReqData(std::make_shared<AxReqHisTrendData>(item_)); }

std::unique_ptr<AxAnswerData> AxQuoteHisTrend::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsHisTrendData>(body);
}

std::int32_t AxQuoteHisTrend::getDate() const
{
    const auto* a = answer();
    return a && a->head() ? a->head()->date() : 0;
}

std::int32_t AxQuoteHisTrend::getPrevClose() const
{
    const auto* a = answer();
    return a && a->head() ? a->head()->prevClose() : 0;
}

int AxQuoteHisTrend::getCompDataSize() const
{
    const auto* a = answer();
    return a && a->head() ? a->head()->size() : 0;
}

int AxQuoteHisTrend::getAlignment() const
{
    const auto* a = answer();
    return a && a->head() ? a->head()->alignment() : 0;
}

const std::vector<AxHisCompData>& AxQuoteHisTrend::getCompDatas() const
{
    static const std::vector<AxHisCompData> none;
    const auto* a = answer();
    return a ? a->points() : none;
}

const AxBaseRealtimeData* AxQuoteHisTrend::getRealTimeData() const
{
    const auto* a = answer();
    return a && a->head() ? a->head()->record() : nullptr;
}

} // namespace ax
