// The bank transfer business below its pages: which passwords a bank's flag string asks
// for (rows shown, columns sent), and the bank book of the peer reached through the
// client's own packets: a transfer moves the book and today's flow lists it, a balance
// answered with a serial only is carried by its record once the bank is done, and the
// option account's book on its own counter.
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "peer/trade/Counters.h"
#include "platform/NumberText.h"
#include "trade/bank/AxBankBalancePoll.h"
#include "trade/bank/AxBankPackets.h"
#include "trade/bank/AxBankPasswordFlags.h"
#include "trade_session/TradeFixture.h"

namespace axtest {
namespace {

using ax::AxBankPasswordFlags;
using Rows = AxBankPasswordFlags::Rows;

TEST(BankPasswordFlags, FlagStringsAndPageTypesChooseTheRowsShownAndTheColumnsSent)
{
    struct Case {
        const char* flags;
        Rows in, out, balance; // page types 0, 1, 2
    };
    const Case cases[] = {
        // The default: bank password in and for a balance, fund password out.
        {"1|0|0|1|1|0|0", {true, false}, {false, true}, {true, false}},
        {"", {true, false}, {false, true}, {true, false}}, // no string: the default
        {"1|1|1|1|1|1|1", {true, true}, {true, true}, {true, true}},
        {"0|0|0|0|0|0|0", {}, {}, {}},
        {"0|1|1|0|0|1|0", {false, true}, {true, false}, {false, true}},
        // 12 characters or fewer ask for nothing, whatever they hold.
        {"1|1|1|1|1|1|", {}, {}, {}},
        {"111111111111", {}, {}, {}},
        {"1|1", {}, {}, {}},
        // 13 characters: read at 0, 2 ... 10, the last position is not read.
        {"1111111111110", {true, true}, {true, true}, {true, true}},
        {"0|0|0|0|0|0|1", {}, {}, {}},
    };
    for (const Case& c : cases) {
        const QString flags = QString::fromLatin1(c.flags);
        SCOPED_TRACE(c.flags);
        const Rows expected[] = {c.in, c.out, c.balance};
        for (int type = 0; type < 3; ++type) {
            const Rows rows = AxBankPasswordFlags::rowsFor(flags, type);
            EXPECT_EQ(rows, expected[type]) << "page type " << type;
            // What is shown is what is sent: the request carries exactly those columns.
            std::shared_ptr<ax::AxTablePacket> p;
            if (type == 2) {
                auto q = std::make_shared<ax::AxBankBalanceQuery>();
                AxBankPasswordFlags::applyPasswords(*q, rows, QStringLiteral("444444"), QStringLiteral("333333"));
                p = q;
            } else {
                auto q = std::make_shared<ax::AxBankTransferPacket>();
                AxBankPasswordFlags::applyPasswords(*q, rows, QStringLiteral("444444"), QStringLiteral("333333"));
                p = q;
            }
            const QStringList columns = p->getTableHeadNames();
            EXPECT_EQ(columns.contains(QStringLiteral("bank_password")), expected[type].bankPassword) << type;
            EXPECT_EQ(columns.contains(QStringLiteral("fund_password")), expected[type].fundPassword) << type;
        }
    }
    // A bank row's string: bank_password_require, else showpassword, else the default.
    EXPECT_EQ(AxBankPasswordFlags::flagsOf(QStringLiteral("1|1|1|1|1|1|1"), QStringLiteral("0|0|0|0|0|0|0")),
              QStringLiteral("1|1|1|1|1|1|1"));
    EXPECT_EQ(AxBankPasswordFlags::flagsOf(QString(), QStringLiteral("0|0|0|0|0|0|0")), QStringLiteral("0|0|0|0|0|0|0"));
    EXPECT_EQ(AxBankPasswordFlags::flagsOf(QString(), QString()), AxBankPasswordFlags::kDefault);
}

// The family as its table says: one class per function on system 103, every class with
// the typed login setters (9607-9609 without branch_no), and a request whose columns are
// those first written, in that order, a column written twice keeping the later value.
TEST(BankPackets, EveryClassOfTheFamilyWritesItsColumnsInTheOrderOfFirstWrite)
{
    const QStringList login = {"SessionNo", "UserCode", "UserParam1", "UserParam2", "UserParam3", "branch_no",
                               "client_id", "client_ver", "entrust_safety", "imei_code", "internal_ip", "mac_addr",
                               "mobile_uuid", "op_entrust_way", "op_station", "password", "version"};
    QList<int> functions;
    for (const ax::AxPacketSpec* spec : ax::bankPacketSpecs()) {
        SCOPED_TRACE(spec->className);
        functions << spec->functionId;
        EXPECT_EQ(spec->subSystemNo, 103);
        const bool noBranch = spec->functionId >= 9607 && spec->functionId <= 9609;
        for (const QString& c : login)
            EXPECT_EQ(spec->hasSetter(c), !(noBranch && c == QLatin1String("branch_no"))) << c.toStdString();
        std::unique_ptr<ax::AxTablePacket> p = spec->make();
        EXPECT_TRUE(p->getTableHeadNames().isEmpty());
        QStringList written;
        for (auto it = spec->request.rbegin(); it != spec->request.rend(); ++it) {
            it->set(*p, QStringLiteral("first"));
            written << QString::fromLatin1(it->column);
        }
        for (const ax::AxPacketColumnSpec& c : spec->request)
            c.set(*p, QStringLiteral("v-") + QString::fromLatin1(c.column));
        EXPECT_EQ(p->getTableHeadNames(), written);
        for (const ax::AxPacketColumnSpec& c : spec->request)
            EXPECT_EQ(p->getStringValue(QString::fromLatin1(c.column)), QStringLiteral("v-") + QString::fromLatin1(c.column));
    }
    EXPECT_EQ(functions, (QList<int>{452, 500, 502, 501, 418, 103, 9601, 9602, 9603, 9604, 9605, 9606, 9607, 9608, 9609,
                                     9610, 9613, 9614}));
}

using Caller = JudgedCaller;

class BankBookTest : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        counters = std::make_unique<axpeer::Counters>(peer, *counter);
        counters->loadDefaultFixture();
        connectBoth();
    }
    void TearDown() override
    {
        counters.reset();
        TradeSessionTest::TearDown();
    }
    template <class P>
    std::shared_ptr<P> stamped(int system = 0)
    {
        auto p = std::make_shared<P>();
        if (system)
            p->setSubSystemNo(system);
        S::sharedManager().usermodels()->setLoginInfoToPacket(*p);
        return p;
    }
    std::unique_ptr<Caller> send(std::shared_ptr<ax::AxTablePacket> p)
    {
        ax::AxNetEvent ev(p);
        ev.setSenderId(7);
        auto c = std::make_unique<Caller>();
        C::sendRequest(ev, c.get());
        pump([&] { return c->answered; });
        return c;
    }
    std::shared_ptr<ax::AxBankTransferPacket> transferIn(const char* amount, int system = 0)
    {
        auto p = stamped<ax::AxBankTransferPacket>(system);
        p->setMoneyType(QStringLiteral("0"));
        p->setBankNo(QStringLiteral("1"));
        p->setBankPassword(QStringLiteral("444444"));
        p->setTransferDirection(QStringLiteral("1"));
        p->setOccurBalance(QString::fromLatin1(amount));
        return p;
    }
    std::shared_ptr<ax::AxBankTransferSerialQuery> flowQuery(const QString& serial, int system = 0)
    {
        auto p = stamped<ax::AxBankTransferSerialQuery>(system);
        p->setEntrustNo(serial);
        p->setRequestNum(QStringLiteral("1"));
        return p;
    }
    static ax::AxTradeLoginForm form3001()
    {
        ax::AxTradeLoginForm f = stockForm(QStringLiteral("3001"));
        f.tradeType = S::kOption;
        f.tradeTypeName = S::tradeTypeNameForType(S::kOption);
        return f;
    }
    QString enable(const char* account) { return counter->capitalOf(QString::fromLatin1(account), QStringLiteral("0"))->enable; }

