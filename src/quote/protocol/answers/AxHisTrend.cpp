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

} // namespace ax
