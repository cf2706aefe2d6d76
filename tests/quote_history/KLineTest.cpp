// K-line bars: the request bytes, the answer's bars against bytes written by hand, and
// paging through the peer's bar histories of every period.
#include "HistoryBytes.h"
#include "quote/protocol/answers/AxKLine.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace ax;
using historytest::Bytes;

namespace {

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);

Bytes bar(std::uint32_t date, std::uint32_t base)
{
    Bytes b;
    b.le(date).le(base).le(base + 20).le(base - 10).le(base + 10).le(std::uint32_t{123456}).le(std::uint32_t{7800})
        .le(std::uint32_t{0xFFFFFFF0u});
    return b;
}

Bytes answer(std::int32_t count, std::initializer_list<Bytes> bars)
{
    Bytes b;
    b.head(AxQuoteReqType::KLine).le(count);
    for (const Bytes& x : bars)
        b.b.insert(b.b.end(), x.b.begin(), x.b.end());
    return b;
}

} // namespace

TEST(KLine, RequestForTheNewest91DailyBars)
{
    AxQuoteKLine k;
    k.setReqCodeInfo(kPf);
    k.setreqBeginPosition(0);
    k.setReqDay(91);
    k.setReqPeriod(AxKLinePeriod::Day);
    EXPECT_EQ(k.getSubSystemNo(), 109);
    EXPECT_EQ(k.getFunctionId(), 0x0402);
    Bytes want;
    want.head(0x0402).le(std::uint16_t{3}).le(std::uint16_t{0});
    want.le(std::int16_t{0}).le(std::int16_t{0}).le(std::int32_t{0}).le(std::int16_t{91}).le(std::uint16_t{0x10});
    want.code(0x1101, "600000");
    EXPECT_EQ(historytest::vec(*k.pack()), want.b);

    // Only the low 32 bits of the position travel.
    AxQuoteKLine older;
    older.setreqBeginPosition(0x100000005LL);
    auto packed = older.pack();
    std::int32_t pos = 0;
    std::memcpy(&pos, packed->data() + 24, 4);
    EXPECT_EQ(pos, 5);
}

TEST(KLine, BarsDecodeWithUnsignedDatesAndNeverBeyondTheBody)
{
    // A minute of 2014 lies above the signed 32-bit range and must stay positive.
    const std::uint32_t minute2014 = 2406030930u; // 2014-06-03 09:30
    AxByteData body = answer(2, {bar(20240603, 10000), bar(minute2014, 10010)}).data();
    AxQuoteKLine k(AxFromStream{}, body);
    ASSERT_EQ(k.getAnsDayData().size(), 2u);
    const AxStockCompdayDataex& d = k.getAnsDayData()[0];
    EXPECT_EQ(d.getDate(), 20240603u);
    EXPECT_EQ(d.getOpenPrice(), 10000u);
    EXPECT_EQ(d.getMaxPrice(), 10020u);
    EXPECT_EQ(d.getMinPrice(), 9990u);
    EXPECT_EQ(d.getClosePrice(), 10010u);
    EXPECT_EQ(d.getMoney(), 123456);
    EXPECT_EQ(d.getTotal(), 7800);
    EXPECT_EQ(d.getNationalDebtRatio(), 0xFFFFFFF0LL); // zero-extended, positive
    EXPECT_EQ(k.getAnsDayData()[1].getDate(), minute2014);
    EXPECT_EQ(axMinuteDateToYmd(k.getAnsDayData()[1].getDate()), 20140603);
    EXPECT_EQ(axMinuteDateToYmd(20240603), 20240603);
    EXPECT_TRUE(k.getAnsDayObject()->isComplete());

    struct Case {
        const char* what;
        Bytes body;
        std::size_t bars;
        bool complete;
    };
    const Case cases[] = {
        {"count 0", answer(0, {}), 0, true},
        {"negative count", answer(-3, {bar(20240603, 1)}), 0, true},
        {"5 announced, 3 sent", answer(5, {bar(1, 1), bar(2, 1), bar(3, 1)}), 3, false},
        {"3 sent, the last cut short", [] { Bytes b = answer(3, {bar(1, 1), bar(2, 1), bar(3, 1)}); b.b.resize(b.b.size() - 1); return b; }(), 2, false},
        {"count of 2^31 - 1 and no bars", answer(0x7FFFFFFF, {}), 0, false},
        {"above the ceiling", answer(10001, {bar(1, 1)}), 0, false},
    };
    for (const Case& c : cases) {
        AxByteData b = c.body.data();
        AxQuoteKLine p(AxFromStream{}, b);
        EXPECT_EQ(p.getAnsDayData().size(), c.bars) << c.what;
        EXPECT_EQ(p.getAnsDayObject()->isComplete(), c.complete) << c.what;
        for (const auto& x : p.getAnsDayData())
            EXPECT_NE(x.getDate(), 0u) << c.what << ": no bar of zeros";
    }
}