    std::unique_ptr<axpeer::Counters> counters;
};

TEST_F(BankBookTest, ATransferMovesTheBookAndTodaysFlowListsIt)
{
    login(stockForm());
    const QString before = enable("1001");
    std::unique_ptr<Caller> a = send(transferIn("100.00"));
    ASSERT_TRUE(a->verdict.success) << a->verdict.errorInfo.toStdString();
    ax::AxBankTransferPacket answer(ax::AxFromStream{}, *a->body);
    const QString entrustNo = answer.getEntrustNo().value_or(QString());
    ASSERT_FALSE(entrustNo.isEmpty());
    EXPECT_EQ(axp::leadingDouble(enable("1001")) - axp::leadingDouble(before), 100.0);
    EXPECT_EQ(counters->stockBank().balanceOf(QStringLiteral("1001"), QStringLiteral("1")), 5000000 - 10000);
    // Today's flow lists it, done.
    std::unique_ptr<Caller> f = send(flowQuery(entrustNo));
    ASSERT_TRUE(f->verdict.success);
    ax::AxBankTransferSerialQuery flow(ax::AxFromStream{}, *f->body);
    EXPECT_EQ(flow.getEntrustNo(), entrustNo);
    EXPECT_EQ(flow.getEntrustStatus(), QStringLiteral("2"));
    EXPECT_EQ(flow.getOccurBalance(), QStringLiteral("100.00"));
    // More than the bank holds is refused, and nothing moves.
    std::unique_ptr<Caller> big = send(transferIn("90000.00"));
    EXPECT_FALSE(big->verdict.success);
    EXPECT_EQ(counters->stockBank().flowsOf(QStringLiteral("1001")), 1);
}

