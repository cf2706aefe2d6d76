// The counter packet families against the peer's counters: every row of every family
// goes out stamped by a real session, with its function, system and columns as the
// table says, and its answer reads back through the row's getters; the option and
// futures logins fill their sessions; refusals and silence reach the caller as failures.
#include "network/AxTradeAnswer.h"
#include "peer/trade/Counters.h"
#include "peer/trade/FundDesk.h"
#include "trade/derivatives/futures/AxFutsLogin.h"
#include "trade/derivatives/futures/AxFutsTradePackets.h"
#include "trade/derivatives/options/AxOptionPackets.h"
#include "trade/derivatives/othermarket/AxOtherTradeMarketPackets.h"
#include "trade/fund/AxFundPackets.h"
#include "trade/newstock/AxNewStockPackets.h"
#include "trade/suitability/AxSuitabilityPackets.h"
#include "trade_session/TradeFixture.h"

#include <map>

namespace axtest {
namespace {

using ax::AxPacketSpec;

using Caller = JudgedCaller;

// Values a row's columns take where the counter's state decides the outcome; a key
// "Class.column" is for that class only. Other columns get "v-<column>".
using Values = std::map<std::string, QString>;

class CountersTest : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        counters = std::make_unique<axpeer::Counters>(peer, *counter);
        counters->loadDefaultFixture();
        // A second order of each kind, so that both cancels of a family find one.
        counters->rows(18, 9120) << axpeer::QueryRow{{QStringLiteral("entrust_no"), QStringLiteral("2")},
                                                     {QStringLiteral("exchange_type"), QStringLiteral("1")},
                                                     {QStringLiteral("entrust_status"), QStringLiteral("2")}};
        counters->rows(103, 7410) << axpeer::QueryRow{{QStringLiteral("entrust_no"), QStringLiteral("2")},
                                                      {QStringLiteral("fund_code"), QStringLiteral("000001")}};
        connectBoth();
    }
    void TearDown() override
    {
        counters.reset();
        TradeSessionTest::TearDown();
    }

    static ax::AxTradeLoginForm form(int type, const char* account)
    {
        ax::AxTradeLoginForm f = stockForm(QString::fromLatin1(account));
        f.tradeType = type;
        f.tradeTypeName = S::tradeTypeNameForType(type);
        return f;
    }
    // A futures login (no stockholder query follows it).
    void futuresLogin()
    {
        ASSERT_TRUE(service.submit(form(S::kFutures, "5001")));
        ASSERT_TRUE(pump([&] { return !delegate.succeeded.isEmpty() || !delegate.failures.isEmpty(); }));
        ASSERT_TRUE(delegate.failures.isEmpty()) << delegate.failures.join(QLatin1Char('|')).toStdString();
    }

    std::unique_ptr<Caller> send(std::shared_ptr<ax::AxTablePacket> p, int sender = 7)
    {
        ax::AxNetEvent ev(p);
        ev.setSenderId(sender);
        auto c = std::make_unique<Caller>();
        C::sendRequest(ev, c.get());
        pump([&] { return c->answered; });
        return c;
    }

