// The futures counter's book as the client's requests meet it, with a market of its own: the
// margin is each holding's (a close gives back that holding's, never another's), money leaves
// for the bank only out of what may be taken, and a limit order the market does not reach
// rests holding what it needs until the market comes to it, then trades as one of the day's
// deals at a new average price.
#include "peer/AxPeer.h"
#include "peer/trade/Counters.h"
#include "peer/trade/TradeCounter.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using axpeer::Answer;
using axpeer::QueryRow;
using Cells = std::initializer_list<std::pair<const char*, QString>>;

class FuturesBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        counters.loadDefaultFixture();
        counters.setFuturesPriceSource([this](const QString& code) -> std::optional<double> {
            const auto it = market.find(code);
            return it == market.end() ? std::nullopt : std::optional<double>(it->second);
        });
        const std::optional<Answer> login =
            call(28017, {{"account_content", QStringLiteral("5001")}, {"password", QStringLiteral("111111")},
                         {"branch_no", QStringLiteral("1001")}});
        ASSERT_TRUE(login && login->returnCode == 0);
        token = login->reserved.at(QStringLiteral("vtk"));
    }

    // A request of the futures session, as the client stamps it.
    std::optional<Answer> call(int function, Cells cells)
    {
        axpeer::Request r;
        r.system = 111;
        r.function = function;
        r.reserved[QStringLiteral("vtk")] = token;
        QStringList row;
        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QString>>{
                 {"fund_account", QStringLiteral("5001")}, {"password", QStringLiteral("111111")}}) {
            r.columns << QString::fromLatin1(c);
            row << v;
        }
        for (const auto& [c, v] : cells) {
            r.columns << QString::fromLatin1(c);
            row << v;
        }
        r.rows = {row};
        const axpeer::Peer::Handler h = peer.handlerFor(111, function);
        return h ? h(r) : std::nullopt;
    }
    // An order: "1" buy / "2" sell, "1" open / "2" close.
    std::optional<Answer> order(const char* code, const char* bs, const char* direction, const char* price, const char* lots)
    {
        const bool index = QLatin1String(code).startsWith(QLatin1String("I"));
        return call(1004, {{"contract_code", QString::fromLatin1(code)},
                           {"futu_exch_type", index ? QStringLiteral("F4") : QStringLiteral("F1")},
                           {"entrust_bs", QString::fromLatin1(bs)},
                           {"futures_direction", QString::fromLatin1(direction)},
                           {"hedge_type", QStringLiteral("0")},
                           {"futu_entrust_price", QString::fromLatin1(price)},
                           {"entrust_amount", QString::fromLatin1(lots)}});
    }
    std::optional<Answer> transferOut(const char* amount)
    {
        return call(1011, {{"transfer_direction", QStringLiteral("2")}, {"occur_balance", QString::fromLatin1(amount)},
                           {"money_type", QStringLiteral("0")}, {"bank_no", QStringLiteral("B01")},
                           {"bank_account", QStringLiteral("6222000011112222")}});
    }
    QString capital(const char* column) { return counters.rows(111, 1508)[0].at(QString::fromLatin1(column)); }
    const QueryRow* holding(const char* code, const char* side)
    {
        for (const QueryRow& h : counters.rows(111, 1503))
            if (h.at(QStringLiteral("contract_code")) == QLatin1String(code) && h.at(QStringLiteral("entrust_bs")) == QLatin1String(side))
                return &h;
        return nullptr;
    }
    QueryRow& lastOrder() { return counters.rows(111, 1504).last(); }
    static QString money(double v) { return QString::number(v, 'f', 2); }

    axpeer::Peer peer;
    axpeer::TradeCounter trade{peer};
    axpeer::Counters counters{peer, trade};
    std::map<QString, double> market{{QStringLiteral("IF2407"), 3610}, {QStringLiteral("CU2407"), 78000}};
    QString token;
};

} // namespace