// The counter holds to the bank's password flags: a transfer or a balance query without a
// password they ask for is refused, and nothing moves.
TEST_F(BankBookTest, ARequestWithoutAPasswordTheBanksFlagsAskForIsRefused)
{
    login(stockForm());
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ax::AxTablePacket>()> make;
        QString refusal; // empty: accepted
    };
    auto transfer = [this](const char* bank, const char* direction, const char* bankPw, const char* fundPw) {
        auto p = stamped<ax::AxBankTransferPacket>();
        p->setMoneyType(QStringLiteral("0"));
        p->setBankNo(QString::fromLatin1(bank));
        if (bankPw)
            p->setBankPassword(QString::fromLatin1(bankPw));
        if (fundPw)
            p->setFundPassword(QString::fromLatin1(fundPw));
        p->setTransferDirection(QString::fromLatin1(direction));
        p->setOccurBalance(QStringLiteral("10.00"));
        return std::shared_ptr<ax::AxTablePacket>(p);
    };
    auto balance = [this](const char* bank, const char* bankPw) {
        auto p = stamped<ax::AxBankBalanceQuery>();
        p->setMoneyType(QStringLiteral("0"));
        p->setBankNo(QString::fromLatin1(bank));
        if (bankPw)
            p->setBankPassword(QString::fromLatin1(bankPw));
        return std::shared_ptr<ax::AxTablePacket>(p);
    };
    const QString noBank = QStringLiteral("银行密码不能为空"), noFund = QStringLiteral("资金密码不能为空");
    // Bank 1 "1|0|0|1|1|0|0": the bank password in and for a balance, the fund password out.
    // Bank 2 "1|1|1|1|1|1|0": both every time.
    const Case cases[] = {
        {"in without the bank password", [&] { return transfer("1", "1", nullptr, nullptr); }, noBank},
        {"in with an empty one", [&] { return transfer("1", "1", "", nullptr); }, noBank},
        {"in with it", [&] { return transfer("1", "1", "444444", nullptr); }, QString()},
        {"out without the fund password", [&] { return transfer("1", "2", nullptr, nullptr); }, noFund},
        {"out with it", [&] { return transfer("1", "2", nullptr, "333333"); }, QString()},
        {"in at bank 2 without the fund password", [&] { return transfer("2", "1", "1", nullptr); }, noFund},
        {"out at bank 2 without the bank password", [&] { return transfer("2", "2", nullptr, "333333"); }, noBank},
        {"a balance without the bank password", [&] { return balance("1", nullptr); }, noBank},
        {"a balance with it", [&] { return balance("1", "444444"); }, QString()},
    };
    int transfers = counters->stockBank().transfersOf(QStringLiteral("1001"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<ax::AxTablePacket> p = c.make();
        const bool isTransfer = p->getFunctionId() == 500;
        std::unique_ptr<Caller> a = send(p);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(a->verdict.success) << a->verdict.errorInfo.toStdString();
            transfers += isTransfer ? 1 : 0;
        } else {
            EXPECT_FALSE(a->verdict.success);
            EXPECT_EQ(a->verdict.errorInfo, c.refusal);
        }
        EXPECT_EQ(counters->stockBank().transfersOf(QStringLiteral("1001")), transfers);
    }
}

