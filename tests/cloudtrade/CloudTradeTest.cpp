// The cloud-trade families walked from their table, and both connection managers against
// the peer's cloud gateway over TLS: field protection the gateway can open, stamping,
// routes, address choice, delegates removed or re-entering, reconnection.
#include "support/Pump.h"
#include "support/TestSandbox.h"

#include "cloudtrade/AxCloudTradePackets.h"
#include "cloudtrade/AxZelbNetManager.h"
#include "config/AxConfigration.h"
#include "network/AxBusinessTable.h"
#include "network/AxNetEvent.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/cloudtrade/CloudGateway.h"
#include "platform/Reachability.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace ax;

namespace {

// The request row of a packet as it would go on the wire: columns in order, values.
std::vector<std::pair<QString, QString>> requestRow(AxTablePacket& packet)
{
    std::vector<std::pair<QString, QString>> out;
    const std::unique_ptr<AxByteData> body = packet.pack();
    if (!body)
        return out;
    AxBusinessTable t(0, 0);
    EXPECT_TRUE(t.unpack(0, body.get()));
    t.beforeFirst();
    EXPECT_TRUE(t.nextRow());
    for (int i = 0; i < t.getColumnCount(); ++i) {
        const QString name = t.getColumnName(i);
        out.emplace_back(name, t.getString(name).value_or(QString()));
    }
    return out;
}

const AxPacketSpec* spec(const char* className)
{
    for (const AxPacketSpec* s : cloudTradePacketSpecs())
        if (QByteArray(s->className) == className)
            return s;
    return nullptr;
}

std::set<QString> answerColumns(const char* className)
{
    std::set<QString> out;
    if (const AxPacketSpec* s = spec(className))
        for (const AxPacketColumnSpec& c : s->answer)
            out.insert(QString::fromLatin1(c.column));
    return out;
}

// A body of `rows` rows of the given columns, as a gateway answers.
AxByteData answerBody(const QStringList& columns, const QList<QStringList>& rows)
{
    AxBusinessTable t(0, 0);
    for (const QString& c : columns)
        t.addStringColumn(c);
    for (const QStringList& r : rows) {
        t.appendRow();
        for (int i = 0; i < columns.size(); ++i)
            t.setStringValue(columns[i], r.value(i));
    }
    return *t.pack();
}

} // namespace

TEST(CloudTradeFamilies, EveryFreshRequestHoldsOnlyTheVersionAndItsTablesAddress)
{
    std::set<std::pair<int, int>> seen;
    for (const AxPacketSpec* s : cloudTradePacketSpecs()) {
        SCOPED_TRACE(s->className);
        auto packet = s->make();
        EXPECT_EQ(packet->getFunctionId(), s->functionId);
        EXPECT_EQ(packet->getSubSystemNo(), QByteArray(s->baseName) == "AxZelbPacket" ? 120 : 200);
        const auto row = requestRow(*packet);
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0].first, QStringLiteral("version"));
        EXPECT_EQ(row[0].second, QStringLiteral("1.1.0"));
        EXPECT_TRUE(seen.insert({s->subSystemNo, s->functionId}).second) << "two classes on one address";
    }
    EXPECT_EQ(AxZelbBrokerListPacket::kFunctionId, 819022);
    EXPECT_EQ(AxGuspBrokerListPacket::kFunctionId, 818263);
    EXPECT_EQ(AxZelbStockLoginPacket::kFunctionId, AxGuspStockLoginPacket::kFunctionId);
    // The pairs differ only where the gateways do: the GUSP holdings' day gain, directories.
    std::set<QString> zelbHold = answerColumns("AxZelbStockHoldPacket"), guspHold = answerColumns("AxGuspStockHoldPacket");
    EXPECT_FALSE(zelbHold.count(QStringLiteral("day_income_balance")));
    guspHold.erase(QStringLiteral("day_income_balance"));
    EXPECT_EQ(zelbHold, guspHold);
    EXPECT_TRUE(answerColumns("AxGuspBrokerParamPacket").count(QStringLiteral("trade_type")));
    EXPECT_FALSE(answerColumns("AxZelbBrokerParamPacket").count(QStringLiteral("trade_type")));
    EXPECT_FALSE(spec("AxZelbBrokerParamFullPacket")->hasSetter(QStringLiteral("app_no")));
    EXPECT_TRUE(spec("AxGuspBrokerParamFullPacket")->hasSetter(QStringLiteral("app_no")));
}

