// The counter's desks end and start again on their books between a request whose answer
// was lost and its lookup: the lookup finds the request the books kept, and the page says
// so; "未查到该委托，可重新提交" (after which a customer would pay twice) is not said. The
// stock and credit counters' sessions stay across the restart here (the client's link and
// login are not this test's), the credit account's bank side starting again from its
// fixture; the futures counter's session is its desk's, so its road is not one of these rows.
#include "MoneyRoad.h"
#include "peer/trade/MarginAccount.h"
#include "trade/session/AxMoneyRequest.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <QFile>
#include <string_view>

namespace {

using axtest::MoneyRoad;
using axtest::moneyRoads;

const MoneyRoad* restartedRoadOf(const char* key)
{
    for (const MoneyRoad& r : moneyRoads())
        if (std::string_view(r.key) == key)
            return &r;
    return nullptr;
}

class RestartedBooksRoads : public axtest::MoneyRoadFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Every desk made again and its day, with the stock counter's books, read back from the
    // file: the counters as a peer started again on the same books serves them.
    void restartDesks()
    {
        release();
        make({peer, *trade, *quotes, *selfStocks, startup.get(), QString(), 3600 * 1000});
        keepDays(*trade);
        // The margin counter starts again too: its bank side as a new counter's fixture
        // has it, then what the books kept.
        axpeer::Peer scratch;
        axpeer::MarginAccount fresh(scratch, nullptr);
        fresh.loadDefaultFixture();
        const QByteArray freshBank = axpeer::KeptFields::save([&](axpeer::KeptFields& f) { fresh.bankBook().keepFields(f); });
        axpeer::KeptFields::restore(freshBank, [&](axpeer::KeptFields& f) { trade->margin().bankBook().keepFields(f); });
        ASSERT_TRUE(trade->keepBooksIn(books_));
    }
    // The road's request confirmed and sent on books kept in the sandbox, its answer lost:
    // the counter acted on it. `fn` is the road's row, `before` what it had been asked.
    void sendAndLoseTheAnswer(const MoneyRoad& road, const ax::AxMoneyFunction*& fn, int& before)
    {
        fn = ax::AxMoneyFunctions::byKey(QString::fromLatin1(road.key));
        ASSERT_TRUE(fn);
        books_ = sandbox->root() + QStringLiteral("/books.sqlite");
        QFile::remove(books_);
        if (road.prepare)
            road.prepare(*this);
        keepDays(*trade);
        ASSERT_TRUE(trade->keepBooksIn(books_));
        launch(road.settings);
        ASSERT_TRUE(road.open(*this)) << driver->visibleTexts().join('|').toStdString();
        ASSERT_TRUE(road.fill(*this));
        axpeer::FunctionFaultSpec lose;
        lose.mode = axpeer::FunctionFault::AcceptLose;
        peer.setFunctionFault(fn->system, fn->function, lose);
        before = int(peer.requestsFor(fn->system, fn->function).size());
        ASSERT_TRUE(road.submit(*this));
        ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }));
        ASSERT_TRUE(press(road.confirmTitle));
        ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(fn->system, fn->function).size()) == before + 1; }));
    }
    QString books_;
};

TEST_P(RestartedBooksRoads, TheLookupAfterARestartFindsTheRequestWhoseAnswerWasLost)
{
    const MoneyRoad* road = restartedRoadOf(GetParam());
    ASSERT_TRUE(road) << GetParam();
    const ax::AxMoneyFunction* fn = nullptr;
    int before = 0;
    sendAndLoseTheAnswer(*road, fn, before);
    if (HasFatalFailure())
        return;
    // The counter acted on it and its answer is lost; the peer ends and starts again.
    restartDesks();
    EXPECT_TRUE(waitFor([&] { return alertSays(QStringLiteral("已查到该")); }))
        << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(alertSays(ax::AxMoneyFunctions::notFoundText(*fn)));
    EXPECT_EQ(int(peer.requestsFor(fn->system, fn->function).size()), before + 1) << "the request went again";
}

class RestartedBooksRoadsOnce : public RestartedBooksRoads {
};

// The peer itself ends (its links go) between a repo buy whose answer was lost and its
// lookup, and starts again on its ports and books: while the link is gone the page says
// nothing of its own figures (the status strip says it reconnects), so once the lookup has
// told the buy no stale "连接失败" box of a figure asked meanwhile is left under it.
TEST_F(RestartedBooksRoadsOnce, AFormsFiguresAskedWhileTheLinkIsGoneLeaveNoBoxBehindTheLookup)
{
    const MoneyRoad* road = restartedRoadOf("repo.order");
    ASSERT_TRUE(road);
    const ax::AxMoneyFunction* fn = nullptr;
    int before = 0;
    sendAndLoseTheAnswer(*road, fn, before);
    if (HasFatalFailure())
        return;
    const quint16 tcp = peer.tcpPort(), tls = peer.tlsPort();
    peer.stop();
    waitFor([] { return false; }, 20);
    restartDesks();
    peer.clearFunctionFaults();
    axpeer::Peer::Config again = axpeer::TestCerts::shared().peerConfig();
    again.tcpPort = tcp;
    again.tlsPort = tls;
    ASSERT_TRUE(peer.start(again));
    const int restarted = int(peer.requestsFor(fn->system, fn->function).size());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("已查到该")); }, 400))
        << driver->visibleTexts().join('|').toStdString();
    driver->record(QStringLiteral("money_restarted_peer_found"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    waitFor([] { return false; }, 5);
    EXPECT_FALSE(alertSays(QStringLiteral("连接失败"))) << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(int(peer.requestsFor(fn->system, fn->function).size()), restarted) << "the request went again";
}

INSTANTIATE_TEST_SUITE_P(Rows, RestartedBooksRoads, ::testing::Values("repo.order", "etf.purchase", "fund.purchase", "fund.convert", "connect.order",
                                                                 "bank.transfer", "option.order", "otc.purchase",
                                                                 "refinance.securitiesPromise", "pledge.initEntrust",
                                                                 "otcQuote.normalEntrust", "cash.reserve", "credit.bankTransfer"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return axtest::testNameOf(info.param); });

} // namespace
