// Orders against the peer's trading counter: placed orders rest in the day's orders,
// cancels free what they froze, refusals and time-outs reach the sender as failures.
#include "trade_session/TradeFixture.h"

#include "network/AxTradeAnswer.h"
#include "peer/trade/OrderBook.h"
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/session/AxTitledQuery.h"

using namespace ax;
using namespace axtest;

namespace {

struct Answers : AxNetworkListener {
    bool onNetResponse(AxNetEvent& e) override
    {
        got.push_back(std::make_unique<AxNetEvent>(e));
        return true;
    }
    std::vector<std::unique_ptr<AxNetEvent>> got;
};

struct OrderBookTest : TradeSessionTest {
    // Stamps `p`, sends it and waits for the answer (the virtual clock runs on for a
    // time-out when the peer stays silent).
    AxNetEvent& send(std::shared_ptr<AxTablePacket> p, bool titled = false)
    {
        AxNetEvent ev(p);
        ev.setSenderId(7);
        if (titled)
            ev.setResveredData(QStringLiteral("true"), QStringLiteral("qt"));
        const size_t before = answers.got.size();
        C::sendRequest(ev, &answers);
        if (!pump([&] { return answers.got.size() > before; }, 1500)) {
            vclock.clock.advance(20000);
            pump([&] { return answers.got.size() > before; });
        }
        EXPECT_GT(answers.got.size(), before);
        return *answers.got.back();
    }
    template <class P>
    std::shared_ptr<P> stamped()
    {
        auto p = std::make_shared<P>();
        S::sharedManager().usermodels()->setLoginInfoToPacket(*p);
        return p;
    }
    std::shared_ptr<AxEntrustConfirmPacket> buy(const QString& price, const QString& amount)
    {
        auto p = stamped<AxEntrustConfirmPacket>();
        p->setExchangeType(QStringLiteral("1"));
        p->setStockAccount(QStringLiteral("A0002"));
        p->setStockCode(QStringLiteral("600000"));
        p->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
        p->setEntrustPrice(price);
        p->setEntrustProp(QStringLiteral("0"));
        p->setEntrustAmount(amount);
        return p;
    }
    // A titled generic query's content rows as column -> value maps (the capital, 405, as
    // its member record).
    QList<QMap<QString, QString>> query(int function, const QMap<QString, QString>& params = {})
    {
        std::shared_ptr<AxTablePacket> p;
        if (function == 405) {
            p = std::make_shared<AxTradePacket>(function);
            p->appendRow();
            S::sharedManager().usermodels()->setLoginInfoToPacket(*p);
        } else {
            QList<QPair<QString, QString>> conditions;
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                conditions << qMakePair(it.key(), it.value());
            p = AxTitledQuery::packet(103, function, S::sharedManager().usermodels(), conditions);
        }
        AxNetEvent& e = send(p, function != 405);
        QList<QMap<QString, QString>> rows;
        if (!e.getMessageBody())
            return rows;
        auto a = AxTablePacket::initWithStream(*e.getMessageBody());
        const QStringList names = a->getTableHeadNames();
        for (int r = function == 405 ? 1 : 3; r < a->getRowCount(); ++r) {
            a->locateRow(r);
            QMap<QString, QString> m;
            for (const QString& n : names)
                m[n] = a->getStringValue(n).value_or(QString());
            rows << m;
        }
        return rows;
    }
    QString enableBalance() { return query(405).value(0).value(QStringLiteral("enable_balance")); }

    Answers answers;
};

} // namespace