TEST(CloudTradeFamilies, SettersKeepTheOrderOfTheirFirstCallsAndTheLastValue)
{
    AxGuspStockDoEntrustPacket order;
    order.setStockCode(QStringLiteral("600000"));
    order.setEntrustPrice(QStringLiteral("10.00"));
    order.setStockCode(QStringLiteral("600036"));
    order.setVersion(QStringLiteral("2.0.0"));
    order.setCompany_ID(QStringLiteral("C9"));
    const auto row = requestRow(order);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], std::make_pair(QStringLiteral("version"), QStringLiteral("2.0.0")));
    EXPECT_EQ(row[1], std::make_pair(QStringLiteral("stock_code"), QStringLiteral("600036")));
    EXPECT_EQ(row[2], std::make_pair(QStringLiteral("entrust_price"), QStringLiteral("10.00")));
    EXPECT_EQ(row[3], std::make_pair(QStringLiteral("comp_id"), QStringLiteral("C9")));
}

TEST(CloudTradeFamilies, AnswersReadRowByRowMissingColumnsEmptyErrorsNothing)
{
    const AxByteData body = answerBody({QStringLiteral("stock_code"), QStringLiteral("day_income_balance")},
                                       {{QStringLiteral("600000"), QStringLiteral("1.5")},
                                        {QStringLiteral("600036"), QStringLiteral("-2")},
                                        {QStringLiteral("000001"), QStringLiteral("0")}});
    auto hold = AxGuspStockHoldPacket::initWithStream(body);
    EXPECT_EQ(hold->getStockCode(), QStringLiteral("600000"));
    EXPECT_EQ(hold->getStockCode(), QStringLiteral("600000")); // a getter never moves on
    EXPECT_EQ(hold->getDayIncomeBalance(), QStringLiteral("1.5"));
    EXPECT_TRUE(hold->getStockName().isEmpty());
    EXPECT_EQ(hold->getVersion(), QStringLiteral("1.1.0"));
    EXPECT_FALSE(hold->getErrorNo().has_value());
    EXPECT_TRUE(hold->nextRow());
    EXPECT_EQ(hold->getStockCode(), QStringLiteral("600036"));
    EXPECT_TRUE(hold->nextRow());
    EXPECT_FALSE(hold->nextRow());
    EXPECT_EQ(hold->getStockCode(), QStringLiteral("000001"));

    const AxByteData error = answerBody({QStringLiteral("error_no"), QStringLiteral("error_pathinfo")},
                                        {{QStringLiteral("-7"), QStringLiteral("a/b")}});
    AxZelbManagerPacket manager(AxFromStream{}, error);
    EXPECT_EQ(manager.getErrorNo().value_or(QString()), QStringLiteral("-7"));
    EXPECT_EQ(manager.getErrorInfo1().value_or(QString()), QStringLiteral("a/b"));
    EXPECT_FALSE(manager.getErrorInfo().has_value());
}

TEST(CloudTradeFamilies, FurtherGatewayBasesCarryTheirSystems)
{
    EXPECT_EQ(AxZelbUserCenterPacket(7).getSubSystemNo(), 1);
    EXPECT_EQ(AxZelbStockTradePacket(7).getSubSystemNo(), 1000);
    EXPECT_EQ(AxZelbManagerPacket(7).getSubSystemNo(), 1001);
    EXPECT_EQ(AxZelbHKPacket(7).getSubSystemNo(), 1800);
    EXPECT_EQ(AxZelbCircleCloudPacket(7).getSubSystemNo(), 5001);
    EXPECT_EQ(AxZelbCircleCloudPacket(7).getFunctionId(), 7);
}

// --- the managers against the peer's gateway ----------------------------------------------

