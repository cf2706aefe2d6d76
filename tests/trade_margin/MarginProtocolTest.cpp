// The credit counter's member records: the naming rule of their accessors (a table of
// the rule and its exceptions, and every column of the family checked against it), the
// member form (system 112, one data row, first-write wire order); and against the peer a
// margin login that fills the margin session with its stockholder accounts, a login
// answer without a fund account refused, and a member stamped with the session and then
// set, as the counter receives it.
#include "trade_margin/MarginFixture.h"

#include "trade/margin/protocol/AxMarginLoginPackets.h"

using namespace axtest;
using namespace ax;

TEST(MarginNaming, AccessorToColumn)
{
    struct Case {
        const char* accessor;
        const char* member;
        const char* column;
    } cases[] = {
        {"setFundAccount:", "", "fund_account"},
        {"setMobiletelephone:", "", "mobiletelephone"},
        {"setDynPwd1:", "", "dyn_pwd1"},
        {"getEMail", "", "e_mail"},
        {"getClientRisklevelName", "", "client_risklevel_name"},
        {"setSessionNo:", "", "SessionNo"},
        {"getUserCode", "", "UserCode"},
        {"getUserParam3", "", "UserParam3"},
        {"getExteriorAcctId", "AxMarginEntrustQuery", "exteriorAcctId"},
        {"getExteriorAcctId", "AxMarginTransactionQuery", "exteriorAcctId"},
        {"getOrderUnitDesc", "AxMarginEntrustQuery", "orderUnitDesc"},
        {"getFrozhenNo1", "AxMarginNontradeEntrustQuery", "frozhen_no_1"},
        {"setToken:", "AxMarginReservedEchoPacket", "access_token"},
        {"setCkCode:", "AxMarginReservedEchoPacket", "mob_ck_code"},
        {"setAction:", "AxMarginReservedEchoPacket", "reserve_action"},
        {"setReserveMesg:", "AxMarginReservedEchoPacket", "user_reserve_mesg"},
        {"setNo:", "AxMarginUSBKeyModifyPinPacket", "certificate_no"},
        {"setId:", "AxMarginUSBKeyModifyPinPacket", "function_id"},
        {"setAccount:", "AxMarginUSBKeyModifyPinPacket", "fund_account"},
        {"setType:", "AxMarginUSBKeyModifyPinPacket", "identity_type"},
        {"setEntrustWay:", "AxMarginUSBKeyModifyPinPacket", "op_entrust_way"},
        {"setStation:", "AxMarginUSBKeyModifyPinPacket", "op_station"},
        // An exception belongs to its member only.
        {"setType:", "AxMarginLoginPacket", "type"},
        {"getFrozhenNo1", "", "frozhen_no1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(axMemberColumnOf(QString::fromLatin1(c.accessor), QString::fromLatin1(c.member)),
                  QString::fromLatin1(c.column))
            << c.accessor << " of " << c.member;
}

TEST(MarginNaming, EveryMemberFollowsTheRuleAndTheForm)
{
    for (const AxPacketSpec* spec : marginLoginPacketSpecs()) {
        SCOPED_TRACE(spec->className);
        EXPECT_EQ(spec->subSystemNo, 112);
        for (const auto& list : {spec->request, spec->answer})
            for (const AxPacketColumnSpec& c : list)
                EXPECT_EQ(axMemberColumnOf(QString::fromLatin1(c.accessor), QString::fromLatin1(spec->className)),
                          QString::fromLatin1(c.column))
                    << c.accessor;
        // A fresh member: one data row, no column, nothing to send yet.
        std::unique_ptr<AxTablePacket> p = spec->make();
        EXPECT_EQ(p->getSubSystemNo(), 112);
        EXPECT_EQ(p->getFunctionId(), spec->functionId);
        EXPECT_EQ(p->getRowCount(), 2);
        EXPECT_EQ(p->getColumnCount(), 0);
        EXPECT_EQ(p->pack(), nullptr);
    }
}

TEST(MarginMember, FirstWriteOrderAndReplacementInPlace)
{
    AxMarginChangeUserPwdPacket p;
    p.setOldPassword(QStringLiteral("1"));
    p.setNewPassword(QStringLiteral("2"));
    p.setOldPassword(QStringLiteral("3"));
    p.setPasswordType(QString());
    EXPECT_EQ(p.getTableHeadNames(), (QStringList{"old_password", "new_password", "password_type"}));
    EXPECT_EQ(p.getStringValue(QStringLiteral("old_password")), QStringLiteral("3"));
    EXPECT_EQ(p.getStringValue(QStringLiteral("password_type")).value_or(QString()), QString());
}

TEST(MarginMember, LoginAcceptedOnlyWithAFundAccount)
{
    struct Case {
        QStringList columns, values;
        bool accepted;
    } cases[] = {
        {{"fund_account", "client_id"}, {"2001", "C2001"}, true},
        {{"error_no", "fund_account"}, {"0", "2001"}, true},
        {{"error_no", "fund_account"}, {"", "2001"}, true},
        {{"error_no", "fund_account"}, {"-51", "2001"}, false},
        {{"error_no", "client_id"}, {"0", "C2001"}, false},
        {{"fund_account"}, {"  "}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.join(',').toStdString());
        EXPECT_EQ(AxMarginLoginPacket(AxFromStream{}, answerBody(112, 200, c.columns, c.values)).isLoginAccepted(),
                  c.accepted);
    }
}

namespace {

class MarginSession : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        // Several accounts on one market, and a row the counter sends without a market.
        counter->addStockholder({"2001", "2", "0200001", "S12", "深A", "1"});
        counter->addStockholder({"2001", "2", "0200002", "S13", "深A", "0"});
        counter->addStockholder({"2001", " ", "X0009", "S99", "", "0"});
        connectBoth();
    }
};

} // namespace

