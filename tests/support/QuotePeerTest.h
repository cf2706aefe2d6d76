#pragma once
// A suite whose pages talk to the peer's quote server over plain TCP through the network
// controller, as the quote pages do: the peer, its quote server, the pushed-record
// decoders and a trade session without a login are set up around every test.
#include "config/AxConfigration.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeSession.h"
#include "peer/AxPeer.h"
#include "peer/quote/QuoteServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace axtest {

struct Answered {
    int functionId = 0, senderId = 0, returnCode = 0, errorNo = 0;
    std::optional<ax::AxByteData> body;
};

// A quote page: keeps the answers it is sent.
class AnswerPage : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        Answered a{e.getFunctionId(), e.getSenderId(), e.getReturnCode(), e.getErrorNO(), std::nullopt};
        if (const ax::AxByteData* b = e.getMessageBody())
            a.body = *b;
        answers.push_back(std::move(a));
        return true;
    }
    std::vector<Answered> answers;
};

// No trade login: the quote requests go out on the quote connection.
class LayerSession : public ax::AxTradeSession {
public:
    bool loginstatus() const override { return false; }
    std::optional<QString> currentAccount() const override { return std::nullopt; }
    std::shared_ptr<ax::AxCommonBizPacket> userLoginPkt(const QString&) const override { return nullptr; }
    void requireInitStockTransferLayerInformation() override { ++layerReloads; }
    int layerReloads = 0;
};

inline bool pump(const std::function<bool()>& done, int realMs = 4000) { return pumpEvents(done, realMs); }

class QuotePeerTest : public ::testing::Test {
protected:
    using C = ax::AxNetworkController;

    // Further servers of the suite, made after the quote server and before the link opens.
    virtual void addServers() {}
    // Taken down before the quote server.
    virtual void removeServers() {}

    void SetUp() override
    {
        ax::AxConfigration::resetForTesting();
        ax::AxStockInfoDataImpl::sharedManager().resetForTesting();
        axp::Reachability::setFakeStatus(1);
        axpeer::Peer::Config c;
        c.tcp = true;
        c.tls = false;
        ASSERT_TRUE(peer.start(c));
        server = std::make_unique<axpeer::QuoteServer>(peer);
        addServers();
        ax::AxQuotePushDecoders::install();
        C::setTradeSession(&session);
        C::setAddress(ax::AxNetworkAddr::initWithString(
            QStringLiteral("127.0.0.1:0:%1:0:%1:peer").arg(peer.tcpPort())));
        C::connectTCP();
        ASSERT_TRUE(pump([] { return C::isNetWorkAvailable(); }));
        C::setNetworkStep(1);
    }
    void TearDown() override
    {
        ax::AxAutoPushManager::setPushDecoder({});
        C::setTradeSession(nullptr);
        C::resetForTesting();
        removeServers();
        server.reset();
        peer.stop();
        pump(nullptr, 50);
        axp::Reachability::setFakeStatus(std::nullopt);
        ax::AxStockInfoDataImpl::sharedManager().resetForTesting();
        ax::AxConfigration::resetForTesting();
    }

    // The page's answer to `packet` sent through the controller with `senderId`.
    std::optional<Answered> ask(std::shared_ptr<ax::AxQuotePacket> packet, int senderId)
    {
        AnswerPage page;
        ax::AxNetEvent ev(std::move(packet));
        ev.setSenderId(senderId);
        EXPECT_TRUE(C::sendRequest(ev, &page));
        EXPECT_TRUE(pump([&] { return !page.answers.empty(); }));
        C::removeNetworkListener(&page);
        if (page.answers.empty())
            return std::nullopt;
        return std::move(page.answers.front());
    }

    TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::QuoteServer> server;
    LayerSession session;
};

} // namespace axtest
