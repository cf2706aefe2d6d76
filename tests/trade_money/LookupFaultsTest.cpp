// The lookup after an unknown outcome is a request too, and the counter may refuse it, answer
// it late or refuse the rows asked before the request went. Through the real order forms
// against the peer: a refused list is told once in the business's words and asked again by
// itself; a list answered to the customer's own list page settles the hold; a new login asks
// at once; a list later than the link's time-out is taken when it comes; without the rows
// from before the request an older row of the same columns is never told as the request.
#include "MoneyRoad.h"

#include "peer/trade/RowActions.h"
#include "trade/query/AxTradeSearchPage.h"
#include "trade/session/AxTradeConfigration.h"

namespace {

using axpeer::FunctionFault;
using axpeer::FunctionFaultSpec;

// The sender id of the lifecycle's own list queries.
constexpr int kLifecycleListSender = 7071;

class LookupFaults : public axtest::MoneyRoadFixture {
protected:
    // The lifecycle's own queries of the road's list.
    int lookupsOf(const axtest::MoneyRoad& road) const
    {
        int n = 0;
        for (const axpeer::Request& r : peer.requestsFor(fnOf(road).listSystem, fnOf(road).listFunction))
            n += r.senderId == kLifecycleListSender ? 1 : 0;
        return n;
    }
    void fault(int system, int function, FunctionFault mode, int count = 1, int lateMs = 0)
    {
        FunctionFaultSpec spec;
        spec.mode = mode;
        spec.count = count;
        spec.lateMs = lateMs;
        peer.setFunctionFault(system, function, spec);
    }
    void faultRequest(const axtest::MoneyRoad& road, FunctionFault mode) { fault(fnOf(road).system, fnOf(road).function, mode); }
    void faultList(const axtest::MoneyRoad& road, FunctionFault mode, int count, int lateMs = 0)
    {
        fault(fnOf(road).listSystem, fnOf(road).listFunction, mode, count, lateMs);
    }
    // Filled and submitted: the confirmation is open and the rows it asked are in.
    bool openConfirmationOn(const axtest::MoneyRoad& road)
    {
        driver->forgetTyped();
        return road.fill(*this) && road.submit(*this) &&
               waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }) && answersIn();
    }
    bool shows(const QString& text, int rounds = 150) { return waitFor([&] { return alertSays(text); }, rounds); }
    int boxesSaying(const QString& text) const
    {
        int n = 0;
        for (axp::AlertView* a : driver->alerts())
            n += a->message().contains(text) ? 1 : 0;
        return n;
    }
    // The words a refused lookup of the stock buy is told in.
    static QString refusedWords() { return QStringLiteral("查询失败：柜台拒绝，委托结果仍未知，请查询当日委托"); }
};

// A refused list, in the dataset or on the event, is told once in the business's words, asked
// again by itself and, once answered, tells what it shows without a tap.
class ARefusedList : public LookupFaults, public ::testing::WithParamInterface<FunctionFault> {};

TEST_P(ARefusedList, IsToldOnceAndAskedAgainByItselfUntilItTellsTheOrder)
{
    const axtest::MoneyRoad& road = axtest::stockBuyRoad();
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    const ax::AxMoneyFunction& fn = fnOf(road);
    faultRequest(road, FunctionFault::AcceptLose);
    ASSERT_TRUE(openConfirmationOn(road));
    faultList(road, GetParam(), 2); // the list after the outcome, and its first retry
    const int before = sentOf(road);
    ASSERT_TRUE(press(road.confirmTitle));

    ASSERT_TRUE(shows(refusedWords())) << screen().toStdString();
    EXPECT_FALSE(alertSays(ax::AxMoneyFunctions::unknownText(fn))) << "the failure's words joined the unknown ones: " << screen().toStdString();
    driver->record(QStringLiteral("lookup_refused"));
    // No tap: the list is asked again, refused once more (not told again), then answered.
    int mostBoxes = 0;
    ASSERT_TRUE(waitFor([&] {
        mostBoxes = std::max(mostBoxes, boxesSaying(QStringLiteral("查询失败")));
        return alertSays(QStringLiteral("已查到该委托"));
    })) << screen().toStdString();
    EXPECT_EQ(mostBoxes, 1) << "the refusal was told more than once";
    EXPECT_GE(lookupsOf(road), 3) << "the refused list was not asked again";
    EXPECT_FALSE(alertSays(QStringLiteral("查询失败"))) << "the failure's words stayed under what the list showed";
    EXPECT_FALSE(ax::AxMoneyLifecycle::sharedManager().isBlocked(fn));
    EXPECT_EQ(sentOf(road), before + 1);
    driver->record(QStringLiteral("lookup_refused_then_found"));
}