TEST_F(MarginSession, LoginFillsTheSessionAndItsStockholders)
{
    login(marginForm());
    ax::AxUserTradeInfoModels* r = S::sharedManager().usermodels();
    ASSERT_TRUE(r);
    EXPECT_EQ(S::sharedManager().currentTradeType(), ax::AxTradeConfigration::kMargin);
    EXPECT_EQ(r->account, QStringLiteral("2001"));
    EXPECT_EQ(r->clientID, QStringLiteral("C2001"));
    EXPECT_FALSE(r->sessionNo.isEmpty());
    EXPECT_TRUE(r->allStockAccountReq);
    EXPECT_EQ(r->allStockAccounts(), (QStringList{"沪A-E0001", "深A-0200001", "深A-0200002"}));
    EXPECT_EQ(r->getAllStockAccountModelsWithType(QStringLiteral("2")).size(), 2u);
    const auto holders = peer.requestsFor(112, 407);
    ASSERT_EQ(holders.size(), 1);
    EXPECT_TRUE(holders.front().tls);
    EXPECT_EQ(holders.front().value("fund_account"), QStringLiteral("2001"));
}

TEST_F(MarginSession, LoginAnswerWithoutFundAccountOpensNoSession)
{
    peer.addHandler(112, 200, [](const axpeer::Request&) -> std::optional<axpeer::Answer> {
        axpeer::Answer a;
        a.columns = QStringList{"error_no", "client_id", "asset_type", "SessionNo"};
        a.rows = {{"0", "C2001", "1", "77"}};
        return a;
    });
    ASSERT_TRUE(service.submit(marginForm()));
    ASSERT_TRUE(pump([&] { return !delegate.succeeded.isEmpty() || !delegate.failures.isEmpty(); }));
    EXPECT_TRUE(delegate.succeeded.isEmpty());
    ASSERT_EQ(delegate.failures.size(), 1);
    EXPECT_FALSE(S::sharedManager().loginstatus());
    EXPECT_TRUE(peer.requestsFor(112, 407).isEmpty());
}

TEST_F(MarginSession, MemberStampedThenSetKeepsTheStampFirst)
{
    login(marginForm());
    ax::AxUserTradeInfoModels* r = S::sharedManager().usermodels();
    ASSERT_TRUE(r);
    AxTablePacket stampOnly(112, 201);
    stampOnly.appendRow();
    r->setLoginInfoToPacket(stampOnly);
    const QStringList stamp = stampOnly.getTableHeadNames();
    ASSERT_TRUE(stamp.contains(QStringLiteral("password")));

    auto p = std::make_shared<AxMarginChangeUserPwdPacket>();
    r->setLoginInfoToPacket(*p);
    p->setNewPassword(QStringLiteral("654321"));
    p->setPassword(QStringLiteral("typed-old"));
    p->setOldPassword(QStringLiteral("typed-old"));
    p->setNewPasswordCheck(QStringLiteral("654321"));
    p->setPasswordType(QStringLiteral("2"));
    p->setFundAccount(r->account);
    ax::AxNetEvent ev(p);
    p->setImeiCode(QStringLiteral("after the event")); // packed already: never sent
    Page page;
    C::sendRequest(ev, &page);
    ASSERT_TRUE(pump([&] { return !page.answers.empty(); }));

    const auto sent = peer.requestsFor(112, 201);
    ASSERT_EQ(sent.size(), 1);
    const axpeer::Request& q = sent.front();
    EXPECT_EQ(q.columns.mid(0, stamp.size()), stamp);
    EXPECT_EQ(q.columns.mid(stamp.size()), (QStringList{"new_password", "old_password", "new_password_check",
                                                        "password_type"}));
    EXPECT_EQ(q.columns.count("password"), 1);
    EXPECT_EQ(q.value("password"), QStringLiteral("typed-old"));
    EXPECT_FALSE(q.columns.contains(QStringLiteral("imei_code")));
}
