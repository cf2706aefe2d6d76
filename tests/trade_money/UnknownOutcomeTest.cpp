// After an unknown outcome, through the real order forms against the peer: the list the
// business shows is asked and what it shows is told before the same form can send again;
// a request found there takes its inputs off the form, one not found leaves them; the
// words of a second tap and of the list's wait close once they are out of date; an answer
// that comes after the unknown words is told; the page's own figures are asked again.
#include "MoneyRoad.h"

#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "trade/listedfund_cash/AxCashTermPages.h"
#include "trade/margin/pages/AxMarginDirectMoney.h"
#include "trade/repo/AxNelkAdvanceTerminatepage.h"
#include "trade/pledge/repurchase/AxTradeGpzyExtensionPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyReturnPage.h"

namespace {

using axpeer::FunctionFault;
using axpeer::FunctionFaultSpec;

QString cellOf(const axpeer::QueryRow& row, const char* column)
{
    const auto it = row.find(QString::fromLatin1(column));
    return it == row.end() ? QString() : it->second;
}

class UnknownOutcome : public axtest::MoneyRoadFixture {
protected:
    int listAskedOf(const axtest::MoneyRoad& road) const
    {
        return int(peer.requestsFor(fnOf(road).listSystem, fnOf(road).listFunction).size());
    }
    void fault(const axtest::MoneyRoad& road, FunctionFault mode, int lateMs = 0)
    {
        FunctionFaultSpec spec;
        spec.mode = mode;
        spec.lateMs = lateMs;
        peer.setFunctionFault(fnOf(road).system, fnOf(road).function, spec);
    }
    bool shows(const QString& text) { return waitFor([&] { return alertSays(text); }); }
    // The unknown words, or the words that replaced them once the list had told what it
    // shows of the request (one notice per request).
    bool toldUnknown(const QString& unknown)
    {
        return waitFor([&] {
            return alertSays(unknown) || alertSays(QStringLiteral("已查到该")) || alertSays(QStringLiteral("未查到该")) ||
                   alertSays(ax::AxMoneyLifecycle::kGoneText) || alertSays(QStringLiteral("已被受理"));
        });
    }
};

// The forms the customer retyped and sent again after an unknown outcome: the list the
// business shows is asked, and then the form as it was is sent again only when the list
// has not shown the request.
class AForm : public UnknownOutcome, public ::testing::WithParamInterface<const char*> {
protected:
    const axtest::MoneyRoad& road() const { return std::string_view(GetParam()) == "stock.order" ? axtest::stockBuyRoad() : axtest::moneyRoadOf(GetParam()); }
};

TEST_P(AForm, KeepsItsInputsWhenTheListShowsNothingAndLetsGoOfThemWhenTheListShowsTheRequest)
{
    ASSERT_TRUE(launchOn(road())) << screen().toStdString();
    const QString unknown = ax::AxMoneyFunctions::unknownText(fnOf(road()));
    ASSERT_NE(road().formKept, nullptr);

    // Never seen by the counter: the list shows nothing of it, the form stays to be sent.
    fault(road(), FunctionFault::Silent);
    int before = sentOf(road());
    ASSERT_TRUE(confirmOn(road()));
    ASSERT_TRUE(toldUnknown(unknown)) << screen().toStdString();
    ASSERT_TRUE(shows(ax::AxMoneyFunctions::notFoundText(fnOf(road())))) << screen().toStdString();
    EXPECT_EQ(sentOf(road()), before + 1);
    EXPECT_TRUE(road().formKept(*this)) << "a request the list did not show took the form with it";
    driver->record(QStringLiteral("unknown_%1_notFound").arg(QString::fromLatin1(road().key)));
    dismissAlerts();

    // Acted on, its answer lost: the list shows it, with its number and state, and the form
    // lets go of it, so the next tap cannot send it again unseen.
    const int booked = road().booked ? road().booked(*this) : 0;
    fault(road(), FunctionFault::AcceptLose);
    before = sentOf(road());
    ASSERT_TRUE(confirmOn(road()));
    ASSERT_TRUE(toldUnknown(unknown)) << screen().toStdString();
    ASSERT_TRUE(shows(QStringLiteral("已查到该"))) << screen().toStdString();
    EXPECT_FALSE(alertSays(ax::AxMoneyFunctions::notFoundText(fnOf(road()))));
    EXPECT_EQ(sentOf(road()), before + 1);
    if (road().booked)
        EXPECT_EQ(road().booked(*this), booked + 1);
    EXPECT_FALSE(road().formKept(*this)) << "the form kept the inputs of a request the list showed placed";
    driver->record(QStringLiteral("unknown_%1_found").arg(QString::fromLatin1(road().key)));
    dismissAlerts();
    idle(20000);
    EXPECT_EQ(sentOf(road()), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, AForm,
                         ::testing::Values("stock.order", "option.order", "pledgeFinance.order", "refinance.securitiesPromise",
                                           "refinance.lendingOrder"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return axtest::testNameOf(info.param); });

// A second tap while the order is out hears "委托处理中，请稍候"; once the outcome is shown
// those words are gone, so the last words on screen are the outcome's.
TEST_F(UnknownOutcome, TheInFlightWordsCloseWhenTheOutcomeIsShown)
{
    const axtest::MoneyRoad& road = axtest::stockBuyRoad();
    ASSERT_TRUE(launchOn(road));
    fault(road, FunctionFault::Silent);
    ASSERT_TRUE(confirmOn(road));
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().inFlightCount() > 0; }));
    // The tap lands on a button that waits (disabled) or is answered in words.
    if (road.submit(*this))
        ASSERT_TRUE(shows(ax::AxMoneyLifecycle::kInFlightText));
    ASSERT_TRUE(toldUnknown(ax::AxMoneyFunctions::unknownText(fnOf(road))));
    EXPECT_FALSE(alertSays(ax::AxMoneyLifecycle::kInFlightText)) << screen().toStdString();
    dismissAlerts();
    idle(1000);
    EXPECT_FALSE(alertSays(ax::AxMoneyLifecycle::kInFlightText)) << "the words of the second tap showed again: " << screen().toStdString();
}

