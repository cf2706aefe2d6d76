// The order, repayment, collateral, debt, quota, query and bank members of the credit
// counter's family: each member's function, system, declared session columns, answer
// columns and error style against a table; every member on the wire as the recording
// peer receives it; the bank list's verdict; and against the peer's margin account a
// financing buy that opens a contract which a cash repayment and a sale reduce, a short
// sale that a direct return reduces, a collateral transfer listed until it is withdrawn,
// and a bank transfer in the day's flow.
#include "trade_margin/MarginFixture.h"

#include "trade/margin/protocol/AxMarginOrderPackets.h"
#include "trade/margin/protocol/AxMarginQueryPackets.h"
#include "trade/query/AxTradeQueryOperation.h"

#include <algorithm>
#include <set>

using namespace axtest;
using namespace ax;

namespace {

const char* const kSession[] = {"SessionNo",  "UserCode",       "UserParam1", "UserParam2", "UserParam3", "branch_no",
                                "client_id",  "client_ver",     "entrust_safety", "fund_account", "imei_code",
                                "internal_ip", "mac_addr",      "mobile_uuid", "op_entrust_way", "op_station",
                                "password",   "version"};
const char* const kTerminal[] = {"safety_info", "cpuid", "disk_serial_id"};

std::vector<const AxPacketSpec*> members()
{
    std::vector<const AxPacketSpec*> all;
    for (const AxPacketSpec* s : marginOrderPacketSpecs())
        all.push_back(s);
    for (const AxPacketSpec* s : marginQueryPacketSpecs())
        all.push_back(s);
    return all;
}

// The session and terminal columns a member declares setters for: "21", "18", "none",
// or "21" less the columns after each "-".
std::set<QString> sessionSetOf(const QString& text)
{
    std::set<QString> set;
    if (text == QLatin1String("none"))
        return set;
    for (const char* c : kSession)
        set.insert(QString::fromLatin1(c));
    if (text == QLatin1String("18"))
        return set;
    for (const char* c : kTerminal)
        set.insert(QString::fromLatin1(c));
    const QStringList less = text.split(QLatin1Char('-'));
    for (qsizetype i = 1; i < less.size(); ++i)
        set.erase(less[i]);
    return set;
}

} // namespace

