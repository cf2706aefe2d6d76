// General, report and custom sorts: request bytes, round trips through the peer's
// ranking engine, and answers that are cut or overstate their counts.
#include "SortHelpers.h"

#include "peer/quote/QuoteServer.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "quote/protocol/records/AxListRecordLayouts.h"

#include <gtest/gtest.h>

using namespace ax;
using namespace sorttest;
using axpeer::QuoteListServer;

namespace {

struct ListPeer : ::testing::Test {
    axpeer::Peer peer;
    axpeer::QuoteServer quotes{peer};
    QuoteListServer lists{peer, quotes.fixture()};
};

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

} // namespace

TEST(SortRequests, ItemBytes)
{
    // General sort, ascending 10057: the column travels negated (0xD8B7).
    AxQuoteGeneralSort g;
    g.setMarketType(0x1101);
    ASSERT_TRUE(g.setSortType(10057));
    g.setSortOrder(false);
    g.setBegin(0);
    g.setCount(20);
    QByteArray ask = askOf(g);
    ASSERT_EQ(ask.size(), 28);
    EXPECT_EQ(ask.mid(0, 2), hex("0000")); // head type not set
    EXPECT_EQ(ask.mid(16, 4), hex("01000000"));
    EXPECT_EQ(ask.mid(20), hex("0111b7d800001400"));
    EXPECT_EQ(g.getFunctionId(), 5003);
    // Ids the 16-bit signed column cannot carry are refused, not sent wrong.
    EXPECT_FALSE(g.setSortType(40000));
    EXPECT_EQ(g.askData().sortType(), 10057);

    // Plain custom sort: no codes, no ids is 18 bytes; two codes and three ids 37.
    AxAskCustomSort empty;
    EXPECT_EQ(empty.getLength(), 18);
    EXPECT_EQ(empty.toByteStream().getDatalen(), 18);
    AxAskCustomSort item;
    item.setMarketType(0x1101);
    item.setColId(10057);
    item.addCodeInfoDatas(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    item.addCodeInfoDatas(AxCodeInfo(QStringLiteral("000001"), 0x1201));
    item.addField(1);
    item.addField(2);
    item.addField(49);
    AxByteData b = item.toByteStream();
    ASSERT_EQ(b.getDatalen(), 37);
    EXPECT_EQ(b.data()[6], 1);                          // largest first at creation
    EXPECT_EQ(b.data()[32] | (b.data()[33] << 8), 3);   // field count
    EXPECT_EQ(b.data()[10] | (b.data()[11] << 8), 10057);
    AxAskCustomSort listed;
    listed.setMarketType(0x1101);
    listed.setColId(10057);
    listed.addCodeInfoDatas(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    listed.addCodeInfoDatas(AxCodeInfo(QStringLiteral("000001"), 0x1201));
    listed.addFields({1, 2, 49});
    AxByteData b2 = listed.toByteStream();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b.data()), 37),
              QByteArray(reinterpret_cast<const char*>(b2.data()), 37));

    // Layered item: two ids and three markets are 32 bytes, the marker at 18.
    AxAskCustomSortForLayer layer;
    layer.addFields({1, 50});
    layer.addMakets({0x1C01, 0x1C02, 0x1C03});
    layer.setMarker(0x0102030405060708LL);
    AxByteData l = layer.toByteStream();
    ASSERT_EQ(l.getDatalen(), 32);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(l.data()) + 18, 8), hex("0807060504030201"));
    EXPECT_EQ(l.data()[16], 3);
}

TEST_F(ListPeer, CustomSortPagesFollowThePeersRanking)
{
    // Every page of 20 of the Shanghai stocks by change, largest first, matches the
    // engine's order; pages do not overlap and together hold the whole market.
    const auto expected = lists.rank(0x1101, {}, QuoteListServer::kColChangePercent, true, 0, 1000);
    ASSERT_GT(expected.size(), 40u);
    std::vector<AxCodeInfo> seen;
    for (int begin = 0; begin < static_cast<int>(expected.size()); begin += 20) {
        AxQuoteCustomSort req;
        req.setMarketType(0x1101);
        req.setColId(QuoteListServer::kColChangePercent);
        req.setSortOrder(1);
        req.setBegin(static_cast<std::int16_t>(begin));
        req.setCount(20);
        req.addFields({1, 2, 49, 50});
        auto ans = roundTrip<AxQuoteCustomSort>(lists, req);
        ASSERT_TRUE(ans && ans->getAnsCustomSortData());
        const auto* data = ans->getAnsCustomSortData();
        ASSERT_TRUE(data->getSortData());
        EXPECT_TRUE(data->isComplete());
        const auto& rows = *data->getSortData();
        ASSERT_EQ(rows.size(), std::min<std::size_t>(20, expected.size() - begin));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto* want = expected[begin + i];
            const AxQurnSortData& r = rows[i];
            EXPECT_EQ(r.fieldBean.codeInfo(), want->code);
            EXPECT_EQ(r.fieldBean.text(1), want->name);
            EXPECT_EQ(r.fieldBean.intValue(49), want->price);
            EXPECT_EQ(r.sortValue, QuoteListServer::valueOf(*want, QuoteListServer::kColChangePercent));
            seen.push_back(r.fieldBean.codeInfo());
        }
    }
    EXPECT_EQ(seen.size(), expected.size());
    // Falls sign-extend: the last rows carry negative changes.
    EXPECT_LT(QuoteListServer::valueOf(*expected.back(), QuoteListServer::kColChangePercent), 0);
}