    // Every row of `family`: stamped by the current session, each request column set in
    // table order, sent; the peer saw exactly the stamp's columns followed by the new
    // ones in first-touched order, and the answer reads through every getter.
    void walk(ax::AxPacketFamilySpecs family, const Values& values)
    {
        ASSERT_FALSE(family.empty());
        for (const AxPacketSpec* spec : family) {
            SCOPED_TRACE(spec->className);
            std::shared_ptr<ax::AxTablePacket> p = spec->make();
            EXPECT_EQ(p->getSubSystemNo(), spec->subSystemNo);
            EXPECT_EQ(p->getFunctionId(), spec->functionId);
            S::sharedManager().usermodels()->setLoginInfoToPacket(*p);
            QStringList expected = p->getTableHeadNames();
            std::map<QString, QString> sent;
            for (int c = 0; c < expected.size(); ++c)
                sent[expected[c]] = p->getStringValue(expected[c]).value_or(QString());
            for (const ax::AxPacketColumnSpec& c : spec->request) {
                const QString column = QString::fromLatin1(c.column);
                QString value = QStringLiteral("v-") + column;
                if (auto it = values.find(std::string(spec->className) + "." + c.column); it != values.end())
                    value = it->second;
                else if (auto g = values.find(c.column); g != values.end())
                    value = g->second;
                else if (sent.count(column))
                    value = sent[column]; // the session's own value stays
                else if (column.endsWith(QLatin1String("price")) || column.endsWith(QLatin1String("amount")) ||
                         column.endsWith(QLatin1String("balance")) || column.endsWith(QLatin1String("share")) ||
                         column.endsWith(QLatin1String("shares")))
                    value = QStringLiteral("7"); // the counters read numbers only as exact decimals
                // Integer cells take a number: the given or stamped one, else 7.
                bool numeric = false;
                value.toLongLong(&numeric);
                if (c.type == 'I' && !numeric)
                    value = QStringLiteral("7");
                c.set(*p, value);
                sent[column] = value;
                if (!expected.contains(column))
                    expected << column;
            }
            peer.clearRecords();
            std::unique_ptr<Caller> answer = send(p);
            ASSERT_TRUE(answer->answered);
            const QList<axpeer::Request> got = peer.requestsFor(spec->subSystemNo, spec->functionId);
            ASSERT_EQ(got.size(), 1);
            EXPECT_EQ(got[0].columns, expected);
            for (const QString& column : expected)
                EXPECT_EQ(got[0].value(column), sent[column]) << column.toStdString();
            EXPECT_TRUE(answer->verdict.success) << answer->verdict.errorInfo.toStdString();
            ASSERT_TRUE(answer->body);
            std::unique_ptr<ax::AxTablePacket> back = spec->decode(*answer->body);
            for (const ax::AxPacketColumnSpec& c : spec->answer) {
                const QVariant v = c.get(*back);
                const std::optional<QString> cell = back->getStringValue(QString::fromLatin1(c.column));
                EXPECT_EQ(v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt, cell) << c.accessor;
            }
        }
    }

    std::unique_ptr<axpeer::Counters> counters;
};

TEST_F(CountersTest, FuturesRowsGoOutOnTheFuturesCounterWithTheFuturesSession)
{
    futuresLogin();
    walk(ax::futsTradePacketSpecs(),
         {{"account_content", QStringLiteral("5001")}, {"input_content", QStringLiteral("1")},
          {"contract_code", QStringLiteral("CU2407")}, {"futu_exch_type", QStringLiteral("F1")},
          {"seat_no", QStringLiteral("S101")}, {"entrust_no", QStringLiteral("1")},
          {"bank_no", QStringLiteral("B01")}, {"bank_account", QStringLiteral("6222000011112222")},
          {"bank_password", QStringLiteral("444444")}, {"fund_password", QStringLiteral("333333")},
          {"transfer_direction", QStringLiteral("1")}, {"occur_balance", QStringLiteral("100")},
          {"password_type", QStringLiteral("2")}, {"old_password", QStringLiteral("111111")},
          {"new_password", QStringLiteral("111111")}, {"new_password_check", QStringLiteral("111111")},
          {"AxFutsBankFutuTransFlowQuery.entrust_no", QString()}});
    // The transfer moved the money into the futures account and left a record.
    EXPECT_EQ(counters->rows(111, 1508)[0].at(QStringLiteral("enable_balance")), QStringLiteral("742340.00"));
    EXPECT_EQ(counters->rows(111, 1012).size(), 1);
}

