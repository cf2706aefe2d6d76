// Ex-rights: request bytes, the mainland and Hong Kong answer headers (which differ by
// one byte), the ceiling, cut blocks, the event day in the exchange's zone, and the
// peer's events.
#include "HistoryBytes.h"
#include "quote/protocol/answers/AxExRights.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace ax;
using historytest::Bytes;

namespace {

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);
const AxCodeInfo kTx(QStringLiteral("00700"), 0x2100);

std::int32_t midnightUtc8(int y, int m, int d)
{
    return static_cast<std::int32_t>(QDateTime(QDate(y, m, d), QTime(0, 0), QTimeZone(8 * 3600)).toSecsSinceEpoch());
}

Bytes mainland(std::uint16_t n, std::initializer_list<std::int32_t> eventDays)
{
    Bytes b;
    b.head(0x040D).le(n).le(std::uint8_t{3}).le(std::int16_t{2});
    b.code(0x1101, "600000").le(static_cast<std::uint16_t>(eventDays.size())).le(std::uint16_t{0});
    for (std::int32_t t : eventDays)
        b.le(t).f32(0.3f).f32(0.1f).f32(8.5f).f32(0.25f);
    b.code(0x1201, "000001").le(std::uint16_t{0}).le(std::uint16_t{0});
    return b;
}

} // namespace

TEST(ExRights, RequestCarriesItsCodesAndTheirCount)
{
    AxQuoteSimpleXR none;
    auto empty = none.pack();
    EXPECT_EQ(empty->getDatalen(), 20);
    EXPECT_EQ(empty->data()[16], 0);
    AxQuoteSimpleXRHK two;
    EXPECT_EQ(two.getFunctionId(), 0x1396);
    two.addCodeInfoDatas(kTx);
    two.addCodeInfoDatas(AxCodeInfo(QStringLiteral("00005"), 0x2100));
    Bytes want;
    want.head(0x1396).le(std::uint16_t{2}).le(std::uint16_t{0}).code(0x2100, "00700").code(0x2100, "00005");
    EXPECT_EQ(historytest::vec(*two.pack()), want.b);
    EXPECT_EQ(two.codeInfoSize(), 2);
}

