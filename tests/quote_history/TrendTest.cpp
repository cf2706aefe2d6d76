// Intraday trend, extended trend and lead: the realtime slot per market (decoded inside
// the slot, points always from the slot's end), short bodies, and the peer's minute
// trend built from its own ticks.
#include "HistoryBytes.h"
#include "quote/protocol/answers/AxTrend.h"

#include <gtest/gtest.h>

using namespace ax;
using historytest::Bytes;

namespace {

// A trend answer of `codeType` whose slot holds `slot` (filled up to the slot size
// with 0xEE, so a reader that takes fill for data shows), then `points`.
Bytes trend(std::uint16_t type, std::uint16_t codeType, const char* code, const Bytes& slot, int slotSize,
            std::initializer_list<std::pair<std::int32_t, std::uint32_t>> points, int announced = -1)
{
    Bytes b;
    b.head(type, codeType, code);
    b.le(static_cast<std::uint16_t>(announced < 0 ? points.size() : announced)).le(std::uint16_t{0});
    b.le(std::int16_t{42}).le(std::uint16_t{7}).le(std::uint32_t{100}).le(std::uint32_t{60}).le(std::uint32_t{40})
        .le(std::int32_t{0}).le(std::int32_t{0});
    b.b.insert(b.b.end(), slot.b.begin(), slot.b.end());
    for (int i = slot.size(); i < slotSize; ++i)
        b.b.push_back(0xEE);
    for (const auto& [p, v] : points) {
        if (type == AxQuoteReqType::TrendExt)
            b.le(std::int16_t{20}).le(std::int16_t{1});
        b.le(p).le(v);
        if (type == AxQuoteReqType::TrendExt)
            b.le(std::uint32_t{9}).le(std::uint32_t{1});
    }
    return b;
}

// A record of `len` bytes whose first four values are open, high, low, latest.
Bytes record(int len, std::uint32_t latest)
{
    Bytes r;
    r.le(std::uint32_t{1000}).le(std::uint32_t{1100}).le(std::uint32_t{900}).le(latest);
    return r.zeros(len - 16);
}

} // namespace

