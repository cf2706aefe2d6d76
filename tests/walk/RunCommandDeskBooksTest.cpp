// The run command's peer keeps every desk's day with its books, as it keeps the stock
// counter's: a request a desk acted on (its answer given or lost: the peer may end before
// it answers) is listed after a restart on the same books, and the money and shares it
// holds are held exactly while it is listed; a cancel after the restart gives them back.
// Beside: a standard stock pledge takes its shares from the account's holding and pays its
// loan into the cash, a cover is valued at its own stock's price, a promise lowers what
// may be promised, an ETF purchase holds its basket and cash component and a redemption
// needs the shares, the day before's ETF orders settle on the next day, a fund conversion
// lowers the fund's shares, an auction bid stands on its item, and a fresh books file starts
// without a warning.
#include "peer/trade/Counters.h"
#include "peer/trade/EtfConnectDesk.h"
#include "peer/trade/PledgeCounter.h"
#include "peer/trade/RefinanceDesk.h"
#include "peer/trade/RepoDesk.h"
#include "peer/trade/RowActions.h"
#include "walk/RunPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <span>

namespace {

using axtest::runpeer::beijing;
using axtest::runpeer::RunPeer;
using Customer = RunPeer::Customer;
using Columns = std::initializer_list<std::pair<const char*, QString>>;

// A weekday morning in the session.
const QDateTime kMorning = beijing(2026, 12, 30, 10, 0);

QString booksFile(const char* name)
{
    return QDir::tempPath() + QStringLiteral("/ax-desk-books-%1-%2.sqlite").arg(QLatin1String(name)).arg(QCoreApplication::applicationPid());
}

// The books as a peer ended right after the request left them: a copy of the file taken
// before the peer ends (which writes its books once more).
QString endedNow(const QString& books)
{
    const QString copy = books + QStringLiteral(".ended");
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(books, copy));
    return copy;
}

double enableOf(RunPeer& run, const char* fundAccount)
{
    return axp::leadingDouble(run.servers->trade().capitalOf(QString::fromLatin1(fundAccount), QStringLiteral("0"))->enable);
}

long long heldShares(RunPeer& run, const char* code)
{
    long long shares = 0;
    for (const auto& p : run.book().positionsOf(QStringLiteral("1001")))
        if (p.code == QLatin1String(code))
            shares += p.current;
    return shares;
}

// Whether an answer lists a row whose `column` reads `value`.
bool lists(const std::optional<axpeer::Answer>& a, const char* column, const QString& value)
{
    if (!a)
        return false;
    const int at = int(a->columns.indexOf(QString::fromLatin1(column)));
    for (const QStringList& row : a->rows)
        if (at >= 0 && row.value(at) == value)
            return true;
    return false;
}

// Refused on the event or in the dataset's error_no.
bool refused(const std::optional<axpeer::Answer>& a)
{
    const QString no = Customer::cell(a, "error_no");
    return Customer::refused(a) || (!no.isEmpty() && no != QLatin1String("0"));
}

QString errorOf(const std::optional<axpeer::Answer>& a)
{
    if (!a)
        return QStringLiteral("<no answer>");
    const QString info = Customer::cell(a, "error_info");
    return a->errorInfo.isEmpty() ? info : a->errorInfo;
}

// One desk's money-moving request: placed on a peer with books, the peer ended at once, and
// started again on what it left.
struct DeskCase {
    const char* what;
    int system;
    const char* fundAccount;
    int function;
    Columns columns;
    // The column of the answer that names the request.
    const char* number;
    // The list that shows it, asked on the same counter, and the column it names it in.
    int listFunction;
    Columns listColumns;
    const char* listed;
    // The money the request holds (what the available money is lower by while it is listed).
    double held;
    // The request's cancel, naming it in `cancelColumn` (0: none).
    int cancelFunction = 0;
    const char* cancelColumn = "entrust_no";
};