TEST(MarginMembers, FunctionSystemColumnsAndErrorStyle)
{
    // error: E the string getters of error_no and error_info, N of error_no alone, C of
    // error_code and error_result, - none of them.
    struct Case {
        const char* className;
        int functionId, system;
        const char* session;
        char error;
        int answerColumns;
    } cases[] = {
        {"AxMarginSellAmountQuery", 300, 112, "18", 'E', 24},
        {"AxMarginEnabledAmountQuery", 301, 112, "18", 'E', 8},
        {"AxMarginEntrustConfirmPacket", 302, 112, "18", 'E', 3},
        {"AxMarginCancelEntrustPacket", 304, 112, "21", 'E', 5},
        {"AxMarginFinEntrustCodePacket", 700, 112, "21", 'E', 26},
        {"AxMarginSloEntrustCodePacket", 701, 112, "21", 'E', 29},
        {"AxMarginBuyableQuery", 702, 112, "21", 'E', 5},
        {"AxMarginSloSellableQuery", 703, 112, "21", 'E', 5},
        {"AxMarginEntrustPacket", 704, 112, "21", 'E', 5},
        {"AxMarginSloTypeQuery", 727, 112, "21", '-', 6},
        {"AxMarginUserRationQuery", 28525, 112, "none", '-', 6},
        {"AxMarginFinReturnPacket", 707, 112, "21", 'E', 5},
        {"AxMarginSloReturnPacket", 708, 112, "21", 'E', 3},
        {"AxMarginFinBookQuotaPacket", 709, 112, "21", 'E', 3},
        {"AxMarginFinBookQuotaQuery", 710, 112, "21", 'E', 6},
        {"AxSecuCreditFreezePacket", 711, 103, "21", 'E', 3},
        {"AxMarginSecuCreditSubmitPacket", 712, 112, "21-UserParam1-UserParam2-UserParam3", 'E', 3},
        {"AxSecuCreditUnfreezePacket", 718, 103, "21", 'E', 5},
        {"AxMarginCollateralSubmitOrBackWithDrawPacket", 719, 112, "none", 'E', 5},
        {"AxMarginCorssSysSeatInfoPacket", 28035, 112, "21-imei_code-mobile_uuid", '-', 10},
        {"AxMarginCorssSysStocksQuery", 28036, 112, "none", '-', 12},
        {"AxMarginDelistingSubscribePacket", 262, 112, "21", 'C', 2},
        {"AxMarginRiskSignPacket", 264, 112, "21", 'C', 2},
        {"AxMarginRiskUnSignPacket", 265, 112, "21-version", 'C', 2},
        {"AxMarginDebitSummaryQuery", 705, 112, "21", 'E', 57},
        {"AxMarginFinDebitQuery", 721, 112, "21", 'E', 53},
        {"AxMarginFinDebitDetailsQuery", 720, 112, "21", 'E', 54},
        {"AxMarginFinHisDebitDetailsQuery", 750, 112, "21", 'E', 33},
        {"AxMarginSloDebitQuery", 722, 112, "21", 'E', 69},
        {"AxMarginSloDebitDetailsQuery", 706, 112, "21", 'E', 48},
        {"AxMarginSloHisDebitDetailsQuery", 751, 112, "21", 'E', 35},
        {"AxMarginQuotaChangesQuery", 724, 112, "21-branch_no", 'E', 22},
        {"AxMarginDebitChangesQuery", 728, 112, "21", 'E', 30},
        {"AxMarginAnnualInterestQuery", 729, 112, "21", 'E', 6},
        {"AxMarginContractQuery", 730, 112, "21-client_id", 'E', 30},
        {"AxMarginTreatyQuery", 731, 112, "21-client_id", 'E', 27},
        {"AxMarginCreditUpperBoundQuery", 28325, 112, "21", '-', 32},
        {"AxMarginCustomerTreatyQuery", 28501, 112, "none", 'E', 40},
        {"AxMarginCustomerRateQuery", 28502, 112, "21", '-', 4},
        {"AxMarginEntrustQuery", 401, 112, "21", '-', 42},
        {"AxMarginTransactionQuery", 402, 112, "21", '-', 31},
        {"AxMarginStockQuery", 403, 112, "none", '-', 50},
        {"AxMarginBalanceQuery", 405, 112, "18", '-', 11},
        {"AxMarginFundQuery", 28324, 112, "21", '-', 40},
        {"AxMarginTradeHistoryDealQuery", 411, 112, "18", '-', 30},
        {"AxMarginHisBalanceStockFlowQuery", 412, 112, "18", '-', 16},
        {"AxMarginHistoryEntrustQuery", 421, 112, "18", '-', 25},
        {"AxMarginNontradeEntrustQuery", 713, 112, "21", 'E', 56},
        {"AxMarginBankAccountQuery", 452, 112, "18", '-', 9},
        // The fixed form declares six of the session columns as its own.
        {"AxMarginBackAccountQuery", 452, 112, "none", '-', 9},
        {"AxMarginBankTransferPacket", 500, 112, "18", 'E', 3},
        {"AxMarginBankTransferQuery", 501, 112, "18", 'N', 18},
        {"AxMarginAccountBalanceQuery", 502, 112, "18", 'E', 5},
        {"AxMarginHistoryBankTransferQuery", 418, 112, "18", 'N', 19},
        {"AxMarginSecuAssureInfoQuery", 714, 112, "21", 'E', 14},
        {"AxMarginFinSecuAssureInfoQuery", 715, 112, "21", 'E', 18},
        {"AxMarginSloSecuAssureInfoQuery", 716, 112, "21", 'E', 17},
    };
    const std::vector<const AxPacketSpec*> all = members();
    EXPECT_EQ(all.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const AxPacketSpec* s) { return QLatin1String(s->className) == QLatin1String(c.className); });
        ASSERT_NE(it, all.end());
        const AxPacketSpec& spec = **it;
        EXPECT_EQ(spec.functionId, c.functionId);
        EXPECT_EQ(spec.subSystemNo, c.system);
        std::unique_ptr<AxTablePacket> fresh = spec.make();
        EXPECT_EQ(fresh->getSubSystemNo(), c.system);
        EXPECT_EQ(fresh->getFunctionId(), c.functionId);

        std::set<QString> declared, seen;
        for (const AxPacketColumnSpec& col : spec.request) {
            const QString name = QString::fromLatin1(col.column);
            EXPECT_TRUE(seen.insert(name).second) << "twice: " << col.column;
            if (sessionSetOf(QStringLiteral("21")).count(name) && QLatin1String(c.className) != QLatin1String("AxMarginBackAccountQuery"))
                declared.insert(name);
        }
        EXPECT_EQ(declared, sessionSetOf(QString::fromLatin1(c.session)));

        std::set<QString> answers;
        for (const AxPacketColumnSpec& col : spec.answer) {
            // Three time getters are 64-bit integers; every other column is text.
            const bool wide = (std::string_view(col.accessor) == "getEntrustTime" &&
                               (QLatin1String(c.className) == QLatin1String("AxMarginEntrustQuery") ||
                                QLatin1String(c.className) == QLatin1String("AxMarginTransactionQuery"))) ||
                              (std::string_view(col.accessor) == "getReportTime" &&
                               QLatin1String(c.className) == QLatin1String("AxMarginNontradeEntrustQuery"));
            EXPECT_EQ(col.type, wide ? 'L' : 'S') << col.accessor;
            answers.insert(QString::fromLatin1(col.accessor));
        }
        EXPECT_EQ(int(spec.answer.size()), c.answerColumns);
        EXPECT_EQ(int(answers.size()), c.answerColumns) << "an answer getter twice";
        const bool e = answers.count(QStringLiteral("getErrorNo")) && answers.count(QStringLiteral("getErrorInfo"));
        const bool code = answers.count(QStringLiteral("getErrorCode")) && answers.count(QStringLiteral("getErrorResult"));
        EXPECT_EQ(c.error == 'E', e);
        EXPECT_EQ(c.error == 'C', code);
        EXPECT_EQ(c.error == 'N', answers.count(QStringLiteral("getErrorNo")) && !answers.count(QStringLiteral("getErrorInfo")));
        if (c.error == '-') {
            EXPECT_FALSE(answers.count(QStringLiteral("getErrorNo")) || answers.count(QStringLiteral("getErrorInfo")));
        }

        for (const auto& list : {spec.request, spec.answer})
            for (const AxPacketColumnSpec& col : list)
                EXPECT_EQ(axMemberColumnOf(QString::fromLatin1(col.accessor), QString::fromLatin1(spec.className)),
                          QString::fromLatin1(col.column))
                    << col.accessor;
    }
}

