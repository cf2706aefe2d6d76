// Start-up market information and the market information store.
#include "QuoteBytes.h"

#include "config/AxConfigration.h"
#include "peer/quote/QuoteFixture.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"

#include <gtest/gtest.h>

using namespace ax;
using quotetest::Bytes;

namespace {

// A type record with its wire segments.
Bytes& type(Bytes& b, const char* name, std::int16_t stockType, std::int16_t unit,
            std::vector<std::pair<std::int16_t, std::int16_t>> segs)
{
    b.text(name, 20).le(stockType).le<std::int16_t>(10).le<std::int16_t>(0).le(unit).le<std::int16_t>(0);
    b.raw({6, 16}).le<std::int16_t>(0).le(static_cast<std::int16_t>(segs.size()));
    for (auto [o, c] : segs)
        b.le(o).le(c);
    return b;
}

Bytes& market(Bytes& b, std::int16_t marketType, const char* name, std::int32_t types)
{
    return b.le(marketType).le<std::int32_t>(0).text(name, 20).le<std::int16_t>(0).le<std::int16_t>(0).le(types);
}

class MarketInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        AxStockInfoDataImpl::sharedManager().resetForTesting();
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("topMarket"), QVariant());
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("subMarket"), QVariant());
    }
    void TearDown() override { AxStockInfoDataImpl::sharedManager().resetForTesting(); }
    AxStockInfoDataImpl& store = AxStockInfoDataImpl::sharedManager();
};

} // namespace

TEST_F(MarketInfo, StartupAnswerFillsTheStore)
{
    Bytes b;
    b.head(0x138E).le<std::int16_t>(2).le<std::int16_t>(0);
    market(b, 0x1100, "上海", 2);
    type(b, "指数", 0x1100, 1000, {{570, 690}, {800, 0}, {780, 900}});
    type(b, "A股", 0x1101, 1000, {{570, 690}, {780, 900}, {800, 0}, {900, 960}});
    market(b, static_cast<std::int16_t>(0x9100), "美股", 1);
    type(b, "美股", static_cast<std::int16_t>(0x9101), 1000, {{-500, 0}, {570, 960}});
    AxByteData body = b.data();
    AxQuoteSimpleInitPacket answer(AxFromStream{}, body);
    ASSERT_EQ(answer.getMarketsSize(), 2);
    EXPECT_EQ(answer.markets()[0]->getTypeName(), QStringLiteral("上海"));

    store.readAndInitMemData();
    store.resolveMarkets(answer);
    store.resolveMarketTypeTotalNum(answer.markets());

    // Security types of the market, by market and by exact type.
    auto types = store.getSecuTypeList(0x1101);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[1]->getTypeName(), QStringLiteral("A股"));
    EXPECT_EQ(store.getSecuType(0x1105)->stockType(), 0x1100);
    EXPECT_EQ(store.getMarketTypeNum(QStringLiteral("4353")), 10);

    // Trading times: two sessions of the index; the A-share type keeps the first,
    // second and fourth segment (the third is its time zone): 300 minutes.
    EXPECT_EQ(store.getTradingTime(0x1100), 240);
    auto segs = store.getOpenCloseTime(0x1101);
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0].timezone(), 800);
    EXPECT_EQ(segs[0].openTime(), 570);
    EXPECT_EQ(segs[2].closeTime(), 960);
    EXPECT_EQ(store.getTradingTime(0x1101), 300);
    EXPECT_EQ(store._flotNaberWithType(0x1101), -1);

    // US hours in the client's time: 09:30 at UTC-5 is 22:30 (1350).
    auto us = store.getOpenCloseTime(static_cast<std::int16_t>(0x9101));
    ASSERT_EQ(us.size(), 1u);
    EXPECT_EQ(us[0].openTime(), 1350);
    EXPECT_EQ(store.getTradingTime(static_cast<std::int16_t>(0x9101)), 390);

    // Published to runtime memory and found again.
    store.resetForTesting();
    EXPECT_TRUE(store.secuTypeDict().empty());
    store.readAndInitMemData();
    EXPECT_EQ(store.secuTypeDict().size(), 3u);
}

