// Realtime answers and pushes: the record factory, whole-item reading, pushed bodies,
// capital flow and notices.
#include "QuoteBytes.h"

#include "peer/quote/QuoteFixture.h"
#include "quote/protocol/records/AxCapitalFlow.h"
#include "quote/protocol/records/AxQuoteAutoPush.h"

#include <gtest/gtest.h>

using namespace ax;
using quotetest::Bytes;

namespace {

// An item of `type` with every record byte set to `fill`.
Bytes& item(Bytes& b, std::uint16_t type, const char* code, std::uint8_t fill = 0x11)
{
    b.code(type, code).zeros(24);
    const AxRecordLayout* l = AxBaseRealtimeData::layoutForCodeType(static_cast<std::int16_t>(type), false);
    if (l)
        b.b.insert(b.b.end(), l->length(), fill);
    return b;
}

} // namespace

TEST(QuoteRealtime, FactoryPicksTheRecordByMarketAndKind)
{
    struct Case {
        std::uint16_t type;
        int plain;
        int ext;
    } cases[] = {
        {0x1100, 80, 104}, {0x1200, 80, 104}, {0x3000, 80, 104}, {0x1101, 112, 136}, {0x1203, 112, 136},
        {0x3301, 112, 136}, {0x110E, 0, 0},   {0x4101, 96, 96},   {0x5301, 96, 96},   {0x6100, 136, 136},
        {0x6200, 136, 136}, {0x2100, 88, 128}, {0x9101, 112, 88},  {0x8100, 28, 28},   {0x7100, 132, 132},
        {0xA001, 80, 104}, {0xB000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type));
        auto t = static_cast<std::int16_t>(c.type);
        const AxRecordLayout* p = AxBaseRealtimeData::layoutForCodeType(t, false);
        const AxRecordLayout* e = AxBaseRealtimeData::layoutForCodeType(t, true);
        EXPECT_EQ(p ? p->length() : 0, c.plain);
        EXPECT_EQ(e ? e->length() : 0, c.ext);
    }
    EXPECT_EQ(AxBaseRealtimeData::layoutForCodeType(static_cast<std::int16_t>(0x9101), true), &axUsStockRealtimeLayout());
    EXPECT_EQ(AxBaseRealtimeData::layoutForCodeType(0x6100, false), &axSpotRealtimeLayout());
    EXPECT_EQ(AxBaseRealtimeData::layoutForCodeType(0x6200, false), &axCommoditiesRealtimeLayout());
}

TEST(QuoteRealtime, AnswerItemsAreReadWhole)
{
    Bytes b;
    b.head(0x0201).le<std::uint16_t>(3).le<std::uint16_t>(0);
    item(b, 0x1100, "1A0001");
    item(b, 0x1101, "600000", 0xFF);
    item(b, 0xB000, "XXXXXX");
    AxByteData body = b.data();
    AxQuoteRealTime answer(AxFromStream{}, body);
    const AxRealtimeItems& items = answer.getAnsRealTimeData();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(dynamic_cast<const AxIndexRealtimeData*>(items[0]->getData()));
    const auto* stock = dynamic_cast<const AxStockRealtimeData*>(items[1]->getData());
    ASSERT_TRUE(stock);
    // Unsigned 32-bit prices and counts are zero-extended.
    EXPECT_EQ(stock->getNewPrice(), 4294967295LL);
    EXPECT_EQ(stock->getSellCount5(), 4294967295LL);
    EXPECT_EQ(items[2]->getData(), nullptr);
    EXPECT_EQ(items[2]->getCodeInfo().getCode(), QStringLiteral("XXXXXX"));

    // The index record has no bid and ask levels.
    const auto* index = static_cast<const AxIndexRealtimeData*>(items[0]->getData());
    EXPECT_EQ(index->getBuyPrice1(), 0);
    EXPECT_EQ(index->getSellCount1(), 0);
}

