// Which link each request takes, what it carries in tag 69, and the answers of trade
// listener classes: renewed tokens, repeated time-outs, invalid tokens.
#include "ControllerFixture.h"

#include "network/AxNetEventController.h"

using namespace axtest;

TEST_F(ControllerTest, RequestsTakeTheirLinkAndOnlyTradeRequestsCarryTokenAndMarkId)
{
    connectBoth();
    Page trader;
    login(trader);
    const QString token = server->currentToken();

    struct Case {
        int system, function;
        bool withListener, loggedIn;
        bool tls, stamped;
    };
    const Case cases[] = {
        {103, 300, true, false, true, true},
        {111, 1, true, false, true, true},
        {18, 1, true, false, true, true},
        {18, 2, false, false, false, false},   // without listener: TCP, and not stamped
        {114, 1, true, false, true, false},
        {114, 2, false, false, true, false},
        {104, 1, true, false, false, false},
        {104, 233, true, false, true, true},   // carries the token: never in clear
        {14, 830005, true, false, true, false},
        {101, 20056, true, false, true, false},
        {101, 51207, true, false, false, false},
        {104, 229, false, false, false, false},
        {104, 229, false, true, true, false},  // user records go over TLS while logged in
    };
    Page page;
    for (const Case& tc : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(tc.system).arg(tc.function).toStdString());
        session.loggedIn = tc.loggedIn;
        auto ev = request(tc.system, tc.function, 5);
        const int before = peer.requestsFor(tc.system, tc.function).size();
        ASSERT_TRUE(tc.withListener ? C::sendRequest(*ev, &page) : C::sendRequest(*ev));
        ASSERT_TRUE(pump([&] { return peer.requestsFor(tc.system, tc.function).size() > before; }));
        const axpeer::Request* r = last(tc.system, tc.function);
        EXPECT_EQ(r->tls, tc.tls);
        const bool hasVtk = r->reserved.count(QStringLiteral("vtk")) > 0;
        const bool hasMark = r->reserved.count(QStringLiteral("markid")) > 0;
        EXPECT_EQ(hasVtk, tc.stamped);
        EXPECT_EQ(hasMark, tc.stamped);
        if (tc.stamped) {
            EXPECT_EQ(r->reserved.at(QStringLiteral("vtk")), token);
            EXPECT_TRUE(r->reserved.at(QStringLiteral("markid")).startsWith(QStringLiteral("peer-mark-")));
        }
    }
    // The trade function checked what it received and answered the page.
    ASSERT_FALSE(server->checks().isEmpty());
    EXPECT_TRUE(server->checks().first().tokenOk);
    EXPECT_TRUE(server->checks().first().markOk);
}

TEST_F(ControllerTest, RequestWithNoNetworkSinceTheStartIsAnsweredNetworkUnavailable)
{
    C::resetForTesting();
    axp::Reachability::setFakeStatus(0);
    C::setTradeSession(&session);
    struct Case {
        int system, function;
    };
    for (const Case& tc : {Case{104, 203}, Case{103, 300}}) { // one per link
        SCOPED_TRACE(tc.system);
        Page page;
        auto ev = request(tc.system, tc.function, 9);
        EXPECT_FALSE(C::sendRequest(*ev, &page));
        EXPECT_TRUE(page.got.empty()); // never inside the send call
        ASSERT_TRUE(pump([&] { return !page.got.empty(); }));
        EXPECT_EQ(page.got[0].returnCode, ax::AxNetworkManager::kRetNoNetwork);
        EXPECT_EQ(page.got[0].errorNo, 0);
        EXPECT_EQ(page.got[0].senderId, 9);
    }
}

TEST_F(ControllerTest, ExplicitLinkSendsOnlyWhileThatLinkIsUp)
{
    C::setAddress(site());
    C::connectTCP();
    ASSERT_TRUE(pump([] { return C::isNetWorkAvailable(); }));
    Page page;
    auto overTls = request(104, 7, 1);
    EXPECT_FALSE(C::sendRequest(*overTls, &page, 2)); // TLS link down
    auto overTcp = request(103, 7, 2);
    EXPECT_TRUE(C::sendRequest(*overTcp, &page, 1));
    ASSERT_TRUE(pump([&] { return !peer.requestsFor(103, 7).isEmpty(); }));
    EXPECT_FALSE(peer.requestsFor(103, 7).first().tls);
    EXPECT_TRUE(peer.requestsFor(104, 7).isEmpty());
    settle();
    EXPECT_TRUE(page.got.empty() || page.got.front().senderId != 1);
}

