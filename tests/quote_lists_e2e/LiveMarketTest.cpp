// The run command's live market on the in-process peer, driven by the virtual clock:
// the trading day follows the wall clock in the session and replays one outside it,
// the curve fills minute by minute, and a ranking, a realtime answer and a push give
// one security the same figures at the same moment.
#include "peer/quote/LiveMarket.h"
#include "peer/quote/QuoteLists.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/records/AxRealtime.h"
#include "support/QuotePeerTest.h"

#include <QTimeZone>
#include <set>
#include <gtest/gtest.h>

using namespace ax;
using axpeer::LiveMarket;

namespace {

using axtest::Answered;

const AxCodeInfo kStock(QStringLiteral("600112"), 0x1101);

// A moment given in Beijing time.
QDateTime beijing(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(8 * 3600)).toUTC();
}

class LiveMarketE2e : public axtest::QuotePeerTest {
protected:
    void addServers() override { lists = std::make_unique<axpeer::QuoteListServer>(peer, server->fixture()); }
    void removeServers() override
    {
        market.reset();
        lists.reset();
    }

    void open(const QDateTime& wall)
    {
        vclock.clock.setWallTime(wall);
        market = std::make_unique<LiveMarket>(*server);
        market->start();
    }

    // The client's realtime record and other data of kStock.
    std::pair<std::int64_t, int> realtime()
    {
        auto packet = std::make_shared<AxQuoteRealTime>();
        packet->addReqCodeInfo(kStock);
        std::optional<Answered> a = ask(packet, 5);
        EXPECT_TRUE(a && a->body);
        if (!a || !a->body)
            return {};
        AxQuoteRealTime decoded(AxFromStream{}, *a->body);
        const auto& items = decoded.getAnsRealTimeData();
        EXPECT_EQ(items.size(), 1u);
        const auto* r = items.empty() ? nullptr : dynamic_cast<const AxStockRealtimeData*>(items[0]->getData());
        EXPECT_TRUE(r);
        return r ? std::make_pair(std::int64_t{r->getNewPrice()}, int{items[0]->getOtherData().getTime()})
                 : std::make_pair(std::int64_t{0}, 0);
    }

    // kStock's row of the Shanghai ranking by change, as the client decodes it.
    std::optional<AxGeneralSortData> rankingRow()
    {
        auto packet = std::make_shared<AxQuoteGeneralSort>();
        packet->setMarketType(0x1101);
        packet->setSortType(axpeer::QuoteListServer::kColChangePercent);
        packet->setCount(200);
        std::optional<Answered> a = ask(packet, 6);
        if (!a || !a->body)
            return std::nullopt;
        AxQuoteGeneralSort decoded(AxFromStream{}, *a->body);
        if (!decoded.getAnsGeneralData() || !decoded.getAnsGeneralData()->getGeneralSortData())
            return std::nullopt;
        for (const AxGeneralSortData& row : *decoded.getAnsGeneralData()->getGeneralSortData())
            if (row.codeInfo == kStock)
                return row;
        return std::nullopt;
    }

    std::unique_ptr<axpeer::QuoteListServer> lists;
    std::unique_ptr<LiveMarket> market;
};

} // namespace

TEST(LiveMarketClock, SessionMinuteFollowsTheExchangeClock)
{
    const struct {
        QDateTime at;
        std::optional<int> minute;
    } cases[] = {
        {beijing(2026, 12, 17, 9, 29), std::nullopt}, // before the open
        {beijing(2026, 12, 17, 9, 30), 0},
        {beijing(2026, 12, 17, 11, 29), 119},
        {beijing(2026, 12, 17, 11, 30), std::nullopt}, // lunch
        {beijing(2026, 12, 17, 13, 0), 120},
        {beijing(2026, 12, 17, 14, 59), 239},
        {beijing(2026, 12, 17, 15, 0), std::nullopt}, // after the close
        {beijing(2026, 12, 19, 10, 0), std::nullopt}, // a Saturday
    };
    for (const auto& c : cases)
        EXPECT_EQ(LiveMarket::sessionMinute(c.at), c.minute) << c.at.toString(Qt::ISODate).toStdString();
}

