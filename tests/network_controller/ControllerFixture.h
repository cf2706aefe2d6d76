#pragma once
// The controller against the in-process peer: both links up on the virtual clock, a
// fake trade session, a recording root handler for bus messages and recording pages.
#include "support/Pump.h"
#include "config/AxConfigration.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "network/AxBusinessTable.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradePacket.h"
#include "network/AxTradeSession.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Clock.h"
#include "platform/Misc.h"
#include "platform/Reachability.h"
#include "support/TestSandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <functional>
#include <thread>

namespace axtest {

struct Got {
    int eventId = 0, senderId = 0, returnCode = 0, errorNo = 0;
    bool repeated = false;
    QString firstValue;
};

class Page : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        Got g{e.getEventID(), e.getSenderId(), e.getReturnCode(), e.getErrorNO(), e.isRepeatedTimeOut(), {}};
        if (const ax::AxByteData* body = e.getMessageBody()) {
            ax::AxBusinessTable t(0, e.getFunctionId());
            if (t.unpack(e.getFunctionId(), body) && t.getRowCount() > 1) {
                t.locateRow(1);
                g.firstValue = t.getStringWithIndex(0).value_or(QString());
            }
        }
        got.push_back(g);
        return true;
    }
    std::vector<Got> got;
};
// A page of a class that never sends a trade request.
class QuotePage : public Page {};

class FakeSession : public ax::AxTradeSession {
public:
    bool loginstatus() const override { return loggedIn; }
    std::optional<QString> currentAccount() const override { return account; }
    std::shared_ptr<ax::AxCommonBizPacket> userLoginPkt(const QString&) const override { return login; }
    void tradeLinkLost() override
    {
        endedAt = axp::Clock::current().monotonicMs();
        loggedIn = false;
    }
    std::optional<axp::Millis> endedAt; // when the lost trading link ended the session
    bool loggedIn = false;
    std::optional<QString> account;
    std::shared_ptr<ax::AxCommonBizPacket> login;
};

class Root : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override
    {
        messages.emplace_back(m.number(), m.params());
        return true;
    }
    std::vector<std::pair<std::uint64_t, QVariantMap>> messages;
};

// Real time: a reconnect takes about a second here, several on a loaded machine under the
// sanitizers; the wait ends as soon as `done` holds.
inline bool pump(const std::function<bool()>& done, int realMs = 15000)
{
    return axtest::pumpEvents(done, realMs);
}
inline void settle() { pump(nullptr, 80); }

inline std::unique_ptr<ax::AxNetEvent> request(int system, int function, int sender)
{
    auto ev = std::make_unique<ax::AxNetEvent>(system, function, nullptr);
    ev->setSenderId(sender);
    return ev;
}

class ControllerTest : public ::testing::Test {
protected:
    using C = ax::AxNetworkController;

    void SetUp() override
    {
        ax::AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(1);
        const auto& certs = axpeer::TestCerts::shared();
        ASSERT_FALSE(certs.caFile.isEmpty());
        rt("network_ssl_ca_file", certs.caFile);
        rt("network_ssl_cert_file", certs.clientP12File);
        rt("network_ssl_cert_password", certs.clientPassword);
        axpeer::Peer::Config c;
        c.tcp = true;
        c.tls = true;
        c.certFile = certs.serverCertFile;
        c.keyFile = certs.serverKeyFile;
        c.caFile = certs.caFile;
        ASSERT_TRUE(peer.start(c));
        server = std::make_unique<axpeer::TransportServer>(peer);
        server->addTradeFunction(103, 300);
        C::setTradeSession(&session);
        ax::AxMessageCenter::setDefaultHandler(&root);
    }
    void TearDown() override
    {
        ax::AxMessageCenter::setDefaultHandler(nullptr);
        C::resetForTesting();
        server.reset();
        peer.stop();
        settle();
        axp::Reachability::setFakeStatus(std::nullopt);
        ax::AxConfigration::resetForTesting();
    }
    static void rt(const char* key, const QVariant& v) { ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(key), v); }
    static QString setting(const char* key) { return ax::AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }

    ax::AxNetworkAddr site() const
    {
        return ax::AxNetworkAddr::initWithString(
            QStringLiteral("127.0.0.1:0:%1:0:%2:peer").arg(peer.tcpPort()).arg(peer.tlsPort()));
    }
    // The peer started again on the ports it had.
    bool restartPeer(quint16 tcp, quint16 tls)
    {
        const auto& certs = axpeer::TestCerts::shared();
        axpeer::Peer::Config c;
        c.tcp = true;
        c.tls = true;
        c.certFile = certs.serverCertFile;
        c.keyFile = certs.serverKeyFile;
        c.caFile = certs.caFile;
        c.tcpPort = tcp;
        c.tlsPort = tls;
        return peer.start(c);
    }
    // Moves the virtual clock on in steps of 100 ms, serving the loop, until `done` holds
    // or `ms` have passed.
    bool advanceUntil(const std::function<bool()>& done, axp::Millis ms)
    {
        const axp::Millis end = vclock.clock.monotonicMs() + ms;
        while (vclock.clock.monotonicMs() < end) {
            if (done && done())
                return true;
            vclock.clock.advance(100);
            axtest::pumpEvents(nullptr, 3);
        }
        return done && done();
    }
    // Both links up, the start-up over.
    void connectBoth()
    {
        C::setAddress(site());
        C::connectTCP();
        C::connectSSL();
        ASSERT_TRUE(pump([] { return C::isNetWorkAvailable() && C::isSSLNetWorkAvailableLocal(); }));
        C::setNetworkStep(1);
    }
    // The page logs in with the stand-in login; the token comes back in tag 69.
    void login(Page& page)
    {
        auto ev = std::make_unique<ax::AxNetEvent>(std::make_shared<ax::AxTradePacket>(axpeer::TransportServer::kLoginFunction));
        ev->setSenderId(1);
        const size_t before = page.got.size();
        ASSERT_TRUE(C::sendRequest(*ev, &page));
        ASSERT_TRUE(pump([&] { return page.got.size() > before; }));
        ASSERT_EQ(setting("Trade_Token_Key"), server->currentToken());
    }
    const axpeer::Request* last(int system, int function) const
    {
        static axpeer::Request copy;
        const auto list = peer.requestsFor(system, function);
        if (list.isEmpty())
            return nullptr;
        copy = list.last();
        return &copy;
    }

    TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::TransportServer> server;
    FakeSession session;
    Root root;
};

} // namespace axtest