// One lot of copper opened beside the two index lots: closing the index lots gives back their
// own margin only; copper's stays held, and the bank gets no more than what may be taken.
TEST_F(FuturesBook, AClosedHoldingGivesBackItsOwnMarginOnlyAndTheBankGetsWhatMayBeTaken)
{
    ASSERT_EQ(capital("bail_balance"), QStringLiteral("257760.00"));
    ASSERT_EQ(order("CU2407", "1", "1", "78000", "1")->returnCode, 0);
    const double copper = 0.12 * 78000 * 10;
    ASSERT_TRUE(holding("CU2407", "1"));
    EXPECT_EQ(capital("bail_balance"), money(257760 + copper));

    // The index lots sold at 3600 trade at the market's 3610.
    ASSERT_EQ(order("IF2407", "2", "2", "3600", "2")->returnCode, 0);
    EXPECT_FALSE(holding("IF2407", "1"));
    const double current = 1000000 + (3610 - 3580.0) * 300 * 2;
    EXPECT_EQ(capital("current_balance"), money(current));
    EXPECT_EQ(capital("bail_balance"), money(copper)) << "the close gave back the copper's margin too";
    EXPECT_EQ(capital("enable_balance"), money(current - copper));
    EXPECT_EQ(capital("fetch_balance"), money(current - copper));

    // Out to the bank: not a cent beyond what may be taken; all of it, once.
    const std::optional<Answer> tooMuch = transferOut("1000000");
    ASSERT_TRUE(tooMuch);
    EXPECT_EQ(tooMuch->errorInfo, QStringLiteral("余额不足"));
    EXPECT_TRUE(counters.rows(111, 1012).isEmpty());
    EXPECT_EQ(transferOut(qPrintable(money(current - copper + 0.01)))->errorInfo, QStringLiteral("余额不足"));
    ASSERT_EQ(transferOut(qPrintable(money(current - copper)))->returnCode, 0);
    EXPECT_EQ(capital("fetch_balance"), QStringLiteral("0.00"));
    EXPECT_EQ(capital("bail_balance"), money(copper));
}

// A buy under the market rests: no holding, no deal, its margin frozen. When the market comes
// down to it, it trades at its price into the holding (a new average) and the day's deals. A
// close resting above the market holds its lots, so that they cannot be closed twice, and its
// cancel gives them back.
TEST_F(FuturesBook, ALimitOrderTheMarketDoesNotReachRestsUntilItTrades)
{
    ASSERT_EQ(order("IF2407", "1", "1", "3500", "1")->returnCode, 0);
    EXPECT_EQ(lastOrder().at(QStringLiteral("entrust_status")), QStringLiteral("2"));
    EXPECT_EQ(lastOrder().at(QStringLiteral("business_amount")), QStringLiteral("0"));
    ASSERT_TRUE(holding("IF2407", "1"));
    EXPECT_EQ(holding("IF2407", "1")->at(QStringLiteral("real_amount")), QStringLiteral("2"));
    EXPECT_TRUE(counters.rows(111, 1506).isEmpty());
    const double held = 0.12 * 3500 * 300;
    EXPECT_EQ(capital("frozen_balance"), money(held));
    EXPECT_EQ(capital("enable_balance"), money(1000000 - 257760 - held));
    EXPECT_EQ(counters.fillReachedFuturesOrders(), 0) << "the market has not come to it";

    market[QStringLiteral("IF2407")] = 3498;
    EXPECT_EQ(counters.fillReachedFuturesOrders(), 1);
    EXPECT_EQ(lastOrder().at(QStringLiteral("entrust_status")), QStringLiteral("8"));
    EXPECT_EQ(lastOrder().at(QStringLiteral("business_amount")), QStringLiteral("1"));
    const QueryRow* longs = holding("IF2407", "1");
    ASSERT_TRUE(longs);
    EXPECT_EQ(longs->at(QStringLiteral("real_amount")), QStringLiteral("3"));
    EXPECT_EQ(longs->at(QStringLiteral("futu_average_price")), money((3580.0 * 2 + 3500) / 3));
    ASSERT_EQ(counters.rows(111, 1506).size(), 1);
    const QueryRow& deal = counters.rows(111, 1506).first();
    EXPECT_EQ(deal.at(QStringLiteral("futu_business_price")), QStringLiteral("3500.00"));
    EXPECT_EQ(deal.at(QStringLiteral("business_amount")), QStringLiteral("1"));
    EXPECT_EQ(deal.at(QStringLiteral("entrust_no")), lastOrder().at(QStringLiteral("entrust_no")));
    EXPECT_EQ(capital("frozen_balance"), QStringLiteral("0.00"));
    EXPECT_EQ(capital("bail_balance"), money(257760 + held));

    // A close above the market holds two of the three lots; two more cannot be closed.
    ASSERT_EQ(order("IF2407", "2", "2", "3700", "2")->returnCode, 0);
    const QString resting = lastOrder().at(QStringLiteral("entrust_no"));
    EXPECT_EQ(holding("IF2407", "1")->at(QStringLiteral("enable_amount")), QStringLiteral("1"));
    EXPECT_EQ(order("IF2407", "2", "2", "3700", "2")->errorInfo, QStringLiteral("可平仓数量不足"));
    ASSERT_EQ(call(1005, {{"entrust_no", resting}, {"futu_exch_type", QStringLiteral("F4")}, {"seat_no", QStringLiteral("S104")}})
                  ->returnCode,
              0);
    EXPECT_EQ(holding("IF2407", "1")->at(QStringLiteral("enable_amount")), QStringLiteral("3"));
    EXPECT_EQ(holding("IF2407", "1")->at(QStringLiteral("real_amount")), QStringLiteral("3"));
    EXPECT_EQ(counters.rows(111, 1506).size(), 1);
}