INSTANTIATE_TEST_SUITE_P(Refusals, ARefusedList, ::testing::Values(FunctionFault::RefuseInDataset, FunctionFault::RefuseOnEvent),
                         [](const ::testing::TestParamInfo<FunctionFault>& info) {
                             return info.param == FunctionFault::RefuseInDataset ? std::string("inTheDataset") : std::string("onTheEvent");
                         });

// While the list is refused the business is held: a tap says "正在查询" because it asks the
// list again, and the customer's own 撤单 list, answered, settles the hold as the lifecycle's
// own query would.
TEST_F(LookupFaults, TheCustomersOwnListSettlesTheHold)
{
    const axtest::MoneyRoad& road = axtest::stockBuyRoad();
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    const ax::AxMoneyFunction& fn = fnOf(road);
    faultRequest(road, FunctionFault::AcceptLose);
    ASSERT_TRUE(openConfirmationOn(road));
    faultList(road, FunctionFault::RefuseInDataset, 0);
    const int before = sentOf(road);
    ASSERT_TRUE(press(road.confirmTitle));
    ASSERT_TRUE(shows(refusedWords())) << screen().toStdString();
    dismissAlerts();

    // A tap asks the list at once and hears what became of that query: "正在查询" while it
    // is out, then its refusal, never "正在查询" left with nothing asked.
    const int asked = lookupsOf(road);
    ASSERT_TRUE(road.fill(*this) && road.submit(*this));
    ASSERT_TRUE(shows(refusedWords())) << screen().toStdString();
    EXPECT_GT(lookupsOf(road), asked);
    EXPECT_FALSE(alertSays(ax::AxMoneyLifecycle::kLookingUpText)) << "still 正在查询 with nothing asked";
    EXPECT_EQ(boxesSaying(QStringLiteral("查询失败")), 1) << screen().toStdString();
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
    dismissAlerts();

    // The retries are thirty seconds apart by now; the counter answers again, and the
    // customer's 撤单 tab asks the day's orders before the next retry.
    idle(40000);
    dismissAlerts();
    peer.clearFunctionFaults();
    const int lookups = lookupsOf(road);
    ASSERT_TRUE(tapText(QStringLiteral("撤单"))) << screen().toStdString();
    ASSERT_TRUE(shows(QStringLiteral("已查到该委托"), 40)) << screen().toStdString();
    EXPECT_EQ(lookupsOf(road), lookups) << "the hold was settled by the lifecycle's own query, not the page's";
    EXPECT_FALSE(ax::AxMoneyLifecycle::sharedManager().isBlocked(fn));
    EXPECT_EQ(sentOf(road), before + 1);
    driver->record(QStringLiteral("lookup_settled_by_the_cancel_list"));
}

// A business held across a logout: the new login of the account asks its list at once.
TEST_F(LookupFaults, ANewLoginAsksTheListAtOnce)
{
    const axtest::MoneyRoad& road = axtest::stockBuyRoad();
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    const ax::AxMoneyFunction& fn = fnOf(road);
    faultRequest(road, FunctionFault::AcceptLose);
    ASSERT_TRUE(openConfirmationOn(road));
    faultList(road, FunctionFault::RefuseInDataset, 0);
    ASSERT_TRUE(press(road.confirmTitle));
    ASSERT_TRUE(shows(refusedWords())) << screen().toStdString();
    dismissAlerts();

    ax::AxTradeConfigration::sharedManager().logout();
    driver->settle();
    idle(60000); // the retries find no session and stop
    peer.clearFunctionFaults();
    const int lookups = lookupsOf(road);
    ASSERT_TRUE(loginFromTradeTab("买入", "1001")) << screen().toStdString();
    EXPECT_TRUE(shows(QStringLiteral("已查到该委托"), 40)) << screen().toStdString();
    EXPECT_GT(lookupsOf(road), lookups);
    EXPECT_FALSE(ax::AxMoneyLifecycle::sharedManager().isBlocked(fn));
}