// Every desk's money-moving request of the table below.
std::span<const DeskCase> deskCases()
{
    static const DeskCase cases[] = {
        {"a quoted repo buy", 103, "1001", 7702,
         {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")}, {"stock_code", QStringLiteral("204001")},
          {"entrust_balance", QStringLiteral("60000")}},
         "entrust_no", 7720, {}, "entrust_no", 60000, 7703},
        {"a fund purchase", 103, "1001", 7402, {{"fund_code", QStringLiteral("000001")}, {"balance", QStringLiteral("2000")}},
         "serial_no", 7410, {}, "entrust_no", 2000, 7404},
        {"an ETF purchase of one creation unit", 103, "1001", 7709,
         {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")}, {"stock_code", QStringLiteral("510050")},
          {"entrust_amount", QStringLiteral("10000")}, {"entrust_balance", QStringLiteral("10000")}},
         "entrust_no", 7723, {}, "entrust_no", 22650, 7711},
        {"an ETF cash subscription", 103, "1001", 9835,
         {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")}, {"stock_code", QStringLiteral("510050")},
          {"etfcode_type", QStringLiteral("1")}, {"entrust_amount", QStringLiteral("2000")}, {"risk_flag", QStringLiteral("1")}},
         "entrust_no", 9836, {}, "entrust_no", 2000, 28430},
        {"a new stock subscription", 103, "1001", 302,
         {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")}, {"stock_code", QStringLiteral("732001")},
          {"entrust_amount", QStringLiteral("1000")}, {"entrust_price", QStringLiteral("12.35")}, {"entrust_bs", QStringLiteral("1")},
          {"entrust_prop", QStringLiteral("0")}},
         "entrust_no", 401, {{"request_num", QStringLiteral("50")}}, "entrust_no", 12350, 304},
        {"a transfer to the bank", 103, "1001", 500,
         {{"bank_no", QStringLiteral("1")}, {"transfer_direction", QStringLiteral("2")}, {"occur_balance", QStringLiteral("1000")},
          {"money_type", QStringLiteral("0")}, {"bank_password", QStringLiteral("123456")}, {"fund_password", QStringLiteral("111111")}},
         "entrust_no", 501, {}, "entrust_no", 1000},
        // Its money is the Hong Kong dollar book's (the account's renminbi stays as it was).
        {"a connect buy", 103, "1001", 7764,
         {{"exchange_type", QStringLiteral("G")}, {"stock_account", QStringLiteral("G0001")}, {"stock_code", QStringLiteral("00700")},
          {"entrust_bs", QStringLiteral("1")}, {"entrust_amount", QStringLiteral("100")}, {"entrust_price", QStringLiteral("380.000")}},
         "entrust_no", 7768, {}, "entrust_no", 0, 7765},
        // Between the customer's fund accounts at two banks: the money leaves the main one.
        {"a multi-bank transfer", 103, "1001", 9603,
         {{"fund_account_s", QStringLiteral("1001")}, {"fund_account_d", QStringLiteral("100102")}, {"occur_balance", QStringLiteral("100")}},
         "serial_no", 9604, {}, "serial_no", 100, 9613, "serial_no"},
        // An intent buy on the OTC quote system stands as a quote and freezes its money.
        {"an OTC quote system order", 103, "1001", 13003,
         {{"exchange_type", QStringLiteral("O1")}, {"stock_code", QStringLiteral("430001")}, {"entrust_bs", QStringLiteral("1")},
          {"entrust_prop", QStringLiteral("HB0")}, {"entrust_price", QStringLiteral("8.80")}, {"entrust_amount", QStringLiteral("100")}},
         "entrust_no", 13006, {}, "entrust_no", 880, 13004},
        // A standard stock pledge pays its loan into the cash (5000.00, the product's start
        // amount, less 5.50 of fees).
        {"a stock pledge", 103, "1001", 7789,
         {{"stock_code", QStringLiteral("000001")}, {"exchange_type", QStringLiteral("2")}, {"stock_account", QStringLiteral("0100001")},
          {"entrust_balance", QStringLiteral("5000")}, {"srp_kind", QStringLiteral("0")}, {"srp_kind_code", QStringLiteral("ZY180")},
          {"funder_no", QStringLiteral("0")}},
         "contract_id", 7787, {}, "contract_id", -4994.50},
        {"a pledge-financing order", 103, "1001", 7797,
         {{"stock_code", QStringLiteral("600000")}, {"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
          {"entrust_balance", QStringLiteral("5000")}, {"funder_no", QStringLiteral("2")}, {"srp_kind", QStringLiteral("2")},
          {"date_back", kMorning.date().addDays(90).toString(QStringLiteral("yyyyMMdd"))}},
         "entrust_no", 7787, {}, "entrust_no", 0},
        {"a lending order", 103, "1001", 9051,
         {{"stock_code", QStringLiteral("600000")}, {"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
          {"entrust_amount", QStringLiteral("100")}, {"ref_term", QStringLiteral("7")}},
         "entrust_no", 9055, {}, "entrust_no", 0, 9052},
        {"a structured-fund split after hours", 103, "1001", 7604,
         {{"stock_code", QStringLiteral("502000")}, {"stock_account", QStringLiteral("A0002")}, {"amount", QStringLiteral("1000")}},
         "entrust_no", 7630, {}, "entrust_no", 0, 7607},
        {"a daily cash withdrawal reservation", 103, "1001", 28513,
         {{"action_in", QStringLiteral("1")}, {"entrust_balance", QStringLiteral("5000")}}, "serial_no", 28514, {}, "serial_no", 0},
    };
    return cases;
}

TEST(RunCommandDeskBooks, ADesksRequestIsListedAndHoldsItsMoneyAfterARestart)
{
    for (const DeskCase& c : deskCases()) {
        SCOPED_TRACE(c.what);
        const QString books = booksFile("request");
        QFile::remove(books);
        QString number, ended;
        double enable = 0;
        {
            RunPeer morning(kMorning, books);
            const Customer customer = morning.login(c.system, c.fundAccount);
            const double before = enableOf(morning, c.fundAccount);
            const auto placed = customer.ask(c.function, c.columns);
            ASSERT_FALSE(refused(placed)) << errorOf(placed).toStdString();
            number = Customer::cell(placed, c.number);
            ASSERT_FALSE(number.isEmpty());
            enable = enableOf(morning, c.fundAccount);
            EXPECT_NEAR(enable, before - c.held, 0.001);
            ended = endedNow(books);
        }
        {
            // Started again a few seconds later (a connect order still rests then).
            RunPeer again(kMorning.addSecs(5), ended);
            const Customer customer = again.login(c.system, c.fundAccount);
            EXPECT_TRUE(lists(customer.ask(c.listFunction, c.listColumns), c.listed, number))
                << number.toStdString() << " is not listed after the restart";
            EXPECT_NEAR(enableOf(again, c.fundAccount), enable, 0.001) << "the money it holds";
            if (c.cancelFunction) {
                const auto cancelled = customer.ask(c.cancelFunction, {{c.cancelColumn, number}});
                EXPECT_FALSE(refused(cancelled)) << errorOf(cancelled).toStdString();
                EXPECT_NEAR(enableOf(again, c.fundAccount), enable + c.held, 0.001) << "its cancel gives the money back";
            }
        }
        QFile::remove(ended);
        QFile::remove(books);
    }
}

// Started again on a later day, every desk opens a new day: the requests of the day before
// leave the lists of today (its orders, its flow), while what they made stays (a repo buy's
// contract among the unexpired contracts).
TEST(RunCommandDeskBooks, ALaterDayListsNoneOfTheDayBeforesRequestsAsTodays)
{
    for (const DeskCase& c : deskCases()) {
        SCOPED_TRACE(c.what);
        const QString books = booksFile("nextday");
        QFile::remove(books);
        QString number, ended;
        double before = 0;
        {
            RunPeer morning(kMorning, books);
            const Customer customer = morning.login(c.system, c.fundAccount);
            before = enableOf(morning, c.fundAccount);
            const auto placed = customer.ask(c.function, c.columns);
            ASSERT_FALSE(refused(placed)) << errorOf(placed).toStdString();
            number = Customer::cell(placed, c.number);
            ended = endedNow(books);
        }
        {
            RunPeer nextDay(kMorning.addDays(1), ended);
            const Customer customer = nextDay.login(c.system, c.fundAccount);
            const auto today = customer.ask(c.listFunction, c.listColumns);
            EXPECT_FALSE(refused(today)) << errorOf(today).toStdString();
            EXPECT_FALSE(lists(today, c.listed, number)) << number.toStdString() << " of the day before is listed as today's";
            if (c.function == 7702) {
                EXPECT_TRUE(lists(customer.ask(7721, {}), "serial_no", QStringLiteral("H") + number)) << "the buy's contract stays";
                EXPECT_TRUE(refused(customer.ask(7703, {{"entrust_no", number}}))) << "an order of the day before was cancelled";
            }
            if (c.function == 13003) {
                EXPECT_NEAR(enableOf(nextDay, c.fundAccount), before, 0.001) << "the order that rested lapsed with its day";
                EXPECT_TRUE(refused(customer.ask(13004, {{"entrust_no", number}}))) << "an order of the day before was cancelled";
            }
        }
        QFile::remove(ended);
        QFile::remove(books);
    }
}

// The repo's contract of the buy, the quota it used and the next number outlive the restart
// too: the buy is among the unexpired contracts and a next buy takes another number.
TEST(RunCommandDeskBooks, TheRepoContractQuotaAndNumbersOutliveARestart)
{
    const QString books = booksFile("repo");
    QFile::remove(books);
    const Columns buy{{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
                      {"stock_code", QStringLiteral("204001")}, {"entrust_balance", QStringLiteral("30000")}};
    QString first, ended;
    {
        RunPeer morning(kMorning, books);
        const auto placed = morning.login(103, "1001").ask(7702, buy);
        ASSERT_FALSE(refused(placed)) << errorOf(placed).toStdString();
        first = Customer::cell(placed, "entrust_no");
        ended = endedNow(books);
    }
    RunPeer again(kMorning.addSecs(600), ended);
    const Customer customer = again.login(103, "1001");
    bool contract = false;
    for (const axpeer::RowActions::RepoContract& k : again.servers->desks().rowActions->repoContracts)
        contract = contract || k.serialNo == QStringLiteral("H") + first;
    EXPECT_TRUE(contract) << "the buy's contract";
    EXPECT_DOUBLE_EQ(again.servers->desks().repo->usedQuota, 30000);
    const auto next = customer.ask(7702, buy);
    ASSERT_FALSE(refused(next)) << errorOf(next).toStdString();
    EXPECT_NE(Customer::cell(next, "entrust_no"), first);
    QFile::remove(ended);
    QFile::remove(books);
}

// A standard pledge's check (7790) or order (7789) of `balance` against `code`.
std::optional<axpeer::Answer> pledge(const Customer& customer, int function, const char* code, const char* balance)
{
    const bool shanghai = *code == '6';
    return customer.ask(function, {{"stock_code", QString::fromLatin1(code)}, {"exchange_type", QLatin1String(shanghai ? "1" : "2")},
                                   {"stock_account", QLatin1String(shanghai ? "A0002" : "0100001")},
                                   {"entrust_balance", QString::fromLatin1(balance)},
                                   {"srp_kind", QStringLiteral("0")}, {"srp_kind_code", QStringLiteral("ZY180")},
                                   {"funder_no", QStringLiteral("0")}});
}

// A standard pledge is of the account's own shares: beyond its holding it is refused; within
// it the shares leave the holding, the loan less its fees reaches the cash, and the
// contract and the shares' absence outlive a restart; its repayment takes its money.
TEST(RunCommandDeskBooks, AStandardPledgeTakesTheHoldingAndPaysTheLoanIntoTheCash)
{
    const QString books = booksFile("pledge");
    QFile::remove(books);
    QString contract, ended;
    double enable = 0;
    {
        RunPeer morning(kMorning, books);
        const Customer customer = morning.login(103, "1001");
        // 1001 holds 1000 of 000001: 10000.00 needs 1700 shares (at half of 12.30, in lots).
        const auto tooMany = pledge(customer, 7789, "000001", "10000");
        ASSERT_TRUE(refused(tooMany));
        EXPECT_EQ(errorOf(tooMany), QStringLiteral("可质押数量不足"));
        EXPECT_TRUE(refused(pledge(customer, 7790, "000001", "10000")));
        EXPECT_EQ(heldShares(morning, "000001"), 1000);
        // Below the product's start amount (5000.00) the counter lends nothing.
        const auto small = pledge(customer, 7789, "000001", "4000");
        ASSERT_TRUE(refused(small));
        EXPECT_EQ(errorOf(small), QStringLiteral("融资金额低于融资起点金额5000.00元"));
        EXPECT_EQ(heldShares(morning, "000001"), 1000);
        // 5000.00 needs 900: the register fee 0.50 and the commission 5.00 stay at the counter.
        const double before = enableOf(morning, "1001");
        const auto pledged = pledge(customer, 7789, "000001", "5000");
        ASSERT_FALSE(refused(pledged)) << errorOf(pledged).toStdString();
        contract = Customer::cell(pledged, "contract_id");
        EXPECT_EQ(heldShares(morning, "000001"), 100);
        enable = enableOf(morning, "1001");
        EXPECT_NEAR(enable, before + 4994.50, 0.001);
        ended = endedNow(books);
    }
    RunPeer again(kMorning.addSecs(600), ended);
    const Customer customer = again.login(103, "1001");
    EXPECT_EQ(heldShares(again, "000001"), 100);
    EXPECT_NEAR(enableOf(again, "1001"), enable, 0.001);
    const auto repayable = customer.ask(7786, {{"query_type", QStringLiteral("1")}});
    EXPECT_TRUE(lists(repayable, "contract_id", contract)) << "the pledge's contract after the restart";
    // The repayment of 1000.00 takes it from the cash.
    const auto repaid = customer.ask(28538, {{"contract_id", contract}, {"entrust_balance", QStringLiteral("1000")}});
    ASSERT_FALSE(refused(repaid)) << errorOf(repaid).toStdString();
    EXPECT_NEAR(enableOf(again, "1001"), enable - 1000, 0.001);
    QFile::remove(ended);
    QFile::remove(books);
}

// A cover of another stock counts at that stock's price: 100 shares of 600036 on S00903
// (60 shares of 600519) leave the contract under its closing line, with the market value
// still missing lowered by what they are worth, after a restart as before it.
TEST(RunCommandDeskBooks, ACoverIsValuedAtItsOwnStocksPrice)
{
    const QString books = booksFile("cover");
    QFile::remove(books);
    const auto contractRow = [](const Customer& customer) -> std::map<QString, QString> {
        const auto a = customer.ask(7786, {{"query_type", QStringLiteral("32")}, {"contract_id", QStringLiteral("S00903")}});
        std::map<QString, QString> row;
        if (!a || a->rows.isEmpty())
            return row;
        for (const QStringList& r : a->rows)
            if (r.value(int(a->columns.indexOf(QStringLiteral("contract_id")))) == QLatin1String("S00903"))
                for (int i = 0; i < a->columns.size(); ++i)
                    row[a->columns[i]] = r.value(i);
        return row;
    };
    QString ended;
    double missingBefore = 0, worth = 0;
    std::map<QString, QString> after;
    {
        RunPeer morning(kMorning, books);
        const Customer customer = morning.login(103, "1001");
        const auto before = contractRow(customer);
        ASSERT_EQ(before.count(QStringLiteral("re_market_value")), 1u);
        EXPECT_EQ(before.at(QStringLiteral("av_margin_ratio")), QStringLiteral("112.00"));
        missingBefore = axp::leadingDouble(before.at(QStringLiteral("re_market_value")));
        const auto covered = customer.ask(7789, {{"stock_code", QStringLiteral("600036")}, {"exchange_type", QStringLiteral("1")},
                                                 {"stock_account", QStringLiteral("A0002")}, {"entrust_balance", QStringLiteral("0")},
                                                 {"entrust_amount", QStringLiteral("100")},
                                                 {"join_contract_id", QStringLiteral("S00903")}});
        ASSERT_FALSE(refused(covered)) << errorOf(covered).toStdString();
        EXPECT_EQ(heldShares(morning, "600036"), 100);
        worth = 100 * std::round(morning.book().lastPrice(QStringLiteral("600036")) * 100) / 100;
        after = contractRow(customer);
        ended = endedNow(books);
    }
    ASSERT_EQ(after.count(QStringLiteral("risk_type")), 1u);
    EXPECT_EQ(after.at(QStringLiteral("risk_type")), QStringLiteral("0")) << "still under the closing line";
    EXPECT_NEAR(axp::leadingDouble(after.at(QStringLiteral("re_market_value"))), missingBefore - worth, 0.011);
    EXPECT_LT(axp::leadingDouble(after.at(QStringLiteral("av_margin_ratio"))), 130);
    EXPECT_GT(axp::leadingDouble(after.at(QStringLiteral("av_margin_ratio"))), 112);
    RunPeer again(kMorning.addSecs(600), ended);
    const auto restarted = contractRow(again.login(103, "1001"));
    EXPECT_EQ(restarted, after) << "the cover outlives a restart";
    EXPECT_EQ(heldShares(again, "600036"), 100);
    QFile::remove(ended);
    QFile::remove(books);
}

// A securities promise holds what may be promised of its stock while its application is
// listed: 可约数量 is lower by it, before and after a restart, and free again once withdrawn.
TEST(RunCommandDeskBooks, APlacedPromiseLowersThePromisableQuantity)
{
    const QString books = booksFile("promise");
    QFile::remove(books);
    const Columns ask{{"refpreapply_mode", QStringLiteral("0")}, {"ref_term", QStringLiteral("28")},
                      {"stock_code", QStringLiteral("600000")}};
    const auto promisable = [&](const Customer& c) { return Customer::cell(c.ask(9010, ask), "high_amount"); };
    QString id, ended;
    {
        RunPeer morning(kMorning, books);
        const Customer credit = morning.login(112, "2001");
        EXPECT_EQ(promisable(credit), QStringLiteral("100000"));
        const auto promised = credit.ask(9014, {{"refpreapply_mode", QStringLiteral("0")}, {"ref_term", QStringLiteral("28")},
                                                {"stock_code", QStringLiteral("600000")}, {"exchange_type", QStringLiteral("1")},
                                                {"entrust_amount", QStringLiteral("30000")}});
        ASSERT_FALSE(refused(promised)) << errorOf(promised).toStdString();
        id = Customer::cell(promised, "refpreapply_id");
        EXPECT_EQ(promisable(credit), QStringLiteral("70000"));
        // Beyond what is left it is refused.
        EXPECT_TRUE(refused(credit.ask(9014, {{"refpreapply_mode", QStringLiteral("0")}, {"ref_term", QStringLiteral("28")},
                                                        {"stock_code", QStringLiteral("600000")}, {"exchange_type", QStringLiteral("1")},
                                                        {"entrust_amount", QStringLiteral("80000")}})));
        ended = endedNow(books);
    }
    RunPeer again(kMorning.addSecs(600), ended);
    const Customer credit = again.login(112, "2001");
    EXPECT_EQ(promisable(credit), QStringLiteral("70000"));
    EXPECT_FALSE(refused(credit.ask(9017, {{"refpreapply_id", id}})));
    EXPECT_EQ(promisable(credit), QStringLiteral("100000"));
    QFile::remove(ended);
    QFile::remove(books);
}

// An ETF purchase hands in its units' basket and cash component, a redemption the ETF
// shares: beyond the holding either is refused and nothing moves; the cancel gives back.
TEST(RunCommandDeskBooks, AnEtfPurchaseHoldsItsBasketAndARedemptionNeedsTheShares)
{
    RunPeer run(kMorning);
    const Customer customer = run.login(103, "1001");
    // The purchase carries its figure twice, the redemption once (as the ETF page sends them).
    const auto order = [&](int function, const char* code, const char* amount) {
        if (function == 7710)
            return customer.ask(function, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
                                           {"stock_code", QString::fromLatin1(code)}, {"entrust_amount", QString::fromLatin1(amount)}});
        return customer.ask(function, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
                                       {"stock_code", QString::fromLatin1(code)}, {"entrust_amount", QString::fromLatin1(amount)},
                                       {"entrust_balance", QString::fromLatin1(amount)}});
    };
    const double before = enableOf(run, "1001");
    // 510050 holds none: its redemption is refused.
    const auto redeem = order(7710, "510050", "10000");
    ASSERT_TRUE(refused(redeem));
    EXPECT_EQ(errorOf(redeem), QStringLiteral("可赎份额不足"));
    // Three units need 300 of 600036 (200 held); a part of a unit is no order.
    EXPECT_TRUE(refused(order(7709, "510050", "30000")));
    EXPECT_TRUE(refused(order(7709, "510050", "5000")));
    EXPECT_EQ(heldShares(run, "600000"), 800);
    EXPECT_EQ(heldShares(run, "600036"), 200);
    EXPECT_NEAR(enableOf(run, "1001"), before, 0.001);
    // Two units: 200 of 600000, 200 of 600036 and twice the cash component.
    const auto placed = order(7709, "510050", "20000");
    ASSERT_FALSE(refused(placed)) << errorOf(placed).toStdString();
    EXPECT_EQ(heldShares(run, "600000"), 600);
    EXPECT_EQ(heldShares(run, "600036"), 0);
    EXPECT_NEAR(enableOf(run, "1001"), before - 2 * 22650, 0.001);
    EXPECT_FALSE(refused(customer.ask(7711, {{"entrust_no", Customer::cell(placed, "entrust_no")}})));
    EXPECT_EQ(heldShares(run, "600000"), 800);
    EXPECT_EQ(heldShares(run, "600036"), 200);
    EXPECT_NEAR(enableOf(run, "1001"), before, 0.001);
    // With ETF shares held, the redemption holds them.
    run.book().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                            QStringLiteral("510050"), 10000, 10000, 2.50});
    const auto redeemed = order(7710, "510050", "10000");
    ASSERT_FALSE(refused(redeemed)) << errorOf(redeemed).toStdString();
    EXPECT_EQ(run.book().sellableOf(QStringLiteral("1001"), QStringLiteral("A0002"), QStringLiteral("510050")), 0);
}

