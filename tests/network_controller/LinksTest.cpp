// Link state on the bus, reconnecting after the network comes back, load-balanced
// addresses and quote push subscriptions.
#include "ControllerFixture.h"

#include "network/AxAutoPushManager.h"
#include "network/AxNetworkAddrManager.h"
#include "platform/TrustRoots.h"

#include <QTemporaryDir>

#include <cstring>

using namespace axtest;

namespace {

class PhyDelegate : public ax::AxPhyNetWorkDelegate {
public:
    void phyNetWorkStatusDidChange(int status) override { seen.push_back(status); }
    std::vector<int> seen;
};

class Busy : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override
    {
        numbers.push_back(m.number());
        return true;
    }
    std::vector<std::uint64_t> numbers;
};

} // namespace

TEST_F(ControllerTest, StartUpConnectIsAnnouncedWith5612)
{
    Busy listener;
    ax::AxMessageCenter::registerListener(&listener, 5612);
    C::setAddress(site());
    C::connectTCP();
    ASSERT_TRUE(pump([&] { return !listener.numbers.empty(); }));
    EXPECT_TRUE(C::isNetWorkAvailable());
    EXPECT_TRUE(setting("mark_id").startsWith(QStringLiteral("peer-mark-")));
    ax::AxMessageCenter::cancelAllEventsWithListener(&listener);
}

TEST_F(ControllerTest, LosingAndRegainingTheNetworkReconnectsAndPosts2010)
{
    connectBoth();
    Page trader;
    login(trader);
    session.loggedIn = true;
    QStringList hints;
    C::setShowHintHandler([&](const QString& h) { hints << h; });
    PhyDelegate phy;
    EXPECT_EQ(C::registerPhyNetWorkDelegate(&phy), 1);
    const int acceptedBefore = peer.acceptedConnections();

    axp::Reachability::setFakeStatus(0);
    ASSERT_TRUE(pump([] { return !C::isNetWorkReachable(); }));
    EXPECT_FALSE(C::isNetWorkAvailable());
    ASSERT_TRUE(pump([&] { return !hints.isEmpty(); }));
    EXPECT_EQ(hints.first(), QStringLiteral("未检测到可用网络,请检查网络是否畅通"));
    EXPECT_FALSE(C::isPhyNetWorkUseable());

    axp::Reachability::setFakeStatus(1);
    ASSERT_TRUE(pump([&] {
        for (const auto& [n, p] : root.messages)
            if (n == 2010 && p.value(QStringLiteral("network_reconnect_type")) == QStringLiteral("sys-tcp-connectTried"))
                return true;
        return false;
    }));
    EXPECT_TRUE(C::isNetWorkAvailable());
    EXPECT_TRUE(C::isNetWorkReachable());
    EXPECT_GT(peer.acceptedConnections(), acceptedBefore); // a new connection
    EXPECT_EQ(setting("sys-tcp-connectTried"), QStringLiteral("NO"));
    // The trading link comes back too and, with an account logged in, authenticates its
    // token again, over TLS.
    ASSERT_TRUE(pump([&] { return !server->tokenAuthentications().isEmpty(); }));
    EXPECT_TRUE(server->tokenAuthentications().first().tls);
    EXPECT_EQ(server->tokenAuthentications().first().reserved.at(QStringLiteral("vtk")), server->currentToken());
    EXPECT_TRUE(std::any_of(root.messages.begin(), root.messages.end(), [](const auto& m) {
        return m.first == 2010 && m.second.value(QStringLiteral("network_reconnect_type")) == QStringLiteral("sys-ssl-connectTried");
    }));
    EXPECT_EQ(phy.seen, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(ax::AxNetworkController::getInstance().phyNetworkStatusForPrev(), 1);
    C::removePhyNetWorkDelegate(&phy);
}

// The servers gone and back on the same ports: a lost link is tried again at once, then
// 1 s after that failed and after twice the wait each time, up to the heartbeat's period
// (30 s). An outage of a few seconds heals within seconds of the servers' return, a long
// one within one period. The link-lost hint is said once an outage, not at every try.
TEST_F(ControllerTest, ALostLinkIsTriedAgainWithinSecondsAndThenBacksOffToTheHeartbeatPeriod)
{
    const struct Case {
        axp::Millis outage, backWithin;
    } cases[] = {{4000, 4500}, {45000, 17000}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.outage);
        C::resetForTesting();
        session = FakeSession();
        C::setTradeSession(&session);
        ASSERT_NO_FATAL_FAILURE(connectBoth());
        session.loggedIn = true;
        QStringList hints;
        C::setShowHintHandler([&](const QString& h) { hints << h; });
        const quint16 tcp = peer.tcpPort(), tls = peer.tlsPort();
        peer.stop();
        ASSERT_TRUE(pump([] { return C::isQuoteLinkGone() && C::isTradeLinkGone(); }));
        advanceUntil(nullptr, tc.outage);
        EXPECT_FALSE(C::isNetWorkAvailable());
        ASSERT_TRUE(restartPeer(tcp, tls));
        const axp::Millis back = vclock.clock.monotonicMs();
        ASSERT_TRUE(advanceUntil([] { return C::isNetWorkAvailable() && C::isSSLNetWorkAvailableLocal(); }, 40000));
        EXPECT_LE(vclock.clock.monotonicMs() - back, tc.backWithin);
        EXPECT_FALSE(C::isQuoteLinkGone());
        EXPECT_FALSE(C::isTradeLinkGone());
        EXPECT_FALSE(hints.isEmpty());
        EXPECT_LE(hints.size(), 2) << hints.join(QLatin1Char('|')).toStdString(); // once for each link
        for (const QString& h : hints)
            EXPECT_EQ(h, QStringLiteral("无法连接到服务器，正在重新连接"));
        EXPECT_FALSE(session.endedAt.has_value());
    }
}