TEST_F(OrderBookTest, APlacedOrderRestsCancellableAndItsCancelFreesTheFrozenFunds)
{
    connectBoth();
    login(stockForm());
    EXPECT_EQ(enableBalance(), QStringLiteral("80000.00"));

    const AxEntrustOutcome placed = AxEntrustAnswer::readOrderAnswer(send(buy(QStringLiteral("10.00"), QStringLiteral("1000"))));
    ASSERT_TRUE(placed.placed()) << placed.text.toStdString();
    EXPECT_FALSE(placed.entrustNo.isEmpty());
    EXPECT_EQ(enableBalance(), QStringLiteral("70000.00"));

    const auto resting = query(401, {{QStringLiteral("action_in"), QStringLiteral("1")}});
    ASSERT_EQ(resting.size(), 1);
    EXPECT_EQ(resting[0].value(QStringLiteral("entrust_no")), placed.entrustNo);
    EXPECT_EQ(resting[0].value(QStringLiteral("cancel_flag")), QStringLiteral("1"));
    EXPECT_EQ(resting[0].value(QStringLiteral("bs_name")), QStringLiteral("买入"));

    auto cancel = stamped<AxCancelEntrustPacket>();
    cancel->setExchangeType(QStringLiteral("1"));
    cancel->setStockAccount(QStringLiteral("A0002"));
    cancel->setEntrustNo(placed.entrustNo);
    const AxEntrustOutcome cancelled = AxEntrustAnswer::readOrderAnswer(send(cancel));
    EXPECT_TRUE(cancelled.placed()) << cancelled.text.toStdString();
    EXPECT_EQ(enableBalance(), QStringLiteral("80000.00"));
    EXPECT_TRUE(query(401, {{QStringLiteral("action_in"), QStringLiteral("1")}}).isEmpty());
    EXPECT_EQ(query(401).value(0).value(QStringLiteral("status_name")), QStringLiteral("已撤"));

    // A second cancel of the same order is refused.
    EXPECT_EQ(AxEntrustAnswer::readOrderAnswer(send(cancel)).kind, AxEntrustOutcome::Refused);
}

TEST_F(OrderBookTest, AFilledBuyBecomesADealAndAPositionSellableTheNextDay)
{
    connectBoth();
    login(stockForm());
    const AxEntrustOutcome placed = AxEntrustAnswer::readOrderAnswer(send(buy(QStringLiteral("10.00"), QStringLiteral("200"))));
    ASSERT_TRUE(placed.placed());
    ASSERT_TRUE(counter->orderBook().fill(placed.entrustNo.toInt(), 9.90));
    const auto deals = query(402);
    ASSERT_EQ(deals.size(), 1);
    EXPECT_EQ(deals[0].value(QStringLiteral("business_amount")), QStringLiteral("200"));
    EXPECT_EQ(deals[0].value(QStringLiteral("business_price")), QStringLiteral("9.900"));
    // The fill below the limit frees the difference: 80000 - 200 * 9.90.
    EXPECT_EQ(enableBalance(), QStringLiteral("78020.00"));

    auto seatRows = [&] {
        return query(403, {{QStringLiteral("stock_code"), QStringLiteral("600000")},
                           {QStringLiteral("stock_account"), QStringLiteral("A0002")}});
    };
    auto rows = seatRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("current_amount")), QStringLiteral("500"));
    EXPECT_EQ(rows[0].value(QStringLiteral("enable_amount")), QStringLiteral("300"));
    counter->orderBook().nextDay();
    EXPECT_EQ(seatRows().value(0).value(QStringLiteral("enable_amount")), QStringLiteral("500"));
    // Positions of every seat: the account holds 600000 on two Shanghai seats.
    EXPECT_EQ(query(403, {{QStringLiteral("stock_code"), QStringLiteral("600000")}}).size(), 2);
}