TEST(KLine, RangesRefuseBoundsThatCannotTravel)
{
    AxQuoteKLineRange r;
    EXPECT_EQ(r.getFunctionId(), 0x0410);
    EXPECT_TRUE(r.addRangeWithBegin(0, 90));
    EXPECT_FALSE(r.addRangeWithBegin(-5, 3));
    r.setReqCodeInfo(kPf);
    auto packed = r.pack();
    // 20-byte ask prefix, the 20-byte item, range count 1, then 0 and 90.
    ASSERT_EQ(packed->getDatalen(), 20 + 20 + 4 + 8);
    std::int32_t v[3];
    std::memcpy(v, packed->data() + 40, 12);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 90);
    r.setRanges({QStringLiteral("1-2"), QStringLiteral("-1-2"), QStringLiteral("x")});
    EXPECT_EQ(r.getAskObject().requestRangeList(), QStringList{QStringLiteral("1-2")});
}

TEST(KLine, PeerPagesBackInRunsOf91WithoutOverlap)
{
    axpeer::Peer peer;
    axpeer::QuoteServer server(peer);
    auto run = [&](std::uint16_t period, int position) {
        AxQuoteKLine k;
        k.setReqCodeInfo(kPf);
        k.setReqPeriod(period);
        k.setReqDay(91);
        k.setreqBeginPosition(position);
        AxQuoteKLine a(AxFromStream{}, historytest::askPeer(server, k));
        return a.getAnsDayData();
    };
    const std::uint16_t periods[] = {AxKLinePeriod::Day, AxKLinePeriod::Week, AxKLinePeriod::Month,
                                     AxKLinePeriod::Minute1, AxKLinePeriod::Minute5, AxKLinePeriod::Minute15,
                                     AxKLinePeriod::Minute30, AxKLinePeriod::Minute60};
    for (std::uint16_t period : periods) {
        SCOPED_TRACE(period);
        const auto newest = run(period, 0);
        const auto older = run(period, 91);
        ASSERT_EQ(newest.size(), 91u);
        ASSERT_EQ(older.size(), 91u);
        // Oldest first in each run; the older run ends right before the newer begins.
        for (std::size_t i = 1; i < 91; ++i) {
            EXPECT_LT(newest[i - 1].getDate(), newest[i].getDate());
            EXPECT_LT(older[i - 1].getDate(), older[i].getDate());
        }
        EXPECT_LT(older.back().getDate(), newest.front().getDate());
        const auto all = server.history().barsOf(kPf, period);
        EXPECT_EQ(older.back().getDate(), all[all.size() - 92].date);
        for (const auto& b : newest) {
            const std::int64_t ymd = axIsDayTypePeriod(period) ? static_cast<std::int64_t>(b.getDate())
                                                               : axMinuteDateToYmd(b.getDate());
            if (!axIsDayTypePeriod(period)) {
                EXPECT_GT(b.getDate(), 0x7FFFFFFFu) << "minutes of 2024 pass the signed range";
            }
            const QDate d(static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100), static_cast<int>(ymd % 100));
            EXPECT_TRUE(d.isValid()) << ymd;
            EXPECT_LE(d, axpeer::QuoteHistory::tradeDate());
        }
    }
    // The newest daily bar is today's, by the peer's clock.
    server.step();
    const QDate day = axpeer::QuoteHistory::tradeDate();
    const auto ymdOf = [](const QDate& d) { return std::uint32_t(d.year() * 10000 + d.month() * 100 + d.day()); };
    const auto today = run(AxKLinePeriod::Day, 0).back();
    EXPECT_EQ(today.getDate(), ymdOf(day));
    EXPECT_EQ(static_cast<std::int64_t>(today.getClosePrice()), server.fixture().find(kPf)->price);
    // The history before it runs up to the trading day before.
    EXPECT_EQ(run(AxKLinePeriod::Day, 0)[89].getDate(), ymdOf(axpeer::QuoteHistory::tradingDaysFrom(day, 1)));
    // Minute dates pass 32 bits in 2033: the peer refuses to write them.
    EXPECT_EQ(axpeer::QuoteHistory::minuteDate(QDate(2032, 12, 31), 1500), 4212311500u);
    EXPECT_FALSE(axpeer::QuoteHistory::minuteDate(QDate(2033, 1, 3), 930));
    EXPECT_EQ(axMinuteDateToYmd(4212311500u), 20321231);

    // A run past the oldest bar is short, then empty.
    EXPECT_EQ(run(AxKLinePeriod::Day, 273).size(), 27u);
    EXPECT_TRUE(run(AxKLinePeriod::Day, 400).empty());
}

