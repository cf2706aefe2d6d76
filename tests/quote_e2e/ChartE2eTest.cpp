// The chart requests of a single-stock page over the transport against the peer's quote
// server: two runs of daily bars, the minute trend and the latest ticks, each answer
// decoded from the body the page receives.
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/quote/QuoteServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "quote/protocol/answers/AxKLine.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/answers/AxTrend.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "support/QuotePeerTest.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <functional>

using namespace ax;

namespace {

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);

class ChartE2e : public axtest::QuotePeerTest {
protected:
    // The body the page receives for `packet`, sent with `senderId`.
    std::optional<AxByteData> ask(std::shared_ptr<AxQuotePacket> packet, int senderId)
    {
        std::optional<axtest::Answered> a = QuotePeerTest::ask(std::move(packet), senderId);
        if (!a || !a->body)
            return std::nullopt;
        EXPECT_EQ(a->senderId, senderId);
        return a->body;
    }
};

} // namespace

TEST_F(ChartE2e, DailyBarsInTwoRunsThenTheTrendAndTheLatestTicks)
{
    for (int i = 0; i < 50; ++i) {
        server->step();
        if (i % 5 == 4)
            server->history().advanceMinutes(1);
    }
    std::vector<std::uint64_t> dates;
    for (int position : {91, 0}) {
        auto k = std::make_shared<AxQuoteKLine>();
        k->setReqCodeInfo(kPf);
        k->setReqPeriod(AxKLinePeriod::Day);
        k->setReqDay(91);
        k->setreqBeginPosition(position);
        auto body = ask(k, 41);
        ASSERT_TRUE(body);
        AxQuoteKLine bars(AxFromStream{}, *body);
        ASSERT_EQ(bars.getAnsDayData().size(), 91u);
        for (const auto& b : bars.getAnsDayData())
            dates.push_back(b.getDate());
    }
    // Older run first, then the newest: 182 distinct dates in order, ending today.
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    EXPECT_EQ(std::adjacent_find(dates.begin(), dates.end()), dates.end());
    const QDate today = axpeer::QuoteHistory::tradeDate();
    EXPECT_EQ(dates.back(), std::uint64_t(today.year() * 10000 + today.month() * 100 + today.day()));
    EXPECT_EQ(peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::KLine).size(), 2);

    auto t = std::make_shared<AxQuoteTrend>();
    t->addReqCodeInfo(kPf);
    auto trendBody = ask(t, 42);
    ASSERT_TRUE(trendBody);
    AxQuoteTrend trend(AxFromStream{}, *trendBody);
    EXPECT_EQ(trend.getAnsTrendData().size(), static_cast<std::size_t>(server->history().minute() + 1));
    EXPECT_EQ(trend.getAnsTrendData().back().getTotal(), server->history().ticksOf(kPf).back().volume);

    auto l = std::make_shared<AxQuoteLimitTick>();
    l->setReqCodeInfo(kPf);
    l->setReqQuantity(40);
    auto tickBody = ask(l, 43);
    ASSERT_TRUE(tickBody);
    AxQuoteLimitTick ticks(AxFromStream{}, *tickBody);
    ASSERT_EQ(ticks.getAnsTickData().size(), 41u);
    for (std::size_t k = 1; k < ticks.getAnsTickData().size(); ++k)
        EXPECT_EQ(ticks.getAnsTickData()[k].getVolume(), 100 * server->fixture().find(kPf)->hand);
}