// A logged-in session whose trading link stays away ends after two heartbeat periods
// (60 s) of failed reconnects, not before, and its words are the session's to say.
TEST_F(ControllerTest, ALoggedInSessionEndsOnceItsTradingLinkStaysAwayForTwoHeartbeatPeriods)
{
    ASSERT_NO_FATAL_FAILURE(connectBoth());
    session.loggedIn = true;
    peer.stop();
    ASSERT_TRUE(pump([] { return C::isTradeLinkGone(); }));
    const axp::Millis lost = vclock.clock.monotonicMs();
    ASSERT_TRUE(advanceUntil([&] { return session.endedAt.has_value(); }, 90000));
    EXPECT_GE(*session.endedAt - lost, 60000);
    EXPECT_LE(*session.endedAt - lost, 62000);
    EXPECT_FALSE(C::isTradeLinkGone()); // no account: nothing waits for the link
    EXPECT_TRUE(C::isQuoteLinkGone());
}

TEST_F(ControllerTest, LoadBalanceAnswerBecomesTheAddressesAndNamesNamelessEntries)
{
    class Delegate : public ax::AxNetworkAddrManagerDelegate {
    public:
        void networkAddrManagerDidReloadFinish(ax::AxNetworkAddrManager*, bool ok) override { results.push_back(ok); }
        std::vector<bool> results;
    } delegate;
    using S = axpeer::TransportServer;
    const QString host = QStringLiteral("127.0.0.1");
    server->setAddressRows({
        {S::addressJson(host, peer.tcpPort(), QStringLiteral("market1")), S::addressJson(host, peer.tlsPort(), QStringLiteral("trade1")), QString()},
        {S::addressJson(QStringLiteral("10.0.0.2"), 9001, QString()), QString(), S::addressJson(host, 7, QString())},
    });
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("site_use_load_balance_protocol"), QStringLiteral("true"));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("site_server"), QStringLiteral("127.0.0.1:%1:lb").arg(peer.tcpPort()));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("site_market"), QStringLiteral("10.0.0.2:9001:tcpServer2;10.0.0.3:80:extra"));

    ax::AxNetworkAddrManager& am = C::getInstance().networkAddrMgr();
    am.setDelegate(&delegate);
    am.reloadData();
    ASSERT_TRUE(pump([&] { return !delegate.results.empty(); }));
    EXPECT_EQ(delegate.results, std::vector<bool>{true});
    EXPECT_EQ(setting("site_tcp_list"), QStringLiteral("127.0.0.1:%1:market1;10.0.0.2:9001:tcpServer2").arg(peer.tcpPort()));
    EXPECT_EQ(setting("site_ssl_list"), QStringLiteral("127.0.0.1:%1:trade1").arg(peer.tlsPort()));
    EXPECT_EQ(setting("site_tcp_push_list"), QStringLiteral("127.0.0.1:7:tcpPushServer2"));
    ASSERT_EQ(am.addrArrayForTcp().size(), 3); // the configured duplicate is not repeated
    EXPECT_EQ(am.addrArrayForTcp()[2].addressName(), QStringLiteral("extra"));
    ASSERT_TRUE(am.addrForCurrTcp());
    EXPECT_EQ(am.addrForCurrTcp()->addressPort(), QString::number(peer.tcpPort()));

    // The chosen addresses are what the links connect to.
    C::connectTCP();
    C::connectSSL();
    ASSERT_TRUE(pump([] { return C::isNetWorkAvailable() && C::isSSLNetWorkAvailableLocal(); }));

    // A failed answer keeps the stored lists.
    server->setAddressListError(true);
    am.reloadData();
    ASSERT_TRUE(pump([&] { return delegate.results.size() == 2; }));
    EXPECT_TRUE(delegate.results[1]);
    EXPECT_EQ(setting("site_tcp_list"), QStringLiteral("127.0.0.1:%1:market1;10.0.0.2:9001:tcpServer2").arg(peer.tcpPort()));

    EXPECT_TRUE(am.nextOffsetForCurrTcp());
    EXPECT_TRUE(am.nextOffsetForCurrTcp());
    EXPECT_FALSE(am.nextOffsetForCurrTcp()); // no wrap-around
    EXPECT_EQ(am.addrForCurrTcp()->addressName(), QStringLiteral("extra"));
}