TEST(MarginMembers, BankListRefusedOnlyByTheCounter)
{
    struct Case {
        QStringList columns, values;
        bool refused;
    } cases[] = {
        {{"bank_no", "bank_name"}, {"1", "固盛银行"}, false},
        {{"error_no", "error_info", "bank_no"}, {"0", "", "1"}, false},
        {{"error_info", "bank_no"}, {"  ", "1"}, false},
        {{"error_info"}, {"银行维护中"}, true},
        {{"error_no", "error_info"}, {"-1", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.join(',').toStdString());
        const AxByteData body = answerBody(112, 452, c.columns, c.values);
        EXPECT_EQ(AxMarginBankAccountQuery::initWithStream(body)->isBankListRefused(), c.refused);
        EXPECT_EQ(AxMarginBackAccountQuery::initWithStream(body)->isBankListRefused(), c.refused);
    }
}

TEST_F(MarginSessionTest, EveryMemberGoesOutWithItsFunctionSystemAndColumns)
{
    connectBoth();
    for (const AxPacketSpec* spec : members()) {
        SCOPED_TRACE(spec->className);
        std::shared_ptr<AxTablePacket> p = spec->make();
        // The fixed form sends its columns whichever are set; the member form those set.
        const bool fixed = spec->kind == 'D';
        QStringList expected;
        for (const AxPacketColumnSpec& c : spec->request) {
            expected << QString::fromLatin1(c.column);
            if (!fixed || expected.size() % 2)
                c.set(*p, QVariant(QString::fromLatin1(c.column)));
        }
        const qsizetype before = peer.requestsFor(spec->subSystemNo, spec->functionId).size();
        AxNetEvent ev(p);
        AnswerPage sink;
        C::sendRequest(ev, &sink);
        ASSERT_TRUE(pump([&] { return peer.requestsFor(spec->subSystemNo, spec->functionId).size() > before; }));
        const axpeer::Request q = peer.requestsFor(spec->subSystemNo, spec->functionId).back();
        EXPECT_EQ(q.columns, expected);
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_EQ(q.value(expected[i]), !fixed || i % 2 == 0 ? expected[i] : QString()) << expected[i].toStdString();
    }
}

namespace {

class MarginBook : public MarginSessionTest {
protected:
    void SetUp() override
    {
        MarginSessionTest::SetUp();
        loginMargin();
    }
    std::unique_ptr<AxMarginEntrustPacket> order(const char* type, const char* bs, const char* amount,
                                                 const QString& serial = QString())
    {
        return ask<AxMarginEntrustPacket>([&](AxMarginEntrustPacket& p) {
            p.setStockAccount(QStringLiteral("E0001"));
            p.setExchangeType(QStringLiteral("1"));
            p.setStockCode(QStringLiteral("600000"));
            p.setEntrustAmount(QString::fromLatin1(amount));
            p.setEntrustProp(QStringLiteral("0"));
            p.setEntrustPrice(QStringLiteral("10.00"));
            if (!serial.isEmpty())
                p.setSerialNo(serial);
            p.setEntrustType(QString::fromLatin1(type));
            p.setEntrustBs(QString::fromLatin1(bs));
        });
    }
    QList<AxStringMap> financeContracts(const char* queryType)
    {
        auto a = ask<AxMarginFinDebitDetailsQuery>([&](auto& p) { p.setQueryType(QString::fromLatin1(queryType)); });
        EXPECT_TRUE(page.verdict.success);
        return rowsOf(*a);
    }
    std::unique_ptr<AxMarginDebitSummaryQuery> summary()
    {
        return ask<AxMarginDebitSummaryQuery>([&](auto& p) {
            p.setClientId(S::sharedManager().usermodels()->clientID);
            p.setMoneyType(QStringLiteral("0"));
        });
    }
    std::unique_ptr<AxMarginFinReturnPacket> repay(const char* amount, const QString& serial, const QString& date)
    {
        return ask<AxMarginFinReturnPacket>([&](AxMarginFinReturnPacket& p) {
            p.setMoneyType(QStringLiteral("0"));
            p.setOccurBalance(QString::fromLatin1(amount));
            p.setStockAccount(QStringLiteral("E0001"));
            p.setExchangeType(QStringLiteral("1"));
            p.setPayType(QStringLiteral("1"));
            p.setSerialNo(serial);
            p.setInitDate(date);
            p.setClientId(S::sharedManager().usermodels()->clientID);
        });
    }
};

} // namespace

TEST_F(MarginBook, FinancingBuyOpensAContractThatCashAndASaleRepay)
{
    auto bought = order("6", "1", "1000");
    ASSERT_TRUE(page.verdict.success) << page.verdict.errorInfo.toStdString();
    const QString entrustNo = bought->getEntrustNo().value_or(QString());
    ASSERT_FALSE(entrustNo.isEmpty());

    QList<AxStringMap> open = financeContracts("0");
    ASSERT_EQ(open.size(), 1);
    const QString serial = open[0]["serial_no"], date = open[0]["init_date"];
    EXPECT_FALSE(serial.isEmpty());
    EXPECT_EQ(date.size(), 8);
    EXPECT_EQ(open[0]["entrust_no"], entrustNo);
    EXPECT_EQ(open[0]["stock_code"], QStringLiteral("600000"));
    EXPECT_EQ(open[0]["business_balance"], QStringLiteral("10000.00"));
    EXPECT_EQ(open[0]["debit_balance_explicit"], QStringLiteral("10000.00"));
    // The financing debts list the contract too; the securities-lending details do not.
    auto debts = ask<AxMarginFinDebitQuery>([](auto& p) { p.setQueryType(QStringLiteral("0")); });
    EXPECT_EQ(debts->getSerialNo(), serial);
    EXPECT_EQ(debts->getRealCompactBalance(), QStringLiteral("10000.00"));
    auto lending = ask<AxMarginSloDebitDetailsQuery>([](auto& p) { p.setQueryType(QStringLiteral("0")); });
    EXPECT_TRUE(rowsOf(*lending).isEmpty());

    // A cash repayment of the chosen contract.
    auto repaid = repay("4000", serial, date);
    ASSERT_TRUE(page.verdict.success) << page.verdict.errorInfo.toStdString();
    EXPECT_FALSE(repaid->getSerialNo().value_or(QString()).isEmpty());
    open = financeContracts("0");
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]["debit_balance_explicit"], QStringLiteral("6000.00"));
    EXPECT_EQ(open[0]["debit_return_balance"], QStringLiteral("4000.00"));
    auto s = summary();
    EXPECT_EQ(s->getFinanceDebit(), QStringLiteral("6000.00"));
    EXPECT_EQ(s->getEnableBalance(), QStringLiteral("96000.00"));
    EXPECT_EQ(s->getNeedReturnBalance(), QStringLiteral("6000.00"));

    // A contract that is not the account's is refused, and nothing is paid.
    repay("100", QStringLiteral("999999"), date);
    EXPECT_FALSE(page.verdict.success);
    EXPECT_EQ(page.verdict.errorInfo, QStringLiteral("合约不存在"));

    // Selling to repay rests as every order does; filled, it clears the rest and the
    // contract moves to the closed ones.
    order("6", "2", "600", serial);
    ASSERT_TRUE(page.verdict.success) << page.verdict.errorInfo.toStdString();
    EXPECT_EQ(financeContracts("0").size(), 1);
    ASSERT_TRUE(counter->margin().fill(counter->margin().ordersOf(QStringLiteral("2001")).back().entrustNo));
    EXPECT_TRUE(financeContracts("0").isEmpty());
    QList<AxStringMap> closed = financeContracts("1");
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed[0]["serial_no"], serial);
    EXPECT_EQ(closed[0]["debit_balance"], QStringLiteral("0.00"));
    EXPECT_EQ(summary()->getFinanceDebit(), QStringLiteral("0.00"));

    const auto orders = peer.requestsFor(112, 704);
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(orders.back().value("serial_no"), serial);
    EXPECT_EQ(orders.back().value("entrust_type"), QStringLiteral("6"));
}