TEST_F(LiveMarketE2e, InTheSessionTheDayIsTheClocksAndTheCurveFillsMinuteByMinute)
{
    open(beijing(2026, 12, 17, 10, 0));
    EXPECT_FALSE(market->replaying());
    EXPECT_EQ(server->history().minute(), 30);
    EXPECT_EQ(realtime().second, 30);

    vclock.clock.advance(60 * 1000);
    EXPECT_EQ(server->history().minute(), 31);
    const auto [price, minute] = realtime();
    EXPECT_EQ(minute, 31);
    // Every minute since the open traded: the curve has no holes.
    const auto trend = server->history().trendOf(kStock);
    ASSERT_EQ(trend.size(), 32u);
    for (std::size_t m = 0; m < trend.size(); ++m)
        EXPECT_GT(trend[m].first, 0) << m;
    EXPECT_EQ(trend.back().first, price);
    EXPECT_GT(trend.back().second, trend.front().second); // volume since the open grows
}

TEST_F(LiveMarketE2e, OutsideTheSessionAReplayMovesAndTheRankingAgreesWithTheRealtimeAnswer)
{
    open(beijing(2026, 12, 17, 22, 10));
    EXPECT_TRUE(market->replaying());
    const int from = server->history().minute();
    EXPECT_EQ(from, LiveMarket::Options{}.replayFrom);

    std::set<std::int64_t> prices;
    for (int i = 0; i < 10; ++i) {
        vclock.clock.advance(LiveMarket::Options{}.replayMinuteMs);
        const auto [price, minute] = realtime();
        EXPECT_EQ(minute, server->history().minute());
        const std::optional<AxGeneralSortData> row = rankingRow();
        ASSERT_TRUE(row);
        EXPECT_EQ(row->newPrice, price);
        EXPECT_EQ(row->preClose, server->fixture().find(kStock)->prevClose);
        prices.insert(price);
    }
    EXPECT_EQ(server->history().minute(), from + 10);
    EXPECT_GT(prices.size(), 1u); // the price moves
    EXPECT_GT(server->fixture().find(kStock)->volume, 0);

    // After the close the replay starts its session again.
    int last = server->history().minute();
    for (int i = 0; i < axpeer::QuoteHistory::kMinutesPerDay && server->history().minute() >= last; ++i) {
        last = server->history().minute();
        vclock.clock.advance(LiveMarket::Options{}.replayMinuteMs);
    }
    EXPECT_EQ(last, axpeer::QuoteHistory::kMinutesPerDay - 1);
    EXPECT_EQ(server->history().minute(), from);
}

// The lunch break replays a session, and the afternoon takes up the morning as the break
// found it: its curve, volume and high, then trades on from 13:00.
TEST_F(LiveMarketE2e, TheAfternoonTakesUpTheMorningAsTheLunchBreakFoundIt)
{
    open(beijing(2026, 12, 17, 11, 25));
    vclock.clock.advance(4 * 60 * 1000 + 30 * 1000); // 11:29:30
    ASSERT_FALSE(market->replaying());
    const auto morning = server->history().trendOf(kStock);
    ASSERT_EQ(morning.size(), 120u);
    const std::int64_t volume = server->fixture().find(kStock)->volume, high = server->fixture().find(kStock)->high;
    vclock.clock.advance(10 * 60 * 1000); // 11:39:30, the break
    EXPECT_TRUE(market->replaying());
    vclock.clock.advance(85 * 60 * 1000); // 13:04:30
    EXPECT_FALSE(market->replaying());
    const auto afternoon = server->history().trendOf(kStock);
    ASSERT_EQ(afternoon.size(), 125u);
    for (std::size_t m = 0; m + 1 < morning.size(); ++m)
        EXPECT_EQ(afternoon[m], morning[m]) << "minute " << m;
    EXPECT_GE(server->fixture().find(kStock)->volume, volume);
    EXPECT_GE(server->fixture().find(kStock)->high, high);
}
