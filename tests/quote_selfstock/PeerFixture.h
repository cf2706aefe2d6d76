#pragma once
// The in-process peer with the quote and self-stock servers, and the transport
// connected to it on the virtual clock.
#include "config/AxConfigration.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeSession.h"
#include "peer/AxPeer.h"
#include "peer/quote/QuoteLists.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"

#include <gtest/gtest.h>
#include <memory>

namespace selfstocktest {

class NoLogin : public ax::AxTradeSession {
public:
    bool loginstatus() const override { return false; }
    std::optional<QString> currentAccount() const override { return std::nullopt; }
    std::shared_ptr<ax::AxCommonBizPacket> userLoginPkt(const QString&) const override { return nullptr; }
};

class PeerTest : public ::testing::Test {
protected:
    using C = ax::AxNetworkController;
    void SetUp() override
    {
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
        ax::AxSelfStockStore::resetForTesting();
        ax::AxStockInfoDataImpl::sharedManager().resetForTesting();
        axp::Reachability::setFakeStatus(1);
        axpeer::Peer::Config c;
        c.tcp = true;
        c.tls = false;
        ASSERT_TRUE(peer.start(c));
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        lists = std::make_unique<axpeer::QuoteListServer>(peer, quotes->fixture());
        selfStocks = std::make_unique<axpeer::SelfStockServer>(peer, &quotes->fixture());
        ax::AxQuotePushDecoders::install();
        C::setTradeSession(&session);
        C::setAddress(
            ax::AxNetworkAddr::initWithString(QStringLiteral("127.0.0.1:0:%1:0:%1:peer").arg(peer.tcpPort())));
        C::connectTCP();
        ASSERT_TRUE(pump([] { return C::isNetWorkAvailable(); }));
        C::setNetworkStep(1);
    }
    void TearDown() override
    {
        ax::AxAutoPushManager::setPushDecoder({});
        C::setTradeSession(nullptr);
        C::resetForTesting();
        selfStocks.reset();
        lists.reset();
        quotes.reset();
        peer.stop();
        pump(nullptr, 30);
        axp::Reachability::setFakeStatus(std::nullopt);
        ax::AxSelfStockStore::resetForTesting();
        ax::AxStockInfoDataImpl::sharedManager().resetForTesting();
        ax::AxConfigration::resetForTesting();
    }
    static bool pump(const std::function<bool()>& done, int realMs = 4000) { return axtest::pumpEvents(done, realMs); }

    axtest::TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    std::unique_ptr<axpeer::QuoteListServer> lists;
    std::unique_ptr<axpeer::SelfStockServer> selfStocks;
    NoLogin session;
};

} // namespace selfstocktest