namespace {

class Delegate : public AxNetworkListener {
public:
    bool onNetResponse(AxNetEvent& event) override
    {
        answers.push_back(event.getEventID());
        errors.push_back(event.getErrorNO());
        if (onAnswer)
            onAnswer(event);
        return true;
    }
    std::vector<int> answers;
    std::vector<int> errors;
    std::function<void(AxNetEvent&)> onAnswer;
};

struct CloudGatewayTest : ::testing::Test {
    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        axp::Reachability::setFakeStatus(1);
        AxConfigration::resetForTesting();
        AxConfigration::sharedManager().loadConfigData();
        const axpeer::TestCerts& certs = axpeer::TestCerts::shared();
        set("network_ssl_ca_file", certs.caFile);
        set("network_ssl_cert_file", certs.clientP12File);
        set("network_ssl_cert_password", certs.clientPassword);
        // The gateway's certificate instead of the package's, whose key nobody holds.
        set("encry_cert_file", certs.encryCertFile);
        axpeer::Peer::Config c = certs.peerConfig();
        ASSERT_TRUE(peer.start(c));
        gateway = std::make_unique<axpeer::CloudGateway>(peer, certs.encryKeyFile);
        ASSERT_TRUE(gateway->hasKey());
        const QString good = QStringLiteral("127.0.0.1:0:0:0:%1:gateway").arg(peer.tlsPort());
        const QString refused = QStringLiteral("127.0.0.1:0:0:0:%1:closed").arg(axpeer::Peer::refusingPort());
        set("zelb_net_address_list", good + QLatin1Char(',') + refused + QLatin1Char(',') + refused);
        set("zelb_other_net_address_list", good + QLatin1Char(',') + refused + QLatin1Char(',') + refused +
                                               QLatin1Char(',') + refused);
    }
    void TearDown() override
    {
        AxZelbNetManager::shutdown();
        AxZelbOtherNetManager::shutdown();
        gateway.reset();
        peer.stop();
        axtest::pumpEvents(nullptr, 30);
        AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        sandbox.reset();
    }
    static void set(const char* key, const QString& value)
    {
        AxConfigration::writeConfigWithKey(QString::fromLatin1(key), value);
    }
    bool waitFor(const std::function<bool()>& done, int ms = 5000) { return axtest::pumpEvents(done, ms); }

    static std::shared_ptr<AxZelbStockLoginPacket> login(const QString& compId)
    {
        auto p = std::make_shared<AxZelbStockLoginPacket>();
        p->setAccountContent(QStringLiteral("10001"));
        p->setPassword(QStringLiteral("135790"));
        p->setSafetyInfo(QStringLiteral("通讯密码"));
        if (!compId.isNull())
            p->setCompId(compId);
        return p;
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::CloudGateway> gateway;
};

} // namespace