TEST(Trend, SlotRecordByMarketAndPointsFromTheSlotsEnd)
{
    struct Case {
        const char* what;
        std::uint16_t type, codeType;
        const char* code;
        int recordLen; // 0: no record in the slot
        int slotSize;
        std::size_t firstPoint;
    };
    const Case cases[] = {
        {"stock", 0x0301, 0x1101, "600000", 112, 112, 156},
        {"index: 80-byte record, 32 bytes of fill", 0x0301, 0x1100, "1A0001", 80, 112, 156},
        {"Hong Kong", 0x0301, 0x2100, "00700", 88, 112, 156},
        {"US in the plain slot", 0x0301, 0x9101, "AAPL", 88, 112, 156},
        {"futures of 0x5300", 0x0301, 0x5301, "CL", 96, 112, 156},
        {"0x5200 carries nothing", 0x0301, 0x5201, "X", 0, 112, 156},
        {"an option record does not fit the plain slot", 0x0301, 0x7100, "10000001", 0, 112, 156},
        {"spot fills the extended slot", 0x030B, 0x6100, "AU9999", 136, 136, 180},
        {"option in the extended slot", 0x030B, 0x7100, "10000001", 132, 136, 180},
        {"extended index", 0x030B, 0x1100, "1A0001", 104, 136, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Extended records begin with their size and version.
        Bytes slot;
        if (c.recordLen) {
            const bool prefixed = c.type == 0x030B && (c.codeType & 0xF000) == 0x1000;
            if (prefixed)
                slot.le(static_cast<std::uint16_t>(c.recordLen)).le(std::uint16_t{1});
            Bytes r = record(c.recordLen - (prefixed ? 4 : 0), 10050);
            slot.b.insert(slot.b.end(), r.b.begin(), r.b.end());
        }
        Bytes body = trend(c.type, c.codeType, c.code, slot, c.slotSize, {{10010, 100}, {0, 100}, {10030, 300}});
        EXPECT_EQ(static_cast<std::size_t>(body.size()),
                  c.firstPoint + 3 * (c.type == 0x030B ? 20u : 8u));
        AxByteData d = body.data();
        std::unique_ptr<AxQuoteTrend> p = c.type == 0x030B
                                              ? std::unique_ptr<AxQuoteTrend>(new AxQuoteTrendExt(AxFromStream{}, d))
                                              : std::make_unique<AxQuoteTrend>(AxFromStream{}, d);
        ASSERT_EQ(p->getAnsTrendData().size(), 3u);
        EXPECT_EQ(p->getAnsTrendData()[0].getNewPrice(), 10010);
        EXPECT_EQ(p->getAnsTrendData()[1].getNewPrice(), 0);
        EXPECT_EQ(p->getAnsTrendData()[2].getTotal(), 300);
        EXPECT_EQ(p->getOtherData()->getTime(), 42);
        if (c.recordLen) {
            ASSERT_TRUE(p->getRealData());
            EXPECT_EQ(p->getRealData()->getLength(), c.recordLen);
            EXPECT_EQ(p->getRealData()->getNewPrice(), 10050);
        } else {
            EXPECT_FALSE(p->getRealData());
        }
        EXPECT_TRUE(p->getAnsTrendObject()->isComplete());
    }
}

TEST(Trend, ShortOrHeadlessAnswersListNoInventedMinutes)
{
    Bytes stock = record(112, 10050);
    // Size 0: an empty list.
    AxByteData none = trend(0x0301, 0x1101, "600000", stock, 112, {}).data();
    AxQuoteTrend empty(AxFromStream{}, none);
    EXPECT_TRUE(empty.getAnsTrendData().empty());
    EXPECT_TRUE(empty.getAnsTrendObject()->isComplete());
    // 5 announced, 2 sent and a third cut short: two points.
    Bytes cut = trend(0x0301, 0x1101, "600000", stock, 112, {{1, 1}, {2, 2}, {3, 3}}, 5);
    cut.b.resize(cut.b.size() - 2);
    AxByteData c = cut.data();
    AxQuoteTrend shortOne(AxFromStream{}, c);
    EXPECT_EQ(shortOne.getAnsTrendData().size(), 2u);
    EXPECT_FALSE(shortOne.getAnsTrendObject()->isComplete());
    // A head without the security cannot tell its slot.
    Bytes headless = trend(0x0301, 0x1101, "600000", stock, 112, {{1, 1}});
    std::fill(headless.b.begin() + 8, headless.b.begin() + 16, 0);
    AxByteData h = headless.data();
    AxQuoteTrend broken(AxFromStream{}, h);
    EXPECT_TRUE(broken.getAnsTrendData().empty());
    EXPECT_FALSE(broken.getAnsTrendObject()->isComplete());
}

TEST(Trend, LeadRequestAndAnswer)
{
    EXPECT_TRUE(axIsLeadIndexCode(QStringLiteral("1A0001")));
    EXPECT_TRUE(axIsLeadIndexCode(QStringLiteral("2a01")));
    EXPECT_FALSE(axIsLeadIndexCode(QStringLiteral("600000")));
    const AxCodeInfo idx(QStringLiteral("1a0001"), 0x1100);
    AxQuoteLead lead;
    EXPECT_FALSE(lead.pack()) << "nothing to send without a code";
    AxQuoteLead lead2;
    lead2.addReqCodeInfo(idx);
    AxQuoteTrend t;
    t.addReqCodeInfo(idx);
    auto a = historytest::vec(*lead2.pack()), b = historytest::vec(*t.pack());
    ASSERT_EQ(a.size(), 28u);
    EXPECT_EQ(a[0], 0x02);
    EXPECT_EQ(a[1], 0x07);
    a[0] = b[0];
    a[1] = b[1];
    EXPECT_EQ(a, b) << "lead and trend differ only in type";

    Bytes body;
    body.head(0x0702, 0x1100, "1A0001");
    Bytes idxRecord = record(80, 3200000);
    body.b.insert(body.b.end(), idxRecord.b.begin(), idxRecord.b.end());
    body.le(std::int16_t{2}).le(std::uint16_t{0});
    body.le(std::int32_t{3200100}).le(std::int32_t{500}).le(std::int16_t{-7}).le(std::uint16_t{40000}).le(std::uint16_t{3})
        .le(std::uint16_t{0});
    body.le(std::int32_t{3200200}).le(std::int32_t{900}).le(std::int16_t{8}).le(std::uint16_t{1}).le(std::uint16_t{2})
        .le(std::uint16_t{0});
    AxByteData d = body.data();
    AxQuoteLead ans(AxFromStream{}, d);
    ASSERT_TRUE(ans.getIndexData());
    EXPECT_EQ(ans.getIndexData()->getNewPrice(), 3200000);
    ASSERT_EQ(ans.getAnsLeadData().size(), 2u);
    EXPECT_EQ(ans.getAnsLeadData()[0].getLead(), -7);
    EXPECT_EQ(ans.getAnsLeadData()[0].getRiseTrend(), 40000) << "unsigned 16 bits";
    EXPECT_EQ(ans.getAnsLeadData()[1].getTotal(), 900);
}

TEST(Trend, PeerTrendHasOnePointPerElapsedMinute)
{
    axpeer::Peer peer;
    axpeer::QuoteServer server(peer);
    const AxCodeInfo pf(QStringLiteral("600000"), 0x1101), index(QStringLiteral("1A0001"), 0x1100),
        option(QStringLiteral("10000001"), 0x7100);
    // Minutes 0..9 with two trades each, then three minutes without trades.
    for (int m = 0; m < 10; ++m) {
        server.step();
        server.step();
        server.history().advanceMinutes(1);
    }
    server.history().advanceMinutes(2);
    ASSERT_EQ(server.history().minute(), 12);
    auto ask = [&](AxQuoteTrend& req, const AxCodeInfo& c) {
        req.addReqCodeInfo(c);
        return historytest::askPeer(server, req);
    };
    AxQuoteTrend req;
    AxQuoteTrend stock(AxFromStream{}, ask(req, pf));
    const auto& points = stock.getAnsTrendData();
    ASSERT_EQ(points.size(), 13u);
    const auto& ticks = server.history().ticksOf(pf);
    for (int m = 0; m < 10; ++m) {
        EXPECT_EQ(points[m].getNewPrice(), ticks[2 * m + 1].price) << "the minute's last trade";
        EXPECT_EQ(points[m].getTotal(), ticks[2 * m + 1].volume);
    }
    for (int m = 10; m < 13; ++m) {
        EXPECT_EQ(points[m].getNewPrice(), 0) << "a minute without trades";
        EXPECT_EQ(points[m].getTotal(), ticks.back().volume);
    }
    ASSERT_TRUE(stock.getRealData());
    EXPECT_EQ(stock.getRealData()->getNewPrice(), server.fixture().find(pf)->price);

    AxQuoteTrend reqIndex;
    AxQuoteTrend idx(AxFromStream{}, ask(reqIndex, index));
    ASSERT_EQ(idx.getAnsTrendData().size(), 13u);
    ASSERT_TRUE(dynamic_cast<const AxIndexRealtimeData*>(idx.getRealData()));
    EXPECT_EQ(idx.getAnsTrendData()[0].getNewPrice(), server.history().ticksOf(index)[1].price);

    AxQuoteTrendExt reqOpt;
    AxQuoteTrendExt opt(AxFromStream{}, ask(reqOpt, option));
    ASSERT_EQ(opt.getAnsTrendDataExt().size(), 13u);
    ASSERT_TRUE(dynamic_cast<const AxOPTRealtimeData*>(opt.getRealData()));
    EXPECT_EQ(opt.getAnsTrendData()[9].getNewPrice(), server.history().ticksOf(option)[19].price);
    EXPECT_EQ(opt.getAnsTrendDataExt()[0].Size(), 20);

    AxQuoteLead reqLead;
    reqLead.addReqCodeInfo(index);
    AxQuoteLead lead(AxFromStream{}, historytest::askPeer(server, reqLead));
    EXPECT_EQ(lead.getAnsLeadData().size(), 13u);
    ASSERT_TRUE(lead.getIndexData());
}