TEST_F(MarginBook, CollateralTransferIsListedUntilWithdrawn)
{
    auto moved = ask<AxMarginSecuCreditSubmitPacket>([](AxMarginSecuCreditSubmitPacket& p) {
        p.setStockAccountCrdt(QStringLiteral("E0001"));
        p.setSeatNoCrdt(QStringLiteral("S01"));
        p.setFundAccountCrdt(QStringLiteral("2001"));
        p.setSeatNoComm(QStringLiteral("S11"));
        p.setStockAccountComm(QStringLiteral("A0001"));
        p.setFundAccountComm(QStringLiteral("1001"));
        p.setGhType(QStringLiteral("1"));
        p.setExchangeType(QStringLiteral("1"));
        p.setStockCode(QStringLiteral("600000"));
        p.setOccurAmount(QStringLiteral("100"));
    });
    ASSERT_TRUE(page.verdict.success) << page.verdict.errorInfo.toStdString();
    const QString no = moved->getEntrustNo().value_or(QString());
    ASSERT_FALSE(no.isEmpty());

    // The query page's road: the generic query on the credit counter, titled.
    struct Titled : AxTradeQueryOperationDelegate {
        void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override { ++done; }
        void tradeQueryOperationDidFail(AxTradeQueryOperation&) override { ++done; }
        int done = 0;
    } d;
    AxTradeQueryOperation op;
    op.sendRequestWithSubSysNo(112, 713, 4, &d, {{QStringLiteral("action_in"), QStringLiteral("1")}});
    ASSERT_TRUE(pump([&] { return d.done > 0; }));
    ASSERT_EQ(op.showDataArray().size(), 1);
    EXPECT_TRUE(op.showDataArray()[0].contains(no));
    EXPECT_TRUE(op.showTitleArray().contains(QStringLiteral("业务")));
    EXPECT_TRUE(op.detailTitleArray().contains(QStringLiteral("划转方向")));

    auto listed = [&](const char* actionIn) {
        auto a = ask<AxMarginNontradeEntrustQuery>([&](auto& p) { p.setActionIn(QString::fromLatin1(actionIn)); });
        EXPECT_TRUE(page.verdict.success);
        return rowsOf(*a);
    };
    QList<AxStringMap> rows = listed("1");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["entrust_no"], no);
    EXPECT_EQ(rows[0]["gh_type"], QStringLiteral("1"));
    EXPECT_EQ(rows[0]["stock_code"], QStringLiteral("600000"));
    EXPECT_EQ(rows[0]["entrust_amount"], QStringLiteral("100"));
    EXPECT_EQ(rows[0]["stock_account_in"], QStringLiteral("E0001"));
    EXPECT_EQ(rows[0]["stock_account_out"], QStringLiteral("A0001"));

    auto withdraw = [&] {
        return ask<AxMarginCollateralSubmitOrBackWithDrawPacket>([&](AxMarginCollateralSubmitOrBackWithDrawPacket& p) {
            p.setBatchFlag(QStringLiteral("0"));
            p.setExchangeType(rows[0]["exchange_type"]);
            p.setStockAccount(rows[0]["stock_account"]);
            p.setEntrustNo(no);
        });
    };
    auto done = withdraw();
    ASSERT_TRUE(page.verdict.success) << page.verdict.errorInfo.toStdString();
    EXPECT_EQ(done->getEntrustNo(), no);
    EXPECT_TRUE(listed("1").isEmpty());
    rows = listed("0");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["cancel_flag"], QStringLiteral("0"));
    EXPECT_EQ(rows[0]["status_name"], QStringLiteral("已撤"));

    withdraw();
    EXPECT_FALSE(page.verdict.success);
    EXPECT_FALSE(page.verdict.errorInfo.isEmpty());
    EXPECT_FALSE(peer.requestsFor(112, 719).back().columns.contains(QStringLiteral("stock_code")));
}

