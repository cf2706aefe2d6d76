// Bringing links up: address fallback, connect authentication, TLS verification and
// the open time-out, the heartbeat.
#include "TransportFixture.h"

using namespace axtest;

namespace {
QString site(quint16 socketPort, quint16 sslPort, const char* name)
{
    return QStringLiteral("127.0.0.1:0:%1:0:%2:%3").arg(socketPort).arg(sslPort).arg(QLatin1String(name));
}
} // namespace

TEST_F(TransportTest, FallbackPassesRefusingSitesAndEndsAuthenticatedOnTheThird)
{
    ASSERT_TRUE(startTcpPeer());
    const quint16 s1 = axpeer::Peer::refusingPort(), s2 = axpeer::Peer::refusingPort();
    mgr->addNetWorkAddr({site(s1, 0, "S1"), site(s2, 0, "S2"), site(peer.tcpPort(), 0, "S3")});
    EXPECT_TRUE(mgr->establishConnect(0, QStringLiteral("127.0.0.1"), QString::number(s1)));
    EXPECT_TRUE(mgr->isConnected());
    EXPECT_EQ(mgr->linkPort(), QString::number(peer.tcpPort()));
    ASSERT_TRUE(pump([&] { return !status.connects.empty(); }));
    EXPECT_EQ(status.connects.size(), 1u);
    EXPECT_EQ(status.reconnectFails, 0);
    EXPECT_EQ(peer.authentications().size(), 1);
    for (const ax::AxNetworkAddr& a : mgr->iplist())
        EXPECT_TRUE(a.bReConnected);
}

TEST_F(TransportTest, ExhaustedAddressListReportsOnceAndResetsTheList)
{
    const quint16 s1 = axpeer::Peer::refusingPort(), s2 = axpeer::Peer::refusingPort(),
                  s3 = axpeer::Peer::refusingPort();
    mgr->addNetWorkAddr({site(s1, 0, "S1"), site(s2, 0, "S2"), site(s3, 0, "S3")});
    EXPECT_FALSE(mgr->establishConnect(0, QStringLiteral("127.0.0.1"), QString::number(s1)));
    settle();
    EXPECT_EQ(status.reconnectFails, 1);
    EXPECT_EQ(mgr->linkPort(), QString::number(s3));
    for (const ax::AxNetworkAddr& a : mgr->iplist())
        EXPECT_FALSE(a.bReConnected);
    // The next refused send after exhaustion starts a reconnect.
    RecordingListener l;
    auto ev = request(104, 1, 1);
    EXPECT_EQ(mgr->postEvent(*ev, &l), ax::AxNetworkManager::kReconnecting);
    ASSERT_TRUE(pump([&] { return !l.got.empty(); }));
    EXPECT_EQ(l.got[0].returnCode, -20140822);
    EXPECT_EQ(l.got[0].errorNo, -20140822);
}

TEST_F(TransportTest, RejectedOrSilentAuthenticationFallsBack)
{
    struct Case {
        axpeer::Peer::AuthMode mode;
        axp::Millis minWait;
    };
    for (const Case& tc : {Case{axpeer::Peer::AuthMode::Reject, 0}, Case{axpeer::Peer::AuthMode::Silent, 8000}}) {
        SCOPED_TRACE(static_cast<int>(tc.mode));
        mgr = ax::AxNetworkManager::initWithNoRetainListener();
        mgr->setStatusdelegate(&status);
        status = RecordingStatus();
        ASSERT_TRUE(startTcpPeer());
        peer.setAuthMode(tc.mode);
        const axp::Millis t0 = vclock.clock.monotonicMs();
        EXPECT_FALSE(mgr->establishConnect(0, QStringLiteral("127.0.0.1"), QString::number(peer.tcpPort())));
        EXPECT_GE(vclock.clock.monotonicMs() - t0, 500 + tc.minWait);
        ASSERT_TRUE(pump([&] { return status.reconnectFails == 1; }));
        EXPECT_TRUE(status.connects.empty());
        EXPECT_FALSE(mgr->isConnected());
        if (tc.mode == axpeer::Peer::AuthMode::Reject) {
            EXPECT_TRUE(mgr->markID().startsWith(QStringLiteral("peer-mark-"))); // kept even when refused
        }
        mgr.reset();
        peer.stop();
        settle();
    }
}

TEST_F(TransportTest, EveryNewLinkAuthenticatesBeforeItCountsAsConnected)
{
    ASSERT_TRUE(startTcpPeer());
    ASSERT_TRUE(connectTcp());
    // A reconnect after a close, and one over a link that was never closed (the network
    // came back while the old socket still looked open): each opens a new socket.
    mgr->terminateConnect();
    EXPECT_EQ(mgr->establishReConnect(), 0);
    EXPECT_EQ(mgr->establishReConnect(), 0);
    ASSERT_TRUE(pump([&] { return status.connects.size() == 3; }));
    const std::map<int, int> perLink = peer.authenticationsPerConnection(false);
    ASSERT_EQ(perLink.size(), 3u);
    for (const auto& [link, count] : perLink)
        EXPECT_EQ(count, 1) << "link " << link;
    // The mark id reported is the one the newest link was given.
    EXPECT_EQ(status.connects.back(), QStringLiteral("peer-mark-%1").arg(perLink.rbegin()->first));
}