TEST_F(ControllerTest, ATradingServerOnlyTheBalancersPlainAnswerNamesIsTrustedUnderTheDeploymentCaAlone)
{
    // A host on the customer's path holds a certificate for itself from a CA the machine
    // trusts (made here; it stands for the machine's roots), not from the deployment's CA.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::optional<axpeer::TestCerts> other = axpeer::TestCerts::make(dir.path());
    ASSERT_TRUE(other);
    axp::TrustRoots::setSystemForTesting(QSslCertificate::fromPath(other->caFile));
    struct Restore {
        ~Restore() { axp::TrustRoots::setSystemForTesting(std::nullopt); }
    } restore;
    axpeer::Peer relay;
    axpeer::Peer::Config c;
    c.tcp = false;
    c.tls = true;
    c.certFile = other->serverCertFile;
    c.keyFile = other->serverKeyFile;
    c.caFile = axpeer::TestCerts::shared().caFile; // it takes the client's identity
    ASSERT_TRUE(relay.start(c));
    axpeer::TransportServer relayServer(relay);

    class Delegate : public ax::AxNetworkAddrManagerDelegate {
    public:
        void networkAddrManagerDidReloadFinish(ax::AxNetworkAddrManager*, bool ok) override { results.push_back(ok); }
        std::vector<bool> results;
    } delegate;
    using S = axpeer::TransportServer;
    const QString host = QStringLiteral("127.0.0.1");
    const QString market = S::addressJson(host, peer.tcpPort(), QStringLiteral("market1"));
    server->setAddressRows({{market, S::addressJson(host, relay.tlsPort(), QStringLiteral("trade1")), QString()}});
    rt("site_use_load_balance_protocol", QStringLiteral("true"));
    rt("site_server", QStringLiteral("127.0.0.1:%1:lb").arg(peer.tcpPort()));
    ax::AxNetworkAddrManager& am = C::getInstance().networkAddrMgr();
    am.setDelegate(&delegate);
    am.reloadData();
    ASSERT_TRUE(pump([&] { return delegate.results.size() == 1; }));
    ASSERT_TRUE(am.addrForCurrSsl());
    ASSERT_EQ(am.addrForCurrSsl()->addressPort(), QString::number(relay.tlsPort()));

    // Named by the answer alone: refused at the handshake.
    C::connectTCP();
    ASSERT_TRUE(pump([] { return C::isNetWorkAvailable(); }));
    const int accepted = relay.acceptedConnections();
    C::connectSSL();
    settle();
    EXPECT_FALSE(C::isSSLNetWorkAvailableLocal());
    EXPECT_GT(relay.acceptedConnections(), accepted); // it was reached

    // The same host as a configured trade site keeps the links' rule: the machine's roots
    // and the deployment's CA.
    server->setAddressRows({{market, QString(), QString()}});
    rt("site_trade", QStringLiteral("127.0.0.1:%1:configured").arg(relay.tlsPort()));
    am.reloadData();
    ASSERT_TRUE(pump([&] { return delegate.results.size() == 2; }));
    ASSERT_TRUE(am.addrForCurrSsl());
    EXPECT_EQ(am.addrForCurrSsl()->addressName(), QStringLiteral("configured"));
    C::connectSSL();
    EXPECT_TRUE(pump([] { return C::isSSLNetWorkAvailableLocal(); }));
    C::terminateSSL();
}

