// A/H lists, the compound request, deferred delivery and the code-table answers.
#include "SortHelpers.h"

#include "peer/quote/QuoteServer.h"
#include "quote/protocol/answers/AxQuoteAH.h"
#include "quote/protocol/answers/AxQuoteCodeTable.h"
#include "quote/protocol/answers/AxQuoteCompo.h"
#include "quote/protocol/answers/AxQuoteDefer.h"
#include "quote/protocol/frame/AxQuoteTypes.h"

#include <QStringEncoder>
#include <functional>
#include <gtest/gtest.h>

using namespace ax;
using namespace sorttest;
using axpeer::QuoteListServer;

namespace {

struct ListsPeer : ::testing::Test {
    axpeer::Peer peer;
    axpeer::QuoteServer quotes{peer};
    QuoteListServer lists{peer, quotes.fixture()};
};

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

} // namespace

TEST_F(ListsPeer, AHListsDecode)
{
    AxQuoteCustomSortForAH sort;
    sort.setMarketType(0x1101);
    sort.setColId(10057);
    sort.setCount(10);
    auto ans = roundTrip<AxQuoteCustomSortForAH>(lists, sort);
    ASSERT_TRUE(ans && ans->getAnsCustomSortData() && ans->getAnsCustomSortData()->getSortData());
    const auto& beans = *ans->getAnsCustomSortData()->getSortData();
    ASSERT_EQ(beans.size(), lists.pairs().size());
    for (const AxAHBean& b : beans) {
        const auto* a = lists.find(b.codeInfoA);
        const auto* h = lists.find(b.codeInfoH);
        ASSERT_TRUE(a && h);
        EXPECT_EQ(b.codeNameA, a->name);
        EXPECT_EQ(b.codeNameH, h->name);
        EXPECT_EQ(b.newPriceA, a->price);
        EXPECT_EQ(b.preClosePriceH, h->prevClose);
        EXPECT_EQ(b.marketValueAH, a->amount + h->amount);
    }
    EXPECT_GE(beans[0].premiumRate, beans[1].premiumRate);

    AxQuoteAHPacket simple;
    simple.SetReqData(1, 5);
    EXPECT_EQ(simple.getSubSystemNo(), 104);
    EXPECT_EQ(simple.getFunctionId(), 5005);
    const QByteArray ask = askOf(simple);
    EXPECT_EQ(ask.mid(20), hex("01000500"));
    auto s = std::make_unique<AxQuoteAHPacket>(AxFromStream{}, bodyOf(*lists.answerBody(0x138D, ask)));
    ASSERT_EQ(s->getDataCount(), 2);
    EXPECT_FALSE(s->getCodeInfoA()); // nothing selected yet
    s->setIndex(1);
    EXPECT_EQ(s->getCodeInfoA(), lists.pairs()[2].a);
    EXPECT_EQ(s->getCodeNameH(), lists.find(lists.pairs()[2].h)->name);
    s->setIndex(5); // past the end: the selection stays
    EXPECT_EQ(s->getCodeInfoH(), lists.pairs()[2].h);
}

TEST(AHAnswers, OffsetsAndCuts)
{
    // Two 152-byte pairs; the second pair's A key at offset 172 of the body.
    QByteArray body = QByteArray(16, '\0') + hex("02000000");
    for (int i = 0; i < 2; ++i) {
        QByteArray pair(152, '\0');
        pair.replace(0, 8, i ? hex("0111363031333138") : hex("0111363031333938"));
        const QByteArray name = QStringLiteral("固盛银行H").toUtf8();
        pair.replace(8, name.size(), name);
        pair[136] = static_cast<char>(7 + i);
        body += pair;
    }
    EXPECT_EQ(body.mid(172, 8), hex("0111363031333138"));
    AxByteData d = bodyOf(body);
    AxAnsCustomSortForAH a(d);
    ASSERT_TRUE(a.getSortData() && a.getSortData()->size() == 2);
    EXPECT_EQ((*a.getSortData())[1].codeInfoA.getCode(), QStringLiteral("601318"));
    EXPECT_EQ((*a.getSortData())[0].codeNameA, QStringLiteral("固盛银行H"));
    EXPECT_EQ((*a.getSortData())[1].premium, 8);

    // A pair cut short is dropped; count 0 of the simple list selects nothing.
    QByteArray cut = body.left(body.size() - 1);
    AxByteData dc = bodyOf(cut);
    AxAnsCustomSortForAH ac(dc);
    EXPECT_EQ(ac.getSortData()->size(), 1u);
    AxQuoteAHPacket empty(AxFromStream{}, bodyOf(QByteArray(16, '\0') + hex("00000000")));
    EXPECT_EQ(empty.getDataCount(), 0);
    empty.setIndex(0);
    EXPECT_FALSE(empty.getPremium());
}

