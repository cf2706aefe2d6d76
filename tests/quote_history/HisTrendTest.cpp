// History trend: request bytes, the 124-byte head with its slot per market and kind,
// points from byte 140 to the last whole one, and the peer's past days.
#include "HistoryBytes.h"
#include "quote/protocol/answers/AxHisTrend.h"

#include <gtest/gtest.h>

using namespace ax;
using historytest::Bytes;

namespace {

Bytes hisTrend(std::uint16_t codeType, const char* code, int recordLen, std::int16_t nSize, int points)
{
    Bytes b;
    b.head(0x0304, codeType, code);
    b.le(std::uint32_t{20240531}).le(std::uint32_t{0});
    Bytes slot;
    slot.le(std::uint32_t{1000}).le(std::uint32_t{1100}).le(std::uint32_t{900}).le(std::uint32_t{10050});
    if (recordLen)
        b.b.insert(b.b.end(), slot.b.begin(), slot.b.end());
    for (int i = recordLen ? 16 : 0; i < 112; ++i)
        b.b.push_back(0xEE);
    b.le(nSize).le(std::uint16_t{0});
    for (int i = 0; i < points; ++i)
        b.le(static_cast<std::uint32_t>(10000 + i)).le(static_cast<std::uint32_t>(100 * (i + 1))).f32(10.01f)
            .le(std::uint32_t{3}).le(std::uint32_t{4});
    return b;
}

} // namespace