TEST(QuoteRealtime, KeptItemsOutliveTheirAnswerAndEachOther)
{
    // Enough items to fill several of the answer's shared blocks; every record's bytes
    // tell which item it is.
    constexpr int kItems = 300;
    Bytes b;
    b.head(0x0201).le<std::uint16_t>(kItems).le<std::uint16_t>(0);
    for (int i = 0; i < kItems; ++i)
        item(b, i % 2 ? 0x1101 : 0x2100, QByteArray::number(600000 + i).constData(), static_cast<std::uint8_t>(i));
    AxByteData body = b.data();
    AxRealtimeItems kept;
    {
        AxAnswerRealtime answer(body);
        ASSERT_TRUE(answer.isComplete());
        kept = answer.takeRealTimeDatas();
    }
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(kItems));
    // Drop most of them out of order, and some records before their items.
    for (int i = 0; i < kItems; ++i)
        if (i % 7 != 0)
            kept[static_cast<std::size_t>(kItems - 1 - i)].reset();
    std::unique_ptr<AxBaseRealtimeData> alone = AxBaseRealtimeData::emptyRecordOf(axStockRealtimeLayout());
    alone->values() = kept[kItems - 1]->getData()->values(); // a copy on the heap
    for (int i = 0; i < kItems; ++i) {
        const auto& it = kept[static_cast<std::size_t>(kItems - 1 - i)];
        if (!it)
            continue;
        const int n = kItems - 1 - i;
        SCOPED_TRACE(n);
        EXPECT_EQ(it->getCodeInfo().getCode(), QString::number(600000 + n));
        ASSERT_TRUE(it->getData());
        EXPECT_EQ(it->getData()->getOpen(), 0x01010101LL * static_cast<std::uint8_t>(n));
    }
    kept.clear();
    EXPECT_EQ(alone->getOpen(), 0x01010101LL * static_cast<std::uint8_t>(kItems - 1));
}

TEST(QuoteRealtime, TruncatedAnswersDeliverOnlyCompleteItems)
{
    // An item count of 65535 with no items, and a second item cut inside its record.
    Bytes empty;
    empty.head(0x0201).le<std::uint16_t>(65535).le<std::uint16_t>(0);
    AxByteData e = empty.data();
    AxAnswerRealtime a(e);
    EXPECT_TRUE(a.getRealTimeDatas().empty());
    EXPECT_FALSE(a.isComplete());

    Bytes cut;
    cut.head(0x0201).le<std::uint16_t>(2).le<std::uint16_t>(0);
    item(cut, 0x1101, "600000");
    item(cut, 0x1101, "600036");
    cut.b.resize(cut.b.size() - 1);
    AxByteData c = cut.data();
    AxAnswerRealtime b(c);
    ASSERT_EQ(b.getRealTimeDatas().size(), 1u);
    EXPECT_EQ(b.getRealTimeDatas()[0]->getCodeInfo().getCode(), QStringLiteral("600000"));
}

TEST(QuoteRealtime, TruncatedPushDeliversNoZeroPriceQuote)
{
    axpeer::QuoteFixture market;
    std::vector<AxCodeInfo> codes;
    for (const auto& s : market.securities())
        codes.push_back(s.code);
    QByteArray full = market.realtimePush(codes);

    // Cut the body at every length: whatever is delivered is complete and priced.
    for (qsizetype n = 0; n < full.size(); ++n) {
        AxByteData body = AxByteData::initWith(full.constData(), static_cast<int>(n));
        AxQuoteAutoPush push(AxFromStream{}, body);
        EXPECT_FALSE(push.unpackResult()) << n;
        EXPECT_EQ(push.getSize(), push.getAutoPushData().size());
        for (const auto& it : push.getAutoPushData()) {
            const AxRealtimeRecordRef r = it->getData();
            ASSERT_TRUE(r) << it->getCodeInfo().description().toStdString();
            EXPECT_GT(r->getNewPrice(), 0) << n;
        }
    }
    AxByteData body = AxByteData::initWith(full.constData(), static_cast<int>(full.size()));
    AxQuoteAutoPush push(AxFromStream{}, body);
    EXPECT_TRUE(push.unpackResult());
    EXPECT_EQ(push.getAutoPushData().size(), codes.size());
}

