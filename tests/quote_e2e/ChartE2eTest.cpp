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
#include "support/TestSandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <functional>
#include <thread>

using namespace ax;

namespace {

using C = AxNetworkController;

bool pumpUntil(const std::function<bool()>& done, int realMs = 4000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < realMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        if (done && done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done ? done() : true;
}

class ChartPage : public AxNetworkListener {
public:
    bool onNetResponse(AxNetEvent& e) override
    {
        senderIds.push_back(e.getSenderId());
        if (const AxByteData* b = e.getMessageBody())
            bodies.push_back(*b);
        return true;
    }
    std::vector<int> senderIds;
    std::vector<AxByteData> bodies;
};

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);

class ChartE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        AxConfigration::resetForTesting();
        AxStockInfoDataImpl::sharedManager().resetForTesting();
        axp::Reachability::setFakeStatus(1);
        axpeer::Peer::Config c;
        c.tcp = true;
        c.tls = false;
        ASSERT_TRUE(peer.start(c));
        server = std::make_unique<axpeer::QuoteServer>(peer);
        C::setAddress(AxNetworkAddr::initWithString(QStringLiteral("127.0.0.1:0:%1:0:%1:peer").arg(peer.tcpPort())));
        C::connectTCP();
        ASSERT_TRUE(pumpUntil([] { return C::isNetWorkAvailable(); }));
        C::setNetworkStep(1);
    }
    void TearDown() override
    {
        C::resetForTesting();
        server.reset();
        peer.stop();
        pumpUntil(nullptr, 50);
        axp::Reachability::setFakeStatus(std::nullopt);
        AxStockInfoDataImpl::sharedManager().resetForTesting();
        AxConfigration::resetForTesting();
    }

    // The body the page receives for `packet`, sent with `senderId`.
    std::optional<AxByteData> ask(std::shared_ptr<AxQuotePacket> packet, int senderId)
    {
        ChartPage page;
        AxNetEvent ev(std::move(packet));
        ev.setSenderId(senderId);
        EXPECT_TRUE(C::sendRequest(ev, &page));
        EXPECT_TRUE(pumpUntil([&] { return !page.senderIds.empty(); }));
        C::removeNetworkListener(&page);
        if (page.bodies.empty())
            return std::nullopt;
        EXPECT_EQ(page.senderIds.front(), senderId);
        return page.bodies.front();
    }

    axtest::TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::QuoteServer> server;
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
    EXPECT_EQ(dates.back(), 20240603u);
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
