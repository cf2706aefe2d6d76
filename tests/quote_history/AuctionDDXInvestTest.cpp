// Dynamic auction ticks, DDX values and investment days: request bytes, answers
// against bytes written by hand, and the peer's records.
#include "HistoryBytes.h"
#include "platform/Clock.h"
#include "quote/protocol/answers/AxAuctionDDXInvest.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ax;
using historytest::Bytes;

namespace {
const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);
const AxCodeInfo kIdx(QStringLiteral("1A0001"), 0x1100);
} // namespace

TEST(Auction, RequestAndCeiling)
{
    AxQuoteDynAuctionTick r;
    r.setCodeInfo(kPf);
    r.setOffset(0);
    r.setCount(1000);
    Bytes want;
    want.head(0x021A, 0x1101, "600000").le(std::uint16_t{2}).le(std::uint16_t{0}).code(0x1101, "600000")
        .le(std::uint16_t{0}).le(std::uint16_t{1000});
    EXPECT_EQ(historytest::vec(*r.pack()), want.b);

    auto answer = [](std::uint16_t n, int records) {
        Bytes b;
        b.head(0x021A).le(n).le(std::uint16_t{0});
        for (int i = 0; i < records; ++i)
            b.le(std::uint32_t{20240603}).le(std::uint32_t{93005}).le(std::int64_t{-5 + i});
        return b;
    };
    AxByteData full = answer(10000, 10000).data();
    AxQuoteDynAuctionTick a(AxFromStream{}, full);
    ASSERT_TRUE(a.ansData()->dataArr());
    EXPECT_EQ(a.ansData()->dataArr()->size(), 10000u);
    EXPECT_EQ(a.ansData()->dataArr()->front().lPrice(), -5);
    EXPECT_EQ(a.ansData()->dataArr()->front().timeText(), QStringLiteral("093005"));
    AxByteData over = answer(10001, 10001).data();
    EXPECT_FALSE(AxQuoteDynAuctionTick(AxFromStream{}, over).ansData()->dataArr());
    Bytes cut = answer(3, 3);
    cut.b.resize(cut.b.size() - 8);
    AxByteData cd = cut.data();
    AxQuoteDynAuctionTick c(AxFromStream{}, cd);
    EXPECT_EQ(c.ansData()->dataArr()->size(), 2u);
    EXPECT_FALSE(c.ansData()->isComplete());
}

TEST(DDX, FloatsAsSentAndTheirSecurity)
{
    AxQuoteDDXData r;
    r.setCodeInfo(kPf);
    EXPECT_EQ(r.getFunctionId(), 0x1390);
    Bytes want;
    want.head(0).le(std::uint16_t{1}).le(std::uint16_t{0}).code(0x1101, "600000");
    EXPECT_EQ(historytest::vec(*r.pack()), want.b);

    Bytes b;
    b.head(0).le(std::int16_t{1}).le(std::uint16_t{0}).code(0x1101, "600000").f32(0.5f).f32(-1.25f).f32(3.0f);
    AxByteData d = b.data();
    AxQuoteDDXData a(AxFromStream{}, d);
    ASSERT_TRUE(a.getResultDDXData());
    EXPECT_EQ(a.getResultDDXData()->codeInfo(), kPf);
    EXPECT_EQ(a.getResultDDXData()->ddx1(), 0.5f);
    EXPECT_EQ(a.getResultDDXData()->ddx3(), -1.25f);
    EXPECT_EQ(a.getResultDDXData()->ddx10(), 3.0f);
    b.b.pop_back();
    AxByteData cut = b.data();
    EXPECT_FALSE(AxQuoteDDXData(AxFromStream{}, cut).getResultDDXData());
}