// What the list showed is told over the unknown words; closing it closes them too, so the
// last words the customer closes say what became of the order, never "结果未知".
TEST_F(UnknownOutcome, TheUnknownWordsCloseWithWhatTheListShowed)
{
    const axtest::MoneyRoad& road = axtest::stockBuyRoad();
    ASSERT_TRUE(launchOn(road));
    fault(road, FunctionFault::AcceptLose);
    ASSERT_TRUE(confirmOn(road));
    const QString unknown = ax::AxMoneyFunctions::unknownText(fnOf(road));
    ASSERT_TRUE(toldUnknown(unknown)) << screen().toStdString();
    ASSERT_TRUE(shows(QStringLiteral("已查到该委托"))) << screen().toStdString();
    axp::AlertView* found = nullptr;
    for (axp::AlertView* a : axp::AlertView::visibleAlerts())
        if (a->message().contains(QStringLiteral("已查到该委托")))
            found = a;
    ASSERT_NE(found, nullptr);
    found->pressButtonAtIndex(0);
    driver->settle();
    EXPECT_FALSE(alertSays(unknown)) << "the unknown words stayed under what the list showed: " << screen().toStdString();
    EXPECT_TRUE(axp::AlertView::visibleAlerts().isEmpty()) << screen().toStdString();
}

// A list that has not answered yet: a tap hears why nothing goes, and those words close
// once the list has been told.
TEST_F(UnknownOutcome, ASecondConfirmationWaitsForTheListAndItsWordsGoWhenTheListIsTold)
{
    const axtest::MoneyRoad& road = axtest::stockBuyRoad();
    ASSERT_TRUE(launchOn(road));
    const ax::AxMoneyFunction& fn = fnOf(road);
    fault(road, FunctionFault::AcceptLose);
    FunctionFaultSpec slow;
    slow.mode = FunctionFault::Late;
    slow.count = 0; // the rows asked when the confirmation opens, then the list after the outcome
    slow.lateMs = 5000;
    peer.setFunctionFault(fn.listSystem, fn.listFunction, slow);
    const int before = sentOf(road);
    ASSERT_TRUE(confirmOn(road));
    ASSERT_TRUE(toldUnknown(ax::AxMoneyFunctions::unknownText(fn)));
    dismissAlerts();
    ASSERT_TRUE(road.fill(*this));
    ASSERT_TRUE(road.submit(*this));
    ASSERT_TRUE(shows(ax::AxMoneyLifecycle::kLookingUpText)) << screen().toStdString();
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
    EXPECT_EQ(sentOf(road), before + 1);
    peer.clearFunctionFaults();
    ASSERT_TRUE(shows(QStringLiteral("已查到该委托")));
    EXPECT_FALSE(alertSays(ax::AxMoneyLifecycle::kLookingUpText)) << "the looking-up words outlived the list's answer";
    EXPECT_EQ(sentOf(road), before + 1);
}