TEST_F(ListPeer, ListKindsOfTheCustomSort)
{
    struct Case {
        int function;
        std::uint16_t market;
        std::vector<AxCodeInfo> codes;
        std::size_t rows;
    };
    const AxCodeInfo pf(QStringLiteral("600000"), 0x1101);
    const Case cases[] = {
        {0x1393, QuoteListServer::kBlockMarket, {}, 4},                        // blocks of the block market
        {0x1394, 0x1101, {pf}, 1},                                             // the blocks holding 600000
        {0x1397, 0x1101, {pf, AxCodeInfo(QStringLiteral("000001"), 0x1201)}, 2}, // given codes
        {0x1398, 0x7000, {AxCodeInfo(QStringLiteral("510050"), 0x7000), AxCodeInfo(QStringLiteral("202409"), 0x7000)}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        AxQuoteCustomSort req(kAxQuoteSubSystemNo, c.function);
        req.setMarketType(static_cast<std::int16_t>(c.market));
        req.setColId(QuoteListServer::kColPrice);
        req.setCount(50);
        for (const auto& code : c.codes)
            req.addCodeInfo(code);
        req.addField(1);
        auto ans = roundTrip<AxQuoteCustomSort>(lists, req, c.function);
        ASSERT_TRUE(ans && ans->getAnsCustomSortData() && ans->getAnsCustomSortData()->getSortData());
        const auto& rows = *ans->getAnsCustomSortData()->getSortData();
        EXPECT_EQ(rows.size(), c.rows);
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i - 1].sortValue, rows[i].sortValue);
        if (c.function == 0x1398) {
            for (const auto& r : rows)
                EXPECT_EQ(r.fieldBean.codeInfo().codeTypePattern(), 0x7100);
        }
    }
}

TEST_F(ListPeer, LayeredSortDecodesSixtyFourBitWidths)
{
    AxQuoteCustomSortForLayer req;
    req.setColId(QuoteListServer::kColVolume);
    req.setCount(10);
    req.setMarker(1);
    req.addMarkets({QuoteListServer::kLayerTypeBase, QuoteListServer::kLayerTypeBase + 1});
    req.addFields({1, 49, 50, 51});
    EXPECT_EQ(req.getFunctionId(), 5021);
    auto ans = roundTrip<AxQuoteCustomSortForLayer>(lists, req);
    ASSERT_TRUE(ans && ans->getAnsCustomSortData() && ans->getAnsCustomSortData()->getSortData());
    const auto& rows = *ans->getAnsCustomSortData()->getSortData();
    ASSERT_EQ(rows.size(), 3u); // the tier-1 securities only
    for (const auto& r : rows) {
        const auto* want = lists.find(r.fieldBean.codeInfo());
        ASSERT_TRUE(want);
        EXPECT_EQ(want->marker, 1);
        EXPECT_GT(want->volume, 0xFFFFFFFFLL);
        EXPECT_EQ(r.fieldBean.intValue(50), want->volume);
        EXPECT_EQ(r.fieldBean.intValue(51), want->amount);
        EXPECT_EQ(r.sortValue, want->volume);
    }
    EXPECT_GT(rows[0].sortValue, rows[2].sortValue);
}

