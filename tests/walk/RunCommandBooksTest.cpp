// The run command's peer as a counter: a marketable limit order fills at the prices of
// the levels resting in the book, and pays what it paid; the books (orders, deals,
// positions, cash) kept in their file outlive a restart, while a peer without the file
// serves its fixture; the lists of past days hold no deal of a day without a session.
#include "peer/AxPeer.h"
#include "peer/assembly/PeerAssembly.h"
#include "peer/quote/QuoteFixture.h"
#include "peer/quote/QuoteServer.h"
#include "peer/trade/Counters.h"
#include "peer/trade/FundDesk.h"
#include "peer/trade/MarginAccount.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "support/TestSandbox.h"
#include "walk/RunPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

namespace {

using axpeer::OrderBook;
using axtest::runpeer::beijing;
using axtest::runpeer::RunPeer;

const QDateTime kWednesday = beijing(2026, 12, 30, 10, 0);

TEST(RunCommandBooks, AMarketableLimitOrderFillsAtTheRestingLevelsAndPaysWhatItPaid)
{
    struct Case {
        const char* what;
        const char* bs;
        long long amount;
        // (level, shares) the order takes, best first
        std::vector<std::pair<int, long long>> takes;
    };
    const Case cases[] = {
        {"a buy within the best ask", "1", 200, {{0, 200}}},
        {"a buy through three asks", "1", 700, {{0, 200}, {1, 300}, {2, 200}}},
        {"a sell within the best bid", "2", 100, {{0, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunPeer run(kWednesday);
        const bool buy = QLatin1String(c.bs) == QLatin1String("1");
        // Limited ten levels' worth past the market: marketable, far from its own limit.
        const double limit = buy ? run.level(true, 0) + 10 * 0.01 : run.level(false, 0) - 10 * 0.01;
        const double before = run.enable();
        const int no = run.rest(c.bs, limit, c.amount);
        const double held = [&] {
            for (const auto& p : run.book().positionsOf(QStringLiteral("1001")))
                if (p.stockAccount == QLatin1String("A0002") && p.code == QLatin1String("600000"))
                    return double(p.current);
            return 0.0;
        }();
        const double costBefore = [&] {
            for (const auto& p : run.book().positionsOf(QStringLiteral("1001")))
                if (p.stockAccount == QLatin1String("A0002") && p.code == QLatin1String("600000"))
                    return p.costPrice;
            return 0.0;
        }();
        run.book().fillAll();
        double paid = 0;
        long long dealt = 0;
        std::vector<std::pair<double, long long>> deals;
        for (const auto& d : run.book().deals())
            if (d.entrustNo == no) {
                deals.emplace_back(d.price, d.amount);
                paid += d.price * double(d.amount);
                dealt += d.amount;
            }
        ASSERT_EQ(deals.size(), c.takes.size());
        for (size_t i = 0; i < deals.size(); ++i) {
            EXPECT_NEAR(deals[i].first, run.level(buy, c.takes[i].first), 1e-9) << "part " << i << " not at its level";
            EXPECT_EQ(deals[i].second, c.takes[i].second);
        }
        EXPECT_EQ(dealt, c.amount);
        if (buy) {
            // What was frozen at the limit and not paid is free again; the cost is what it paid.
            EXPECT_NEAR(run.enable(), before - paid, 0.006);
            for (const auto& p : run.book().positionsOf(QStringLiteral("1001")))
                if (p.stockAccount == QLatin1String("A0002") && p.code == QLatin1String("600000"))
                    EXPECT_NEAR(p.costPrice, (costBefore * held + paid) / (held + double(dealt)), 1e-9);
        } else {
            EXPECT_NEAR(run.enable(), before + paid, 0.006);
        }
    }
}

TEST(RunCommandBooks, TheBooksOutliveARestartAndANewDayOpensAsTheNextOne)
{
    const QString books = QDir::tempPath() + QStringLiteral("/ax-books-") + QString::number(QCoreApplication::applicationPid()) +
                          QStringLiteral(".sqlite");
    QFile::remove(books);
    int filled = 0, resting = 0;
    double enable = 0;
    std::vector<OrderBook::Position> positions;
    {
        RunPeer morning(kWednesday, books);
        filled = morning.rest("1", morning.level(true, 0), 200);
        morning.book().fillAll();
        resting = morning.rest("1", morning.level(false, 4) - 0.5, 100); // below every ask: it rests
        enable = morning.enable();
        positions = morning.book().positionsOf(QStringLiteral("1001"));
        ASSERT_EQ(morning.book().orders().size(), 2u);
    }
    {
        // Started again the same day: the morning's orders, deals, positions and cash.
        RunPeer again(kWednesday.addSecs(3600), books);
        ASSERT_EQ(again.book().orders().size(), 2u);
        EXPECT_EQ(again.book().orders()[0].entrustNo, filled);
        EXPECT_EQ(again.book().orders()[0].status, QStringLiteral("8"));
        EXPECT_EQ(again.book().orders()[1].entrustNo, resting);
        EXPECT_EQ(again.book().orders()[1].status, QStringLiteral("2"));
        EXPECT_EQ(again.book().deals().size(), 1u);
        EXPECT_NEAR(again.enable(), enable, 0.001);
        const auto now = again.book().positionsOf(QStringLiteral("1001"));
        ASSERT_EQ(now.size(), positions.size());
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].code, positions[i].code);
            EXPECT_EQ(now[i].current, positions[i].current);
            EXPECT_NEAR(now[i].costPrice, positions[i].costPrice, 1e-9);
        }
        // The next order takes the next number.
        EXPECT_GT(again.rest("2", 10.0, 100), resting);
    }
    {
        // The next session day: yesterday's orders and deals are gone, the shares bought
        // are sellable, and what the resting buy froze is free again.
        RunPeer thursday(beijing(2026, 12, 31, 10, 0), books);
        EXPECT_TRUE(thursday.book().orders().empty());
        EXPECT_TRUE(thursday.book().deals().empty());
        for (const auto& p : thursday.book().positionsOf(QStringLiteral("1001")))
            EXPECT_EQ(p.enable, p.current) << p.code.toStdString();
        EXPECT_GT(thursday.enable(), enable);
    }
    {
        // A peer without the file serves its fixture.
        RunPeer fresh(kWednesday);
        EXPECT_TRUE(fresh.book().orders().empty());
        EXPECT_NEAR(fresh.enable(), 80000.0, 0.001);
    }
    QFile::remove(books);
}

// What an order or a business holds while it rests, as a counter holds it: shares under
// covered contracts stay locked, a conversion holds its fund shares, a cash subscription its
// money, a cancel gives back what may be drawn, a buy to return offers what the cash buys
// of the debt, and the repayment orders rest at night as every other order does.
TEST(RunCommandBooks, WhatARequestHoldsIsHeldUntilItIsDoneOrCancelled)
{
    using Customer = RunPeer::Customer;
    // Saturday night: no session, nothing fills.
    RunPeer run(beijing(2026, 12, 26, 22, 0));
    const Customer stock = run.login(103, "1001");
    const Customer option = run.login(18, "3001");
    const Customer margin = run.login(112, "2001");
    {
        SCOPED_TRACE("a covered position holds its locked shares");
        // 50ETF: 10000 shares locked, one covered contract (10000 shares) held.
        const auto most = option.ask(9130, {{"exchange_type", QStringLiteral("1")}, {"stock_code", QStringLiteral("510050")},
                                            {"entrust_bs", QStringLiteral("2")}});
        EXPECT_EQ(Customer::cell(most, "enable_amount"), QStringLiteral("0"));
        EXPECT_TRUE(Customer::refused(option.ask(9131, {{"exchange_type", QStringLiteral("1")},
                                                        {"stock_code", QStringLiteral("510050")},
                                                        {"entrust_bs", QStringLiteral("2")},
                                                        {"entrust_amount", QStringLiteral("100")}})));
        // Locking 10000 more frees none of them while a covered sell to open rests on them.
        EXPECT_FALSE(Customer::refused(option.ask(9131, {{"exchange_type", QStringLiteral("1")},
                                                         {"stock_code", QStringLiteral("510050")},
                                                         {"entrust_bs", QStringLiteral("1")},
                                                         {"entrust_amount", QStringLiteral("10000")}})));
        run.servers->desks().counters->rows(18, 9120)
            << axpeer::QueryRow{{QStringLiteral("entrust_no"), QStringLiteral("77")}, {QStringLiteral("option_code"), QStringLiteral("10000001")},
                                {QStringLiteral("entrust_bs"), QStringLiteral("2")}, {QStringLiteral("entrust_oc"), QStringLiteral("O")},
                                {QStringLiteral("covered_flag"), QStringLiteral("1")}, {QStringLiteral("entrust_amount"), QStringLiteral("1")},
                                {QStringLiteral("entrust_status"), QStringLiteral("2")}};
        EXPECT_EQ(Customer::cell(option.ask(9130, {{"exchange_type", QStringLiteral("1")}, {"stock_code", QStringLiteral("510050")},
                                                  {"entrust_bs", QStringLiteral("2")}}),
                                 "enable_amount"),
                  QStringLiteral("0"));
    }
    {
        SCOPED_TRACE("a conversion holds the fund shares it converts");
        // 1000 shares of fund 000001 held.
        EXPECT_TRUE(Customer::refused(stock.ask(7405, {{"fund_code", QStringLiteral("000001")}, {"trans_code", QStringLiteral("000011")},
                                                       {"trans_amount", QStringLiteral("1100")}})));
        EXPECT_FALSE(Customer::refused(stock.ask(7405, {{"fund_code", QStringLiteral("000001")}, {"trans_code", QStringLiteral("000011")},
                                                        {"trans_amount", QStringLiteral("600")}})));
        EXPECT_TRUE(Customer::refused(stock.ask(7403, {{"fund_code", QStringLiteral("000001")}, {"amount", QStringLiteral("500")}})));
        EXPECT_FALSE(Customer::refused(stock.ask(7403, {{"fund_code", QStringLiteral("000001")}, {"amount", QStringLiteral("400")}})));
    }
    {
        SCOPED_TRACE("a cash subscription holds its money; its cancel gives it back");
        const double before = run.enable();
        const auto placed = stock.ask(9835, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
                                             {"stock_code", QStringLiteral("510050")}, {"etfcode_type", QStringLiteral("1")},
                                             {"entrust_amount", QStringLiteral("2000")}, {"risk_flag", QStringLiteral("1")}});
        ASSERT_FALSE(Customer::refused(placed)) << (placed ? placed->errorInfo.toStdString() : std::string());
        EXPECT_NEAR(run.enable(), before - 2000, 0.001);
        EXPECT_FALSE(Customer::refused(stock.ask(28430, {{"entrust_no", Customer::cell(placed, "entrust_no")}})));
        EXPECT_NEAR(run.enable(), before, 0.001);
    }
    {
        SCOPED_TRACE("a sell rests on the positions row it will sell from");
        // A0002 holds 300 of 600000 on its seat S02; a sell of 200 placed without a seat.
        const auto sell = stock.ask(302, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
                                          {"stock_code", QStringLiteral("600000")}, {"entrust_amount", QStringLiteral("200")},
                                          {"entrust_price", QStringLiteral("10.50")}, {"entrust_bs", QStringLiteral("2")},
                                          {"entrust_prop", QStringLiteral("0")}});
        ASSERT_FALSE(Customer::refused(sell)) << (sell ? sell->errorInfo.toStdString() : std::string());
        const auto form = stock.ask(300, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
                                          {"stock_code", QStringLiteral("600000")}});
        const auto row = stock.ask(403, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
                                         {"stock_code", QStringLiteral("600000")}, {"request_num", QStringLiteral("50")}});
        EXPECT_EQ(Customer::cell(form, "enable_amount"), QStringLiteral("100"));
        EXPECT_EQ(Customer::cell(row, "enable_amount"), QStringLiteral("100"));
        EXPECT_FALSE(Customer::refused(stock.ask(304, {{"entrust_no", Customer::cell(sell, "entrust_no")}})));
    }
    {
        SCOPED_TRACE("the e-signature agreement signed is the authority on record");
        run.servers->desks().funds->setAuthoritySigned(QStringLiteral("1001"), false);
        EXPECT_EQ(Customer::cell(stock.ask(28594, {}), "sign_status"), QStringLiteral("1"));
        EXPECT_FALSE(Customer::refused(stock.ask(207, {{"client_rights", QStringLiteral("e")}})));
        EXPECT_EQ(Customer::cell(stock.ask(28594, {}), "sign_status"), QStringLiteral("0"));
    }
    {
        SCOPED_TRACE("a plan's money reads with two places");
        const auto plan = stock.ask(7432, {{"fund_code", QStringLiteral("000001")}, {"en_fund_date", QStringLiteral("8")},
                                           {"balance", QStringLiteral("2000")}, {"end_date", QStringLiteral("20271231")},
                                           {"max_ration_balance", QStringLiteral("")}, {"max_ration_times", QStringLiteral("")}});
        ASSERT_FALSE(Customer::refused(plan));
        bool listed = false;
        for (const axpeer::QueryRow& p : run.servers->desks().counters->rows(103, 7431))
            if (p.count(QStringLiteral("allotno")) && p.at(QStringLiteral("allotno")) == Customer::cell(plan, "serial_no")) {
                EXPECT_EQ(p.at(QStringLiteral("balance")), QStringLiteral("2000.00"));
                listed = true;
            }
        EXPECT_TRUE(listed);
    }
    {
        SCOPED_TRACE("a new stock is subscribed within the quota it leaves, and listed as a subscription");
        const auto quota = [&] {
            return Customer::cell(stock.ask(28525, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")}}),
                                  "enable_amount");
        };
        const QString before = quota();
        const auto subscribe = [&](const char* amount) {
            return stock.ask(302, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
                                   {"stock_code", QStringLiteral("732001")}, {"entrust_amount", QString::fromLatin1(amount)},
                                   {"entrust_price", QStringLiteral("12.35")}, {"entrust_bs", QStringLiteral("1")},
                                   {"entrust_prop", QStringLiteral("0")}});
        };
        const auto above = subscribe("10000");
        ASSERT_TRUE(Customer::refused(above)) << "above the quota " << before.toStdString();
        EXPECT_EQ(above->errorInfo, QStringLiteral("超过新股申购额度"));
        const auto placed = subscribe("1000");
        ASSERT_FALSE(Customer::refused(placed)) << (placed ? placed->errorInfo.toStdString() : std::string());
        EXPECT_EQ(quota(), QString::number(before.toLongLong() - 1000));
        const auto again = subscribe(QByteArray::number(before.toLongLong()).constData());
        ASSERT_TRUE(Customer::refused(again)) << "the whole quota again, after a subscription";
        EXPECT_EQ(again->errorInfo, QStringLiteral("超过新股申购额度"));
        const auto orders = stock.ask(401, {{"request_num", QStringLiteral("50")}});
        const int no = int(orders->columns.indexOf(QStringLiteral("entrust_no"))), bs = int(orders->columns.indexOf(QStringLiteral("bs_name")));
        bool listed = false;
        for (const QStringList& row : orders->rows)
            if (row.value(no) == Customer::cell(placed, "entrust_no")) {
                EXPECT_EQ(row.value(bs), QStringLiteral("申购"));
                listed = true;
            }
        EXPECT_TRUE(listed);
    }
    {
        SCOPED_TRACE("a cancel gives back what may be drawn");
        const double fetch = run.fetch();
        const auto order = stock.ask(302, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
                                           {"stock_code", QStringLiteral("600000")}, {"entrust_amount", QStringLiteral("100")},
                                           {"entrust_price", QStringLiteral("10.00")}, {"entrust_bs", QStringLiteral("1")},
                                           {"entrust_prop", QStringLiteral("0")}});
        ASSERT_FALSE(Customer::refused(order)) << (order ? order->errorInfo.toStdString() : std::string());
        EXPECT_NEAR(run.fetch(), fetch - 1000, 0.001);
        EXPECT_FALSE(Customer::refused(stock.ask(304, {{"entrust_no", Customer::cell(order, "entrust_no")}})));
        EXPECT_NEAR(run.fetch(), fetch, 0.001);
    }
    {
        SCOPED_TRACE("a buy to return offers the smaller of the debt and what the cash buys");
        // 300 shares of 600036 owed (L2001).
        const auto most = margin.ask(702, {{"stock_account", QStringLiteral("E0001")}, {"entrust_prop", QStringLiteral("0")},
                                           {"entrust_price", QStringLiteral("30.00")}, {"exchange_type", QStringLiteral("1")},
                                           {"stock_code", QStringLiteral("600036")}, {"entrust_type", QStringLiteral("7")}});
        EXPECT_EQ(Customer::cell(most, "enable_amount"), QStringLiteral("300"));
        run.servers->trade().margin().setCash(QStringLiteral("2001"), 600000); // 6000.00 buys 200 at 30.00
        EXPECT_EQ(Customer::cell(margin.ask(702, {{"stock_account", QStringLiteral("E0001")}, {"entrust_prop", QStringLiteral("0")},
                                                  {"entrust_price", QStringLiteral("30.00")}, {"exchange_type", QStringLiteral("1")},
                                                  {"stock_code", QStringLiteral("600036")}, {"entrust_type", QStringLiteral("7")}}),
                                 "enable_amount"),
                  QStringLiteral("200"));
        run.servers->trade().margin().setCash(QStringLiteral("2001"), 10000000);
    }
    {
        SCOPED_TRACE("a contract owes what it was lent, charged and its interest; the debt includes the shares owed");
        const auto contracts = margin.ask(720, {{"query_type", QStringLiteral("0")}, {"serial_no", QStringLiteral("F1001")}});
        const auto money = [&](const char* c) { return std::llround(axp::leadingDouble(Customer::cell(contracts, c)) * 100); };
        ASSERT_GT(money("business_fare"), 0) << "the contract's fees";
        EXPECT_EQ(money("business_balance") + money("business_fare") + money("debit_interest"), money("debit_balance_explicit"));
        const auto summary = margin.ask(705, {{"money_type", QStringLiteral("0")}});
        const qint64 lent = 300LL * std::llround(run.servers->trade().orderBook().lastPrice(QStringLiteral("600036")) * 1000) / 10;
        EXPECT_EQ(std::llround(axp::leadingDouble(Customer::cell(summary, "total_debit")) * 100),
                  std::llround(axp::leadingDouble(Customer::cell(summary, "need_return_balance")) * 100) + lent);
    }
    {
        SCOPED_TRACE("the repayment orders rest at night, holding what they pay with");
        const qint64 owedBefore = run.servers->trade().margin().financeDebtOf(QStringLiteral("2001"));
        const qint64 lentBefore = run.servers->trade().margin().lendingDebtOf(QStringLiteral("2001"));
        const auto sell = margin.ask(704, {{"stock_account", QStringLiteral("E0001")}, {"exchange_type", QStringLiteral("1")},
                                           {"stock_code", QStringLiteral("600000")}, {"entrust_amount", QStringLiteral("1000")},
                                           {"entrust_prop", QStringLiteral("0")}, {"entrust_price", QStringLiteral("10.00")},
                                           {"entrust_type", QStringLiteral("6")}, {"entrust_bs", QStringLiteral("2")}});
        const auto buy = margin.ask(704, {{"stock_account", QStringLiteral("E0001")}, {"exchange_type", QStringLiteral("1")},
                                          {"stock_code", QStringLiteral("600036")}, {"entrust_amount", QStringLiteral("300")},
                                          {"entrust_prop", QStringLiteral("0")}, {"entrust_price", QStringLiteral("30.00")},
                                          {"entrust_type", QStringLiteral("7")}, {"entrust_bs", QStringLiteral("1")}});
        ASSERT_FALSE(Customer::refused(sell));
        ASSERT_FALSE(Customer::refused(buy));
        for (const auto& o : run.servers->trade().margin().ordersOf(QStringLiteral("2001")))
            if (o.function == QLatin1String("704"))
                EXPECT_FALSE(o.filled) << o.entrustNo.toStdString();
        EXPECT_EQ(run.servers->trade().margin().financeDebtOf(QStringLiteral("2001")), owedBefore);
        EXPECT_EQ(run.servers->trade().margin().lendingDebtOf(QStringLiteral("2001")), lentBefore);
        // The shares the sell holds are not sold again, the money the buy holds not spent again.
        const auto sellable = margin.ask(700, {{"stock_account", QStringLiteral("E0001")}, {"exchange_type", QStringLiteral("1")},
                                               {"stock_code", QStringLiteral("600000")}});
        EXPECT_EQ(Customer::cell(sellable, "enable_amount"), QStringLiteral("9000"));
        EXPECT_EQ(run.servers->trade().margin().cashOf(QStringLiteral("2001")), 10000000 - 900000);
        // Filled, they repay.
        EXPECT_TRUE(run.servers->trade().margin().fill(Customer::cell(sell, "entrust_no")));
        EXPECT_TRUE(run.servers->trade().margin().fill(Customer::cell(buy, "entrust_no")));
        EXPECT_EQ(run.servers->trade().margin().lendingDebtOf(QStringLiteral("2001")), lentBefore - 300);
        EXPECT_LT(run.servers->trade().margin().financeDebtOf(QStringLiteral("2001")), owedBefore);
    }
}