// The stock-pledge extension: its contracts' list cannot tell one extension from another,
// so after an unknown one the words name where to look and the date leaves the form.
TEST_F(UnknownOutcome, AnExtensionThatNoListTellsLeavesTheForm)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("pledge.extension");
    ASSERT_TRUE(launchOn(road));
    fault(road, FunctionFault::AcceptLose);
    const int before = sentOf(road);
    ASSERT_TRUE(confirmOn(road));
    ASSERT_TRUE(shows(QStringLiteral("展期结果未知，请查询我的质押"))) << screen().toStdString();
    auto* page = shown<ax::AxGpzyExtensionDetailPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->adjustRepurchaseDateTextField()->text().isEmpty()) << "the form kept the date of an extension that may have been made";
    dismissAlerts();
    // "提交" on the emptied form sends nothing.
    ASSERT_TRUE(road.submit(*this));
    idle(2000);
    EXPECT_EQ(sentOf(road), before + 1);
}

// The direct repayment: no list shows a repayment, so after an unknown one the words name
// the debts to look at, the amount leaves the form and "还款" on the emptied form sends
// nothing (the debts are read again meanwhile).
TEST_F(UnknownOutcome, AnUnknownRepaymentLeavesTheForm)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("credit.cashRepayment");
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    fault(road, FunctionFault::AcceptLose);
    const int before = sentOf(road);
    ASSERT_TRUE(confirmOn(road));
    ASSERT_TRUE(shows(ax::AxMoneyFunctions::unknownText(fnOf(road)))) << screen().toStdString();
    auto* page = shown<ax::AxMarginDirectMoney>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->returnMoneyField()->text().isEmpty()) << "the form kept the amount of a repayment that may have been made";
    dismissAlerts();
    ASSERT_TRUE(road.submit(*this));
    idle(2000);
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
    EXPECT_EQ(sentOf(road), before + 1);
}

// The retained amount: a setting whose answer is lost is what the counter keeps, and the
// page reads it again; an answer that comes after the unknown words is told, and the list
// is asked again.
TEST_F(UnknownOutcome, TheRetainedAmountIsReadAgainAndALateAnswerIsTold)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("cash.retained");
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    auto* page = shown<ax::AxCashRetainShare>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return !page->currentLabel()->text().isEmpty(); }));
    const QString unknown = ax::AxMoneyFunctions::unknownText(fnOf(road));

    fault(road, FunctionFault::AcceptLose);
    ASSERT_TRUE(confirmOn(road));
    const QString typed = peer.requestsFor(fnOf(road).system, fnOf(road).function).last().value(QStringLiteral("ofcash_balance"));
    ASSERT_FALSE(typed.isEmpty());
    ASSERT_TRUE(toldUnknown(unknown)) << screen().toStdString();
    EXPECT_TRUE(waitFor([&] { return axp::leadingDouble(page->currentLabel()->text()) == axp::leadingDouble(typed); }))
        << "the page still shows " << page->currentLabel()->text().toStdString() << " for a setting of " << typed.toStdString();
    dismissAlerts();

    // Answered twenty seconds late, after the unknown words, and before the list (slower
    // still) could tell: the answer is told, the list asked again, and what the list then
    // shows is not told a second time.
    fault(road, FunctionFault::Late, 20000);
    FunctionFaultSpec slowList;
    slowList.mode = FunctionFault::Late;
    slowList.count = 0;
    slowList.lateMs = 40000;
    peer.setFunctionFault(fnOf(road).listSystem, fnOf(road).listFunction, slowList);
    const int listBefore = listAskedOf(road);
    ASSERT_TRUE(confirmOn(road));
    ASSERT_TRUE(toldUnknown(unknown)) << screen().toStdString();
    dismissAlerts();
    EXPECT_TRUE(waitFor([&] { return alertSays(QStringLiteral("该设置已被受理")); })) << screen().toStdString();
    EXPECT_GT(listAskedOf(road), listBefore) << "the list was not asked again after the late answer";
    driver->record(QStringLiteral("unknown_cash_retained_late"));
    dismissAlerts();
    peer.clearFunctionFaults();
    idle(45000);
    EXPECT_FALSE(alertSays(QStringLiteral("已查到该"))) << "the setting was told twice: " << screen().toStdString();
}