TEST_F(MarginBook, BankTransferAppearsInTheDayFlow)
{
    auto banks = ask<AxMarginBankAccountQuery>([](AxMarginBankAccountQuery& p) {
        p.setMoneyType(QString());
        p.setBankNo(QString());
    });
    // The counter's success brings an empty error_info: the list stands.
    ASSERT_FALSE(banks->isBankListRefused());
    EXPECT_EQ(banks->getBankName(), QStringLiteral("固盛银行"));
    const QString bankNo = banks->getBankNo().value_or(QString());
    ASSERT_FALSE(bankNo.isEmpty());

    auto sent = ask<AxMarginBankTransferPacket>([&](AxMarginBankTransferPacket& p) {
        p.setMoneyType(QStringLiteral("0"));
        p.setBankNo(bankNo);
        p.setBankPassword(QStringLiteral("123456"));
        p.setTransferDirection(QStringLiteral("1"));
        p.setOccurBalance(QStringLiteral("5000"));
    });
    ASSERT_TRUE(page.verdict.success) << page.verdict.errorInfo.toStdString();
    const QString no = sent->getEntrustNo().value_or(QString());
    ASSERT_FALSE(no.isEmpty());

    auto flow = ask<AxMarginBankTransferQuery>([&](AxMarginBankTransferQuery& p) {
        p.setEntrustNo(no);
        p.setRequestNum(QStringLiteral("1"));
    });
    ASSERT_TRUE(page.verdict.success);
    const QList<AxStringMap> rows = rowsOf(*flow);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].at(QStringLiteral("entrust_no")), no);
    EXPECT_EQ(rows[0].at(QStringLiteral("occur_balance")), QStringLiteral("5000.00"));
    EXPECT_EQ(rows[0].at(QStringLiteral("bank_name")), QStringLiteral("固盛银行"));

    // The bank's usual flags ask its password for the balance too.
    auto balance = ask<AxMarginAccountBalanceQuery>([&](AxMarginAccountBalanceQuery& p) {
        p.setMoneyType(QStringLiteral("0"));
        p.setBankNo(bankNo);
        p.setBankPassword(QStringLiteral("123456"));
    });
    EXPECT_EQ(balance->getBankbalance(), QStringLiteral("45000.00"));
    EXPECT_EQ(summary()->getEnableBalance(), QStringLiteral("105000.00"));
}