TEST(Invest, RequestDeclares36AndWrites16AndColoursAreRgb)
{
    AxQuoteInvestData r;
    r.setCycle(6);
    EXPECT_EQ(r.getFunctionId(), 0x1392);
    Bytes want;
    want.head(0).le(std::uint16_t{5}).le(std::uint16_t{0}).le(std::int16_t{0}).le(std::int16_t{0}).le(std::int16_t{0})
        .le(std::int16_t{6});
    EXPECT_EQ(historytest::vec(*r.pack()), want.b);

    Bytes b;
    b.head(0).le(std::uint16_t{1}).le(std::uint16_t{0});
    b.le(std::uint32_t{20240603}).le(std::uint32_t{3200000}).le(std::uint32_t{3210000}).le(std::uint32_t{3190000})
        .le(std::uint32_t{3205000}).le(std::uint32_t{0xFFFFFFFFu}).le(std::uint32_t{42}).le(std::uint32_t{0});
    b.le(std::uint8_t{1}).le(std::int32_t{0x00FF0000}).le(std::uint8_t{2}).le(std::int32_t{0x1200FF00})
        .le(std::uint8_t{3}).le(std::int32_t{0xFF}).le(std::uint8_t{4}).le(std::int32_t{0x7F123456});
    AxByteData d = b.data();
    AxQuoteInvestData a(AxFromStream{}, d);
    ASSERT_EQ(a.getResultInvestDayData().size(), 1u);
    const AxInvestDayData& x = a.getResultInvestDayData()[0];
    EXPECT_EQ(x.date(), 20240603);
    EXPECT_EQ(x.closePrice(), 3205000);
    EXPECT_EQ(x.money(), 0xFFFFFFFFLL) << "zero-extended";
    EXPECT_EQ(x.buttomShape(), 1);
    EXPECT_EQ(AxInvestDayData::opaqueColor(x.buttomColor()), 0xFFFF0000u) << "pure red";
    EXPECT_EQ(AxInvestDayData::opaqueColor(x.onLineColor()), 0xFF00FF00u) << "bits 24 to 31 ignored";
    EXPECT_EQ(x.topShape(), 4);
    EXPECT_EQ(x.topColor(), 0x7F123456);
}

TEST(AuctionDDXInvest, PeerRecords)
{
    // The peer's market trades today by its clock: a Monday at the exchange.
    axp::ScopedVirtualClock clock;
    clock.clock.setWallTime(QDateTime(QDate(2024, 6, 3), QTime(10, 0), QTimeZone(8 * 3600)));
    axpeer::Peer peer;
    axpeer::QuoteServer server(peer);
    AxQuoteDynAuctionTick r;
    r.setCodeInfo(kPf);
    r.setOffset(5);
    r.setCount(1000);
    AxQuoteDynAuctionTick a(AxFromStream{}, historytest::askPeer(server, r));
    ASSERT_TRUE(a.ansData()->dataArr());
    const auto steps = server.history().auctionOf(kPf);
    ASSERT_EQ(a.ansData()->dataArr()->size(), steps.size() - 5);
    EXPECT_EQ(a.ansData()->dataArr()->front().lTime(), std::get<1>(steps[5]));
    EXPECT_EQ(a.ansData()->dataArr()->back().lPrice(), std::get<2>(steps.back()));
    EXPECT_EQ(a.ansData()->dataArr()->front().timeText(), QStringLiteral("091550"));

    AxQuoteDDXData dr;
    dr.setCodeInfo(kPf);
    AxQuoteDDXData d(AxFromStream{}, historytest::askPeer(server, dr));
    ASSERT_TRUE(d.getResultDDXData());
    EXPECT_EQ(d.getResultDDXData()->ddx3(), -1.25f);

    AxQuoteInvestData ir;
    ir.setCodeInfo(kIdx);
    ir.setCycle(3);
    AxQuoteInvestData inv(AxFromStream{}, historytest::askPeer(server, ir));
    const auto& days = inv.getResultInvestDayData();
    // The weekdays of the three months up to today: 2024-03-04 .. 2024-06-03.
    ASSERT_EQ(days.size(), 66u);
    EXPECT_EQ(days.front().date(), 20240304);
    EXPECT_EQ(days.back().date(), 20240603);
}