TEST(HisTrend, RequestIsTheCodeAndTheDay)
{
    AxQuoteReqHisTrend r;
    r.setCodeInfo(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    r.setLDate(20240531);
    Bytes want;
    want.head(0x0304, 0x1101, "600000").le(std::uint16_t{2}).le(std::uint16_t{0}).code(0x1101, "600000")
        .le(std::uint32_t{20240531});
    EXPECT_EQ(historytest::vec(*r.pack()), want.b);
}

TEST(HisTrend, SlotByMarketAndKindPointsFrom140)
{
    struct Case {
        const char* what;
        std::uint16_t codeType;
        int recordLen;
    };
    const Case cases[] = {
        {"stock", 0x1101, 112},
        {"index, 32 bytes of fill", 0x1100, 80},
        {"kind 12 has none", 0x110C, 0},
        {"futures of 0x5100", 0x5100, 96},
        {"option: its record does not fit", 0x7100, 0},
        {"US has none", 0x9101, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = hisTrend(c.codeType, "X", c.recordLen, 3, 3);
        ASSERT_EQ(b.size(), 140 + 60);
        AxByteData d = b.data();
        AxQuoteReqHisTrend a(AxFromStream{}, d);
        const AxAnsHisTrend* ans = a.andHisTrend();
        ASSERT_TRUE(ans && ans->shHead());
        EXPECT_EQ(ans->shHead()->lDate(), 20240531);
        EXPECT_EQ(ans->shHead()->lPrevClose(), 0);
        EXPECT_EQ(ans->shHead()->nSize(), 3);
        EXPECT_EQ(ans->shHead()->record() != nullptr, c.recordLen != 0);
        if (c.recordLen) {
            EXPECT_EQ(ans->shHead()->record()->getNewPrice(), 10050);
        }
        ASSERT_EQ(ans->shData().size(), 3u) << "the last whole point is read";
        EXPECT_EQ(ans->shData()[0].lNewPrice(), 10000);
        EXPECT_EQ(ans->shData()[2].lTotal(), 300);
        EXPECT_FLOAT_EQ(ans->shData()[1].fAvgPrice(), 10.01f);
    }
    EXPECT_TRUE(AxQuoteReqHisTrend(AxFromStream{}, [] { Bytes b = hisTrend(0x1101, "X", 112, 0, 0); return b.data(); }())
                    .andHisTrend()->shData().empty());
    Bytes cut = hisTrend(0x1101, "X", 112, 5, 3);
    cut.b.resize(cut.b.size() - 1);
    AxByteData cd = cut.data();
    EXPECT_EQ(AxQuoteReqHisTrend(AxFromStream{}, cd).andHisTrend()->shData().size(), 2u);
    Bytes head = hisTrend(0x1101, "X", 112, 5, 0);
    head.b.resize(head.b.size() - 1);
    AxByteData hd = head.data();
    EXPECT_FALSE(AxQuoteReqHisTrend(AxFromStream{}, hd).andHisTrend()->shHead());
}

TEST(HisTrend, PeerPastDay)
{
    axpeer::Peer peer;
    axpeer::QuoteServer server(peer);
    for (const AxCodeInfo& c : {AxCodeInfo(QStringLiteral("600000"), 0x1101), AxCodeInfo(QStringLiteral("1A0001"), 0x1100),
                                AxCodeInfo(QStringLiteral("10000001"), 0x7100)}) {
        SCOPED_TRACE(c.description().toStdString());
        AxQuoteReqHisTrend r;
        r.setCodeInfo(c);
        r.setLDate(20240531);
        AxQuoteReqHisTrend a(AxFromStream{}, historytest::askPeer(server, r));
        ASSERT_TRUE(a.andHisTrend() && a.andHisTrend()->shHead());
        EXPECT_EQ(a.andHisTrend()->shHead()->lDate(), 20240531);
        EXPECT_EQ(a.andHisTrend()->shHead()->lPrevClose(), server.fixture().find(c)->prevClose);
        EXPECT_EQ(a.andHisTrend()->shData().size(), 240u);
        EXPECT_EQ(a.andHisTrend()->shData().back().lTotal(), 240 * 100 * server.fixture().find(c)->hand);
        EXPECT_EQ(a.andHisTrend()->shHead()->record() != nullptr, (c.codeTypePattern() & 0xF000) != 0x7000);
    }
}

TEST(HisTrend, OlderFamilyReadsOnlyAHeadAndAPointAndItsOwnSlotTable)
{
    AxQuoteHisTrend r;
    r.setHisTrendCodeInfo(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    r.setHisTrendDate(20240531);
    EXPECT_EQ(r.pack()->getDatalen(), 32);

    auto body = [](std::uint16_t codeType, std::int16_t nSize, int points) {
        Bytes b;
        b.head(0x0304, codeType, "X");
        b.le(std::int32_t{20240531}).le(std::int32_t{10000});
        b.le(std::uint32_t{1000}).le(std::uint32_t{1100}).le(std::uint32_t{900}).le(std::uint32_t{10050}).zeros(96);
        b.le(nSize).le(std::int16_t{0});
        for (int i = 0; i < points; ++i)
            b.le(std::int32_t{-1 + i}).le(std::uint32_t{100}).f32(9.75f).le(std::uint32_t{1}).le(std::uint32_t{2});
        return b;
    };
    struct Case {
        std::uint16_t type;
        bool record;
    };
    for (const Case& c : {Case{0x1101, true}, Case{0x1100, true}, Case{0x7100, true}, Case{0x9101, false},
                          Case{0x5100, false}, Case{0x2100, true}}) {
        AxByteData d = body(c.type, 2, 2).data();
        AxQuoteHisTrend a(AxFromStream{}, d);
        EXPECT_EQ(a.getDate(), 20240531) << std::hex << c.type;
        EXPECT_EQ(a.getRealTimeData() != nullptr, c.record) << std::hex << c.type;
        EXPECT_EQ(a.getNewPrice(), c.record ? 10050 : 0) << std::hex << c.type;
        ASSERT_EQ(a.getCompDatas().size(), 2u);
        EXPECT_EQ(a.getCompDatas()[0].getNewPrice(), -1) << "signed";
        EXPECT_EQ(a.getCompDatas()[0].getAvgPrice(), 9) << "truncated";
        EXPECT_FLOAT_EQ(a.getCompDatas()[0].getAvgPriceFloat(), 9.75f);
    }
    AxByteData noPoint = body(0x1101, 1, 0).data();
    EXPECT_EQ(AxQuoteHisTrend(AxFromStream{}, noPoint).getDate(), 0) << "below 144 bytes nothing is read";
    AxByteData fewer = body(0x1101, 9, 3).data();
    EXPECT_EQ(AxQuoteHisTrend(AxFromStream{}, fewer).getCompDatas().size(), 3u);
}
