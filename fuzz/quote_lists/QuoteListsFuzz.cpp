// The list decoders over arbitrary bodies: sorts, A/H lists, the compound answer,
// deferred delivery, the code tables, and the initials of arbitrary names. The first
// byte picks the decoder, the rest is the body. No decoder may read past the body,
// allocate from a count the body cannot back, or deliver a record it did not read.
#include "quote/protocol/answers/AxQuoteAH.h"
#include "quote/protocol/answers/AxQuoteCodeTable.h"
#include "quote/protocol/answers/AxQuoteCompo.h"
#include "quote/protocol/answers/AxQuoteDefer.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/codetable/AxQuoteConfig.h"

#include <cstdint>
#include <cstdlib>

using namespace ax;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1 << 20))
        return 0;
    AxByteData body = AxByteData::initWith(data + 1, static_cast<int>(size - 1));
    const auto len = static_cast<std::size_t>(body.getDatalen());
    switch (data[0] % 12) {
    case 0: {
        AxQuoteGeneralSort p(AxFromStream{}, body);
        if (auto* a = p.getAnsGeneralData(); a && a->getGeneralSortData())
            check(a->getGeneralSortData()->size() * 44 <= len);
        break;
    }
    case 1: {
        AxAnsReportSort r(body);
        check(r.getRealTimeData().size() * 32 <= len);
        break;
    }
    case 2:
    case 3: {
        const bool layer = data[0] % 12 == 3;
        std::unique_ptr<AxAnsCustomSort> a = std::make_unique<AxAnsCustomSort>(body, layer);
        if (a->getSortData()) {
            check(a->getSortData()->size() * (8 + (layer ? 8 : 4)) <= len);
            for (const AxQurnSortData& r : *a->getSortData()) {
                (void)r.fieldBean.codeInfo();
                for (int id : a->grid().fieldIds())
                    (void)r.fieldBean.value(id);
            }
        }
        break;
    }
    case 4: {
        AxQuoteCustomSortForAH p(AxFromStream{}, body);
        if (auto* a = p.getAnsCustomSortData(); a && a->getSortData())
            check(a->getSortData()->size() * 152 <= len);
        break;
    }
    case 5: {
        AxQuoteAHPacket p(AxFromStream{}, body);
        check(static_cast<std::size_t>(p.getDataCount()) * 84 <= len);
        p.setIndex(p.getDataCount() - 1);
        (void)p.getCodeNameH();
        break;
    }
    case 6: {
        AxQuoteCompoPacket p(AxFromStream{}, body);
        if (auto* parts = p.getCompDatas()) {
            std::size_t total = 0;
            for (const AxByteData& b : *parts)
                total += static_cast<std::size_t>(b.getDatalen());
            check(total <= len);
        }
        break;
    }
    case 7: {
        AxQuoteInitInfoPacket p(AxFromStream{}, body);
        (void)p.getStockNameWith(QStringLiteral("600000"));
        break;
    }
    case 8: {
        AxQuoteInitData p(AxFromStream{}, body);
        std::size_t secs = 0;
        for (const SecuMarketData& m : p.getAnsInitData())
            for (const SecuType& t : m.secuTypeList)
                secs += t.secuInfoList.size() + t.secuTypeTimeList.size();
        check(secs <= len);
        break;
    }
    case 9: {
        AxQuoteAnsDeferDelivery p(AxFromStream{}, body);
        if (auto* a = p.getAns(); a && a->getDatas())
            check(a->getDatas()->size() * 56 <= len);
        break;
    }
    case 10: {
        AxQuoteAnsTDeferFeeRate p(AxFromStream{}, body);
        if (auto* a = p.ansData(); a && a->dataArr())
            check(a->dataArr()->size() * 17 <= len);
        break;
    }
    case 11: {
        // Initials of an arbitrary name where every character has two readings.
        static const AxPyjcMap map = [] {
            AxPyjcMap m;
            for (int c = 0x80; c < 0x800; ++c)
                m.insert(QString::number(c, 16), QStringLiteral("AB"));
            return m;
        }();
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(body.data()), body.getDatalen());
        check(AxQuoteConfig::getFirstPYLetterWithName(name, map).size() <= AxQuoteConfig::kMaxVariants);
        break;
    }
    }
    return 0;
}