TEST(Compound, PacksMembersFirstAndSplitsAnswers)
{
    AxQuoteCompoPacket none;
    QByteArray b = askOf(none);
    ASSERT_EQ(b.size(), 18);
    EXPECT_EQ(b.mid(0, 2), hex("fe8f"));

    // Two plain custom sorts without codes or fields: parts of 38 bytes, 98 in all.
    AxQuoteCompoPacket two;
    two.addReqestPacket(std::make_unique<AxQuoteCustomSort>());
    two.addReqestPacket(std::make_unique<AxQuoteCustomSort>());
    EXPECT_EQ(two.getSize(), 2);
    b = askOf(two);
    ASSERT_EQ(b.size(), 98);
    EXPECT_EQ(b.mid(16, 6), hex("020026002600"));

    // A member's own items (its codes) are in the part, and the length says so.
    auto withCodes = std::make_unique<AxQuoteCustomSort>();
    withCodes->addCodeInfo(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    AxQuoteCompoPacket one;
    one.addReqestPacket(std::move(withCodes));
    b = askOf(one);
    ASSERT_EQ(b.size(), 16 + 2 + 2 + 46);
    EXPECT_EQ(b.mid(18, 2), hex("2e00"));

    // Answer: parts of 20 and 30 bytes from offset 22; a part past the body ends it.
    QByteArray ans = QByteArray(16, '\0') + hex("02001400" "1e00") + QByteArray(20, 'a') + QByteArray(30, 'b');
    AxQuoteCompoPacket got(AxFromStream{}, bodyOf(ans));
    ASSERT_TRUE(got.getCompDatas());
    ASSERT_EQ(got.getCompDatas()->size(), 2u);
    EXPECT_EQ((*got.getCompDatas())[0].getDatalen(), 20);
    EXPECT_EQ((*got.getCompDatas())[1].getDatalen(), 30);
    EXPECT_EQ((*got.getCompDatas())[1].data()[0], 'b');
    EXPECT_TRUE(got.getAnsComponentData()->isComplete());
    // A length of 0x8000 and more is a length, not a negative number.
    QByteArray big = QByteArray(16, '\0') + hex("01000080") + QByteArray(0x8000, 'c');
    AxQuoteCompoPacket bigger(AxFromStream{}, bodyOf(big));
    ASSERT_EQ(bigger.getCompDatas()->size(), 1u);
    EXPECT_EQ((*bigger.getCompDatas())[0].getDatalen(), 0x8000);
    QByteArray over = QByteArray(16, '\0') + hex("0200ffff0100") + QByteArray(10, 'c');
    AxQuoteCompoPacket short_(AxFromStream{}, bodyOf(over));
    EXPECT_TRUE(short_.getCompDatas()->empty());
    EXPECT_FALSE(short_.getAnsComponentData()->isComplete());
}

TEST(DeferDelivery, RecordsWithoutAlignment)
{
    // Fee rates: two 17-byte records, 52 bytes in all; the second starts at offset 35.
    QByteArray body = QByteArray(16, '\0') + hex("0200") + hex("0a4d3501") + hex("0161313233343500") + hex("01") +
                      hex("e8030000") + hex("0b4d3501") + hex("0161313233343500") + hex("02") + hex("d0070000");
    ASSERT_EQ(body.size(), 52);
    AxQuoteAnsTDeferFeeRate fr(AxFromStream{}, bodyOf(body));
    ASSERT_TRUE(fr.ansData() && fr.ansData()->dataArr() && fr.ansData()->dataArr()->size() == 2);
    EXPECT_EQ((*fr.ansData()->dataArr())[1].effectDate, 20270347);
    EXPECT_EQ((*fr.ansData()->dataArr())[1].payDirection, 2);
    EXPECT_EQ((*fr.ansData()->dataArr())[1].feeRate, 2000);

    QByteArray one = QByteArray(16, '\0') + hex("01000000") + QByteArray(56, '\0');
    one[20 + 36] = 5;
    ASSERT_EQ(one.size(), 76);
    AxQuoteAnsDeferDelivery dd(AxFromStream{}, bodyOf(one));
    ASSERT_TRUE(dd.getAns() && dd.getAns()->getDatas() && dd.getAns()->getDatas()->size() == 1);
    EXPECT_EQ((*dd.getAns()->getDatas())[0].bidLot, 5);
    AxQuoteAnsDeferDelivery cut(AxFromStream{}, bodyOf(one.left(75)));
    EXPECT_TRUE(cut.getAns()->getDatas()->empty());

    AxQuoteAnsTDeferFeeRate req;
    req.setCodeInfo(AxCodeInfo(QStringLiteral("Au(T+D)"), 0x6101));
    req.setCount(10);
    EXPECT_EQ(askOf(req).size(), 20 + 12);
}

TEST_F(ListsPeer, CodeTables)
{
    // Init information: a code list with 22-byte records gives 16-byte GB18030 names.
    AxQuoteInitInfoPacket info;
    info.addMarketInfoWidthMarketType(0x1100, 0);
    info.addMarketInfoWidthMarketType(0x2100, 0);
    QByteArray ask = askOf(info);
    EXPECT_EQ(ask.size(), 20 + 12);
    auto got = roundTrip<AxQuoteInitInfoPacket>(lists, info);
    ASSERT_TRUE(got && got->getAnsInitData());
    EXPECT_TRUE(got->getAnsInitData()->isComplete());
    EXPECT_EQ(got->getStockNameWith(QStringLiteral("600000")), QStringLiteral("鹏丰银行"));
    EXPECT_EQ(got->getCodeInfoWith(QStringLiteral("00700")), AxCodeInfo(QStringLiteral("00700"), 0x2100));
    const QVariantMap hk = got->getAnsInitData()->getSimpleInfoDictionary().value(QStringLiteral("8448")).toMap();
    EXPECT_EQ(hk.value(QStringLiteral("data")).toMap().value(QStringLiteral("00700")).toString(), QStringLiteral("棠星控股"));

    // Full table: one market with the default character set begins 01 00 01 00.
    AxQuoteInitData full;
    full.addReqSecuritiesCRCWithMarket(0x1100, 0);
    ask = askOf(full);
    EXPECT_EQ(ask.mid(20, 4), hex("01000100"));
    auto table = roundTrip<AxQuoteInitData>(lists, full);
    ASSERT_TRUE(table && table->getAns());
    EXPECT_TRUE(table->getAns()->isComplete());
    ASSERT_EQ(table->getAnsInitData().size(), 1u);
    const SecuMarketData& m = table->getAnsInitData()[0];
    EXPECT_EQ(m.version, 0);
    int securities = 0;
    for (const SecuType& t : m.secuTypeList) {
        EXPECT_EQ(t.secuTypeTimeList.size(), 2u);
        securities += static_cast<int>(t.secuInfoList.size());
    }
    EXPECT_GT(securities, 50);

    // Update table (the request names the checksum held): a flag byte per security.
    lists.addCodeTableChange({AxCodeInfo(QStringLiteral("600999"), 0x1101), QStringLiteral("新股"), 1});
    lists.addCodeTableChange({AxCodeInfo(QStringLiteral("600000"), 0x1101), QString(), 3});
    AxQuoteInitData upd;
    upd.addReqSecuritiesCRCWithMarket(0x1100, QuoteListServer::kTableCrc);
    auto u = roundTrip<AxQuoteInitData>(lists, upd);
    ASSERT_TRUE(u && u->getAns() && u->getAnsInitData().size() == 1);
    EXPECT_EQ(u->getAnsInitData()[0].version, 1);
    const auto& list = u->getAnsInitData()[0].secuTypeList.at(0).secuInfoList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].flag, 1);
    EXPECT_EQ(list[0].stockName, QStringLiteral("新股"));
    EXPECT_EQ(list[1].flag, 3);
}

