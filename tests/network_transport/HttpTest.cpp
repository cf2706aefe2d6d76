// The HTTP link kinds (1 HTTP, 2 HTTPS): a manager that opens one of them from the
// factory posts each request to the peer's "/qurn" and hears the answer from the
// response body; requests go one at a time and in order; a request that gets no
// response fails after the platform's wait and does not hold up the ones after it.
#include "TransportFixture.h"

#include "network/AxNetworkConnectionHttp.h"

using namespace axtest;

namespace {

axpeer::Answer textAnswer(const QString& value)
{
    axpeer::Answer a;
    a.columns = {QStringLiteral("v")};
    a.rows = {{value}};
    return a;
}

class HttpTest : public TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), certs().caFile);
    }
    void TearDown() override
    {
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), QVariant());
        TransportTest::TearDown();
    }
    static const axpeer::TestCerts& certs() { return axpeer::TestCerts::shared(); }
    bool startHttpPeer()
    {
        axpeer::Peer::Config c;
        c.tcp = false;
        c.http = true;
        c.https = true;
        c.certFile = certs().serverCertFile;
        c.keyFile = certs().serverKeyFile;
        c.caFile = certs().caFile;
        return peer.start(c);
    }
    // Opens link `type` (1 or 2) to the peer's port for it, through the manager.
    void open(int type)
    {
        mgr->setCertificateFilePath(certs().clientP12File, certs().clientPassword);
        mgr->establishConnect(type, QStringLiteral("127.0.0.1"),
                              QString::number(type == 2 ? peer.httpsPort() : peer.httpPort()));
    }
};

} // namespace

TEST(HttpFactory, TheFactoryMakesEachLinkKindAndNoneForAnUnknownOne)
{
    struct Case {
        int type;
        bool http;
        const char* url; // after an open to 127.0.0.1:8080
    };
    const Case cases[] = {{0, false, ""}, {1, true, "http://127.0.0.1:8080/qurn"},
                          {2, true, "https://127.0.0.1:8080/qurn"}, {3, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto conn = ax::AxNetworkConnectionManager::connectionManager().getConnectionWithType(c.type);
        ASSERT_TRUE(conn);
        EXPECT_EQ(conn->type(), c.type);
        auto* http = dynamic_cast<ax::AxNetworkConnectionHttp*>(conn.get());
        ASSERT_EQ(http != nullptr, c.http);
        if (!http)
            continue;
        EXPECT_TRUE(http->dataSendStatus());
        EXPECT_TRUE(http->openConnection(c.type, QStringLiteral("127.0.0.1"), QStringLiteral("8080")));
        EXPECT_EQ(http->requestUrl().toString(), QString::fromLatin1(c.url));
        EXPECT_FALSE(http->openConnection(c.type, QStringLiteral("127.0.0.1"), QStringLiteral("0")));
        EXPECT_FALSE(http->openConnection(c.type, QString(), QStringLiteral("8080")));
    }
    EXPECT_FALSE(ax::AxNetworkConnectionManager::connectionManager().getConnectionWithType(4));
}

TEST_F(HttpTest, EachRequestIsAPostToQurnAndItsAnswerComesInTheResponse)
{
    ASSERT_TRUE(startHttpPeer());
    peer.setAnswer(104, 203, textAnswer(QStringLiteral("over http")));
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        peer.clearRecords();
        open(type);
        RecordingListener l;
        auto ev = request(104, 203, 203);
        ASSERT_EQ(mgr->postEvent(*ev, &l), 0);
        EXPECT_TRUE(l.got.empty()); // never inside the send call
        ASSERT_TRUE(pump([&] { return !l.got.empty(); }, 10000));
        EXPECT_EQ(l.got[0].eventId, ev->getEventID());
        EXPECT_EQ(l.got[0].returnCode, 0);
        EXPECT_EQ(l.got[0].firstValue, QStringLiteral("over http"));
        ASSERT_EQ(peer.requestsFor(104, 203).size(), 1);
        EXPECT_TRUE(peer.requestsFor(104, 203)[0].http);
        EXPECT_EQ(peer.requestsFor(104, 203)[0].tls, type == 2);
        EXPECT_TRUE(peer.authentications().isEmpty()); // an HTTP link has no connect authentication
        EXPECT_EQ(mgr->pendingRequestCount(), 0);
    }
}

TEST_F(HttpTest, AnHttpsPeerThatCannotBeVerifiedGetsNothingAndTheRequestFails)
{
    ASSERT_TRUE(startHttpPeer());
    peer.setAnswer(104, 203, textAnswer(QStringLiteral("x")));
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), certs().otherCaFile);
    open(2);
    RecordingListener l;
    auto ev = request(104, 203, 203);
    ASSERT_EQ(mgr->postEvent(*ev, &l), 0);
    ASSERT_TRUE(pump([&] { return !l.got.empty(); }, 10000));
    EXPECT_EQ(l.got[0].returnCode, 1);
    EXPECT_EQ(l.got[0].errorNo, ax::AxNetworkManager::kErrTimeout);
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(HttpTest, RequestsGoOneAtATimeInTheOrderTheyWereSent)
{
    ASSERT_TRUE(startHttpPeer());
    for (int f : {301, 302, 303})
        peer.setAnswer(104, f, textAnswer(QString::number(f)));
    open(1);
    peer.injectFault(axpeer::Fault::Late, 1, 500); // the first answer comes 0.5 s late
    RecordingListener l;
    std::vector<std::unique_ptr<ax::AxNetEvent>> sent;
    for (int f : {301, 302, 303}) {
        sent.push_back(request(104, f, f));
        ASSERT_EQ(mgr->postEvent(*sent.back(), &l), 0);
    }
    ASSERT_TRUE(pump([&] { return peer.requests().size() == 1; }, 10000));
    settle();
    EXPECT_EQ(peer.requests().size(), 1) << "the next request waits for the first one's response";
    vclock.clock.advance(500);
    ASSERT_TRUE(pump([&] { return l.got.size() == 3; }, 10000));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.got[i].eventId, sent[i]->getEventID());
        EXPECT_EQ(peer.requests()[i].function, 301 + i);
    }
}

TEST_F(HttpTest, AnUnansweredPostFailsAfterSixtySecondsAndTheNextRequestStillGoesOut)
{
    ASSERT_TRUE(startHttpPeer());
    peer.addHandler(104, 401, [](const axpeer::Request&) { return std::optional<axpeer::Answer>(); });
    peer.setAnswer(104, 402, textAnswer(QStringLiteral("after")));
    open(1);
    mgr->setTimeOut(120000); // the manager's own wait is longer: the link's fails first
    RecordingListener l;
    auto silent = request(104, 401, 401);
    ASSERT_EQ(mgr->postEvent(*silent, &l), 0);
    ASSERT_TRUE(pump([&] { return peer.requests().size() == 1; }, 10000));
    vclock.clock.advance(ax::AxNetworkConnectionHttp::kRequestTimeout - 100);
    settle();
    EXPECT_TRUE(l.got.empty());
    vclock.clock.advance(100);
    ASSERT_TRUE(pump([&] { return !l.got.empty(); }, 10000));
    EXPECT_EQ(l.got[0].eventId, silent->getEventID());
    EXPECT_EQ(l.got[0].returnCode, 1);

    auto next = request(104, 402, 402);
    ASSERT_EQ(mgr->postEvent(*next, &l), 0);
    ASSERT_TRUE(pump([&] { return l.got.size() == 2; }, 10000));
    EXPECT_EQ(l.got[1].eventId, next->getEventID());
    EXPECT_EQ(l.got[1].firstValue, QStringLiteral("after"));
}