TEST_F(MarginBook, ShortSaleOpensALendingContractThatADirectReturnReduces)
{
    order("7", "2", "300");
    ASSERT_TRUE(page.verdict.success) << page.verdict.errorInfo.toStdString();
    auto lent = ask<AxMarginSloDebitDetailsQuery>([](auto& p) { p.setQueryType(QStringLiteral("0")); });
    QList<AxStringMap> rows = rowsOf(*lent);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["ent_debit_amount"], QStringLiteral("300"));
    EXPECT_TRUE(financeContracts("0").isEmpty());

    auto returned = ask<AxMarginSloReturnPacket>([](AxMarginSloReturnPacket& p) {
        p.setStockAccount(QStringLiteral("E0001"));
        p.setExchangeType(QStringLiteral("1"));
        p.setSeatNo(QStringLiteral("S01"));
        p.setStockCode(QStringLiteral("600000"));
        p.setOccurAmount(QStringLiteral("100"));
    });
    ASSERT_TRUE(page.verdict.success) << page.verdict.errorInfo.toStdString();
    EXPECT_FALSE(returned->getEntrustNo().value_or(QString()).isEmpty());
    auto debts = ask<AxMarginSloDebitQuery>([](auto& p) { p.setStockCode(QStringLiteral("600000")); });
    EXPECT_EQ(debts->getPaybackReturnAmount(), QStringLiteral("200"));
    EXPECT_EQ(debts->getSerialNo(), rows[0]["serial_no"]);

    // The collateral held on the credit account.
    auto held = ask<AxMarginStockQuery>([](AxMarginStockQuery& p) { p.setStockCode(QStringLiteral("600036")); });
    const QList<AxStringMap> positions = rowsOf(*held);
    ASSERT_EQ(positions.size(), 1);
    EXPECT_EQ(positions[0].at(QStringLiteral("enable_amount")), QStringLiteral("5000"));
    EXPECT_EQ(positions[0].at(QStringLiteral("stock_name")), QStringLiteral("泽顺银行"));
}

