// The club verification of a trade login on the club edition: the login service sends
// 710106 with the account's client id, the club state takes the answer's columns, a
// waiting tap is resumed by its notification, and a logout takes the verification away.
#include "trade_session/TradeFixture.h"

#include "peer/info/InfoServer.h"

using namespace axtest;

namespace {

class ClubTradeLogin : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        info = std::make_unique<axpeer::InfoServer>(peer);
        info->loadClubFixture();
        rt("trade_secu_safety", QStringLiteral("0"));
        rt("qelvinfo_market_type", QStringLiteral("岱舟策资讯-9100-false,营业部岱舟策-9200-true"));
        connectBoth();
    }
    void TearDown() override
    {
        TradeSessionTest::TearDown();
        info.reset();
    }
    static ax::AxExpUserInfoModels& club() { return S::sharedManager().expmodels(); }
    std::unique_ptr<axpeer::InfoServer> info;
};

} // namespace

TEST_F(ClubTradeLogin, ClubEditionVerifiesTheClientAndALogoutTakesItAway)
{
    rt("custumer_type_flag", QStringLiteral("jrou"));
    QObject owner;
    int resumed = 0;
    club().experienceParamsArray.append(QStringLiteral("joinBtn"));
    club().experienceFromPageIdentify = QStringLiteral("qelvgoldlevelpage");
    club().observe(QStringLiteral("qelvgoldlevelpage"), &owner, [&] { ++resumed; });
    login(stockForm());
    ASSERT_TRUE(pump([&] { return resumed == 1; }));
    const QList<axpeer::Request> sent = peer.requestsFor(100, 710106);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(QStringLiteral("app_client_id")), QStringLiteral("C1001"));
    EXPECT_TRUE(club().isLogin);
    EXPECT_FALSE(club().isByExpWay);
    EXPECT_TRUE(club().isPermitted(QStringLiteral("9100")));
    EXPECT_TRUE(navigator->shown.isEmpty()) << "the waiting tap goes on, not the trade page";

    S::sharedManager().logoutAllAccount(false);
    EXPECT_FALSE(club().isLogin);
    EXPECT_FALSE(club().isPermitted(QStringLiteral("9100")));
}

TEST_F(ClubTradeLogin, OtherEditionsSendNoVerification)
{
    login(stockForm());
    pump(nullptr, 50);
    EXPECT_TRUE(peer.requestsFor(100, 710106).isEmpty());
    EXPECT_FALSE(club().isLogin);
}