TEST_F(MarketInfo, FallbacksAndUnitGuard)
{
    EXPECT_EQ(store.getPriceUnit(0x1101), 1000);
    EXPECT_EQ(store.getTradingTime(0x2100), 330);
    EXPECT_EQ(store.getTradingTime(0x4101), 255);
    EXPECT_EQ(store.getTradingTime(0x1101), 240);
    EXPECT_TRUE(store.getChildMakrtsByParentMarket(0x3000).empty());

    // A price unit of 0 or below is not usable: the market entry, then 1000.
    Bytes b;
    b.head(0x138E).le<std::int16_t>(1).le<std::int16_t>(0);
    market(b, 0x2100, "港股", 3);
    type(b, "港股", 0x2100, 100, {{570, 720}});
    type(b, "主板", 0x2101, 0, {{570, 720}});
    type(b, "创业板", 0x2102, -5, {{570, 720}, {800, 0}, {780, 4}});
    AxByteData body = b.data();
    AxQuoteSimpleInitPacket answer(AxFromStream{}, body);
    store.resolveMarkets(answer);
    EXPECT_EQ(store.getPriceUnit(0x2101), 100);
    EXPECT_EQ(store.getPriceUnit(0x2105), 100);
    EXPECT_EQ(store.getPriceUnit(0x2102), 100);
    // A last segment whose close is below 10 carries the decimals, and is no session.
    EXPECT_EQ(store._flotNaberWithType(0x2102), 4);
    EXPECT_EQ(store.getFloatNumberWithType(0x2102), 4);
    EXPECT_EQ(store.getFloatNumberWithType(0x2101), 3);
    EXPECT_EQ(store.getTradingTime(0x2102), 150);
    EXPECT_EQ(store.formatPrice(380500, AxCodeInfo(QStringLiteral("00700"), 0x2101)), QStringLiteral("3805.000"));
}

TEST_F(MarketInfo, BrokenStartupAnswersDeliverOnlyCompleteRecords)
{
    // A market count of 32767 and a type count of 2^31 - 1 with nothing behind them.
    Bytes huge;
    huge.head(0x138E).le<std::int16_t>(32767).le<std::int16_t>(0);
    market(huge, 0x1100, "上海", 0x7FFFFFFF);
    AxByteData h = huge.data();
    AxAnsSimpleSecuInit a(h);
    EXPECT_TRUE(a.markets().empty());
    EXPECT_FALSE(a.isComplete());

    // A market record cut inside its fixed part (30 of 34 bytes), and a type record
    // one byte short of its 36.
    Bytes cut;
    cut.head(0x138E).le<std::int16_t>(1).le<std::int16_t>(0);
    market(cut, 0x1100, "上海", 1);
    Bytes cutMarket = cut;
    cutMarket.b.resize(cutMarket.b.size() - 4);
    AxByteData cm = cutMarket.data();
    EXPECT_TRUE(AxAnsSimpleSecuInit(cm).markets().empty());
    cut.zeros(35);
    AxByteData ct = cut.data();
    EXPECT_TRUE(AxAnsSimpleSecuInit(ct).markets().empty());

    // Negative counts count as nothing.
    Bytes neg;
    neg.head(0x138E).le<std::int16_t>(-3).le<std::int16_t>(0);
    AxByteData n = neg.data();
    AxAnsSimpleSecuInit na(n);
    EXPECT_TRUE(na.markets().empty());
    EXPECT_TRUE(na.isComplete());
}