TEST_F(BankBookTest, ASerialOnlyBalanceIsCarriedByItsRecordOnceTheBankIsDone)
{
    login(stockForm());
    counters->stockBank().setBalanceBySerialOnly(true, 1000);
    QStringList flowsSent;
    ax::AxBankBalancePoll poll(ax::AxBankBalancePoll::kSingleBank, [&](const QString& serial) { flowsSent << serial; });
    poll.begin(1);
    auto ask = stamped<ax::AxBankBalanceQuery>();
    ask->setMoneyType(QStringLiteral("0"));
    ask->setBankNo(QStringLiteral("1"));
    ask->setBankPassword(QStringLiteral("444444"));
    std::unique_ptr<Caller> b = send(ask);
    ASSERT_TRUE(b->verdict.success);
    ax::AxBankBalanceQuery balance(ax::AxFromStream{}, *b->body);
    EXPECT_EQ(poll.balanceAnswered(balance).outcome, ax::AxBankBalancePoll::Outcome::Polling);
    ASSERT_FALSE(poll.serial().isEmpty());
    // The record is asked 0.05 s later, not before.
    vclock.clock.advance(40);
    pump(nullptr, 10);
    EXPECT_TRUE(flowsSent.isEmpty());
    vclock.clock.advance(20);
    ASSERT_TRUE(pump([&] { return !flowsSent.isEmpty(); }));
    EXPECT_EQ(flowsSent, QStringList{poll.serial()});
    // The bank is not done yet: no balance, the one retry offered.
    {
        std::unique_ptr<Caller> f = send(flowQuery(poll.serial()));
        ax::AxBankTransferSerialQuery record(ax::AxFromStream{}, *f->body);
        const ax::AxBankBalancePoll::Result r = poll.flowAnswered(record);
        EXPECT_EQ(r.outcome, ax::AxBankBalancePoll::Outcome::NotDone);
        EXPECT_TRUE(r.offerRetry);
    }
    vclock.clock.advance(1000);
    std::unique_ptr<Caller> f = send(flowQuery(poll.serial()));
    ax::AxBankTransferSerialQuery record(ax::AxFromStream{}, *f->body);
    const ax::AxBankBalancePoll::Result r = poll.flowAnswered(record);
    EXPECT_EQ(r.outcome, ax::AxBankBalancePoll::Outcome::Balance);
    EXPECT_EQ(r.balance, QStringLiteral("50000.00"));
}

TEST_F(BankBookTest, ThePollEndsWithItsOwner)
{
    login(stockForm());
    counters->stockBank().setBalanceBySerialOnly(true);
    int sent = 0;
    {
        ax::AxBankBalancePoll poll(ax::AxBankBalancePoll::kSingleBank, [&](const QString&) { ++sent; });
        auto ask = stamped<ax::AxBankBalanceQuery>();
        ask->setBankNo(QStringLiteral("1"));
        ask->setBankPassword(QStringLiteral("444444"));
        std::unique_ptr<Caller> b = send(ask);
        ax::AxBankBalanceQuery balance(ax::AxFromStream{}, *b->body);
        ASSERT_EQ(poll.balanceAnswered(balance).outcome, ax::AxBankBalancePoll::Outcome::Polling);
    }
    vclock.clock.advance(100);
    pump(nullptr, 20);
    EXPECT_EQ(sent, 0);
}

TEST_F(BankBookTest, TheOptionAccountsTransferGoesToItsOwnCounterAndBook)
{
    login(form3001());
    const QString before = counters->rows(18, 9122)[0].at(QStringLiteral("enable_balance"));
    std::unique_ptr<Caller> a = send(transferIn("250.50", 18));
    ASSERT_TRUE(a->verdict.success) << a->verdict.errorInfo.toStdString();
    EXPECT_EQ(peer.requestsFor(18, 500).size(), 1);
    EXPECT_TRUE(peer.requestsFor(103, 500).isEmpty());
    EXPECT_EQ(axp::leadingDouble(counters->rows(18, 9122)[0].at(QStringLiteral("enable_balance"))) - axp::leadingDouble(before),
              250.5);
    EXPECT_EQ(counters->optionBank().flowsOf(QStringLiteral("3001")), 1);
    EXPECT_EQ(counters->stockBank().flowsOf(QStringLiteral("3001")), 0);
    // The option book keeps its history (418).
    auto h = stamped<ax::AxHistoryBankTransferQuery>(18);
    std::unique_ptr<Caller> hist = send(h);
    ASSERT_TRUE(hist->verdict.success);
    ax::AxHistoryBankTransferQuery rows(ax::AxFromStream{}, *hist->body);
    EXPECT_EQ(rows.getOccurBalance(), QStringLiteral("1000.00"));
}