TEST_F(OrderBookTest, RefusedAndTimedOutOrdersReachTheSenderAsFailuresWithTheirTexts)
{
    connectBoth();
    login(stockForm());
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* amount;
        AxEntrustOutcome::Kind kind;
        QString text;
        const char* price = "10.00";
    } cases[] = {
        {"counter refusal", [&] { counter->failNext(103, 302, -51, QStringLiteral("可用资金不足")); }, "100",
         AxEntrustOutcome::Refused, QStringLiteral("可用资金不足")},
        {"not in whole hands", [] {}, "150", AxEntrustOutcome::Refused, QStringLiteral("买入数量须为整手")},
        // The counter takes no number that is not exact.
        {"an amount with an exponent", [] {}, "1e2", AxEntrustOutcome::Refused, QStringLiteral("委托数量错误")},
        {"a price with an exponent", [] {}, "100", AxEntrustOutcome::Refused, QStringLiteral("委托价格错误"), "1e1"},
        {"a price with two points", [] {}, "100", AxEntrustOutcome::Refused, QStringLiteral("委托价格错误"), "10.01.9"},
        {"time-out", [&] { peer.injectFault(axpeer::Fault::Silence); }, "100", AxEntrustOutcome::Unknown,
         AxEntrustAnswer::kUnknownOutcomeText},
    };
    for (const Case& c : cases) {
        c.arrange();
        const AxEntrustOutcome o = AxEntrustAnswer::readOrderAnswer(
            send(buy(QString::fromLatin1(c.price), QString::fromLatin1(c.amount))));
        EXPECT_EQ(o.kind, c.kind) << c.what;
        EXPECT_EQ(o.text, c.text) << c.what;
        EXPECT_FALSE(o.placed()) << c.what;
    }
    // The refusals froze nothing; the unanswered order did reach the counter, which is
    // why its outcome is unknown rather than failed.
    EXPECT_EQ(enableBalance(), QStringLiteral("79000.00"));
    EXPECT_EQ(query(401, {{QStringLiteral("action_in"), QStringLiteral("1")}}).size(), 1);
}

TEST_F(OrderBookTest, AnOrderMetByAnExpiredTokenIsSentOnceMoreAfterRenewal)
{
    connectBoth();
    login(stockForm());
    counter->expireTokens();
    const int logins = counter->loginCount();
    const AxEntrustOutcome o = AxEntrustAnswer::readOrderAnswer(send(buy(QStringLiteral("10.00"), QStringLiteral("100"))));
    EXPECT_TRUE(o.placed()) << o.text.toStdString();
    EXPECT_EQ(counter->loginCount(), logins + 1);
    EXPECT_EQ(counter->orderBook().orders().size(), 1u);
}

// The counter answers a query only with the generic query's columns, as the query pages
// send them: without the login columns, the paging or the reserved pair of the titled
// answer it refuses it in its words, naming what is missing.
TEST_F(OrderBookTest, AQueryWithoutTheGenericQuerysColumnsIsRefused)
{
    connectBoth();
    login(stockForm());
    const AxUserTradeInfoModels* record = S::sharedManager().usermodels();
    ASSERT_NE(record, nullptr);
    const struct {
        const char* without; // the column (or "qt", the pair) left out
    } cases[] = {{""}, {"op_entrust_way"}, {"fund_account"}, {"request_num"}, {"qt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.without);
        const QString without = QString::fromLatin1(c.without);
        auto p = std::make_shared<AxTradePacket>(401);
        p->appendRow();
        AxTitledQuery::stamp(record, [&](const QString& value, const QString& column) {
            if (column != without && !value.isNull())
                p->insertValue(value, column);
        });
        AxNetEvent& e = send(p, without != QLatin1String("qt"));
        const AxTradeAnswerVerdict v = AxTradeAnswer::judge(e);
        if (without.isEmpty()) {
            EXPECT_TRUE(v.success) << v.errorInfo.toStdString();
        } else {
            EXPECT_FALSE(v.success);
            EXPECT_EQ(v.errorInfo, QStringLiteral("请求字段不符: ") + without);
        }
    }
    // The session's packet stamp alone, as a member record reads it: a list the counter
    // answers only as a query refuses it too.
    auto bare = std::make_shared<AxTradePacket>(401);
    bare->appendRow();
    record->setLoginInfoToPacket(*bare);
    EXPECT_EQ(AxTradeAnswer::judge(send(bare)).errorInfo, QStringLiteral("请求字段不符: qt"));
}