TEST_F(CountersTest, OptionRowsGoOutOnTheOptionCounterWithTheOptionSession)
{
    login(form(S::kOption, "3001"));
    walk(ax::optionPacketSpecs(),
         {{"option_code", QStringLiteral("10000001")}, {"stock_code", QStringLiteral("510050")},
          {"exchange_type", QStringLiteral("1")}, {"entrust_no", QStringLiteral("1")},
          {"entrust_oc", QStringLiteral("O")}, {"entrust_bs", QStringLiteral("1")},
          {"entrust_amount", QStringLiteral("100")},
          {"AxOptionNoEntrustQueryPacket.entrust_no", QStringLiteral("2")},
          // An order the option account's money covers.
          {"AxOptionEntrustPacket.entrust_price", QStringLiteral("0.1000")},
          {"AxOptionEntrustPacket.entrust_amount", QStringLiteral("1")}});
    EXPECT_EQ(counters->rows(18, 9130)[0].at(QStringLiteral("locked_amount")), QStringLiteral("10100"));
}

TEST_F(CountersTest, OtherMarketRowsGoOutOnTheirCounter)
{
    login(stockForm());
    walk(ax::otherTradeMarketPacketSpecs(), {{"contract_code", QStringLiteral("Ag(T+D)")}});
}

TEST_F(CountersTest, SuitabilityFundAndNewStockRowsGoOutOnTheSecuritiesCounter)
{
    login(stockForm());
    walk(ax::suitabilityPacketSpecs(),
         {{"batch_entrust_info", QStringLiteral("1,A;2,A")}, {"CommBatchEntrustInfo", QStringLiteral("1,A;2,A")},
          {"corp_risk_level", QStringLiteral("3")}, {"batch_info", QStringLiteral("1,A0002")},
          {"fund_code", QStringLiteral("000001")}, {"fund_company", QStringLiteral("01")},
          {"client_rights", QStringLiteral("kO")}, {"stock_code", QString()}, {"exchange_type", QString()},
          {"client_risklevel", QStringLiteral("2")}});
    // The fund questionnaire's level, then kept as the client accepted it.
    EXPECT_EQ(counters->riskLevel(), QStringLiteral("2"));
    EXPECT_EQ(counters->agreementOf(QStringLiteral("A0002"), 'z'), QStringLiteral("N")); // signed, then cancelled
    // The fund desk answers the contract documents and redemptions of the family.
    axpeer::FundDesk funds(peer, *counters, *counter);
    walk(ax::fundPacketSpecs(),
         {{"fund_code", QStringLiteral("000001")}, {"fund_company", QStringLiteral("01")}, {"amount", QStringLiteral("1")},
          {"AxFundOpenAccountPakcet.fund_company", QStringLiteral("02")},
          {"entrust_no", QStringLiteral("1")}, {"balance", QStringLiteral("1000")},
          {"CommBatchEntrustInfo", QStringLiteral("1,A;2,A")},
          {"AxTradeCancellationForFund.entrust_no", QStringLiteral("2")}});
    walk(ax::newStockPacketSpecs(),
         {{"stock_code", QStringLiteral("732001")}, {"exchange_type", QStringLiteral("1")},
          {"stock_account", QStringLiteral("A0002")},
          {"AxSubscribePayOrCanclePacket.stock_code", QStringLiteral("732002")},
          {"ipo_accancel_amount", QStringLiteral("100")},
          {"batch_entrust_info", QStringLiteral("1,A0002,732001,12.35,1000;1,A0002,999999,1.00,1000")}});
    // The give-up reduced the allotment.
    EXPECT_EQ(counters->rows(103, 414)[0].at(QStringLiteral("occur_amount")), QStringLiteral("400"));
}

