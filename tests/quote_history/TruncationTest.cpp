// Every chart answer of the peer cut at every length, record boundaries and the inside
// of records alike: a cut answer lists a prefix of what the whole answer lists, never a
// record the cut bytes do not hold whole, and never a record of zeros.
#include "HistoryBytes.h"
#include "quote/protocol/answers/AxAuctionDDXInvest.h"
#include "quote/protocol/answers/AxExRights.h"
#include "quote/protocol/answers/AxHisTrend.h"
#include "quote/protocol/answers/AxKLine.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/answers/AxTrend.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ax;

namespace {

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);
const AxCodeInfo kIdx(QStringLiteral("1A0001"), 0x1100);
const AxCodeInfo kOpt(QStringLiteral("10000001"), 0x7100);
const AxCodeInfo kTx(QStringLiteral("00700"), 0x2100);

// What an answer lists, one key per record (a value no record of the peer has as 0).
using Keys = std::vector<std::int64_t>;

struct Kind {
    const char* name;
    std::function<std::unique_ptr<AxQuotePacket>()> request;
    std::function<Keys(const AxByteData&)> decode;
    int headerBytes; // before the first record
    int recordBytes; // of one record
};

template <typename Packet, typename F>
std::function<Keys(const AxByteData&)> keys(F listOf)
{
    return [listOf](const AxByteData& body) {
        Packet p(AxFromStream{}, body);
        return listOf(p);
    };
}