TEST_F(ListPeer, GeneralSortRowsAndARefusedBody)
{
    AxQuoteGeneralSort req;
    req.setMarketType(0x1101);
    req.setSortType(QuoteListServer::kColPrice);
    req.setSortOrder(false);
    req.setCount(5);
    auto ans = roundTrip<AxQuoteGeneralSort>(lists, req);
    ASSERT_TRUE(ans && ans->getAnsGeneralData());
    const auto& rows = ans->getAnsGeneralData()->getGeneralSortData();
    ASSERT_TRUE(rows);
    const auto want = lists.rank(0x1101, {}, QuoteListServer::kColPrice, false, 0, 5);
    ASSERT_EQ(rows->size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ((*rows)[i].codeInfo, want[i]->code);
        EXPECT_EQ((*rows)[i].stockName, want[i]->name);
        EXPECT_EQ((*rows)[i].newPrice, want[i]->price);
        EXPECT_EQ((*rows)[i].value, want[i]->price);
    }

    // A body that is not a whole number of rows gives no rows.
    lists.setGeneralSortCut(true);
    auto cut = roundTrip<AxQuoteGeneralSort>(lists, req);
    ASSERT_TRUE(cut && cut->getAnsGeneralData());
    EXPECT_EQ(cut->getAnsGeneralData()->getGeneralSortSize(), 5);
    ASSERT_TRUE(cut->getAnsGeneralData()->getGeneralSortData());
    EXPECT_TRUE(cut->getAnsGeneralData()->getGeneralSortData()->empty());
}

TEST(SortAnswers, CeilingsAndCuts)
{
    auto head = [](std::uint16_t count) {
        QByteArray b(16, '\0');
        b.append(static_cast<char>(count & 0xFF));
        b.append(static_cast<char>(count >> 8));
        b.append(2, '\0');
        return b;
    };
    // Counts above 10000 give no list, 0 an empty one.
    {
        QByteArray b = head(10001);
        AxByteData d = bodyOf(b);
        AxAnsGeneralSort g(d);
        EXPECT_EQ(g.getGeneralSortSize(), 10001);
        EXPECT_FALSE(g.getGeneralSortData());
    }
    {
        QByteArray b = head(10001) + QByteArray(2, '\0');
        AxByteData d = bodyOf(b);
        AxAnsCustomSort c(d, false);
        EXPECT_EQ(c.getSortSize(), 10001);
        EXPECT_FALSE(c.getSortData());
    }
    {
        QByteArray b = head(0) + QByteArray(2, '\0');
        AxByteData d = bodyOf(b);
        AxAnsCustomSort c(d, false);
        ASSERT_TRUE(c.getSortData());
        EXPECT_TRUE(c.getSortData()->empty());
        EXPECT_TRUE(c.isComplete());
    }
    // Count 3 with 131 bytes of rows: no rows.
    {
        QByteArray b = head(3) + QByteArray(131, 'a');
        AxByteData d = bodyOf(b);
        AxAnsGeneralSort g(d);
        ASSERT_TRUE(g.getGeneralSortData());
        EXPECT_TRUE(g.getGeneralSortData()->empty());
    }
    // A four-character name in its 24-byte field, and field id 0xFF as -1.
    {
        QByteArray b = head(1);
        QByteArray name = QStringLiteral("鹏丰银行").toUtf8();
        b += name + QByteArray(24 - name.size(), '\0');
        b += hex("01113630303030300a0000000b0000000c000000");
        AxByteData d = bodyOf(b);
        AxAnsGeneralSort g(d);
        ASSERT_TRUE(g.getGeneralSortData() && g.getGeneralSortData()->size() == 1);
        EXPECT_EQ((*g.getGeneralSortData())[0].stockName, QStringLiteral("鹏丰银行"));
        EXPECT_EQ((*g.getGeneralSortData())[0].codeInfo, AxCodeInfo(QStringLiteral("600000"), 0x1101));
        EXPECT_EQ((*g.getGeneralSortData())[0].value, 12);
    }
    {
        // One row: code, id -1 (8 bytes), sort value -5.
        QByteArray b = head(1) + hex("0100ff") + hex("0111363030303030") + hex("2a00000000000000") + hex("fbffffff");
        AxByteData d = bodyOf(b);
        AxAnsCustomSort c(d, false);
        ASSERT_TRUE(c.getSortData() && c.getSortData()->size() == 1);
        EXPECT_EQ((*c.getSortData())[0].fieldBean.intValue(-1), 42);
        EXPECT_EQ((*c.getSortData())[0].sortValue, -5);
    }
}