// The ETF orders of the day before settle on the next day, as the counter settles them: a
// purchase's ETF shares reach the holding (its basket went with the order, its cash
// component is paid), a redemption's basket and cash component come in for the shares it
// handed in.
TEST(RunCommandDeskBooks, TheDayBeforesEtfOrdersSettleOnTheNextDay)
{
    const QString books = booksFile("etfsettle");
    QFile::remove(books);
    const auto order = [](const Customer& customer, int function, const char* code = "510050") {
        return customer.ask(function, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
                                       {"stock_code", QString::fromLatin1(code)}, {"entrust_amount", QStringLiteral("10000")}});
    };
    QString ended;
    double enable = 0, current = 0;
    {
        RunPeer morning(kMorning, books);
        const Customer customer = morning.login(103, "1001");
        morning.book().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                    QStringLiteral("510050"), 10000, 10000, 2.50});
        enable = enableOf(morning, "1001");
        current = axp::leadingDouble(morning.servers->trade().capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->current);
        // One unit bought (100 of 600000 and of 600036, 22650.00), 10000 shares redeemed.
        ASSERT_FALSE(refused(order(customer, 7709)));
        ASSERT_FALSE(refused(order(customer, 7710)));
        EXPECT_EQ(morning.book().sellableOf(QStringLiteral("1001"), QStringLiteral("A0002"), QStringLiteral("510050")), 0);
        // An ETF whose creation basket the counter does not have.
        morning.book().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                    QStringLiteral("510300"), 10000, 10000, 4.00});
        ASSERT_FALSE(refused(order(customer, 7710, "510300")));
        EXPECT_EQ(heldShares(morning, "600000"), 700);
        EXPECT_EQ(heldShares(morning, "600036"), 100);
        EXPECT_NEAR(enableOf(morning, "1001"), enable - 22650, 0.001);
        ended = endedNow(books);
    }
    RunPeer nextDay(kMorning.addDays(1), ended);
    EXPECT_EQ(nextDay.book().sellableOf(QStringLiteral("1001"), QStringLiteral("A0002"), QStringLiteral("510050")), 10000)
        << "the purchase's shares";
    EXPECT_EQ(heldShares(nextDay, "600000"), 800) << "the redemption's basket";
    EXPECT_EQ(heldShares(nextDay, "600036"), 200);
    EXPECT_NEAR(enableOf(nextDay, "1001"), enable, 0.001) << "the redemption's cash component";
    EXPECT_NEAR(axp::leadingDouble(nextDay.servers->trade().capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->current), current, 0.001)
        << "the purchase's cash component paid, the redemption's received";
    EXPECT_EQ(nextDay.book().sellableOf(QStringLiteral("1001"), QStringLiteral("A0002"), QStringLiteral("510300")), 10000)
        << "a redemption that cannot be settled gives its shares back";
    QFile::remove(ended);
    QFile::remove(books);
}