// Runs first: the managers' instances are made by initNetManager and live for the process.
TEST_F(CloudGatewayTest, ASendBeforeInitialisationGivesMinusOneWithThePacketStamped)
{
    AxZelbOtherNetManager::setCertId(QStringLiteral("CERT-1"));
    auto packet = login(QStringLiteral("C1"));
    Delegate d;
    if (AxZelbOtherNetManager::shared().hasInstance())
        GTEST_SKIP() << "the manager was initialised by an earlier test of this process";
    EXPECT_EQ(AxZelbOtherNetManager::sendTradeRequest(packet, &d), -1);
    EXPECT_EQ(packet->getStringValue(QStringLiteral("cert_id")).value_or(QString()), QStringLiteral("CERT-1"));
    EXPECT_NE(packet->getStringValue(QStringLiteral("password")).value_or(QString()), QStringLiteral("135790"));
    EXPECT_FALSE(packet->getStringValue(QStringLiteral("secret_key_info")).value_or(QString()).isEmpty());
    EXPECT_EQ(AxZelbOtherNetManager::sendTradeRequest(nullptr, &d), -1);
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(CloudGatewayTest, ALoginLeavesEncipheredTheGatewayOpensItAndItsCompanyRoutesLaterRequests)
{
    ASSERT_EQ(AxZelbNetManager::initNetManager(0, QStringLiteral("INST-A")), QStringLiteral("0"));
    AxZelbNetManager::setCertId(QStringLiteral("CERT-Z"));
    Delegate d;
    auto packet = login(QStringLiteral("COMP-7"));
    const int id = AxZelbNetManager::sendTradeRequest(packet, &d);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(waitFor([&] { return d.answers.size() == 1; }));
    EXPECT_EQ(d.answers[0], id);

    const auto logins = gateway->requestsFor(120, 819200);
    ASSERT_EQ(logins.size(), 1);
    const axpeer::CloudRequest& seen = logins[0];
    EXPECT_NE(seen.wire.value(QStringLiteral("password")), QStringLiteral("135790"));
    EXPECT_NE(seen.wire.value(QStringLiteral("safety_info")), QStringLiteral("通讯密码"));
    ASSERT_TRUE(seen.keyDeciphered);
    EXPECT_EQ(seen.cipher, QStringLiteral("AES-256"));
    EXPECT_EQ(seen.keyLength, 32);
    EXPECT_EQ(seen.plain.at(QStringLiteral("password")), QStringLiteral("135790"));
    EXPECT_EQ(seen.plain.at(QStringLiteral("safety_info")), QStringLiteral("通讯密码"));
    EXPECT_EQ(seen.plain.at(QStringLiteral("inst_id")), QStringLiteral("INST-A"));
    EXPECT_EQ(seen.plain.at(QStringLiteral("cert_id")), QStringLiteral("CERT-Z"));
    EXPECT_EQ(seen.wire.columns.first(), QStringLiteral("version"));
    EXPECT_EQ(seen.wire.tags.at(QStringLiteral("71")), QStringLiteral("COMP-7"));
    // The caller's packet holds what was sent, never the plain password again.
    EXPECT_EQ(packet->getStringValue(QStringLiteral("password")).value_or(QString()),
              seen.wire.value(QStringLiteral("password")));

    // The answer reads through the family class; later requests carry the route.
    auto money = std::make_shared<AxZelbStockMoneyPacket>();
    money->setCertId(QStringLiteral("OWN-CERT"));
    AxZelbNetManager::sendTradeRequest(money, &d);
    ASSERT_TRUE(waitFor([&] { return d.answers.size() == 2; }));
    const auto moneys = gateway->requestsFor(120, 819203);
    ASSERT_EQ(moneys.size(), 1);
    EXPECT_EQ(moneys[0].wire.tags.at(QStringLiteral("71")), QStringLiteral("COMP-7"));
    EXPECT_EQ(moneys[0].plain.at(QStringLiteral("cert_id")), QStringLiteral("OWN-CERT"));
    EXPECT_FALSE(moneys[0].plain.count(QStringLiteral("secret_key_info")));
    EXPECT_FALSE(moneys[0].wire.arrayTags.count(QStringLiteral("84")));

    // A login without a company id ends the route.
    AxZelbNetManager::sendTradeRequest(login(QString()), &d);
    AxZelbNetManager::sendTradeRequest(std::make_shared<AxZelbStockMoneyPacket>(), &d);
    ASSERT_TRUE(waitFor([&] { return d.answers.size() == 4; }));
    EXPECT_FALSE(gateway->requestsFor(120, 819203).last().wire.tags.count(QStringLiteral("71")));
}

TEST_F(CloudGatewayTest, TheSecondManagerSendsTheRouteListAndTakes331100AsALogin)
{
    ASSERT_EQ(AxZelbOtherNetManager::initNetManager(0, QStringLiteral("INST-B")), QStringLiteral("0"));
    // 331100 is no function of the families: the gateway answers it plainly.
    peer.setAnswer(200, 331100, axpeer::Answer{});
    peer.setAnswer(120, 331100, axpeer::Answer{});
    Delegate d;
    auto other = std::make_shared<AxGuspPacket>(331100);
    other->setCompany_ID(QStringLiteral("ROUTE-9"));
    AxZelbOtherNetManager::sendTradeRequest(other, &d);
    AxZelbOtherNetManager::sendTradeRequest(std::make_shared<AxGuspStockMoneyPacket>(), &d);
    ASSERT_TRUE(waitFor([&] { return d.answers.size() == 2; }));
    const auto all = peer.requests();
    ASSERT_GE(all.size(), 2);
    for (const axpeer::Request& r : all) {
        if (r.system != 200) continue;
        ASSERT_TRUE(r.arrayTags.count(QStringLiteral("84"))) << r.function;
        EXPECT_EQ(r.arrayTags.at(QStringLiteral("84")), (QStringList{QString(), QStringLiteral("20080"), QString()}));
    }
    EXPECT_EQ(gateway->requestsFor(200, 819203).first().wire.tags.at(QStringLiteral("71")), QStringLiteral("ROUTE-9"));

    // On the first manager 331100 is no login: the route stays as it was.
    ASSERT_EQ(AxZelbNetManager::initNetManager(0, QStringLiteral("INST-A")), QStringLiteral("0"));
    AxZelbNetManager::setCompId(QStringLiteral("FIRST"));
    auto notLogin = std::make_shared<AxZelbPacket>(331100);
    notLogin->setCloudColumn(QStringLiteral("comp_id"), QStringLiteral("IGNORED"));
    AxZelbNetManager::sendTradeRequest(notLogin, &d);
    ASSERT_TRUE(waitFor([&] { return d.answers.size() == 3; }));
    EXPECT_EQ(AxZelbNetManager::shared().compId(), QStringLiteral("FIRST"));
    EXPECT_EQ(AxZelbOtherNetManager::shared().compId(), QStringLiteral("ROUTE-9")); // no shared state
}

TEST_F(CloudGatewayTest, AnIndexOutsideTheListConnectsToTheFirstEntryAndAReInitialisationRestamps)
{
    ASSERT_EQ(AxZelbNetManager::initNetManager(1, QStringLiteral("X")), QStringLiteral("-1")); // entry 1 refuses
    EXPECT_EQ(AxZelbNetManager::initNetManager(5, QStringLiteral("INST-5")), QStringLiteral("0"));
    EXPECT_EQ(AxZelbNetManager::initNetManager(-1, QStringLiteral("INST-NEW")), QStringLiteral("0"));
    Delegate d;
    auto packet = std::make_shared<AxZelbStockHoldPacket>();
    packet->setInstId(QStringLiteral("CALLER"));
    AxZelbNetManager::sendTradeRequest(packet, &d);
    ASSERT_TRUE(waitFor([&] { return d.answers.size() == 1; }));
    EXPECT_EQ(gateway->requestsFor(120, 819204).first().plain.at(QStringLiteral("inst_id")), QStringLiteral("INST-NEW"));
}

TEST_F(CloudGatewayTest, ARemovedDelegateGetsNoneOfItsAnswersAndOneSendingFromItsAnswerGoesOn)
{
    ASSERT_EQ(AxZelbNetManager::initNetManager(0, QStringLiteral("I")), QStringLiteral("0"));
    Delegate removed, reentrant;
    AxZelbNetManager::sendTradeRequest(std::make_shared<AxZelbStockMoneyPacket>(), &removed);
    AxZelbNetManager::sendTradeRequest(std::make_shared<AxZelbStockHoldPacket>(), &removed);
    AxZelbNetManager::removeNetResponseListener(&removed);
    EXPECT_EQ(AxZelbNetManager::shared().pendingCount(), 0);

    // From its answer the delegate removes itself and sends again: no lock-up.
    reentrant.onAnswer = [&](AxNetEvent&) {
        if (reentrant.answers.size() > 1) return;
        AxZelbNetManager::removeNetResponseListener(&reentrant);
        AxZelbNetManager::sendTradeRequest(std::make_shared<AxZelbStockAccountInfoPacket>(), &reentrant);
    };
    AxZelbNetManager::sendTradeRequest(std::make_shared<AxZelbStockMoneyPacket>(), &reentrant);
    ASSERT_TRUE(waitFor([&] { return reentrant.answers.size() == 2; }));
    waitFor([&] { return gateway->requestsFor(120, 819204).size() == 1; }, 1000);
    axtest::pumpEvents(nullptr, 100);
    EXPECT_TRUE(removed.answers.empty());
    EXPECT_EQ(gateway->requestsFor(120, 819205).size(), 1);
}

TEST_F(CloudGatewayTest, AfterShutdownASendReconnectsToTheLastAddress)
{
    ASSERT_EQ(AxZelbNetManager::initNetManager(0, QStringLiteral("I")), QStringLiteral("0"));
    const int before = peer.acceptedConnections();
    AxZelbNetManager::shutdown();
    EXPECT_FALSE(AxZelbNetManager::shared().transport()->isConnected());
    Delegate d;
    AxZelbNetManager::sendTradeRequest(std::make_shared<AxZelbStockMoneyPacket>(), &d);
    ASSERT_TRUE(waitFor([&] { return d.answers.size() == 1; }));
    EXPECT_EQ(d.errors[0], 0);
    EXPECT_EQ(peer.acceptedConnections(), before + 1);
    EXPECT_EQ(gateway->requestsFor(120, 819203).size(), 1);
}
