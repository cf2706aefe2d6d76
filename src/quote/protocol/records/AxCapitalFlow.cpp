#include "quote/protocol/records/AxCapitalFlow.h"

namespace ax {

std::optional<AxCapitalFlowStruct> AxCapitalFlowStruct::initWithStream(AxByteData& stream)
{
    auto bytes = stream.unreadBytes();
    if (bytes.size() < static_cast<std::size_t>(getSize()))
        return std::nullopt;
    AxCapitalFlowStruct r;
    r.stockCode_ = *AxCodeInfo::fromBytes(bytes);
    axCapitalFlowHeadLayout().decode(bytes, r.values_);
    for (int i = 0; i < kBlocks; ++i)
        axCapitalFlowDetailLayout().decode(bytes.subspan(38 + 64 * i), r.blocks_[i].values());
    stream.MoveOffset(getSize());
    return r;
}

void AxCapitalFlowStruct::appendTo(AxByteData& out) const
{
    std::uint8_t buf[358];
    axCapitalFlowHeadLayout().encode(values_, buf);
    stockCode_.writeBytes(buf);
    for (int i = 0; i < kBlocks; ++i)
        axCapitalFlowDetailLayout().encode(blocks_[i].values(), buf + 38 + 64 * i);
    out.write(buf, sizeof buf);
}

AxCapitalFlowData::AxCapitalFlowData(AxByteData& stream, int offset) : AxAnswerData(stream, offset)
{
    if (error_ || !stream.readValue(size_) || !stream.readValue(alignment_))
        return;
    int count = size_ > 0 ? size_ : 0;
    if (stream.getUReadCount() < count * AxCapitalFlowStruct::getSize())
        return;
    dataList_.emplace();
    dataList_->reserve(count);
    for (int i = 0; i < count; ++i)
        dataList_->push_back(*AxCapitalFlowStruct::initWithStream(stream));
}

} // namespace ax