TEST(QuoteRealtime, PushBodiesByType)
{
    auto pushOf = [](std::int16_t type, int count, int recordBytes, int records) {
        Bytes b;
        b.le(type).le<std::uint16_t>(0).le<std::uint16_t>(static_cast<std::uint16_t>(count));
        for (int i = 0; i < records; ++i) {
            b.code(0x2100, "00700");
            b.b.insert(b.b.end(), recordBytes - 8, 0x01);
        }
        return b.data();
    };
    AxByteData breaker = pushOf(203, 1, 33, 1);
    AxQuoteAutoPush a(AxFromStream{}, breaker);
    EXPECT_TRUE(a.unpackResult());
    ASSERT_EQ(a.getHkBreakerData().size(), 1u);
    EXPECT_EQ(a.getHkBreakerData()[0].codeInfo().getCode(), QStringLiteral("00700"));
    EXPECT_EQ(a.getHkBreakerData()[0].vcm_ref_price(), 0x01010101u);

    AxByteData bid = pushOf(204, 1, 46, 1);
    AxQuoteAutoPush b(AxFromStream{}, bid);
    EXPECT_TRUE(b.unpackResult());
    ASSERT_EQ(b.getHkBidData().size(), 1u);
    EXPECT_EQ(b.getHkBidData()[0].ordery_direction(), 1);

    AxByteData unknown = pushOf(300, 1, 33, 1);
    AxQuoteAutoPush c(AxFromStream{}, unknown);
    EXPECT_FALSE(c.unpackResult());

    AxByteData short3 = pushOf(203, 3, 33, 2);
    AxQuoteAutoPush d(AxFromStream{}, short3);
    EXPECT_FALSE(d.unpackResult());
    EXPECT_EQ(d.getSize(), 2);

    for (std::int16_t t : {101, 107, 588}) {
        Bytes r;
        r.le(t).le<std::uint16_t>(0).le<std::uint16_t>(2);
        item(r, 0x1100, "1A0001");
        item(r, 0x1100, "1A0002");
        EXPECT_EQ(r.size(), 6 + 2 * (8 + 24 + 80));
        AxByteData body = r.data();
        AxQuoteAutoPush p(AxFromStream{}, body);
        EXPECT_TRUE(p.unpackResult());
        EXPECT_EQ(p.getAutoPushData().size(), 2u);
    }
}

TEST(QuoteRealtime, UsRecordWhosePriceFellShowsANegativeChange)
{
    axpeer::QuoteFixture market;
    auto* aapl = market.find(AxCodeInfo(QStringLiteral("AAPL"), static_cast<std::int16_t>(0x9101)));
    ASSERT_TRUE(aapl);
    aapl->price = aapl->prevClose - 4000;
    AxByteData out;
    axpeer::QuoteFixture::appendRealtimeItem(*aapl, true, out);
    out.seek();
    auto it = AxRealtimeDataExt::initWithStream(out);
    ASSERT_TRUE(it);
    const auto* us = dynamic_cast<const AxUsStockRealtimeData*>(it->getData());
    ASSERT_TRUE(us);
    EXPECT_EQ(us->us_lRise(), -4000);
    EXPECT_LT(us->us_lRiseRatio(), 0);
    EXPECT_EQ(us->getNewPrice(), aapl->prevClose - 4000);
}