TEST_F(TransportTest, HeartbeatFollowsOnlyTheLastWrite)
{
    ASSERT_TRUE(startTcpPeer());
    ASSERT_TRUE(connectTcp());
    const axp::Millis t0 = vclock.clock.monotonicMs(); // heartbeat timer and last write
    vclock.clock.advance(30000);
    settle();
    EXPECT_TRUE(peer.heartbeatTimes().isEmpty()); // 30 s is not more than 30 s
    vclock.clock.advance(5000);
    ASSERT_TRUE(pump([&] { return peer.heartbeatTimes().size() == 1; }));
    EXPECT_EQ(peer.heartbeatTimes()[0] - t0, 35000);

    // A request at +37 s moves the last write: the next heartbeat comes at +70 s, not +65 s.
    vclock.clock.advance(2000);
    auto ev = request(104, 999, 1);
    RecordingListener l;
    ASSERT_EQ(mgr->postEvent(*ev, &l), 0);
    peer.push(104, 1, axpeer::Answer()); // received data does not count
    vclock.clock.advance(28000);         // +65 s
    settle();
    EXPECT_EQ(peer.heartbeatTimes().size(), 1);
    vclock.clock.advance(5000);          // +70 s
    ASSERT_TRUE(pump([&] { return peer.heartbeatTimes().size() == 2; }));
    EXPECT_EQ(peer.heartbeatTimes()[1] - t0, 70000);
}

// ---- TLS -----------------------------------------------------------------------------

TEST_F(TlsTest, VerifiedPeerWithClientCertificateCarriesRequests)
{
    ASSERT_TRUE(startTlsPeer());
    mgr->setCertificateFilePath(certs().clientP12File, certs().clientPassword);
    ASSERT_TRUE(connectTls());
    ASSERT_TRUE(pump([&] { return !status.connects.empty(); }));
    axpeer::Answer a;
    a.columns = {QStringLiteral("v")};
    a.rows = {{QStringLiteral("tls")}};
    peer.setAnswer(103, 300, a);
    RecordingListener l;
    auto ev = request(103, 300, 8);
    ASSERT_EQ(mgr->postEvent(*ev, &l), 0);
    ASSERT_TRUE(pump([&] { return !l.got.empty(); }));
    EXPECT_EQ(l.got[0].firstValue, QStringLiteral("tls"));
    EXPECT_TRUE(peer.requests().at(0).tls);
}

TEST_F(TlsTest, PeerThatCannotBeVerifiedIsRefused)
{
    enum class What { WrongHost, NoClientCertificate, WrongPassPhrase, UntrustedCa };
    for (What w : {What::WrongHost, What::NoClientCertificate, What::WrongPassPhrase, What::UntrustedCa}) {
        SCOPED_TRACE(static_cast<int>(w));
        mgr = ax::AxNetworkManager::initWithNoRetainListener();
        mgr->setStatusdelegate(&status);
        status = RecordingStatus();
        ASSERT_TRUE(startTlsPeer(w == What::WrongHost));
        if (w == What::UntrustedCa)
            ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), certs().otherCaFile);
        mgr->setCertificateFilePath(w == What::NoClientCertificate ? QStringLiteral("/nonexistent/cli.p12")
                                                                   : certs().clientP12File,
                                    w == What::WrongPassPhrase ? QStringLiteral("not-it") : certs().clientPassword);
        EXPECT_FALSE(connectTls());
        settle();
        EXPECT_TRUE(status.connects.empty());
        EXPECT_EQ(status.reconnectFails, 1);
        EXPECT_TRUE(peer.authentications().isEmpty());
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), certs().caFile);
        mgr.reset();
        peer.stop();
        settle();
    }
}

TEST_F(TlsTest, HandshakeThatNeverCompletesFailsTheOpenAt18Seconds)
{
    ASSERT_TRUE(startTlsPeer(false, true));
    mgr->setCertificateFilePath(certs().clientP12File, certs().clientPassword);
    const axp::Millis t0 = vclock.clock.monotonicMs();
    EXPECT_FALSE(connectTls());
    const axp::Millis waited = vclock.clock.monotonicMs() - t0;
    EXPECT_GE(waited, 18000);
    EXPECT_LT(waited, 18200);
    EXPECT_EQ(peer.acceptedConnections(), 1);
    settle();
    EXPECT_EQ(status.reconnectFails, 1);
}

TEST_F(TlsTest, NoCertificateSourceOpensNothing)
{
    ASSERT_TRUE(startTlsPeer());
    EXPECT_FALSE(connectTls());
    settle();
    EXPECT_EQ(peer.acceptedConnections(), 0);
}