TEST_F(ListPeer, TruncatedCustomSortKeepsOnlyWholeRows)
{
    // Cut the peer's answer at every length: the rows kept are exactly the rows whose
    // bytes (sort value included) are all there, and each equals the full answer's.
    AxQuoteCustomSort req;
    req.setMarketType(0x1101);
    req.setColId(QuoteListServer::kColChangePercent);
    req.setCount(4);
    req.addFields({1, 49, 51});
    const QByteArray full = *lists.answerBody(0x1391, askOf(req));
    AxByteData fb = bodyOf(full);
    AxAnsCustomSort whole(fb, false);
    ASSERT_TRUE(whole.getSortData() && whole.getSortData()->size() == 4);
    // Row ends: positions where the body's rows end.
    std::vector<int> ends;
    {
        int at = 16 + 6 + 3;
        for (const auto& r : *whole.getSortData()) {
            at += 8 + 1 + r.fieldBean.text(1)->toUtf8().size() + 4 + 4 + 4;
            ends.push_back(at);
        }
        ASSERT_EQ(ends.back(), full.size());
    }
    for (int n = 0; n <= full.size(); ++n) {
        SCOPED_TRACE(n);
        QByteArray cut = full.left(n);
        AxByteData d = bodyOf(cut);
        AxAnsCustomSort a(d, false);
        const std::size_t want = static_cast<std::size_t>(std::count_if(ends.begin(), ends.end(), [&](int e) { return e <= n; }));
        const std::size_t got = a.getSortData() ? a.getSortData()->size() : 0;
        EXPECT_EQ(got, want);
        EXPECT_EQ(a.isComplete(), n == full.size());
        for (std::size_t i = 0; i < got; ++i) {
            EXPECT_EQ((*a.getSortData())[i].sortValue, (*whole.getSortData())[i].sortValue);
            EXPECT_EQ((*a.getSortData())[i].fieldBean.intValue(49), (*whole.getSortData())[i].fieldBean.intValue(49));
        }
    }
}

TEST(ReportSort, BigEndianCountAndCutRecords)
{
    // Two index records (code, other data, 80-byte record): count bytes 0x00 0x02.
    auto item = [](const char* code) {
        QByteArray b = hex("0011") + QByteArray(code, 6) + QByteArray(24, '\0') + QByteArray(80, '\x01');
        return b;
    };
    QByteArray body = QByteArray(16, '\0') + hex("00020000") + item("1A0001") + item("1A0002");
    AxByteData d = bodyOf(body);
    AxAnsReportSort r(d);
    EXPECT_EQ(r.getSize(), 2);
    ASSERT_EQ(r.getRealTimeData().size(), 2u);
    EXPECT_TRUE(r.isComplete());
    EXPECT_EQ(r.getRealTimeData()[1]->getCodeInfo().getCode(), QStringLiteral("1A0002"));

    QByteArray cut = body.left(body.size() - 1);
    AxByteData dc = bodyOf(cut);
    AxAnsReportSort rc(dc);
    EXPECT_EQ(rc.getRealTimeData().size(), 1u);
    EXPECT_FALSE(rc.isComplete());

    AxReqanyReport req;
    req.setMarketType(0x1101);
    req.setCount(20);
    req.setOrder(1);
    EXPECT_EQ(req.toByteStream().getDatalen(), 7);
}

TEST(RecordEngine, LongTextsAndBigEndianFields)
{
    // A 44-byte general sort row written from values equals the hand-written bytes,
    // and reads back; a name filling all 24 bytes has no zero and stays whole.
    const AxRecordLayout& row = axGeneralSortRowLayout();
    AxRecordValues v(row);
    const QByteArray name = QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX");
    v.setText(AxSlot::GsName, name + "overflow");
    axSetCodeSlot(v, AxSlot::GsKey, AxCodeInfo(QStringLiteral("600000"), 0x1101));
    v.set(AxSlot::GsPreClose, -1);
    v.set(AxSlot::GsValue, 10057);
    std::uint8_t out[44];
    row.encode(v, out);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out), 44),
              name + hex("0111363030303030") + hex("ffffffff") + hex("00000000") + hex("49270000"));
    AxRecordValues back(row);
    ASSERT_TRUE(row.decode(std::span(out, 44), back));
    EXPECT_EQ(back.text(AxSlot::GsName), name);
    EXPECT_EQ(axCodeOfSlot(back, AxSlot::GsKey), AxCodeInfo(QStringLiteral("600000"), 0x1101));
    EXPECT_EQ(back.get(AxSlot::GsPreClose), -1);

    // High byte first: 0x00 0x02 is 2 and 0xFF 0xFE is -2 in the signed form.
    const AxRecordLayout& be = axListHeadBigEndianLayout();
    AxRecordValues h(be);
    const std::uint8_t bytes[] = {0x00, 0x02, 0xFF, 0xFE};
    ASSERT_TRUE(be.decode(bytes, h));
    EXPECT_EQ(h.get(AxSlot::LsCount), 2);
    EXPECT_EQ(h.get(AxSlot::LsReserved), -2);
    std::uint8_t again[4];
    be.encode(h, again);
    EXPECT_EQ(std::memcmp(again, bytes, 4), 0);

    // Every list layout fits its cells and keeps its fields inside the record.
    for (const AxRecordLayout* l : axListRecordLayouts())
        EXPECT_LE(l->cellCount(), AxRecordLayout::kMaxSlots) << l->name();
}
