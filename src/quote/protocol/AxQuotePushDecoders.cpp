#include "quote/protocol/AxQuotePushDecoders.h"

#include "network/AxNetEvent.h"
#include "quote/protocol/records/AxCapitalFlow.h"
#include "quote/protocol/records/AxQuoteAutoPush.h"

#include <vector>

namespace ax {

namespace {

// What a delivered record points at: one entry of its answer's holder; exactly one of
// the two is set, so a record is never read back as the other kind.
struct Entry {
    AxRealtimeItemRef realtime;
    const AxCapitalFlowStruct* capitalFlow = nullptr;
};

struct RealtimeHolder {
    AxRealtimeBlock items;
    std::vector<Entry> entries;
};
struct CapitalFlowHolder {
    std::vector<AxCapitalFlowStruct> records;
    std::vector<Entry> entries;
};

const Entry* entryOf(const AxPushRecord& r) { return static_cast<const Entry*>(r.data.get()); }

AxDecodedPush decodeRealtime(const AxByteData& body)
{
    AxDecodedPush out;
    out.pushType = AxQuoteListenerPushType::RealTime;
    // A short body keeps the complete items read before the cut. The parser is not
    // given the body as its raw content: nothing reads it, and it would be a copy.
    AxQuoteAutoPush push;
    push.unpack(body);
    auto holder = std::make_shared<RealtimeHolder>();
    holder->items = push.takeAutoPushData();
    holder->entries.reserve(holder->items.size());
    out.records.reserve(holder->items.size());
    for (AxRealtimeItemRef item : holder->items) {
        if (!item.getData())
            continue;
        holder->entries.push_back(Entry{item, nullptr});
        out.records.push_back(AxPushRecord{AxQuotePushDecoders::pushCodeOf(item.getCodeInfo()),
                                           std::shared_ptr<const void>(holder, &holder->entries.back())});
    }
    return out;
}

AxDecodedPush decodeCapitalFlow(const AxByteData& body)
{
    AxDecodedPush out;
    out.pushType = AxQuoteListenerPushType::CapitalFlow;
    AxByteData stream = AxByteData::initWith(body.data(), body.getDatalen());
    stream.seek();
    AxCapitalFlowData data(stream);
    const std::vector<AxCapitalFlowStruct>* list = data.getDatalist();
    if (!list) // too short for the announced records: none is delivered
        return out;
    auto holder = std::make_shared<CapitalFlowHolder>();
    holder->records = *list;
    holder->entries.reserve(holder->records.size());
    out.records.reserve(holder->records.size());
    for (const AxCapitalFlowStruct& r : holder->records) {
        holder->entries.push_back(Entry{AxRealtimeItemRef(), &r});
        out.records.push_back(AxPushRecord{AxQuotePushDecoders::pushCodeOf(r.getStockCode()),
                                           std::shared_ptr<const void>(holder, &holder->entries.back())});
    }
    return out;
}

AxDecodedPush decodeNotice(const AxByteData& body)
{
    AxDecodedPush out;
    AxByteData stream = AxByteData::initWith(body.data(), body.getDatalen());
    stream.seek();
    AxQuoteNoticeAutoPush notice(stream);
    out.reloadStockTransferLayers = notice.isValid() && notice.getType() == 0;
    return out;
}

} // namespace

void AxQuotePushDecoders::install()
{
    AxAutoPushManager::setPushDecoder(&AxQuotePushDecoders::decode);
}

std::optional<AxDecodedPush> AxQuotePushDecoders::decode(int functionId, const AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return std::nullopt;
    switch (functionId) {
    case AxQuotePushFunction::RealTime:
    case AxQuotePushFunction::RealTime64: return decodeRealtime(*body);
    case AxQuotePushFunction::CapitalFlow: return decodeCapitalFlow(*body);
    case AxQuotePushFunction::Notice: return decodeNotice(*body);
    default: return std::nullopt;
    }
}

AxPushCode AxQuotePushDecoders::pushCodeOf(const AxCodeInfo& code)
{
    return AxPushCode{static_cast<std::uint16_t>(code.getBourseTyp()), code.codeTypePattern(), code.getCode()};
}

AxRealtimeItemRef AxQuotePushDecoders::realtimeOf(const AxPushRecord& record)
{
    const Entry* e = entryOf(record);
    return e ? e->realtime : AxRealtimeItemRef();
}

const AxCapitalFlowStruct* AxQuotePushDecoders::capitalFlowOf(const AxPushRecord& record)
{
    const Entry* e = entryOf(record);
    return e ? e->capitalFlow : nullptr;
}

} // namespace ax
