#include "quote/protocol/records/AxRealtime.h"

#include <algorithm>

namespace ax {

namespace {
constexpr int kItemHead = AxCodeInfo::kLength + AxStockOtherData::kLength;
constexpr int kExtPrefix = 4;
// An item and its record as placed in an arena (with their block words), at most.
constexpr std::size_t kPlacedItemBytes = sizeof(AxRealtimeDataExt) + sizeof(AxBaseRealtimeData) + 64;
} // namespace

int AxRealtimeData::itemLength(std::int16_t codeType, bool isExt)
{
    const AxRecordLayout* l = AxBaseRealtimeData::layoutForCodeType(codeType, isExt);
    return (isExt ? kExtPrefix : 0) + kItemHead + (l ? l->length() : 0);
}

bool AxRealtimeData::readBody(AxByteData& stream, bool isExt, AxRealtimeData& into, AxRecordArena* arena)
{
    auto code = AxCodeInfo::fromBytes(stream.unreadBytes());
    if (!code)
        return false;
    const AxRecordLayout* l = AxBaseRealtimeData::layoutForCodeType(code->getCodeType(), isExt);
    if (stream.getUReadCount() < kItemHead + (l ? l->length() : 0))
        return false;
    stream.MoveOffset(AxCodeInfo::kLength);
    into.otherData_.read(stream);
    if (l)
        into.realTimeData_ = AxBaseRealtimeData::creatEntryWithCodeInfo(*code, stream, isExt, arena);
    into.codeinfo_ = std::move(*code);
    return true;
}

std::unique_ptr<AxRealtimeData> AxRealtimeData::initWithStream(AxByteData& stream, AxRecordArena* arena)
{
    auto item = arena ? arena->make<AxRealtimeData>() : std::make_unique<AxRealtimeData>();
    if (!readBody(stream, false, *item, arena))
        return nullptr;
    return item;
}

std::unique_ptr<AxRealtimeDataExt> AxRealtimeDataExt::initWithStream(AxByteData& stream, AxRecordArena* arena)
{
    auto bytes = stream.unreadBytes();
    if (bytes.size() < static_cast<std::size_t>(kExtPrefix + kItemHead))
        return nullptr;
    auto item = arena ? arena->make<AxRealtimeDataExt>() : std::make_unique<AxRealtimeDataExt>();
    int start = stream.getReadCount();
    stream.readValue(item->size_);
    stream.readValue(item->version_);
    if (!readBody(stream, true, *item, arena)) {
        stream.seek();
        stream.MoveOffset(start);
        return nullptr;
    }
    return item;
}

bool axReadRealtimeItems(AxByteData& stream, int count, bool isExt, AxRealtimeItems& out)
{
    if (count <= 0)
        return true;
    // Never reserve more than the body could hold.
    const int fit = std::min(count, stream.getUReadCount() / kItemHead);
    out.reserve(out.size() + fit);
    AxRecordArena arena(static_cast<std::size_t>(fit) * kPlacedItemBytes);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<AxRealtimeData> item;
        if (isExt)
            item = AxRealtimeDataExt::initWithStream(stream, &arena);
        else
            item = AxRealtimeData::initWithStream(stream, &arena);
        if (!item)
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

AxAnswerRealtime::AxAnswerRealtime(AxByteData& stream, int offset, bool isExt) : AxAnswerData(stream, offset)
{
    if (error_ || !stream.readValue(size_) || !stream.readValue(reserved_))
        return;
    complete_ = axReadRealtimeItems(stream, size_, isExt, realTimeDataList_);
}

AxQuoteRealTime::AxQuoteRealTime() : AxQuoteRealTime(AxQuoteReqType::RealTime) {}

AxQuoteRealTime::AxQuoteRealTime(int type) : AxQuotePacket(kAxQuoteSubSystemNo, type, type) {}

AxQuoteRealTime::AxQuoteRealTime(AxFromStream f, const AxByteData& body, bool exAnalyze)
    : AxQuoteRealTime(f, body, AxQuoteReqType::RealTime, exAnalyze)
{
}

AxQuoteRealTime::AxQuoteRealTime(AxFromStream f, const AxByteData& body, int type, bool exAnalyze)
    : AxQuotePacket(f, body), isExAnalyze_(exAnalyze)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = type;
    unpack(body);
}

void AxQuoteRealTime::fillAsk()
{
    for (const AxCodeInfo& c : reqestCodeList_)
        addReqData(c);
}

std::unique_ptr<AxAnswerData> AxQuoteRealTime::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnswerRealtime>(body, 0, isExAnalyze_);
}

const AxRealtimeItems& AxQuoteRealTime::getAnsRealTimeData() const
{
    static const AxRealtimeItems none;
    auto* a = dynamic_cast<AxAnswerRealtime*>(responseData_.get());
    return a ? a->getRealTimeDatas() : none;
}

AxQuoteRealTimeExtPacket::AxQuoteRealTimeExtPacket() : AxQuoteRealTime(AxQuoteReqType::RealTimeExt) {}

AxQuoteRealTimeExtPacket::AxQuoteRealTimeExtPacket(AxFromStream f, const AxByteData& body)
    : AxQuoteRealTime(f, body, AxQuoteReqType::RealTimeExt, true)
{
}

} // namespace ax