TEST_F(ControllerTest, InvalidTokenRenewsByLoginAndAnswersThePagesOwnRequest)
{
    connectBoth();
    Page page;
    login(page);
    const QString first = server->currentToken();
    session.loggedIn = true;
    session.account = QStringLiteral("10001");
    session.login = std::make_shared<ax::AxTradePacket>(axpeer::TransportServer::kLoginFunction);

    page.got.clear();
    server->failNextWithInvalidToken(1);
    auto ev = request(103, 300, 77);
    const int firstId = ev->getEventID();
    ASSERT_TRUE(C::sendRequest(*ev, &page));
    ASSERT_TRUE(pump([&] { return !page.got.empty(); }));
    settle();

    ASSERT_EQ(page.got.size(), 1u); // the invalid-token answer never reached the page
    EXPECT_EQ(page.got[0].errorNo, 0);
    EXPECT_EQ(page.got[0].senderId, 77);
    EXPECT_EQ(page.got[0].firstValue, QStringLiteral("ok"));
    // Sent again under a new event id, answered under the one the page asked with: a page
    // that matches its answers by event id still finds it.
    EXPECT_EQ(page.got[0].eventId, firstId);

    ASSERT_EQ(server->logins().size(), 2);
    EXPECT_EQ(server->logins()[1].senderId, 200);
    EXPECT_TRUE(server->logins()[1].tls);
    EXPECT_NE(server->currentToken(), first);
    EXPECT_EQ(setting("Trade_Token_Key"), server->currentToken());

    const auto sent = peer.requestsFor(103, 300);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].senderId, 77);
    EXPECT_NE(sent[1].eventId, sent[0].eventId);
    EXPECT_EQ(sent[1].reserved.at(QStringLiteral("vtk")), server->currentToken());
}

TEST_F(ControllerTest, InvalidTokenReachesThePageAsFailureWhenNoRenewalIsPossibleOrItFailsAgain)
{
    connectBoth();
    Page page;
    login(page);
    page.got.clear();

    // No current account: nothing to log in with.
    server->failNextWithInvalidToken(1);
    auto ev = request(103, 300, 8);
    ASSERT_TRUE(C::sendRequest(*ev, &page));
    ASSERT_TRUE(pump([&] { return !page.got.empty(); }));
    EXPECT_EQ(page.got[0].errorNo, ax::AxNetworkController::kErrTokenInvalid);
    EXPECT_EQ(server->logins().size(), 1);

    // Renewal works but the request is refused again: sent once more, then the page hears it.
    session.account = QStringLiteral("10001");
    session.login = std::make_shared<ax::AxTradePacket>(axpeer::TransportServer::kLoginFunction);
    page.got.clear();
    server->failNextWithInvalidToken(2);
    auto again = request(103, 300, 9);
    ASSERT_TRUE(C::sendRequest(*again, &page));
    ASSERT_TRUE(pump([&] { return !page.got.empty(); }));
    settle();
    ASSERT_EQ(page.got.size(), 1u);
    EXPECT_EQ(page.got[0].errorNo, ax::AxNetworkController::kErrTokenInvalid);
    EXPECT_EQ(page.got[0].senderId, 9);
    EXPECT_EQ(peer.requestsFor(103, 300).size(), 3);
}