// The stock-pledge repayment: after an unknown repayment the page's 可用资金 is read again
// once the contracts have answered, not left at "--".
TEST_F(UnknownOutcome, TheRepaymentPagesFundsAreReadAgain)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("pledge.returnEntrust");
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    auto* page = shown<ax::AxTradeGpzyReturnPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->usableAmountLabel()->text() != QStringLiteral("--"); }));
    fault(road, FunctionFault::AcceptLose);
    ASSERT_TRUE(confirmOn(road));
    ASSERT_TRUE(toldUnknown(ax::AxMoneyFunctions::unknownText(fnOf(road)))) << screen().toStdString();
    dismissAlerts();
    EXPECT_TRUE(waitFor([&] { return page->usableAmountLabel()->text() != QStringLiteral("--"); }))
        << "可用资金 stayed " << page->usableAmountLabel()->text().toStdString();
}

// A partial early termination leaves its contract listed whether or not it reached the
// counter: the list tells it found only when the contract's amount moved by the amount
// asked, and not found when the contract is as it was.
TEST_F(UnknownOutcome, APartialEarlyTerminationIsFoundOnlyWhenItsContractsAmountMoved)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("row.cashProductTerminate");
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    auto* page = shown<ax::AxNelkAdvanceTerminatepage>();
    ASSERT_NE(page, nullptr);
    const ax::AxMoneyFunction& fn = fnOf(road);
    const auto terminate = [&](FunctionFault mode) {
        fault(road, mode);
        if (!road.fill(*this))
            return false;
        page->amountField()->setText(QString());
        return driver->typeText(page->amountField(), QStringLiteral("3000")) && road.submit(*this) &&
               waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }) &&
               press(road.confirmTitle);
    };
    const auto amountOf = [&](const QString& serial) {
        for (const axpeer::QueryRow& c : voteCash->contracts(QStringLiteral("1001")))
            if (cellOf(c, "serial_no") == serial)
                return cellOf(c, "entrust_balance");
        return QString();
    };

    ASSERT_TRUE(terminate(FunctionFault::Silent));
    const QString serial = peer.requestsFor(fn.system, fn.function).last().value(QStringLiteral("serial_no"));
    ASSERT_TRUE(toldUnknown(ax::AxMoneyFunctions::unknownText(fn))) << screen().toStdString();
    ASSERT_TRUE(shows(ax::AxMoneyFunctions::notFoundText(fn))) << screen().toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("已查到该"))) << "a termination that never reached the counter was told found";
    EXPECT_EQ(amountOf(serial), QStringLiteral("20000.00"));
    driver->record(QStringLiteral("unknown_partial_termination_not_found"));
    dismissAlerts();

    ASSERT_TRUE(terminate(FunctionFault::AcceptLose));
    ASSERT_TRUE(shows(QStringLiteral("已查到该提前终止"))) << screen().toStdString();
    EXPECT_FALSE(alertSays(ax::AxMoneyFunctions::unknownText(fn))) << "the unknown words stayed under what the list showed";
    driver->record(QStringLiteral("unknown_partial_termination_found"));
    dismissAlerts();
}

// One notice per request: on the pages that word their outcome in boxes of their own, the
// words that settle an unknown outcome replace the unknown ones, so the last words closed
// are never "结果未知".
class OneNotice : public UnknownOutcome, public ::testing::WithParamInterface<const char*> {};