TEST(QuoteRealtime, DerivedLevelsAndConvertedCounts)
{
    // Hong Kong: bid 1000 step 10, ask 1010 step 10.
    Bytes hk;
    hk.zeros(24).le<std::uint32_t>(1000).le<std::uint32_t>(10).le<std::uint32_t>(1010).le<std::uint32_t>(10).zeros(48);
    AxByteData hkPlain = hk.data();
    auto plain = AxHongKongRealtimeData::initWithStream(hkPlain);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getBuyPrice2(), 990);
    EXPECT_EQ(plain->getBuyPrice5(), 960);
    EXPECT_EQ(plain->getSellPrice2(), 1020);
    EXPECT_EQ(plain->getSellPrice5(), 1050);
    Bytes hkExt = hk;
    hkExt.zeros(40);
    AxByteData ext = hkExt.data();
    auto extended = AxHongKongRealtimeExtData::initWithStream(ext);
    ASSERT_TRUE(extended);
    EXPECT_EQ(extended->getBuyPrice6(), 950);
    EXPECT_EQ(extended->getBuyPrice10(), 910);
    EXPECT_EQ(extended->getSellPrice6(), 1060);
    EXPECT_EQ(extended->getSellPrice10(), 1100);
    EXPECT_EQ(extended->hongkongRealtimeData().getBuyPrice5(), 960);

    Bytes noSpread;
    noSpread.zeros(24).le<std::uint32_t>(1000).le<std::uint32_t>(0).le<std::uint32_t>(1010).le<std::uint32_t>(10).zeros(48);
    AxByteData ns = noSpread.data();
    EXPECT_EQ(AxHongKongRealtimeData::initWithStream(ns)->getBuyPrice2(), 0);

    // Options: float volumes truncate; phase text; a trading unit of 0 reads 1.
    Bytes opt;
    opt.zeros(24).f32(123.9f).zeros(52 - 28).le<std::uint32_t>(1548).f32(7.5f).zeros(124 - 60).raw({0x54, 0, 0, 0}).le<std::int32_t>(0);
    ASSERT_EQ(opt.size(), 132);
    AxByteData o = opt.data();
    auto option = AxOPTRealtimeData::initWithStream(o);
    ASSERT_TRUE(option);
    EXPECT_EQ(option->getTotal(), 123);
    EXPECT_EQ(option->getBuyCount2(), 7);
    EXPECT_EQ(option->getBuyPrice2(), 1548);
    EXPECT_EQ(option->getTradingPhase(), QStringLiteral("T"));
    EXPECT_EQ(option->getHand(), 1);

    // Extended stock and index records answer from their contained records.
    std::vector<std::uint8_t> stockExt(136, 0);
    stockExt[16] = 0x2A; // new price at 4 + 12
    AxByteData se = AxByteData::initWith(stockExt.data(), 136);
    auto s = AxStockRealtimeDataExt::initWithStream(se);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getNewPrice(), 42);
    EXPECT_EQ(s->StockRealtime().getNewPrice(), 42);
    EXPECT_EQ(se.getReadCount(), 136);
}

TEST(QuoteRealtime, OtherDataTradeStateIsTheFirstByteOfData1)
{
    Bytes b;
    b.zeros(16).raw({5, 0, 0, 0}).zeros(4);
    AxByteData d = b.data();
    AxStockOtherData o = AxStockOtherData::initWithStream(d);
    EXPECT_EQ(o.getTradeState(), 5);
    EXPECT_EQ(o.getData1(), 5);
    AxByteData shortData = Bytes().zeros(23).data();
    AxStockOtherData z;
    EXPECT_FALSE(z.read(shortData));
}

TEST(QuoteRealtime, CapitalFlowRecordsNeedTheWholeBody)
{
    axpeer::QuoteFixture market;
    std::vector<AxCodeInfo> one{AxCodeInfo(QStringLiteral("600000"), 0x1101)};
    QByteArray body = market.capitalFlowPush(one);
    ASSERT_EQ(body.size(), 20 + 358);
    AxByteData full = AxByteData::initWith(body.constData(), static_cast<int>(body.size()));
    AxCapitalFlowData a(full);
    ASSERT_TRUE(a.getDatalist());
    ASSERT_EQ(a.getDatalist()->size(), 1u);
    const AxCapitalFlowStruct& r = a.getDatalist()->front();
    EXPECT_EQ(r.getStockCode().getCode(), QStringLiteral("600000"));
    EXPECT_EQ(r.getFreq(), QLatin1Char('D'));
    EXPECT_EQ(r.getStartDate(), 20240603);

    // Count 2 with room for one: no list at all.
    QByteArray two = body;
    two[16] = 2;
    AxByteData t = AxByteData::initWith(two.constData(), static_cast<int>(two.size()));
    AxCapitalFlowData b(t);
    EXPECT_EQ(b.getDatalist(), nullptr);

    AxByteData zero = Bytes().head(0).le<std::int16_t>(0).le<std::int16_t>(0).data();
    AxCapitalFlowData c(zero);
    ASSERT_TRUE(c.getDatalist());
    EXPECT_TRUE(c.getDatalist()->empty());
}