TEST_F(ListsPeer, TruncatedCodeTablesSayTheyAreCut)
{
    AxQuoteInitData full;
    full.addReqSecuritiesCRCWithMarket(0x1100, 0);
    full.addReqSecuritiesCRCWithMarket(0x1200, 0);
    const QByteArray whole = *lists.answerBody(0x13EC, askOf(full));
    for (int n = 0; n < whole.size(); n += 7) {
        SCOPED_TRACE(n);
        AxQuoteInitData cut(AxFromStream{}, bodyOf(whole.left(n)));
        ASSERT_TRUE(cut.getAns());
        EXPECT_FALSE(cut.getAns()->isComplete());
        EXPECT_LE(cut.getAnsInitData().size(), 1u);
    }
    AxQuoteInitData all(AxFromStream{}, bodyOf(whole));
    EXPECT_TRUE(all.getAns()->isComplete());
    EXPECT_EQ(all.getAnsInitData().size(), 2u);

    // Init information cut anywhere: never more codes than whole records.
    AxQuoteInitInfoPacket info;
    info.addMarketInfoWidthMarketType(0x1100, 0);
    const QByteArray ib = *lists.answerBody(0x040A, askOf(info));
    for (int n = 0; n < ib.size(); ++n) {
        AxQuoteInitInfoPacket c(AxFromStream{}, bodyOf(ib.left(n)));
        ASSERT_TRUE(c.getAnsInitData());
        EXPECT_FALSE(c.getAnsInitData()->isComplete());
    }
}