// A conversion lowers the fund's shares as a redemption does; its cancel gives them back.
TEST(RunCommandDeskBooks, AFundConversionLowersTheFundsShares)
{
    const QString books = booksFile("conversion");
    QFile::remove(books);
    const auto shares = [](RunPeer& run, const char* column) {
        for (const axpeer::QueryRow& h : run.servers->desks().counters->rows(103, 7411))
            if (h.at(QStringLiteral("fund_code")) == QLatin1String("000001"))
                return axp::leadingDouble(h.at(QString::fromLatin1(column)));
        return -1.0;
    };
    QString number, ended;
    double current = 0;
    {
        RunPeer morning(kMorning, books);
        const Customer customer = morning.login(103, "1001");
        current = shares(morning, "current_share");
        const auto converted = customer.ask(7405, {{"fund_code", QStringLiteral("000001")}, {"trans_code", QStringLiteral("000011")},
                                                   {"trans_amount", QStringLiteral("600")}});
        ASSERT_FALSE(refused(converted)) << errorOf(converted).toStdString();
        number = Customer::cell(converted, "serial_no");
        EXPECT_NEAR(shares(morning, "current_share"), current - 600, 0.001);
        ended = endedNow(books);
    }
    RunPeer again(kMorning.addSecs(600), ended);
    const Customer customer = again.login(103, "1001");
    EXPECT_NEAR(shares(again, "current_share"), current - 600, 0.001);
    EXPECT_FALSE(refused(customer.ask(7404, {{"entrust_no", number}})));
    EXPECT_NEAR(shares(again, "current_share"), current, 0.001);
    QFile::remove(ended);
    QFile::remove(books);
}