TEST(QuoteRealtime, NoticePush)
{
    AxByteData hello = Bytes().head(0).raw({0}).le<std::uint16_t>(5).text("hello", 5).data();
    AxQuoteNoticeAutoPush a(hello);
    EXPECT_EQ(a.getType(), 0);
    EXPECT_EQ(a.getData(), QStringLiteral("hello"));

    AxByteData other = Bytes().head(0).raw({1}).le<std::uint16_t>(5).text("hello", 5).data();
    AxQuoteNoticeAutoPush b(other);
    EXPECT_TRUE(b.getData().isEmpty());

    AxByteData shortText = Bytes().head(0).raw({0}).le<std::uint16_t>(50).text("hel", 3).data();
    AxQuoteNoticeAutoPush c(shortText);
    EXPECT_EQ(c.getData(), QStringLiteral("hel"));
}

// Items of large answers span several shared blocks; each kept item stays readable after
// its answer is gone, whichever items go first, while later answers reuse the blocks the
// earlier ones left (a sanitizer build sees any early release). A cut answer
// drops its last, incomplete item while its blocks are still being filled. (Pushes
// decode into a block of values instead: RealtimeBlockTest.cpp.)
TEST(QuoteRealtime, KeptItemsOutliveTheirPushAndItsBlocks)
{
    auto pushOf = [](int count, std::uint8_t fill, int cut) {
        Bytes b;
        b.le<std::int16_t>(101).le<std::uint16_t>(0).le<std::uint16_t>(static_cast<std::uint16_t>(count));
        for (int i = 0; i < count; ++i)
            item(b, i % 2 ? 0x1101 : 0x1100, QString::number(600000 + i).toLatin1().constData(),
                 static_cast<std::uint8_t>(fill + i % 7));
        b.b.resize(b.b.size() - static_cast<std::size_t>(cut));
        return b.data();
    };
    std::vector<std::unique_ptr<AxRealtimeData>> kept;
    std::vector<std::pair<QString, std::int64_t>> want;
    for (int round = 0; round < 6; ++round) {
        AxByteData body = pushOf(700, static_cast<std::uint8_t>(0x10 + round), round % 2 ? 5 : 0);
        body.seek();
        body.MoveOffset(6);
        AxRealtimeItems items;
        EXPECT_EQ(axReadRealtimeItems(body, 700, false, items), round % 2 == 0) << round;
        ASSERT_EQ(items.size(), round % 2 ? 699u : 700u) << round;
        // Keep a few from the start, middle and end; drop the rest in a scattered order.
        for (std::size_t i : {std::size_t{0}, items.size() / 2, items.size() - 1}) {
            want.emplace_back(items[i]->getCodeInfo().getCode(), items[i]->getData()->getNewPrice());
            kept.push_back(std::move(items[i]));
        }
        for (std::size_t i = 0; i < items.size(); i += 3)
            items[i].reset();
        items.clear();
        if (round == 3) // the oldest kept ones go while newer pushes still hold theirs
            kept.erase(kept.begin(), kept.begin() + 3), want.erase(want.begin(), want.begin() + 3);
    }
    ASSERT_EQ(kept.size(), want.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i]->getCodeInfo().getCode(), want[i].first);
        ASSERT_NE(kept[i]->getData(), nullptr);
        EXPECT_EQ(kept[i]->getData()->getNewPrice(), want[i].second);
        EXPECT_NE(want[i].second, 0);
    }
}