TEST_F(MarketInfo, SegmentsWithoutTimeZone)
{
    // A single segment is never a time-zone segment; a second-to-last segment whose
    // open is -1 is kept, and unstamped segments report their raw times.
    Bytes b;
    b.head(0x138E).le<std::int16_t>(1).le<std::int16_t>(0);
    market(b, 0x1200, "深圳", 2);
    type(b, "一段", 0x1201, 1000, {{570, 690}});
    type(b, "无时区", 0x1202, 1000, {{570, 690}, {-1, 700}, {780, 900}});
    AxByteData body = b.data();
    AxAnsSimpleSecuInit a(body);
    ASSERT_EQ(a.markets().size(), 1u);
    const auto& types = a.markets()[0]->secuTypeList();
    ASSERT_EQ(types[0]->typeTimes().size(), 1u);
    ASSERT_EQ(types[1]->typeTimes().size(), 3u);
    EXPECT_EQ(types[1]->typeTimes()[0].timezone(), -1);
    EXPECT_EQ(types[1]->typeTimes()[0].openTime(), 570);
    store.resolveMarkets(a.markets());
    // The sum ends at the segment holding -1.
    EXPECT_EQ(store.getTradingTime(0x1202), 120);
}

TEST_F(MarketInfo, PeerStartupAnswerRoundTrip)
{
    axpeer::QuoteFixture market;
    QByteArray bytes = market.simpleInitAnswer();
    AxByteData body = AxByteData::initWith(bytes.constData(), static_cast<int>(bytes.size()));
    AxQuoteSimpleInitPacket answer(AxFromStream{}, body);
    ASSERT_GT(answer.getMarketsSize(), 5);
    store.resolveMarkets(answer);
    for (const auto& s : market.securities()) {
        SCOPED_TRACE(s.code.description().toStdString());
        EXPECT_TRUE(store.secuTypeDict().count(s.code.getCodeType()));
        EXPECT_GT(store.getTradingTime(s.code.getCodeType()), 0);
    }
    EXPECT_EQ(store.getPriceUnit(static_cast<std::int16_t>(0x8100)), 10000);
    EXPECT_EQ(store.getTradingTime(0x1101), 240);
    EXPECT_EQ(store.getTradingTime(0x2100), 330);
}

TEST_F(MarketInfo, TimeZoneSegmentIsCheckedBeforeUse)
{
    // The segment second to last is taken as the time zone only when it reads as one
    // (a zone of hours and minutes, a daylight-saving offset of at most two hours); a
    // type of two or three sessions sent without a zone keeps all its sessions.
    using Segs = std::vector<std::pair<std::int16_t, std::int16_t>>;
    struct Case {
        const char* what;
        std::uint16_t type;
        Segs segs;
        size_t sessions;
        std::int16_t zone;
        int minutes;
        int firstOpen; // in the client's market time
    } cases[] = {
        {"two sessions, no zone", 0x1201, {{570, 690}, {780, 900}}, 2, -1, 240, 570},
        {"three sessions, no zone", 0x1202, {{540, 690}, {780, 900}, {1260, 1380}}, 3, -1, 390, 540},
        {"two sessions around the zone", 0x1203, {{570, 690}, {800, 0}, {780, 900}}, 2, 800, 240, 570},
        {"zone before the only session", 0x1204, {{-500, 0}, {570, 960}}, 1, -500, 390, 1350},
        {"zone of half an hour", 0x1205, {{555, 900}, {530, 0}, {915, 930}}, 2, 530, 360, 705},
        {"zone before the decimals marker", 0x1206, {{555, 690}, {780, 900}, {800, 0}, {0, 1}}, 2, 800, 255, 555},
    };
    Bytes b;
    b.head(0x138E).le<std::int16_t>(1).le<std::int16_t>(0);
    market(b, 0x1200, "深圳", static_cast<std::int32_t>(std::size(cases)));
    for (const Case& c : cases)
        type(b, "类型", static_cast<std::int16_t>(c.type), 1000, c.segs);
    AxByteData body = b.data();
    AxQuoteSimpleInitPacket answer(AxFromStream{}, body);
    ASSERT_EQ(answer.getMarketsSize(), 1);
    store.resolveMarkets(answer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto segs = store.getOpenCloseTime(static_cast<std::int16_t>(c.type));
        ASSERT_EQ(segs.size(), c.sessions);
        EXPECT_EQ(segs[0].timezone(), c.zone);
        EXPECT_EQ(segs[0].openTime(), c.firstOpen);
        EXPECT_EQ(store.getTradingTime(static_cast<std::int16_t>(c.type)), c.minutes);
    }
    EXPECT_EQ(store._flotNaberWithType(0x1206), 1);
}
