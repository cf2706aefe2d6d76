// The chart decoders over arbitrary bodies: the first byte picks the decoder, the rest
// is the body. No decoder may read past the body or list more records than the body
// holds whole.
#include "quote/protocol/answers/AxAuctionDDXInvest.h"
#include "quote/protocol/answers/AxExRights.h"
#include "quote/protocol/answers/AxHisTrend.h"
#include "quote/protocol/answers/AxKLine.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/answers/AxTrend.h"

#include <cstdint>
#include <cstdlib>

using namespace ax;

namespace {

void atMost(std::size_t listed, int bodyBytes, int recordBytes)
{
    if (listed > static_cast<std::size_t>(bodyBytes / recordBytes))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1 << 20))
        return 0;
    AxByteData body = AxByteData::initWith(data + 1, static_cast<int>(size - 1));
    const int n = body.getDatalen();
    switch (data[0] % 13) {
    case 0: { AxQuoteKLine p(AxFromStream{}, body); atMost(p.getAnsDayData().size(), n, 32); break; }
    case 1: {
        AxQuoteTrend p(AxFromStream{}, body);
        atMost(p.getAnsTrendData().size(), n, 8);
        if (const AxBaseRealtimeData* r = p.getRealData())
            (void)r->getBuyPrice(5);
        break;
    }
    case 2: {
        AxQuoteTrendExt p(AxFromStream{}, body);
        atMost(p.getAnsTrendDataExt().size(), n, 20);
        if (p.getAnsTrendData().size() != p.getAnsTrendDataExt().size())
            std::abort();
        break;
    }
    case 3: { AxQuoteLead p(AxFromStream{}, body); atMost(p.getAnsLeadData().size(), n, 16); break; }
    case 4: {
        AxQuoteReqHisTrend p(AxFromStream{}, body);
        if (p.andHisTrend())
            atMost(p.andHisTrend()->shData().size(), n, 20);
        AxQuoteHisTrend old(AxFromStream{}, body);
        atMost(old.getCompDatas().size(), n, 20);
        (void)old.getBuyPrice5();
        break;
    }
    case 5: { AxQuoteLimitTick p(AxFromStream{}, body); atMost(p.getAnsTickData().size(), n, 24); break; }
    case 6: { AxQuoteMinutePageTick p(AxFromStream{}, body); atMost(p.getAnsTickData().size(), n, 24); break; }
    case 7: {
        const int asked = n > 0 ? body.data()[0] : 0;
        AxQuotePageTick p(AxFromStream{}, body, asked);
        atMost(p.getAnsTickData().size(), n, 24);
        AxQuoteTick t(AxFromStream{}, body);
        atMost(t.getAnsTickData().size(), n, 24);
        break;
    }
    case 8: {
        AxQuoteSimpleXR p(AxFromStream{}, body);
        if (const auto* blocks = p.getXRDatas()) {
            atMost(blocks->size(), n, 12);
            for (const auto& b : *blocks)
                for (const auto& e : b.xrItems())
                    (void)e.dateYmd();
        }
        break;
    }
    case 9: {
        AxQuoteSimpleXRHK p(AxFromStream{}, body);
        if (const auto* blocks = p.getXRDatas())
            atMost(blocks->size(), n, 12);
        break;
    }
    case 10: {
        AxQuoteDynAuctionTick p(AxFromStream{}, body);
        if (p.ansData() && p.ansData()->dataArr()) {
            atMost(p.ansData()->dataArr()->size(), n, 16);
            for (const auto& t : *p.ansData()->dataArr())
                (void)t.timeText();
        }
        break;
    }
    case 11: { AxQuoteDDXData p(AxFromStream{}, body); (void)p.getResultDDXData(); break; }
    case 12: { AxQuoteInvestData p(AxFromStream{}, body); atMost(p.getResultInvestDayData().size(), n, 52); break; }
    }
    return 0;
}