// A short sale borrows within the counter's lending line (300000.00, less what the shares
// owed are worth) and the shares it lends of the code (20000); 703 answers what the counter
// would take at the price asked, and 704 refuses beyond either.
TEST_F(MarginBook, AShortSaleStaysWithinTheLendingLineAndTheSharesLent)
{
    const auto sellable = [&](const char* price) {
        auto a = ask<AxMarginSloSellableQuery>([&](AxMarginSloSellableQuery& p) {
            p.setStockAccount(QStringLiteral("E0001"));
            p.setExchangeType(QStringLiteral("1"));
            p.setStockCode(QStringLiteral("600000"));
            p.setEntrustPrice(QString::fromLatin1(price));
        });
        return a->getEnableAmount().value_or(QString());
    };
    const auto shortSell = [&](const char* price, const char* amount) {
        ask<AxMarginEntrustPacket>([&](AxMarginEntrustPacket& p) {
            p.setStockAccount(QStringLiteral("E0001"));
            p.setExchangeType(QStringLiteral("1"));
            p.setStockCode(QStringLiteral("600000"));
            p.setEntrustAmount(QString::fromLatin1(amount));
            p.setEntrustProp(QStringLiteral("0"));
            p.setEntrustPrice(QString::fromLatin1(price));
            p.setEntrustType(QStringLiteral("7"));
            p.setEntrustBs(QStringLiteral("2"));
        });
        return page.verdict.success ? QString() : page.verdict.errorInfo;
    };
    struct Case {
        const char *price, *sellable;
    };
    // The shares lent bound a cheap stock; the line a dear one (300000.00 / 35.67 = 8410.4).
    for (const Case c : {Case{"10.00", "20000"}, Case{"15.00", "20000"}, Case{"20.00", "15000"}, Case{"35.67", "8410"}})
        EXPECT_EQ(sellable(c.price), QString::fromLatin1(c.sellable)) << c.price;

    EXPECT_EQ(shortSell("35.67", "8411"), QStringLiteral("融券额度不足"));
    EXPECT_EQ(shortSell("10.00", "20001"), QStringLiteral("可融券数量不足"));
    EXPECT_EQ(counter->margin().lendingDebtOf(QStringLiteral("2001")), 0) << "a refused sale borrowed shares";
    // 8000 at 35.67 borrow 285360.00 of the line: 14640.00 are left, 410 shares at the price.
    EXPECT_EQ(shortSell("35.67", "8000"), QString());
    EXPECT_EQ(sellable("35.67"), QStringLiteral("410"));
    EXPECT_EQ(shortSell("35.67", "411"), QStringLiteral("融券额度不足"));
    EXPECT_EQ(shortSell("35.67", "410"), QString());
    EXPECT_EQ(counter->margin().lendingDebtOf(QStringLiteral("2001")), 8410);
}