TEST_F(CountersTest, ACallerReaddressesARowToTheMarginOrEditionSystemAndSecretsStayOnTheTradeLink)
{
    // The bases pin their counter for any function, and keep a system they are given.
    EXPECT_EQ(ax::AxFutsTradePacket(1234).getSubSystemNo(), 111);
    EXPECT_EQ(ax::AxOptionPacket(1234).getSubSystemNo(), 18);
    EXPECT_EQ(ax::AxOtherTradeMarketPacket(1234).getSubSystemNo(), 118);
    EXPECT_EQ(ax::AxFutsTradePacket(103, 9120).getSubSystemNo(), 103);

    login(stockForm());
    auto quota = std::make_shared<ax::AxUserRationQuery>();
    quota->setSubSystemNo(112);
    S::sharedManager().usermodels()->setLoginInfoToPacket(*quota);
    quota->setExchangeType(QStringLiteral("2"));
    peer.clearRecords();
    std::unique_ptr<Caller> q = send(quota);
    ASSERT_EQ(peer.requestsFor(112, 28525).size(), 1);
    EXPECT_TRUE(q->verdict.success);
    ASSERT_TRUE(q->body);
    ax::AxUserRationQuery back(ax::AxFromStream{}, *q->body);
    EXPECT_EQ(back.getEnableAmount(), QStringLiteral("4500"));

    // The edition's system 5003 and the other-market counter travel over the plain link,
    // except a request that carries a password.
    auto questions = std::make_shared<ax::AxTradeSuitableQuesQuery>();
    questions->setSubSystemNo(5003);
    S::sharedManager().usermodels()->setLoginInfoToPacket(*questions);
    questions->setOrganFlag(QStringLiteral("0"));
    auto check = std::make_shared<ax::AxOtherCodeCheckPacket>();
    check->setContractCode(QStringLiteral("Ag(T+D)"));
    auto transfer = std::make_shared<ax::AxOtherBankTransferPacket>();
    transfer->setBankPassword(QStringLiteral("444444"));
    transfer->setOccurBalance(QStringLiteral("1"));
    for (const auto& p : {std::static_pointer_cast<ax::AxTablePacket>(questions),
                          std::static_pointer_cast<ax::AxTablePacket>(check),
                          std::static_pointer_cast<ax::AxTablePacket>(transfer)})
        EXPECT_TRUE(send(p)->answered);
    ASSERT_EQ(peer.requestsFor(5003, 28339).size(), 1);
    EXPECT_TRUE(peer.requestsFor(5003, 28339)[0].tls);
    ASSERT_EQ(peer.requestsFor(118, 1002).size(), 1);
    EXPECT_FALSE(peer.requestsFor(118, 1002)[0].tls);
    ASSERT_EQ(peer.requestsFor(118, 1011).size(), 1);
    EXPECT_TRUE(peer.requestsFor(118, 1011)[0].tls);
}

TEST_F(CountersTest, AnOptionLoginKeepsBothStockholderAccountsAndTheLastMainFundAccountOfEachKind)
{
    counter->addStockholder({QStringLiteral("3001"), QStringLiteral("2"), QStringLiteral("OP0002"), QStringLiteral("S22"),
                             QStringLiteral("深圳"), QStringLiteral("1")});
    counter->setOptionFundAccounts({{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("C3001")},
                                    {QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("B3001")},
                                    {QStringLiteral("0"), QStringLiteral("B"), QStringLiteral("B9999")},
                                    {QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("B3002")}});
    login(form(S::kOption, "3001"));
    ASSERT_EQ(peer.requestsFor(18, 200).size(), 1);
    ASSERT_TRUE(pump([] { return !S::sharedManager().usermodels()->optionFundAccountOpt.isEmpty(); }));
    const ax::AxUserTradeInfoModels* r = S::sharedManager().usermodels();
    EXPECT_EQ(r->allStockAccounts().size(), 2);
    EXPECT_EQ(r->stockAccountWithExchangeType(QStringLiteral("2")), QStringLiteral("OP0002"));
    EXPECT_EQ(r->optionFundAccountComm, QStringLiteral("C3001"));
    EXPECT_EQ(r->optionFundAccountOpt, QStringLiteral("B3002"));
    ASSERT_EQ(peer.requestsFor(18, 28511).size(), 1);
    ASSERT_EQ(peer.requestsFor(18, 602).size(), 1);
    EXPECT_EQ(peer.requestsFor(18, 602)[0].value(QStringLiteral("fund_account")), QString());
}

