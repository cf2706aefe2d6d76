// Every quote decoder over arbitrary bodies: the first byte picks the decoder, the
// rest is the body. Decoders must never read past the body, allocate from a count
// the body cannot back, or deliver an incomplete record. The code table's counts only
// go wrong past 32,767 records: its seed in the corpus is that large, and libFuzzer
// takes its default -max_len from the largest seed.
#include "quote/protocol/answers/AxQuoteCodeTable.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxSimpleInit.h"
#include "quote/protocol/records/AxCapitalFlow.h"
#include "quote/protocol/records/AxQuoteAutoPush.h"

#include <cstdint>
#include <cstdlib>

using namespace ax;

namespace {

// A realtime push's block holds what the item objects (the answers' decoder) read from
// the same bytes: the same items, codes and cells.
void sameAsTheItemObjects(const AxQuoteAutoPush& p, const AxByteData& body, bool ext)
{
    if (body.getDatalen() < 6)
        return;
    AxByteData s = AxByteData::initWith(body.data(), body.getDatalen());
    s.seek();
    s.MoveOffset(4);
    std::uint16_t count = 0;
    s.readValue(count);
    AxRealtimeItems objects;
    const bool complete = axReadRealtimeItems(s, count, ext, objects);
    const AxRealtimeBlock& block = p.getAutoPushData();
    if (complete != p.unpackResult() || objects.size() != block.size())
        std::abort();
    for (std::size_t i = 0; i < block.size(); ++i) {
        const AxRealtimeItemRef v = block[i];
        const AxRealtimeData& o = *objects[i];
        if (!(v.getCodeInfo() == o.getCodeInfo()) || bool(v.getData()) != (o.getData() != nullptr))
            std::abort();
        const AxStockOtherData other = v.getOtherData();
        for (int c = 0; c < other.values().layout().cellCount(); ++c)
            if (other.values().cell(c) != o.getOtherData().values().cell(c))
                std::abort();
        if (!o.getData())
            continue;
        const std::unique_ptr<AxBaseRealtimeData> copy = v.getData().copy();
        const AxRecordValues& want = o.getData()->values();
        if (!copy || &copy->values().layout() != &want.layout())
            std::abort();
        for (int c = 0; c < want.layout().cellCount(); ++c)
            if (copy->values().cell(c) != want.cell(c))
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1 << 20))
        return 0;
    AxByteData body = AxByteData::initWith(data + 1, static_cast<int>(size - 1));
    switch (data[0] % 10) {
    case 0: {
        AxQuoteRealTime p(AxFromStream{}, body);
        for (const auto& it : p.getAnsRealTimeData())
            if (it->getData() && it->getData()->getLength() <= 0)
                std::abort();
        break;
    }
    case 1: { AxQuoteRealTimeExtPacket p(AxFromStream{}, body); break; }
    case 2:
    case 3: {
        const bool ext = data[0] % 10 == 3;
        AxQuoteAutoPush p(AxFromStream{}, body, ext);
        if (p.getAutoPushData().size() > static_cast<std::size_t>(body.getDatalen() / 32 + 1))
            std::abort();
        if (AxQuoteAutoPush::isRealtimePushType(p.getType()))
            sameAsTheItemObjects(p, body, ext);
        break;
    }
    case 4: { AxCapitalFlowData d(body); break; }
    case 5: { AxQuoteNoticeAutoPush n(body); break; }
    case 6: { AxQuoteSimpleInitPacket p(AxFromStream{}, body); break; }
    case 7: {
        AxQuoteFieldPacket p(AxFromStream{}, body);
        if (const auto* a = p.getAnsFieldData()) {
            const AxFieldGrid& rows = a->arrFieldBeans();
            // Every row holds a complete block: at least its code in the body.
            if (rows.size() > static_cast<std::size_t>(body.getDatalen() / AxCodeInfo::kLength))
                std::abort();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const AxCodeInfo code = rows.row(i).codeInfo();
                for (int id : a->fieldIds())
                    (void)a->getValueByCodeEx(code, id);
                (void)a->getOptionInfoEx(code);
            }
        }
        break;
    }
    case 8: {
        std::vector<int> ids;
        for (int i = 0; i < 16 && i < body.getDatalen(); ++i)
            ids.push_back(static_cast<std::int8_t>(body.data()[i]));
        AxFieldBean row;
        row.resolveDataStreamForLayer(body, ids);
        AxHkBidDataPacket bid(AxFromStream{}, body);
        AxHkBreakerPacket breaker(AxFromStream{}, body);
        break;
    }
    case 9: {
        AxQuoteInitData p(AxFromStream{}, body);
        std::size_t codeBytes = 0;
        for (const auto& market : p.getAnsInitData())
            for (const auto& type : market.secuTypeList)
                for (const auto& security : type.secuInfoList)
                    codeBytes += static_cast<std::size_t>(security.stockCode.size());
        // Every code delivered was read from the body.
        if (codeBytes > static_cast<std::size_t>(body.getDatalen()))
            std::abort();
        break;
    }
    }
    return 0;
}