TEST_F(ControllerTest, RepeatedTimeOutStaysATimeOutAndIsMarked)
{
    connectBoth();
    Page page;
    login(page);
    page.got.clear();
    peer.addHandler(103, 301, [](const axpeer::Request&) { return std::optional<axpeer::Answer>(); });
    QuotePage other; // not intercepted: every time-out unmarked
    auto a = request(103, 301, 1);
    auto b = request(103, 301, 2);
    auto c = request(104, 301, 3);
    ASSERT_TRUE(C::sendRequest(*a, &page));
    ASSERT_TRUE(C::sendRequest(*b, &page));
    ASSERT_TRUE(C::sendRequest(*c, &other));
    vclock.clock.advance(ax::AxNetworkController::kDefaultSslTimeout + 1000);
    ASSERT_TRUE(pump([&] { return page.got.size() == 2; }));
    vclock.clock.advance(ax::AxNetworkController::kDefaultTimeout);
    ASSERT_TRUE(pump([&] { return other.got.size() == 1; }));
    int marked = 0;
    for (const Got& g : page.got) {
        EXPECT_EQ(g.returnCode, 1);
        EXPECT_EQ(g.errorNo, -102);
        marked += g.repeated ? 1 : 0;
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(setting("network_connect_timeout"), QStringLiteral("YES"));
    EXPECT_EQ(other.got[0].errorNo, -102);
    EXPECT_FALSE(other.got[0].repeated);

    // After a page presentation (the root writes "NO") the next one is unmarked again.
    rt("network_connect_timeout", QStringLiteral("NO"));
    page.got.clear();
    auto d = request(103, 301, 4);
    ASSERT_TRUE(C::sendRequest(*d, &page));
    vclock.clock.advance(ax::AxNetworkController::kDefaultSslTimeout + 1000);
    ASSERT_TRUE(pump([&] { return page.got.size() == 1; }));
    EXPECT_FALSE(page.got[0].repeated);
}

TEST_F(ControllerTest, RemovedListenerHearsNothingMore)
{
    connectBoth();
    peer.addHandler(104, 9, [](const axpeer::Request&) { return std::optional<axpeer::Answer>(); });
    Page page;
    auto ev = request(104, 9, 1);
    ASSERT_TRUE(C::sendRequest(*ev, &page));
    ASSERT_TRUE(pump([&] { return !peer.requestsFor(104, 9).isEmpty(); }));
    C::removeNetworkListener(&page);
    vclock.clock.advance(60000);
    settle();
    EXPECT_TRUE(page.got.empty());
}

TEST_F(ControllerTest, TimeoutSettingsFallBackToTheDefaultUnlessPositiveNumbers)
{
    struct Case {
        QVariant value;
        int tcpMs, sslMs;
    };
    const Case cases[] = {{QVariant(), 12000, 15000},          {QStringLiteral("abc"), 12000, 15000},
                          {QStringLiteral("0"), 12000, 15000}, {QStringLiteral("-3"), 12000, 15000},
                          {QStringLiteral("5"), 5000, 5000},   {QStringLiteral("2.5"), 2500, 2500}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.value.toString().toStdString());
        C::resetForTesting();
        rt("network_timeout", tc.value);
        rt("network_ssl_timeout", tc.value);
        EXPECT_EQ(C::getInstance().managerTCP().timeOut(), tc.tcpMs);
        EXPECT_EQ(C::getInstance().managerSSL().timeOut(), tc.sslMs);
    }
}

TEST_F(ControllerTest, ServerDateIsTheDayOfTheStampInTheDeviceTimeZone)
{
    connectBoth();
    const qint64 stamp = QDateTime(QDate(2026, 3, 1), QTime(20, 0), Qt::UTC).toMSecsSinceEpoch();
    server->setServerTime(stamp);
    const QTimeZone before = axp::timeZone();
    struct Case {
        QTimeZone zone;
        const char* date;
    };
    for (const Case& tc : {Case{QTimeZone::utc(), "20260301"}, Case{QTimeZone(8 * 3600), "20260302"}}) {
        axp::setTimeZone(tc.zone);
        rt("quote_init_date", QVariant());
        ax::AxConfigration::writeConfigWithKey(QStringLiteral("quote_init_date"), QVariant());
        ax::AxNetEventController::sharedInstance().sendRequestForQurnDate();
        ASSERT_TRUE(pump([] { return !setting("quote_init_date").isEmpty(); }));
        EXPECT_EQ(setting("quote_init_date"), QLatin1String(tc.date));
    }
    axp::setTimeZone(before);
    EXPECT_FALSE(peer.requestsFor(104, 203).first().tls);
}

TEST_F(ControllerTest, TrafficIsSavedInKibAddedToTheStoredHistory)
{
    connectBoth();
    ax::AxConfigration::writeUserDefaultWithKey(QStringLiteral("traffic_history"), QStringLiteral("1536"));
    const std::uint64_t now = C::getNetWorkTraffic();
    C::saveNetWorkTraffic();
    EXPECT_EQ(ax::AxConfigration::readUserDefaultWithKey(QStringLiteral("traffic_history")).toString(),
              QString::number(1536 + now));
    EXPECT_EQ(C::getNetWorkTraffic(), 0u);
}