TEST_F(ControllerTest, AddressListAnswerWhoseDatasetCannotBeReadKeepsTheLastGoodLists)
{
    class Delegate : public ax::AxNetworkAddrManagerDelegate {
    public:
        void networkAddrManagerDidReloadFinish(ax::AxNetworkAddrManager*, bool ok) override { results.push_back(ok); }
        std::vector<bool> results;
    } delegate;
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("site_use_load_balance_protocol"), QStringLiteral("true"));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("site_server"), QStringLiteral("127.0.0.1:%1:lb").arg(peer.tcpPort()));
    ax::AxNetworkAddrManager& am = C::getInstance().networkAddrMgr();
    am.setDelegate(&delegate);
    am.reloadData();
    ASSERT_TRUE(pump([&] { return delegate.results.size() == 1; }));
    const QString tcp = setting("site_tcp_list"), ssl = setting("site_ssl_list"), push = setting("site_tcp_push_list");
    ASSERT_FALSE(tcp.isEmpty());
    ASSERT_FALSE(ssl.isEmpty());
    ASSERT_FALSE(push.isEmpty());

    // A well-formed dataset of the three columns, then broken forms of it.
    ax::AxBusinessTable t(518, 1008);
    for (const char* c : {"qurn_tcp_market", "qurn_ssl_trade", "qurn_tcp_push"})
        t.addStringColumn(QLatin1String(c));
    t.appendRow();
    t.setStringValue(QStringLiteral("qurn_tcp_market"), axpeer::TransportServer::addressJson(QStringLiteral("10.9.9.9"), 1, QStringLiteral("x")));
    const auto packed = t.pack();
    const QByteArray good(reinterpret_cast<const char*>(packed->data()), packed->getDatalen());
    struct Case {
        const char* name;
        QByteArray body;
    };
    const Case cases[] = {{"shorter than its head", good.left(5)}, {"rows cut short", good.left(good.size() - 4)}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        axpeer::Answer broken; // return code and error number 0
        broken.rawBody = tc.body;
        peer.setAnswer(518, 1008, broken);
        const size_t before = delegate.results.size();
        am.reloadData();
        ASSERT_TRUE(pump([&] { return delegate.results.size() == before + 1; }));
        EXPECT_TRUE(delegate.results.back());
        EXPECT_EQ(setting("site_tcp_list"), tcp);
        EXPECT_EQ(setting("site_ssl_list"), ssl);
        EXPECT_EQ(setting("site_tcp_push_list"), push);
        ASSERT_TRUE(am.addrForCurrTcp());
        EXPECT_EQ(am.addrForCurrTcp()->addressPort(), QString::number(peer.tcpPort()));
    }
}

TEST_F(ControllerTest, HeartbeatIntervalSettingFallsBackToTheDefaultUnlessAPositiveNumber)
{
    struct Case {
        QVariant value;
        bool beatWithin25s;
    };
    const Case cases[] = {{QVariant(), false},           {QStringLiteral("abc"), false}, {QStringLiteral("0"), false},
                          {QStringLiteral("-5"), false}, {QStringLiteral("10"), true}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.value.toString().toStdString());
        C::resetForTesting();
        settle();
        peer.clearRecords();
        rt("cmp_interval_time", tc.value);
        C::setAddress(site());
        C::connectTCP();
        ASSERT_TRUE(pump([] { return C::isNetWorkAvailable(); }));
        vclock.clock.advance(25000); // the default is 30 s without a write
        settle();
        EXPECT_EQ(!peer.heartbeatTimes().isEmpty(), tc.beatWithin25s);
    }
}

// ---- quote push -------------------------------------------------------------------------

namespace {

class PushPage : public ax::AxAutoPushDelegate {
public:
    explicit PushPage(QList<ax::AxPushCode> c) : codes(std::move(c)) {}
    std::optional<QList<ax::AxPushCode>> getAutoPushDataWithPushType(int) override { return codes; }
    void onAutoPushDataArrived(const ax::AxPushRecords& records) override
    {
        for (const auto& r : records)
            got << *std::static_pointer_cast<const QString>(r.data);
    }
    QList<ax::AxPushCode> codes;
    QStringList got;
};

ax::AxPushCode sh(const char* code) { return {0x1100, 0x1101, QString::fromLatin1(code)}; }

// Test decoder: the body is "code=value;code=value" of Shanghai codes.
std::optional<ax::AxDecodedPush> decodeTestPush(int functionId, const ax::AxNetEvent& ev)
{
    ax::AxDecodedPush out;
    out.pushType = functionId == 105 ? 102 : 101;
    const ax::AxByteData* body = ev.getMessageBody();
    if (!body)
        return std::nullopt;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(body->data()), body->getDatalen());
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList kv = item.split(QLatin1Char('='));
        out.records.push_back({sh(kv[0].toLatin1().constData()), std::make_shared<const QString>(kv.value(1))});
    }
    return out;
}