TEST_F(CountersTest, AFuturesLoginFillsTheFuturesSessionOnTheConfiguredBranchAndLogoutWipesThePassword)
{
    futuresLogin();
    ASSERT_EQ(peer.requestsFor(111, 28017).size(), 1);
    const axpeer::Request login = peer.requestsFor(111, 28017)[0];
    EXPECT_TRUE(login.tls);
    EXPECT_EQ(login.value(QStringLiteral("branch_no")), QStringLiteral("1001"));
    EXPECT_EQ(login.value(QStringLiteral("account_content")), QStringLiteral("5001"));
    EXPECT_EQ(login.value(QStringLiteral("entrust_way")), QStringLiteral("8"));
    EXPECT_TRUE(peer.requestsFor(103, 407).isEmpty()); // no stockholders on the futures counter
    S& s = S::sharedManager();
    ASSERT_EQ(s.currentTradeType(), S::kFutures);
    ax::AxUserTradeInfoModels* r = s.usermodels();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->account, QStringLiteral("5001"));
    EXPECT_EQ(r->branchNo, QStringLiteral("1001"));
    EXPECT_EQ(r->clientName, QStringLiteral("期货客户"));
    EXPECT_TRUE(r->clientID.isEmpty());
    EXPECT_EQ(r->password, QStringLiteral("111111"));

    // The session stamps the futures requests; the counter accepts them.
    auto fund = std::make_shared<ax::AxFutsClientFundQuery>();
    r->setLoginInfoToPacket(*fund);
    std::unique_ptr<Caller> capital = send(fund);
    ASSERT_TRUE(capital->verdict.success) << capital->verdict.errorInfo.toStdString();
    ASSERT_TRUE(capital->body);
    EXPECT_EQ(ax::AxFutsClientFundQuery(ax::AxFromStream{}, *capital->body).getEnableBalance(), QStringLiteral("742240.00"));

    const QString key = S::tradeTypeNameForType(S::kFutures) + QStringLiteral("-5001");
    s.logout();
    ASSERT_TRUE(s.recordForKey(key));
    EXPECT_TRUE(s.recordForKey(key)->password.isEmpty());

    // Another broker's branch comes from the settings; this counter refuses it.
    rt("futures_branch_no", QStringLiteral("2002"));
    auto other = ax::buildFutsLoginPacket(form(S::kFutures, "5001"));
    EXPECT_EQ(other->getStringValue(QStringLiteral("branch_no")), QStringLiteral("2002"));
    delegate.succeeded.clear();
    ASSERT_TRUE(service.submit(form(S::kFutures, "5001")));
    ASSERT_TRUE(pump([&] { return !delegate.failures.isEmpty(); }));
    EXPECT_EQ(delegate.failures.back(), QStringLiteral("营业部不符"));
}

TEST_F(CountersTest, EveryInjectedRefusalAndSilenceReachesTheCallerAsAFailure)
{
    futuresLogin();
    auto stamped = [] {
        auto p = std::make_shared<ax::AxFutsClientFundQuery>();
        S::sharedManager().usermodels()->setLoginInfoToPacket(*p);
        return p;
    };
    using K = axpeer::Counters::Refusal;
    for (K kind : {K::DatasetOnly, K::MessageOnly, K::Both}) {
        const QString text = QStringLiteral("柜台拒绝%1").arg(static_cast<int>(kind));
        counters->refuseNext(111, 1508, kind, 4101, text);
        std::unique_ptr<Caller> c = send(stamped());
        ASSERT_TRUE(c->answered);
        EXPECT_FALSE(c->verdict.success) << static_cast<int>(kind);
        EXPECT_FALSE(c->verdict.transportFailure);
        EXPECT_EQ(c->verdict.errorInfo, text);
    }
    EXPECT_TRUE(send(stamped())->verdict.success);

    counters->silenceNext(111, 1508);
    auto p = stamped();
    ax::AxNetEvent ev(p);
    ev.setSenderId(9);
    Caller c;
    C::sendRequest(ev, &c);
    pump([&] { return peer.requestsFor(111, 1508).size() >= 5; });
    EXPECT_FALSE(c.answered);
    vclock.clock.advance(120'000);
    ASSERT_TRUE(pump([&] { return c.answered; }));
    EXPECT_FALSE(c.verdict.success);
    EXPECT_TRUE(c.verdict.transportFailure);
}

} // namespace
} // namespace axtest