TEST_P(OneNotice, TheSettlingWordsReplaceTheUnknownOnes)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf(GetParam());
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    const ax::AxMoneyFunction& fn = fnOf(road);
    fault(road, FunctionFault::AcceptLose);
    ASSERT_TRUE(confirmOn(road));
    ASSERT_TRUE(waitFor([&] { return !ax::AxMoneyLifecycle::sharedManager().isBlocked(fn) && sentOf(road) > 0; }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("已查到该")) || alertSays(ax::AxMoneyLifecycle::kGoneText); }))
        << screen().toStdString();
    idle(1000);
    EXPECT_FALSE(alertSays(ax::AxMoneyFunctions::unknownText(fn))) << "the unknown words stayed: " << screen().toStdString();
    dismissAlerts();
    idle(1000);
    EXPECT_TRUE(axp::AlertView::visibleAlerts().isEmpty()) << screen().toStdString();
    EXPECT_FALSE(alertSays(ax::AxMoneyFunctions::unknownText(fn))) << "the unknown words showed after what the list showed";
}

INSTANTIATE_TEST_SUITE_P(Pages, OneNotice,
                         ::testing::Values("option.order", "refinance.lendingOrder", "pledgeFinance.order",
                                           "refinance.securitiesPromise", "refinance.financePromise", "cash.retained",
                                           "futures.bankTransfer"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return axtest::testNameOf(info.param); });

// The daily cash purchase: the list numbers the contract as the counter's answer numbers
// the order, and an answer that comes after the list has shown it placed is not told again.
TEST_F(UnknownOutcome, ALateAnswerAfterTheListShowedThePurchaseIsNotToldAgain)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("nelk.buy");
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    const ax::AxMoneyFunction& fn = fnOf(road);
    // Placed at once: its number is the one the contracts list.
    ASSERT_TRUE(confirmOn(road));
    ASSERT_TRUE(shows(QStringLiteral("委托编号"))) << screen().toStdString();
    QString number;
    for (axp::AlertView* a : axp::AlertView::visibleAlerts())
        if (a->message().contains(QStringLiteral("委托编号")))
            number = a->message().section(QStringLiteral("委托编号："), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    ASSERT_FALSE(number.isEmpty()) << screen().toStdString();
    bool listed = false;
    for (const axpeer::QueryRow& c : voteCash->contracts(QStringLiteral("1001")))
        listed = listed || cellOf(c, "serial_no") == number;
    EXPECT_TRUE(listed) << "the contracts list no contract numbered " << number.toStdString();
    dismissAlerts();

    // Answered twenty seconds late: the list shows it first, under the number it lists.
    fault(road, FunctionFault::Late, 20000);
    ASSERT_TRUE(confirmOn(road));
    ASSERT_TRUE(toldUnknown(ax::AxMoneyFunctions::unknownText(fn))) << screen().toStdString();
    ASSERT_TRUE(shows(QStringLiteral("已查到该委托"))) << screen().toStdString();
    dismissAlerts();
    idle(25000);
    EXPECT_FALSE(alertSays(QStringLiteral("已被受理"))) << "the purchase was told twice: " << screen().toStdString();
}

// A link lost under an order: once the link is back the list is asked by itself and what
// it shows is told, without a tap of the customer.
TEST_F(UnknownOutcome, AfterALostLinkTheListIsToldWithoutATap)
{
    const axtest::MoneyRoad& road = axtest::stockBuyRoad();
    ASSERT_TRUE(launchOn(road));
    const ax::AxMoneyFunction& fn = fnOf(road);
    fault(road, FunctionFault::AcceptLose);
    const int before = sentOf(road);
    ASSERT_TRUE(confirmOn(road));
    ASSERT_TRUE(waitFor([&] { return sentOf(road) == before + 1; }));
    peer.resetConnections();
    // No tap: the link comes back by itself, and the list with it, and what the list shows
    // replaces the unknown words.
    EXPECT_TRUE(waitFor([&] { return alertSays(QStringLiteral("已查到该委托")); }, 400)) << screen().toStdString();
    EXPECT_FALSE(alertSays(ax::AxMoneyFunctions::unknownText(fn)));
    EXPECT_FALSE(ax::AxMoneyLifecycle::sharedManager().isBlocked(fn));
    EXPECT_EQ(sentOf(road), before + 1);
}

} // namespace