// Hands the push manager a test push as the link would.
void push(const char* text)
{
    const ax::AxByteData body = ax::AxByteData::initWith(text, static_cast<int>(std::strlen(text)));
    ax::AxNetEvent pushed(109, 101, &body);
    ax::AxAutoPushManager::shareInstance().onNetResponse(pushed);
}

} // namespace

TEST_F(ControllerTest, TwoPagesOfOneCodeMakeOneSubscriptionAndBothGetThePush)
{
    connectBoth();
    ax::AxAutoPushManager::setPushDecoder(decodeTestPush);
    PushPage a({sh("600000")}), b({sh("600000"), sh("600001")});
    C::registerAutoPush(&a);
    vclock.clock.advance(ax::AxAutoPushManager::kSubscribeInterval);
    ASSERT_TRUE(pump([&] { return !server->subscriptionTexts().isEmpty(); }));
    EXPECT_EQ(server->subscriptionTexts(), QStringList{QStringLiteral("101-SH600000#")});

    C::registerAutoPush(&b); // adds SH600001
    vclock.clock.advance(ax::AxAutoPushManager::kSubscribeInterval);
    ASSERT_TRUE(pump([&] { return server->subscriptionTexts().size() == 2; }));
    EXPECT_EQ(server->subscriptionTexts()[1], QStringLiteral("101-SH600000,SH600001#"));
    EXPECT_EQ(ax::AxAutoPushManager::shareInstance().referenceCount(sh("600000"), 101), 2);

    server->push(101, "600000=10.5;600001=3.2;600002=1.0");
    ASSERT_TRUE(pump([&] { return !a.got.isEmpty() && b.got.size() == 2; }));
    settle();
    EXPECT_EQ(a.got, QStringList{QStringLiteral("10.5")});
    b.got.sort();
    EXPECT_EQ(b.got, (QStringList{QStringLiteral("10.5"), QStringLiteral("3.2")}));

    // Registering the same codes again, or one of two pages leaving, sends nothing;
    // the last one leaving ends the subscription of its codes.
    C::registerAutoPush(&a);
    C::unregisterAutoPush(&a);
    vclock.clock.advance(ax::AxAutoPushManager::kSubscribeInterval);
    settle();
    EXPECT_EQ(server->subscriptionTexts().size(), 2);
    C::unregisterAutoPush(&b);
    vclock.clock.advance(ax::AxAutoPushManager::kSubscribeInterval);
    ASSERT_TRUE(pump([&] { return server->subscriptionTexts().size() == 3; }));
    EXPECT_EQ(server->subscriptionTexts()[2], QStringLiteral("101"));
    ax::AxAutoPushManager::setPushDecoder({});
}

TEST_F(ControllerTest, NewQuoteLinkAuthenticatesAndCarriesTheWholeSubscriptionAgain)
{
    connectBoth();
    ax::AxAutoPushManager::setPushDecoder(decodeTestPush);
    PushPage a({sh("600000")}), b({sh("600001")});
    C::registerAutoPush(&a);
    C::registerAutoPush(&b);
    vclock.clock.advance(ax::AxAutoPushManager::kSubscribeInterval);
    ASSERT_TRUE(pump([&] { return server->subscriptionTexts().size() == 1; }));

    // A network blip: both links come back on new sockets.
    const int acceptedBefore = peer.acceptedConnections();
    axp::Reachability::setFakeStatus(0);
    ASSERT_TRUE(pump([] { return !C::isNetWorkReachable(); }));
    axp::Reachability::setFakeStatus(1);
    ASSERT_TRUE(pump([&] {
        return peer.acceptedConnections() >= acceptedBefore + 2 && C::isNetWorkAvailable() && C::isSSLNetWorkAvailableLocal();
    }));
    settle();

    // Every link the peer saw authenticated once, on both ports.
    for (bool tls : {false, true}) {
        const std::map<int, int> perLink = peer.authenticationsPerConnection(tls);
        EXPECT_EQ(perLink.size(), 2u) << "tls " << tls;
        for (const auto& [link, count] : perLink)
            EXPECT_EQ(count, 1) << "tls " << tls << " link " << link;
    }
    // Every quote link carried one subscription, with the whole union, at once.
    const std::map<int, int> quoteLinks = peer.authenticationsPerConnection(false);
    const auto subs = server->subscriptionTextsPerConnection();
    for (const auto& [link, count] : quoteLinks) {
        ASSERT_TRUE(subs.count(link)) << "link " << link;
        EXPECT_EQ(subs.at(link), QStringList{QStringLiteral("101-SH600000,SH600001#")}) << "link " << link;
    }
    // Quotes flow again, and the next tick has nothing left to send.
    server->push(101, "600000=10.5;600001=3.2");
    ASSERT_TRUE(pump([&] { return !a.got.isEmpty() && !b.got.isEmpty(); }));
    vclock.clock.advance(ax::AxAutoPushManager::kSubscribeInterval);
    settle();
    EXPECT_EQ(server->subscriptionTexts().size(), 2);
    C::unregisterAutoPush(&a);
    C::unregisterAutoPush(&b);
    ax::AxAutoPushManager::setPushDecoder({});
}