// The main account's enable balance as 9602 answers it.
TEST_F(BankBookTest, CollectingTwoFundAccountsRaisesTheMainAccountByTheirSum)
{
    login(stockForm());
    auto mainBalance = [&] {
        auto q = stamped<ax::AxBankMultiAccountFundInfoQuery>();
        q->setMoneyType(QStringLiteral("0"));
        std::unique_ptr<Caller> c = send(q);
        EXPECT_TRUE(c->verdict.success);
        ax::AxBankMultiAccountFundInfoQuery rows(ax::AxFromStream{}, *c->body);
        std::map<QString, QString> collect;
        QString main;
        for (int r = 1; r < rows.getRowCount(); ++r) {
            rows.locateRow(r);
            collect[rows.getFundAccount().value_or(QString())] = rows.getCollectBalance().value_or(QString());
            if (rows.getMainFlag() == QStringLiteral("1"))
                main = rows.getEnableBalance().value_or(QString());
        }
        return std::pair{main, collect};
    };
    // The banks come in the book's order with the main one marked.
    {
        std::unique_ptr<Caller> c = send(stamped<ax::AxBankMultiAccountBankNoQuery>());
        ax::AxBankMultiAccountBankNoQuery banks(ax::AxFromStream{}, *c->body);
        QStringList order;
        for (int r = 1; r < banks.getRowCount(); ++r) {
            banks.locateRow(r);
            order << banks.getFundAccount().value_or(QString()) + QLatin1Char(':') +
                         banks.getStringValue(QStringLiteral("main_flag")).value_or(QString());
        }
        EXPECT_EQ(order, (QStringList{QStringLiteral("100102:0"), QStringLiteral("1001:1"), QStringLiteral("100103:0")}));
    }
    const auto [before, collect] = mainBalance();
    ASSERT_EQ(collect.at(QStringLiteral("100102")), QStringLiteral("100.00"));
    ASSERT_EQ(collect.at(QStringLiteral("100103")), QStringLiteral("50.00"));
    EXPECT_EQ(collect.at(QStringLiteral("1001")), QStringLiteral("0.00"));
    QStringList serials;
    for (const auto& [account, amount] : {std::pair{"100102", "100.00"}, std::pair{"100103", "50"}}) {
        auto t = stamped<ax::AxBankMultiAccountTransferPacket>();
        t->setMoneyType(QStringLiteral("0"));
        t->setFundAccountS(QString::fromLatin1(account));
        t->setFundAccountD(QStringLiteral("1001"));
        t->setOccurBalance(QString::fromLatin1(amount));
        std::unique_ptr<Caller> c = send(t);
        ASSERT_TRUE(c->verdict.success) << c->verdict.errorInfo.toStdString();
        serials << ax::AxBankMultiAccountTransferPacket(ax::AxFromStream{}, *c->body).getSerialNo().value_or(QString());
    }
    const auto [after, emptied] = mainBalance();
    EXPECT_DOUBLE_EQ(axp::leadingDouble(after) - axp::leadingDouble(before), 150.0);
    EXPECT_EQ(emptied.at(QStringLiteral("100102")), QStringLiteral("0.00"));
    // Today's transfers list both; a cancel moves the money back.
    std::unique_ptr<Caller> list = send(stamped<ax::AxBankMultiAccountTDTransferFlowQuery>());
    EXPECT_EQ(ax::AxBankMultiAccountTDTransferFlowQuery(ax::AxFromStream{}, *list->body).getRowCount() - 1, 2);
    auto undo = stamped<ax::AxBankMultiAccountCancelTransferPacket>();
    undo->setSerialNo(serials.value(1));
    ASSERT_TRUE(send(undo)->verdict.success);
    EXPECT_DOUBLE_EQ(axp::leadingDouble(mainBalance().first) - axp::leadingDouble(before), 100.0);
    // More than the source holds (emptied by the collection) is refused.
    auto over = stamped<ax::AxBankMultiAccountTransferPacket>();
    over->setFundAccountS(QStringLiteral("100102"));
    over->setFundAccountD(QStringLiteral("1001"));
    over->setOccurBalance(QStringLiteral("1.00"));
    EXPECT_FALSE(send(over)->verdict.success);
}

} // namespace
} // namespace axtest