// The credit counter's direct return needs the account's own seat and held shares; its
// debts carry interest and fees that a cash repayment pays first, and what it can repay is
// capped by the cash.
TEST_F(MarginBook, DirectReturnsNeedTheSeatAndDebtsCarryTheirCharges)
{
    counter->margin().loadDebtFixture();
    counter->margin().addCharges(QStringLiteral("2001"), QStringLiteral("F1001"), 12050, 1500);
    counter->margin().setCash(QStringLiteral("2001"), 1000000);
    auto ret = [&](const char* seat, const char* amount) {
        return ask<AxMarginSloReturnPacket>([&](AxMarginSloReturnPacket& p) {
            p.setStockAccount(QStringLiteral("E0001"));
            p.setExchangeType(QStringLiteral("1"));
            if (seat)
                p.setSeatNo(QString::fromLatin1(seat));
            p.setStockCode(QStringLiteral("600036"));
            p.setOccurAmount(QString::fromLatin1(amount));
        });
    };
    struct Case {
        const char* seat;
        const char* amount;
        const char* refusal; // nullptr: accepted
    };
    for (const Case c : {Case{nullptr, "100", "席位号不能为空"}, Case{"", "100", "席位号不能为空"}, Case{"S99", "100", "席位号错误"},
                         Case{"S01", "100", nullptr}}) {
        ret(c.seat, c.amount);
        if (c.refusal) {
            EXPECT_FALSE(page.verdict.success) << c.amount;
            EXPECT_EQ(page.verdict.errorInfo, QString::fromUtf8(c.refusal));
        } else {
            EXPECT_TRUE(page.verdict.success) << page.verdict.errorInfo.toStdString();
        }
    }
    EXPECT_EQ(counter->margin().lendingDebtOf(QStringLiteral("2001")), 200);
    EXPECT_EQ(counter->margin().heldOf(QStringLiteral("2001"), QStringLiteral("600036")), 5000 - 100);
    // More than the account holds is refused.
    counter->margin().addContract(QStringLiteral("2001"), false, QStringLiteral("L2002"), QStringLiteral("20261204"),
                                  QStringLiteral("1"), QStringLiteral("E0001"), QStringLiteral("600036"), 9000, 30000);
    ret("S01", "6000");
    EXPECT_FALSE(page.verdict.success);
    EXPECT_EQ(page.verdict.errorInfo, QStringLiteral("可还数量不足"));

    // 25000.00 lent, 120.50 interest and 15.00 fees; 10000.00 of cash repays part of it.
    auto s = summary();
    EXPECT_EQ(s->getFinanceDebit(), QStringLiteral("25000.00"));
    EXPECT_EQ(s->getNeedReturnBalance(), QStringLiteral("25135.50"));
    EXPECT_EQ(s->getEnableReturnBalance(), QStringLiteral("10000.00"));
    QList<AxStringMap> open = financeContracts("0");
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0]["real_compact_interest"], QStringLiteral("120.50"));
    EXPECT_EQ(open[0]["real_compact_fare"], QStringLiteral("15.00"));
    EXPECT_EQ(open[0]["debit_balance_explicit"], QStringLiteral("10135.50"));
    // The fees and the interest go first.
    repay("200", QStringLiteral("F1001"), open[0]["init_date"]);
    ASSERT_TRUE(page.verdict.success) << page.verdict.errorInfo.toStdString();
    EXPECT_EQ(counter->margin().chargesOf(QStringLiteral("2001")), 0);
    EXPECT_EQ(counter->margin().financeDebtOf(QStringLiteral("2001")), 2500000 - (20000 - 13550));
    EXPECT_EQ(counter->margin().cashOf(QStringLiteral("2001")), 1000000 - 20000);
    // Beyond the cash: refused.
    repay("20000", QStringLiteral("F1001"), open[0]["init_date"]);
    EXPECT_FALSE(page.verdict.success);
}