TEST_F(ControllerTest, ChangesOfSeveralPushTypesWithinOneTickAreAllSubscribed)
{
    connectBoth();
    PushPage page({sh("600000"), {0x7100, 0x7101, QStringLiteral("000700")}, {0x5100, 0x5101, QStringLiteral("000001")}});
    C::registerAutoPush(&page, 101);
    C::registerAutoPush(&page, 102);
    vclock.clock.advance(ax::AxAutoPushManager::kSubscribeInterval);
    ASSERT_TRUE(pump([&] { return server->subscriptionTexts().size() == 2; }));
    const auto subs = server->subscriptions();
    // A code of no subscribed market is left out; market 0x7100 is "OS".
    EXPECT_EQ(subs.at(QStringLiteral("101")), (std::set<QString>{QStringLiteral("SH600000"), QStringLiteral("OS000700")}));
    EXPECT_EQ(subs.at(QStringLiteral("105")), (std::set<QString>{QStringLiteral("SH600000"), QStringLiteral("OS000700")}));
    C::unregisterAutoPush(&page, 101);
    C::unregisterAutoPush(&page, 102);
}

TEST_F(ControllerTest, CodeTextsFollowTheMarketAndCodeTypeTable)
{
    struct Case {
        std::uint16_t market, type;
        const char* text;
    };
    const Case cases[] = {
        {0x1100, 0x1101, "SH123456"}, {0x1200, 0x1201, "SZ123456"}, {0x2000, 0x2100, "HM123456"},
        {0x2000, 0x2300, "HI123456"}, {0x2000, 0x2200, "HE123456"}, {0x2000, 0x2601, "HS123456"},
        {0x4000, 0x4200, "F2123456"}, {0x4000, 0x4100, "F1123456"}, {0x4000, 0x4300, "F3123456"},
        {0x4000, 0x4500, "F4123456"}, {0x3000, 0x3300, "CC123456"}, {0x3000, 0x3101, "CC123456"},
        {0x7100, 0x1101, "OS123456"}, {0x7200, 0x2100, "OZ123456"}, {0x5000, 0x5101, ""},
    };
    for (const Case& tc : cases)
        EXPECT_EQ(ax::AxAutoPushManager::codeTextOf({tc.market, tc.type, QStringLiteral("123456")}),
                  QLatin1String(tc.text))
            << std::hex << tc.market << " " << tc.type;
}

TEST_F(ControllerTest, UnregisteringDropsDeliveriesStillWaiting)
{
    ax::AxAutoPushManager::setPushDecoder(decodeTestPush);
    PushPage a({sh("600000")}), b({sh("600000")});
    C::registerAutoPush(&a);
    C::registerAutoPush(&b);
    const QByteArray text("600000=1.5");
    const ax::AxByteData body = ax::AxByteData::initWith(text.constData(), static_cast<int>(text.size()));
    ax::AxNetEvent pushed(109, 101, &body);
    EXPECT_TRUE(ax::AxAutoPushManager::shareInstance().onNetResponse(pushed));
    C::unregisterAutoPush(&a); // before the main loop hands the records over
    settle();
    EXPECT_TRUE(a.got.isEmpty());
    EXPECT_EQ(b.got, QStringList{QStringLiteral("1.5")});
    C::unregisterAutoPush(&b);
    ax::AxAutoPushManager::setPushDecoder({});
}

