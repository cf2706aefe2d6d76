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

// The lock table belongs to the client the club verified: each trade account logged in on
// the club edition is verified on its own, and an account switch brings the current
// client's own locks, never the last verified client's.
TEST_F(ClubTradeLogin, TheLocksFollowTheCurrentClientAcrossAnAccountSwitch)
{
    rt("custumer_type_flag", QStringLiteral("jrou"));
    auto verified = [&](int n) { return pump([&] { return peer.requestsFor(100, 710106).size() == n && club().isLogin; }); };
    login(stockForm(QStringLiteral("3001")));
    ASSERT_TRUE(verified(1));
    EXPECT_EQ(peer.requestsFor(100, 710106).last().value(QStringLiteral("app_client_id")), QStringLiteral("C3001"));
    EXPECT_FALSE(club().isPermitted(QStringLiteral("9100")));
    delegate.succeeded.clear();
    login(stockForm(QStringLiteral("1001")));
    ASSERT_TRUE(verified(2));
    pump(nullptr, 50);
    ASSERT_TRUE(club().isPermitted(QStringLiteral("9100")));

    // The account switch the account bar makes.
    auto switchTo = [&](const char* key) {
        S::sharedManager().changedAccount(QString::fromUtf8(key));
        return S::sharedManager().currentAccount() == QString::fromUtf8(key);
    };
    ASSERT_TRUE(switchTo("普通交易-3001"));
    EXPECT_FALSE(club().isPermitted(QStringLiteral("9100"))) << "C3001 let into the column opened to C1001";
    ASSERT_TRUE(switchTo("普通交易-1001"));
    EXPECT_TRUE(club().isPermitted(QStringLiteral("9100")));
}