std::vector<Kind> kinds()
{
    return {
        {"K-line", [] { auto k = std::make_unique<AxQuoteKLine>(); k->setReqCodeInfo(kPf); k->setReqDay(91);
                        k->setReqPeriod(AxKLinePeriod::Minute5); return k; },
         keys<AxQuoteKLine>([](const AxQuoteKLine& p) { Keys k; for (const auto& b : p.getAnsDayData()) k.push_back(static_cast<std::int64_t>(b.getDate())); return k; }),
         20, 32},
        {"trend", [] { auto t = std::make_unique<AxQuoteTrend>(); t->addReqCodeInfo(kPf); return t; },
         keys<AxQuoteTrend>([](const AxQuoteTrend& p) { Keys k; for (const auto& x : p.getAnsTrendData()) k.push_back(x.getTotal()); return k; }),
         156, 8},
        {"index trend", [] { auto t = std::make_unique<AxQuoteTrend>(); t->addReqCodeInfo(kIdx); return t; },
         keys<AxQuoteTrend>([](const AxQuoteTrend& p) { Keys k; for (const auto& x : p.getAnsTrendData()) k.push_back(x.getTotal()); return k; }),
         156, 8},
        {"option trend", [] { auto t = std::make_unique<AxQuoteTrendExt>(); t->addReqCodeInfo(kOpt); return t; },
         keys<AxQuoteTrendExt>([](const AxQuoteTrendExt& p) { Keys k; for (const auto& x : p.getAnsTrendDataExt()) k.push_back(x.getTotal()); return k; }),
         180, 20},
        {"lead", [] { auto t = std::make_unique<AxQuoteLead>(); t->addReqCodeInfo(kIdx); return t; },
         keys<AxQuoteLead>([](const AxQuoteLead& p) { Keys k; for (const auto& x : p.getAnsLeadData()) k.push_back(x.getRiseTrend()); return k; }),
         100, 16},
        {"history trend", [] { auto t = std::make_unique<AxQuoteReqHisTrend>(); t->setCodeInfo(kPf); t->setLDate(20240531); return t; },
         keys<AxQuoteReqHisTrend>([](const AxQuoteReqHisTrend& p) { Keys k; if (p.andHisTrend()) for (const auto& x : p.andHisTrend()->shData()) k.push_back(x.lTotal()); return k; }),
         140, 20},
        {"latest ticks", [] { auto t = std::make_unique<AxQuoteLimitTick>(); t->setReqCodeInfo(kPf); t->setReqQuantity(40); return t; },
         keys<AxQuoteLimitTick>([](const AxQuoteLimitTick& p) { Keys k; for (const auto& x : p.getAnsTickData()) k.push_back(x.getVolume2()); return k; }),
         20, 24},
        {"minute page", [] { auto t = std::make_unique<AxQuoteMinutePageTick>(); t->reqtickinfo().setCodeInfo(kPf);
                             t->reqtickinfo().setNMin(1); t->reqtickinfo().setNCount(30); return t; },
         keys<AxQuoteMinutePageTick>([](const AxQuoteMinutePageTick& p) { Keys k; for (const auto& x : p.getAnsTickData()) k.push_back(x.getVolume2()); return k; }),
         24, 24},
        {"ex-rights", [] { auto t = std::make_unique<AxQuoteSimpleXR>(); t->addCodeInfoDatas(kPf); return t; },
         keys<AxQuoteSimpleXR>([](const AxQuoteSimpleXR& p) { Keys k; if (p.getXRDatas()) for (const auto& b : *p.getXRDatas()) for (const auto& e : b.xrItems()) k.push_back(e.nTime()); return k; }),
         21 + 12, 20},
        {"Hong Kong ex-rights", [] { auto t = std::make_unique<AxQuoteSimpleXRHK>(); t->addCodeInfoDatas(kTx); return t; },
         keys<AxQuoteSimpleXRHK>([](const AxQuoteSimpleXRHK& p) { Keys k; if (p.getXRDatas()) for (const auto& b : *p.getXRDatas()) for (const auto& e : b.xrItems()) k.push_back(e.exDate()); return k; }),
         20 + 12, 32},
        {"auction", [] { auto t = std::make_unique<AxQuoteDynAuctionTick>(); t->setCodeInfo(kPf); t->setCount(1000); return t; },
         keys<AxQuoteDynAuctionTick>([](const AxQuoteDynAuctionTick& p) { Keys k; if (p.ansData() && p.ansData()->dataArr()) for (const auto& x : *p.ansData()->dataArr()) k.push_back(static_cast<std::int64_t>(x.lTime())); return k; }),
         20, 16},
        {"investment", [] { auto t = std::make_unique<AxQuoteInvestData>(); t->setCodeInfo(kIdx); t->setCycle(1); return t; },
         keys<AxQuoteInvestData>([](const AxQuoteInvestData& p) { Keys k; for (const auto& x : p.getResultInvestDayData()) k.push_back(x.date()); return k; }),
         20, 52},
        {"DDX", [] { auto t = std::make_unique<AxQuoteDDXData>(); t->setCodeInfo(kPf); return t; },
         keys<AxQuoteDDXData>([](const AxQuoteDDXData& p) { Keys k; if (p.getResultDDXData()) k.push_back(static_cast<std::int64_t>(p.getResultDDXData()->ddx10())); return k; }),
         20, 20},
    };
}

} // namespace

TEST(Truncation, EveryCutListsAPrefixOfWholeRecords)
{
    axpeer::Peer peer;
    axpeer::QuoteServer server(peer);
    for (int i = 0; i < 45; ++i) {
        server.step();
        if (i % 3 == 2)
            server.history().advanceMinutes(1);
    }
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        auto request = kind.request();
        const AxByteData full = historytest::askPeer(server, *request);
        const Keys all = kind.decode(full);
        ASSERT_GE(all.size(), 1u);
        ASSERT_EQ(full.getDatalen(), kind.headerBytes + kind.recordBytes * static_cast<int>(all.size()))
            << "the table's layout of the answer";
        for (std::int64_t key : all)
            ASSERT_NE(key, 0) << "keys tell records apart from zeros";
        for (int cut = 0; cut < full.getDatalen(); ++cut) {
            const AxByteData part = AxByteData::initWith(full.data(), cut);
            const Keys got = kind.decode(part);
            const int whole = cut < kind.headerBytes ? 0 : (cut - kind.headerBytes) / kind.recordBytes;
            ASSERT_LE(static_cast<int>(got.size()), whole) << "cut at " << cut;
            ASSERT_TRUE(std::equal(got.begin(), got.end(), all.begin())) << "cut at " << cut;
        }
    }
}