// The credit account's bank side is the margin counter's books: a transfer in and one out
// move the credit account's cash and the bank's balance, and after a restart on the same
// books today's flow lists both, the bank's balance and the cash are as they left them, and
// a next transfer takes a number of its own.
TEST(RunCommandDeskBooks, TheCreditAccountsBankTransfersOutliveARestart)
{
    const QString books = booksFile("creditbank");
    QFile::remove(books);
    const auto transfer = [](const Customer& c, const char* direction, const char* amount) {
        return c.ask(500, {{"bank_no", QStringLiteral("1")}, {"transfer_direction", QString::fromLatin1(direction)},
                           {"occur_balance", QString::fromLatin1(amount)}, {"money_type", QStringLiteral("0")},
                           {"bank_password", QStringLiteral("123456")}, {"fund_password", QStringLiteral("111111")}});
    };
    const auto bankBalance = [](const Customer& c) {
        return Customer::cell(c.ask(502, {{"bank_no", QStringLiteral("1")}, {"money_type", QStringLiteral("0")},
                                          {"bank_password", QStringLiteral("123456")}, {"fund_password", QStringLiteral("111111")}}),
                              "bankbalance");
    };
    QStringList numbers;
    QString ended;
    qint64 cash = 0;
    {
        RunPeer morning(kMorning, books);
        const Customer credit = morning.login(112, "2001");
        const qint64 before = morning.servers->trade().margin().cashOf(QStringLiteral("2001"));
        const QString bankBefore = bankBalance(credit);
        for (const char* direction : {"1", "2"}) {
            const auto done = transfer(credit, direction, direction[0] == '1' ? "1000" : "300");
            ASSERT_FALSE(refused(done)) << errorOf(done).toStdString();
            numbers << Customer::cell(done, "entrust_no");
        }
        cash = morning.servers->trade().margin().cashOf(QStringLiteral("2001"));
        EXPECT_EQ(cash, before + 70000);
        EXPECT_NEAR(axp::leadingDouble(bankBalance(credit)), axp::leadingDouble(bankBefore) - 700, 0.001);
        ended = endedNow(books);
    }
    RunPeer again(kMorning.addSecs(600), ended);
    const Customer credit = again.login(112, "2001");
    const auto flows = credit.ask(501, {});
    for (const QString& no : numbers)
        EXPECT_TRUE(lists(flows, "entrust_no", no)) << no.toStdString() << " is not in today's flow after the restart";
    EXPECT_EQ(again.servers->trade().margin().cashOf(QStringLiteral("2001")), cash);
    EXPECT_NEAR(axp::leadingDouble(bankBalance(credit)), 50000 - 700, 0.001) << "the bank's balance";
    const auto next = transfer(credit, "1", "1");
    ASSERT_FALSE(refused(next)) << errorOf(next).toStdString();
    EXPECT_FALSE(numbers.contains(Customer::cell(next, "entrust_no")));
    QFile::remove(ended);
    QFile::remove(books);
}

