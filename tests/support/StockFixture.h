#pragma once
// The single-stock screens against the in-process peer's quote server and its market
// simulator, on the virtual clock: the transport connected, the quote pushes decoded,
// and helpers to read what the peer received.
#include "config/AxConfigration.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/quote/QuoteMarket.h"
#include "peer/quote/QuoteServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/model/AxStockModel.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"

#include <gtest/gtest.h>
#include <memory>

namespace stocktest {

inline const ax::AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);
inline const ax::AxCodeInfo kZs(QStringLiteral("600036"), 0x1101);
inline const ax::AxCodeInfo kSzIndex(QStringLiteral("2A01"), 0x1200);

inline ax::AxStockStaticInfo staticInfoOf(const ax::AxCodeInfo& c)
{
    ax::AxStockStaticInfo s;
    s.setCode(c.getCode(), c.getCodeType());
    return s;
}

struct StockFixture : ::testing::Test {
    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
        ax::AxStockInfoDataImpl::sharedManager().resetForTesting();
        axp::Reachability::setFakeStatus(1);
        axpeer::Peer::Config c;
        ASSERT_TRUE(peer.start(c));
        server = std::make_unique<axpeer::QuoteServer>(peer);
        market = std::make_unique<axpeer::QuoteMarket>(peer, *server);
        market->step(30, 1);
        ax::AxQuotePushDecoders::install();
        ax::AxNetworkController::resetForTesting();
        ax::AxNetworkController::setAddress(
            ax::AxNetworkAddr::initWithString(QStringLiteral("127.0.0.1:0:%1:0:%1:peer").arg(peer.tcpPort())));
        ax::AxNetworkController::connectTCP();
        ASSERT_TRUE(pump([] { return ax::AxNetworkController::isNetWorkAvailable(); }));
        ax::AxNetworkController::setNetworkStep(1);
    }
    void TearDown() override
    {
        ax::AxNetworkController::resetForTesting();
        market.reset();
        server.reset();
        peer.stop();
        pump(nullptr, 20);
        axp::Reachability::setFakeStatus(std::nullopt);
        ax::AxStockInfoDataImpl::sharedManager().resetForTesting();
        ax::AxConfigration::resetForTesting();
    }
    static bool pump(const std::function<bool()>& done, int realMs = 4000) { return axtest::pumpEvents(done, realMs); }
    int count(int function) const { return peer.requestsFor(ax::kAxQuoteSubSystemNo, function).size(); }
    // Lets the push manager subscribe (its 3-s tick) and the peer note it.
    void subscribe()
    {
        vclock.clock.advance(3100);
        pump([&] { return !server->realtimeCodes().empty(); }, 2000);
    }
    void push()
    {
        const int before = pushes;
        market->step(1);
        pump([&] { return pushes > before; }, 2000);
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::QuoteServer> server;
    std::unique_ptr<axpeer::QuoteMarket> market;
    int pushes = 0; // counted by the tests' delegates
};

} // namespace stocktest