// A list the counter answers after the link's time-out: taken when it comes, and told.
TEST_F(LookupFaults, AListLaterThanTheTimeOutIsTakenWhenItComes)
{
    const axtest::MoneyRoad& road = axtest::stockBuyRoad();
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    const ax::AxMoneyFunction& fn = fnOf(road);
    faultRequest(road, FunctionFault::AcceptLose);
    ASSERT_TRUE(openConfirmationOn(road));
    faultList(road, FunctionFault::Late, 0, 40000);
    const int before = sentOf(road);
    ASSERT_TRUE(press(road.confirmTitle));
    ASSERT_TRUE(shows(ax::AxMoneyFunctions::unknownText(fn))) << screen().toStdString();
    EXPECT_TRUE(shows(QStringLiteral("已查到该委托"), 300)) << screen().toStdString();
    EXPECT_FALSE(alertSays(ax::AxMoneyFunctions::unknownText(fn))) << screen().toStdString();
    EXPECT_FALSE(ax::AxMoneyLifecycle::sharedManager().isBlocked(fn));
    EXPECT_EQ(sentOf(road), before + 1);
    peer.clearFunctionFaults();
}

// The lending order with the rows from before it refused: an older order of the same stock
// and quantity is no proof that this one went, and a list that shows no time cannot tell a
// new row from it. The unknown words stay; the next order is judged against the rows read.
TEST_F(LookupFaults, WithoutTheRowsFromBeforeAnOlderOrderIsNotToldAsTheRequest)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("refinance.lendingOrder");
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    const ax::AxMoneyFunction& fn = fnOf(road);
    // An order of an earlier day's session: 000001, 100 shares, number 814.
    rowActions->listRows(fn.listSystem, fn.listFunction)
        .append(axpeer::QueryRow{{QStringLiteral("stock_name"), QStringLiteral("平安银行")},
                                 {QStringLiteral("stock_code"), QStringLiteral("000001")},
                                 {QStringLiteral("entrust_amount"), QStringLiteral("100")},
                                 {QStringLiteral("status_name"), QStringLiteral("已报")},
                                 {QStringLiteral("entrust_no"), QStringLiteral("814")},
                                 {QStringLiteral("allot_no"), QStringLiteral("L814")}});
    faultList(road, FunctionFault::RefuseInDataset, 1); // the rows asked when the confirmation opens
    faultRequest(road, FunctionFault::Silent);
    const int before = sentOf(road);
    ASSERT_TRUE(openConfirmationOn(road));
    ASSERT_TRUE(press(road.confirmTitle));
    const QString unknown = ax::AxMoneyFunctions::unknownText(fn);
    ASSERT_TRUE(shows(unknown)) << screen().toStdString();
    ASSERT_TRUE(waitFor([&] { return !ax::AxMoneyLifecycle::sharedManager().isBlocked(fn) && lookupsOf(road) >= 2; }));
    idle(2000);
    EXPECT_FALSE(alertSays(QStringLiteral("已查到该委托"))) << "an older order was told as this one: " << screen().toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("未查到该委托"))) << screen().toStdString();
    EXPECT_TRUE(alertSays(unknown)) << screen().toStdString();
    EXPECT_EQ(sentOf(road), before + 1);
    driver->record(QStringLiteral("lookup_without_snapshot"));
    dismissAlerts();

    // The next order, lost: the rows read after the first are its snapshot, and it is found
    // under its own number.
    faultRequest(road, FunctionFault::AcceptLose);
    ASSERT_TRUE(openConfirmationOn(road));
    ASSERT_TRUE(press(road.confirmTitle));
    ASSERT_TRUE(shows(QStringLiteral("已查到该委托"))) << screen().toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("委托编号：814"))) << screen().toStdString();
    EXPECT_EQ(sentOf(road), before + 2);
}

} // namespace

namespace {
// The customer's own list of the day's orders, its answer later than the link's time-out:
// the page says the query timed out, never a blank page without a word.
TEST_F(LookupFaults, AListPageWhoseAnswerNeverComesSaysItTimedOut)
{
    const axtest::MoneyRoad& road = axtest::stockBuyRoad();
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    fault(103, 401, FunctionFault::Late, 0, 40000);
    ASSERT_TRUE(tapText(QStringLiteral("撤单"))) << screen().toStdString();
    EXPECT_TRUE(shows(QStringLiteral("查询超时，请稍后重试"), 200)) << screen().toStdString();
    driver->record(QStringLiteral("lookup_list_page_timed_out"));
    peer.clearFunctionFaults();
}
} // namespace