TEST(ExRights, AnswersDecodeByTheirOwnHeaderAndStopAtTheBody)
{
    const std::int32_t day = midnightUtc8(2024, 5, 30);
    AxByteData body = mainland(2, {day, midnightUtc8(2023, 7, 20)}).data();
    AxQuoteSimpleXR a(AxFromStream{}, body);
    const auto* blocks = a.getXRDatas();
    ASSERT_TRUE(blocks);
    ASSERT_EQ(blocks->size(), 2u);
    EXPECT_EQ(a.getAnswer()->cVersion(), 3);
    EXPECT_EQ((*blocks)[0].codeInfo(), kPf);
    ASSERT_EQ((*blocks)[0].xrItems().size(), 2u);
    const AxXRItem& e = (*blocks)[0].xrItems()[0];
    EXPECT_EQ(e.dateYmd(), 20240530);
    EXPECT_EQ((*blocks)[0].xrItems()[1].dateYmd(), 20230720);
    EXPECT_FLOAT_EQ(e.fSg(), 0.3f);
    EXPECT_FLOAT_EQ(e.fPg(), 0.1f);
    EXPECT_FLOAT_EQ(e.fPgPrice(), 8.5f);
    EXPECT_FLOAT_EQ(e.fGive(), 0.25f);
    EXPECT_TRUE((*blocks)[1].xrItems().empty());
    EXPECT_TRUE(a.getAnswer()->isComplete());

    // The Hong Kong header has no version byte: 4 bytes after the data head.
    Bytes hk;
    hk.head(0x1396).le(std::uint16_t{1}).le(std::int16_t{1});
    hk.code(0x2100, "00700").le(std::uint16_t{1}).le(std::uint16_t{0});
    hk.f32(0).f32(0).f32(3.4f).le(std::int32_t{20240517}).le(std::int32_t{20240516}).le(std::int32_t{20240607})
        .le(std::int32_t{0}).f32(0.9911f);
    AxByteData hb = hk.data();
    AxQuoteSimpleXRHK h(AxFromStream{}, hb);
    ASSERT_TRUE(h.getXRDatas());
    ASSERT_EQ(h.getXRDatas()->size(), 1u);
    const AxXRItemHK& x = h.getXRDatas()->front().xrItems().front();
    EXPECT_EQ(x.exDate(), 20240517);
    EXPECT_EQ(x.dividendPayableDate(), 20240607);
    EXPECT_FLOAT_EQ(x.cashDividendPS(), 3.4f);
    EXPECT_FLOAT_EQ(x.ratioAdjustingFactor(), 0.9911f);
    // The same bytes read as a mainland answer misplace every block.
    AxByteData hb2 = hk.data();
    AxQuoteSimpleXR wrong(AxFromStream{}, hb2);
    EXPECT_TRUE(!wrong.getXRDatas() || wrong.getXRDatas()->empty() ||
                wrong.getXRDatas()->front().codeInfo() != kTx);

    // 1001 securities: no blocks at all; a cut block is dropped whole.
    Bytes over = mainland(1001, {day});
    AxByteData ob = over.data();
    EXPECT_FALSE(AxQuoteSimpleXR(AxFromStream{}, ob).getXRDatas());
    Bytes cut = mainland(2, {day});
    cut.b.resize(cut.b.size() - 5); // into the second block
    AxByteData cb = cut.data();
    AxQuoteSimpleXR c(AxFromStream{}, cb);
    ASSERT_TRUE(c.getXRDatas());
    EXPECT_EQ(c.getXRDatas()->size(), 1u);
    EXPECT_FALSE(c.getAnswer()->isComplete());
    Bytes cutItem = mainland(2, {day});
    cutItem.b.resize(21 + 12 + 10); // inside the first event
    AxByteData ci = cutItem.data();
    AxQuoteSimpleXR d(AxFromStream{}, ci);
    ASSERT_TRUE(d.getXRDatas());
    EXPECT_TRUE(d.getXRDatas()->empty());
}

TEST(ExRights, EventDayIsTheExchangesWhateverTheDeviceZone)
{
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    Bytes b = mainland(1, {midnightUtc8(2024, 1, 2)});
    AxByteData d = b.data();
    AxQuoteSimpleXR a(AxFromStream{}, d);
    EXPECT_EQ(a.getXRDatas()->front().xrItems().front().dateYmd(), 20240102);
    if (saved.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
}

TEST(ExRights, PeerEventsOfTheAskedCodes)
{
    axpeer::Peer peer;
    axpeer::QuoteServer server(peer);
    AxQuoteSimpleXR req;
    req.addCodeInfoDatas(kPf);
    req.addCodeInfoDatas(AxCodeInfo(QStringLiteral("600036"), 0x1101));
    AxQuoteSimpleXR a(AxFromStream{}, historytest::askPeer(server, req));
    ASSERT_TRUE(a.getXRDatas());
    ASSERT_EQ(a.getXRDatas()->size(), 2u);
    const auto& events = a.getXRDatas()->front().xrItems();
    const auto want = axpeer::QuoteHistory::exRightsOf(kPf);
    ASSERT_EQ(events.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(events[i].dateYmd(), want[i].day.year() * 10000 + want[i].day.month() * 100 + want[i].day.day());
        EXPECT_FLOAT_EQ(events[i].fGive(), want[i].dividend);
    }
    EXPECT_TRUE(a.getXRDatas()->back().xrItems().empty());

    AxQuoteSimpleXRHK hreq;
    hreq.addCodeInfoDatas(kTx);
    AxQuoteSimpleXRHK h(AxFromStream{}, historytest::askPeer(server, hreq));
    ASSERT_TRUE(h.getXRDatas());
    ASSERT_EQ(h.getXRDatas()->front().xrItems().size(), 2u);
    EXPECT_EQ(h.getXRDatas()->front().xrItems()[1].exDate(), axpeer::QuoteHistory::exRightsHKOf(kTx)[1].exDate);
}