// The margin counter's books and numbers outlive a restart as the stock counter's do.
TEST(RunCommandBooks, TheMarginCountersBooksOutliveARestart)
{
    const QString books = QDir::tempPath() + QStringLiteral("/ax-margin-books-") + QString::number(QCoreApplication::applicationPid()) +
                          QStringLiteral(".sqlite");
    QFile::remove(books);
    QString first;
    qint64 cash = 0;
    {
        RunPeer morning(kWednesday, books);
        first = morning.servers->trade().margin().addOpenOrder(QStringLiteral("2001"), QStringLiteral("E0001"),
                                                                QStringLiteral("600000"), QStringLiteral("100"),
                                                                QStringLiteral("9.00"));
        // A request the counter answers keeps the book.
        const RunPeer::Customer margin = morning.login(112, "2001");
        const auto placed = margin.ask(302, {{"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("E0001")},
                                             {"stock_code", QStringLiteral("600000")}, {"entrust_amount", QStringLiteral("100")},
                                             {"entrust_price", QStringLiteral("9.00")}, {"entrust_bs", QStringLiteral("1")},
                                             {"entrust_prop", QStringLiteral("0")}});
        ASSERT_FALSE(RunPeer::Customer::refused(placed));
        cash = morning.servers->trade().margin().cashOf(QStringLiteral("2001"));
        ASSERT_EQ(morning.servers->trade().margin().ordersOf(QStringLiteral("2001")).size(), 2u);
    }
    {
        RunPeer again(kWednesday.addSecs(3600), books);
        const auto orders = again.servers->trade().margin().ordersOf(QStringLiteral("2001"));
        ASSERT_EQ(orders.size(), 2u);
        EXPECT_EQ(orders[0].entrustNo, first);
        EXPECT_EQ(again.servers->trade().margin().cashOf(QStringLiteral("2001")), cash);
        // The next number is a new one.
        const QString next = again.servers->trade().margin().addOpenOrder(QStringLiteral("2001"), QStringLiteral("E0001"),
                                                                           QStringLiteral("600000"), QStringLiteral("100"),
                                                                           QStringLiteral("9.00"));
        for (const auto& o : orders)
            EXPECT_NE(o.entrustNo, next);
    }
    {
        // The next day: what rested expired and its money is back.
        RunPeer thursday(beijing(2026, 12, 31, 10, 0), books);
        EXPECT_TRUE(thursday.servers->trade().margin().ordersOf(QStringLiteral("2001")).empty());
        EXPECT_GT(thursday.servers->trade().margin().cashOf(QStringLiteral("2001")), cash);
    }
    QFile::remove(books);
}

// The market of a peer started again within the session is the day it left, traded on to
// the clock's minute: the volume and the day's high never go back and the morning's curve
// is the one the customer saw; a kept day of another date is not taken up.
TEST(RunCommandBooks, TheMarketsDayOutlivesARestart)
{
    const QString books = QDir::tempPath() + QStringLiteral("/ax-market-books-") + QString::number(QCoreApplication::applicationPid()) +
                          QStringLiteral(".sqlite");
    QFile::remove(books);
    const ax::AxCodeInfo code(QStringLiteral("600000"), 0x1101);
    struct Seen {
        std::int64_t volume = 0, high = 0;
        std::vector<std::pair<std::int32_t, std::uint32_t>> trend;
    };
    const auto seen = [&](RunPeer& run) {
        const axpeer::QuoteFixture::Security& s = *run.servers->quotes().fixture().find(code);
        return Seen{s.volume, s.high, run.servers->quotes().history().trendOf(code)};
    };
    Seen morning;
    {
        RunPeer run(beijing(2026, 12, 30, 10, 0), books);
        run.servers->start();
        run.vclock.clock.advance(10 * 60 * 1000); // 10:10, a trade every two seconds
        morning = seen(run);
        ASSERT_EQ(morning.trend.size(), 41u);
    }
    {
        RunPeer again(beijing(2026, 12, 30, 10, 12), books);
        again.servers->start();
        const Seen after = seen(again);
        ASSERT_EQ(after.trend.size(), 43u);
        for (std::size_t m = 0; m < 40; ++m)
            EXPECT_EQ(after.trend[m], morning.trend[m]) << "minute " << m;
        EXPECT_GE(after.volume, morning.volume);
        EXPECT_GE(after.high, morning.high);
    }
    {
        // Another day starts afresh.
        RunPeer thursday(beijing(2026, 12, 31, 10, 0), books);
        thursday.servers->start();
        const Seen fresh = seen(thursday);
        EXPECT_EQ(fresh.trend.size(), 31u);
        EXPECT_LT(fresh.volume, morning.volume);
    }
    QFile::remove(books);
}

TEST(RunCommandBooks, ThePastDaysListsHoldNoDealOfADayWithoutASession)
{
    // Every weekday of a fortnight, the lists of past deals, orders, deliveries and flows.
    for (int offset = 0; offset < 14; ++offset) {
        const QDateTime wall = beijing(2026, 12, 21, 10, 0).addDays(offset);
        SCOPED_TRACE(wall.toOffsetFromUtc(8 * 3600).date().toString(Qt::ISODate).toStdString());
        RunPeer run(wall);
        for (const auto& [function, column] : {std::pair{411, "date"}, {421, "entrust_date"}, {308, "date"}, {412, "business_date"}}) {
            axpeer::Request r;
            r.system = 103;
            r.function = function;
            const std::optional<axpeer::Answer> a = run.peer.handlerFor(103, function)(r);
            ASSERT_TRUE(a.has_value());
            const int at = int(a->columns.indexOf(QString::fromLatin1(column)));
            ASSERT_GE(at, 0) << function;
            for (const QStringList& row : a->rows) {
                const QDate day = QDate::fromString(row.value(at), QStringLiteral("yyyyMMdd"));
                if (!day.isValid())
                    continue; // the title rows
                EXPECT_LE(day.dayOfWeek(), 5) << function << " lists " << row.value(at).toStdString();
                EXPECT_LT(day, wall.toOffsetFromUtc(8 * 3600).date());
            }
        }
    }
}

} // namespace