// A push over the link: a page unregistered by another listener of the same push, before
// the pages are handed their records, hears nothing of it; the page that stays does.
TEST_F(ControllerTest, APageUnregisteredByAnotherListenerOfTheSamePushHearsNothing)
{
    connectBoth();
    ax::AxAutoPushManager::setPushDecoder(decodeTestPush);
    PushPage stays({sh("600000")}), leaves({sh("600000")});
    C::registerAutoPush(&stays);
    C::registerAutoPush(&leaves);
    class Unregisterer : public ax::AxNetworkListener {
    public:
        explicit Unregisterer(PushPage* p) : page(p) {}
        bool onNetResponse(ax::AxNetEvent&) override
        {
            ++heard;
            C::unregisterAutoPush(page);
            return true;
        }
        PushPage* page;
        int heard = 0;
    } other(&leaves);
    C::addAutoPushListener(&other);
    server->push(101, "600000=7.5");
    ASSERT_TRUE(pump([&] { return !stays.got.isEmpty(); }));
    settle();
    EXPECT_EQ(other.heard, 1);
    EXPECT_EQ(stays.got, QStringList{QStringLiteral("7.5")});
    EXPECT_TRUE(leaves.got.isEmpty());
    C::removeAutoPushListener(&other);
    C::unregisterAutoPush(&stays);
    ax::AxAutoPushManager::setPushDecoder({});
}