// The bar of the current week and of the current month is dated today and sums up the
// days of its period as the day bars give them, today's figures included; every older
// bar is a whole period ended by its last trading day.
TEST(KLine, PeerWeekAndMonthEndWithTheCurrentPeriodMadeOfItsDays)
{
    axpeer::Peer peer;
    axpeer::QuoteServer server(peer);
    for (int i = 0; i < 5; ++i)
        server.step();
    const auto* s = server.fixture().find(kPf);
    const auto days = server.history().barsOf(kPf, AxKLinePeriod::Day);
    auto dateOf = [](std::uint32_t ymd) { return QDate(int(ymd / 10000), int(ymd / 100 % 100), int(ymd % 100)); };
    const struct {
        const char* name;
        std::uint16_t period;
        std::function<int(const QDate&)> key;
    } cases[] = {
        {"week", AxKLinePeriod::Week, [](const QDate& d) { int y = 0; const int w = d.weekNumber(&y); return y * 100 + w; }},
        {"month", AxKLinePeriod::Month, [](const QDate& d) { return d.year() * 100 + d.month(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bars = server.history().barsOf(kPf, c.period);
        ASSERT_EQ(bars.size(), std::size_t(axpeer::QuoteHistory::kBarsPerPeriod));
        // The newest bar from the day bars of its period, today's last.
        const int current = c.key(dateOf(days.back().date));
        axpeer::QuoteHistory::Bar want{};
        bool first = true;
        for (const auto& d : days) {
            if (c.key(dateOf(d.date)) != current)
                continue;
            if (first) {
                want = d;
                first = false;
                continue;
            }
            want.date = d.date;
            want.high = std::max(want.high, d.high);
            want.low = std::min(want.low, d.low);
            want.close = d.close;
            want.volume += d.volume;
            want.money += d.money;
        }
        const auto& newest = bars.back();
        EXPECT_EQ(newest.date, days.back().date);
        EXPECT_EQ(std::int64_t(newest.close), s->price);
        EXPECT_EQ(newest.open, want.open);
        EXPECT_EQ(newest.high, want.high);
        EXPECT_EQ(newest.low, want.low);
        EXPECT_EQ(newest.volume, want.volume);
        EXPECT_EQ(newest.money, want.money);
        // One bar a period, in order, each dated within its own period.
        for (std::size_t i = 1; i < bars.size(); ++i) {
            EXPECT_LT(bars[i - 1].date, bars[i].date);
            EXPECT_NE(c.key(dateOf(bars[i - 1].date)), c.key(dateOf(bars[i].date)));
            EXPECT_LE(dateOf(bars[i - 1].date).dayOfWeek(), 5) << "an older period ends on a trading day";
        }
    }
}