// A peer started on a books file of its own says nothing of a kept day it does not have.
// An auction bid outlives a restart on the item as in the desk's orders: the item's latest
// is the bid, so the same amount again is refused and one step above it is taken.
TEST(RunCommandDeskBooks, AnAuctionBidStandsOnTheItemAfterARestart)
{
    const QString books = booksFile("auction");
    QFile::remove(books);
    const auto bid = [](const Customer& c, const char* amount) {
        return c.ask(13003, {{"exchange_type", QStringLiteral("O1")}, {"stock_code", QStringLiteral("880001")},
                             {"entrust_bs", QStringLiteral("1")}, {"entrust_prop", QStringLiteral("LB5")},
                             {"entrust_amount", QStringLiteral("1")}, {"entrust_price", QString::fromLatin1(amount)}});
    };
    QString ended;
    {
        RunPeer morning(kMorning, books);
        const Customer customer = morning.login(103, "1001");
        const auto placed = bid(customer, "1200.00");
        ASSERT_FALSE(refused(placed)) << errorOf(placed).toStdString();
        ended = endedNow(books);
    }
    {
        RunPeer again(kMorning.addSecs(5), ended);
        const Customer customer = again.login(103, "1001");
        EXPECT_TRUE(refused(bid(customer, "1200.00"))) << "a bid no higher than the one kept was taken";
        const auto next = bid(customer, "1300.00");
        EXPECT_FALSE(refused(next)) << errorOf(next).toStdString();
    }
    QFile::remove(ended);
    QFile::remove(books);
}

TEST(RunCommandDeskBooks, AFreshBooksFileStartsWithoutAWarning)
{
    const QString books = booksFile("fresh");
    QFile::remove(books);
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        warnings << text;
    });
    {
        RunPeer run(kMorning, books);
        run.servers->start();
        run.vclock.clock.advance(5000);
    }
    qInstallMessageHandler(previous);
    for (const QString& w : warnings)
        EXPECT_FALSE(w.contains(QLatin1String("qUncompress"))) << w.toStdString();
    QFile::remove(books);
}

} // namespace