// A code pushed twice in one answer reaches each of its pages twice, in the order of
// the push; a page's codes come in its codes' order, and codes nobody asked for stay out.
TEST_F(ControllerTest, ACodePushedTwiceInOneAnswerReachesItsPagesInPushOrder)
{
    ax::AxAutoPushManager::setPushDecoder(decodeTestPush);
    PushPage a({sh("600001")}), b({sh("600000"), sh("600001")}), c({sh("600002")});
    for (PushPage* p : {&a, &b, &c})
        C::registerAutoPush(p);
    const QByteArray text("600001=1;600009=x;600000=2;600001=3");
    const ax::AxByteData body = ax::AxByteData::initWith(text.constData(), static_cast<int>(text.size()));
    ax::AxNetEvent pushed(109, 101, &body);
    EXPECT_TRUE(ax::AxAutoPushManager::shareInstance().onNetResponse(pushed));
    settle();
    EXPECT_EQ(a.got, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(b.got, (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_TRUE(c.got.isEmpty());
    for (PushPage* p : {&a, &b, &c})
        C::unregisterAutoPush(p);
    ax::AxAutoPushManager::setPushDecoder({});
}

// A page may keep the records it was handed: later pushes (in another order, with codes
// missing, or two before the main loop runs) leave them as they were, and each page
// still gets exactly its codes' records, in its codes' order.
TEST_F(ControllerTest, RecordsAPageKeepsOutliveTheLaterPushes)
{
    class Keeper : public PushPage {
    public:
        using PushPage::PushPage;
        void onAutoPushDataArrived(const ax::AxPushRecords& records) override
        {
            kept.push_back(records);
            PushPage::onAutoPushDataArrived(records);
        }
        std::vector<ax::AxPushRecords> kept;
    };
    const auto values = [](const ax::AxPushRecords& records) {
        QStringList out;
        for (const auto& r : records)
            out << *std::static_pointer_cast<const QString>(r.data);
        return out.join(QLatin1Char(','));
    };
    ax::AxAutoPushManager::setPushDecoder(decodeTestPush);
    Keeper a({sh("600000"), sh("600001")}), b({sh("600003"), sh("600001"), sh("600002")});
    C::registerAutoPush(&a);
    C::registerAutoPush(&b);
    push("600000=1;600001=2;600002=3;600003=4");
    settle();
    push("600003=5;600002=6;600001=7"); // another order, 600000 missing
    settle();
    push("600009=x");
    push("600001=8;600000=9"); // before the first of the two is handed over
    settle();
    ASSERT_EQ(a.kept.size(), 3u);
    EXPECT_EQ(values(a.kept[0]), QStringLiteral("1,2"));
    EXPECT_EQ(values(a.kept[1]), QStringLiteral("7"));
    EXPECT_EQ(values(a.kept[2]), QStringLiteral("9,8"));
    ASSERT_EQ(b.kept.size(), 3u);
    EXPECT_EQ(values(b.kept[0]), QStringLiteral("2,3,4"));
    EXPECT_EQ(values(b.kept[1]), QStringLiteral("7,6,5"));
    EXPECT_EQ(values(b.kept[2]), QStringLiteral("8"));
    C::unregisterAutoPush(&a);
    C::unregisterAutoPush(&b);
    ax::AxAutoPushManager::setPushDecoder({});
}

// A push of every registered code once hands each page a list that reads through the
// push's table of codes: a page that registers other codes, or another push that
// comes, while the page still holds that list leaves it as it was.
TEST_F(ControllerTest, AListOfAWholePushStaysWhenItsPageRegistersOtherCodes)
{
    struct Kept : PushPage {
        using PushPage::PushPage;
        void onAutoPushDataArrived(const ax::AxPushRecords& records) override { kept.push_back(records); }
        std::vector<ax::AxPushRecords> kept;
    };
    const auto values = [](const ax::AxPushRecords& records) {
        QStringList out;
        for (const auto& r : records)
            out << r.code.code + QLatin1Char('=') + *std::static_pointer_cast<const QString>(r.data);
        return out.join(QLatin1Char(','));
    };
    ax::AxAutoPushManager::setPushDecoder(decodeTestPush);
    Kept a({sh("600001"), sh("600000")}), b({sh("600002"), sh("600001")});
    C::registerAutoPush(&a);
    C::registerAutoPush(&b);
    push("600002=1;600000=2;600001=3");
    settle();
    ASSERT_EQ(a.kept.size(), 1u);
    ASSERT_EQ(b.kept.size(), 1u);
    EXPECT_EQ(values(a.kept[0]), QStringLiteral("600000=2,600001=3")) << "in the page's codes' order";
    EXPECT_EQ(values(b.kept[0]), QStringLiteral("600001=3,600002=1"));
    a.codes = {sh("600002")};
    C::registerAutoPush(&a);
    push("600001=4;600002=5;600000=6");
    settle();
    EXPECT_EQ(values(a.kept[0]), QStringLiteral("600000=2,600001=3"));
    EXPECT_EQ(values(b.kept[0]), QStringLiteral("600001=3,600002=1"));
    ASSERT_EQ(a.kept.size(), 2u);
    EXPECT_EQ(values(a.kept[1]), QStringLiteral("600002=5"));
    EXPECT_EQ(values(b.kept[1]), QStringLiteral("600001=4,600002=5"));
    C::unregisterAutoPush(&a);
    C::unregisterAutoPush(&b);
    ax::AxAutoPushManager::setPushDecoder({});
}

TEST_F(ControllerTest, NoNetworkHintOnlyAfterStartUpAndUnlessSuppressed)
{
    class Quiet : public ax::AxHintDelegate {};
    C::setAddress(site());
    C::connectTCP();
    ASSERT_TRUE(pump([] { return C::isNetWorkAvailable(); }));
    QStringList hints;
    C::setShowHintHandler([&](const QString& h) { hints << h; });
    struct Case {
        int step;
        bool quiet;
        bool hint;
    };
    for (const Case& tc : {Case{0, false, false}, Case{1, true, false}, Case{1, false, true}}) {
        SCOPED_TRACE(tc.step * 10 + tc.quiet);
        hints.clear();
        Quiet quiet;
        C::setHintDelegate(tc.quiet ? &quiet : nullptr);
        C::setNetworkStep(tc.step);
        axp::Reachability::setFakeStatus(0);
        ASSERT_TRUE(pump([] { return !C::isNetWorkReachable(); }));
        settle();
        EXPECT_EQ(!hints.isEmpty(), tc.hint);
        C::setNetworkStep(0); // no reconnect while the network comes back
        axp::Reachability::setFakeStatus(1);
        ASSERT_TRUE(pump([] { return C::isNetWorkReachable(); }));
        C::setHintDelegate(nullptr);
    }
}

TEST_F(ControllerTest, PhysicalNetworkDelegateRegisteredTwiceIsKeptOnceAndToldTwice)
{
    PhyDelegate d;
    EXPECT_EQ(C::registerPhyNetWorkDelegate(&d), 1);
    EXPECT_EQ(C::registerPhyNetWorkDelegate(&d), 1);
    EXPECT_EQ(d.seen, (std::vector<int>{1, 1}));
    axp::Reachability::setFakeStatus(2);
    ASSERT_TRUE(pump([&] { return d.seen.size() == 3; }));
    settle();
    EXPECT_EQ(d.seen, (std::vector<int>{1, 1, 2}));
    EXPECT_FALSE(C::isWifi());
    EXPECT_EQ(C::getInstance().phyNetworkStatusForPrev(), 1);
    C::removePhyNetWorkDelegate(&d);
    axp::Reachability::setFakeStatus(1);
    settle();
    EXPECT_EQ(d.seen.size(), 3u);
}