TEST_F(ListsPeer, TruncationTableOfFixedRecordAnswers)
{
    // Each answer cut at every length, at record boundaries and inside records: the
    // rows delivered are the whole records the cut body holds (none for the general
    // sort unless the rows fill the body exactly).
    AxQuoteCustomSortForAH ah;
    ah.setCount(10);
    AxQuoteAHPacket simple;
    simple.SetReqData(0, 10);
    AxQuoteGeneralSort general;
    general.setMarketType(0x1101);
    general.setSortType(QuoteListServer::kColPrice);
    general.setCount(6);
    struct Case {
        const char* name;
        QByteArray body;
        int headLength;
        int record;
        bool exact; // rows only when the body holds exactly the count's rows
        std::function<int(const QByteArray&)> rows;
    };
    const Case cases[] = {
        {"ah sort", *lists.answerBody(0x139C, askOf(ah)), 20, 152, false,
         [](const QByteArray& b) {
             AxQuoteCustomSortForAH p(AxFromStream{}, bodyOf(b));
             auto* a = p.getAnsCustomSortData();
             return a && a->getSortData() ? static_cast<int>(a->getSortData()->size()) : 0;
         }},
        {"simple ah", *lists.answerBody(0x138D, askOf(simple)), 20, 84, false,
         [](const QByteArray& b) { return AxQuoteAHPacket(AxFromStream{}, bodyOf(b)).getDataCount(); }},
        {"general sort", *lists.answerBody(0x138B, askOf(general)), 20, 44, true,
         [](const QByteArray& b) {
             AxQuoteGeneralSort p(AxFromStream{}, bodyOf(b));
             auto* a = p.getAnsGeneralData();
             return a && a->getGeneralSortData() ? static_cast<int>(a->getGeneralSortData()->size()) : 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int total = (static_cast<int>(c.body.size()) - c.headLength) / c.record;
        ASSERT_GT(total, 1);
        ASSERT_EQ(c.rows(c.body), total);
        for (int n = 0; n < c.body.size(); ++n) {
            const int whole = n < c.headLength ? 0 : (n - c.headLength) / c.record;
            EXPECT_EQ(c.rows(c.body.left(n)), c.exact ? 0 : whole) << n;
        }
    }
}

TEST(CodeTableAnswers, SecuritiesOfNoBytesAreNotListed)
{
    // A type block announcing 30000 securities of code and name length 0 lists none
    // (they would otherwise take no bytes and no end).
    QByteArray market = hex("0011") + hex("01000000") + QByteArray(20, '\0') + hex("0000" "0000") + hex("01000000");
    QByteArray type = QByteArray(20, '\0') + hex("0111" "0000" "0000" "e803" "f000") + hex("00" "00") + hex("0000") +
                      hex("0000") + hex("3075");
    QByteArray body = QByteArray(16, '\0') + hex("0100" "0000") + market + type;
    AxQuoteInitData p(AxFromStream{}, bodyOf(body));
    ASSERT_EQ(p.getAnsInitData().size(), 1u);
    ASSERT_EQ(p.getAnsInitData()[0].secuTypeList.size(), 1u);
    EXPECT_EQ(p.getAnsInitData()[0].secuTypeList[0].secuSize, 30000);
    EXPECT_TRUE(p.getAnsInitData()[0].secuTypeList[0].secuInfoList.empty());
}
