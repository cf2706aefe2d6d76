// No form keeps a request that went, through the real pages against the peer: a request
// no list can tell apart takes its amount off the form on an unknown outcome, and a placed
// (or found) request leaves no form on screen or under it that one tap confirms again.
#include "MoneyRoad.h"
#include "RefinanceRoads.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "trade/fund/AxFundFixedAddViewPage.h"
#include "trade/fund/AxFundFixedInvestPage.h"
#include "trade/listedfund_cash/AxCashRegisterPage.h"
#include "trade/listedfund_cash/AxCashWithdrawPages.h"
#include "trade/newstock/AxOneKeyPurchasePage.h"
#include "trade/newstock/AxWinnerNumQueryPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyExtensionPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyReturnPage.h"

#include <QPointer>
#include <tuple>

namespace {

using axpeer::FunctionFault;
using axpeer::FunctionFaultSpec;

class FormsLetGo : public axtest::MoneyRoadFixture {
protected:
    void fault(const char* key, FunctionFault mode, int lateMs = 0, int count = 1)
    {
        FunctionFaultSpec spec;
        spec.mode = mode;
        spec.lateMs = lateMs;
        spec.count = count;
        peer.setFunctionFault(fnOf(key).system, fnOf(key).function, spec);
    }
    bool shows(const QString& text) { return waitFor([&] { return alertSays(text); }); }
    // One more tap of `tap` after the outcome (the business's list has answered): no
    // confirmation opens and nothing more of `key` goes.
    ::testing::AssertionResult nothingConfirmedAgain(const char* key, const std::function<bool()>& tap, int sentBefore)
    {
        ax::AxMoneyLifecycle& lifecycle = ax::AxMoneyLifecycle::sharedManager();
        if (!waitFor([&] { return !lifecycle.isBlocked(fnOf(key)); }))
            return ::testing::AssertionFailure() << "the business's list never answered";
        dismissAlerts();
        idle(1000);
        dismissAlerts();
        tap();
        idle(1000);
        if (lifecycle.openConfirmation(nullptr)) {
            const QString text = lifecycle.openConfirmation(nullptr)->message();
            press(QStringLiteral("取消"));
            return ::testing::AssertionFailure() << "one more tap confirms the same request again: " << text.toStdString();
        }
        if (sentOf(key) != sentBefore)
            return ::testing::AssertionFailure() << "one more tap sent the request again";
        return ::testing::AssertionSuccess();
    }
};

// The refinancing return, extension and extension consent: no list tells one of them from
// another, so an unknown one takes its quantity off the form and one more tap sends
// nothing; the contract's balance the return may have lowered is read again.
class ARequestNoListTells : public FormsLetGo, public ::testing::WithParamInterface<const char*> {};

TEST_P(ARequestNoListTells, TakesItsAmountOffTheFormOnAnUnknownOutcome)
{
    const char* key = GetParam();
    const axtest::MoneyRoad& road = axtest::moneyRoadOf(key);
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    const QString balanceBefore = refinance->promiseContracts(QStringLiteral("2001")).value(0).amount;
    fault(key, FunctionFault::AcceptLose);
    const int before = sentOf(key);
    ASSERT_TRUE(confirmOn(road)) << screen().toStdString();
    ASSERT_TRUE(shows(ax::AxMoneyFunctions::unknownText(fnOf(key)))) << screen().toStdString();
    EXPECT_EQ(sentOf(key), before + 1);
    axp::TextField* quantity = nullptr;
    if (auto* p = shown<ax::AxPromisExtendAndReturnPage>())
        quantity = p->quantityField();
    else if (auto* p = shown<ax::AxAgreeExtendPage>())
        quantity = p->quantityField();
    ASSERT_NE(quantity, nullptr);
    EXPECT_TRUE(quantity->text().isEmpty()) << "the form kept the quantity of a request that may have been acted on";
    driver->record(QStringLiteral("letgo_%1_unknown").arg(QString::fromLatin1(key)));
    EXPECT_TRUE(nothingConfirmedAgain(key, [&] { return road.submit(*this); }, before + 1)) << screen().toStdString();
    idle(20000);
    EXPECT_EQ(sentOf(key), before + 1);
    // The return the counter took lowered the contract once.
    if (std::string_view(key) == "refinance.promiseReturn") {
        const QString after = refinance->promiseContracts(QStringLiteral("2001")).value(0).amount;
        EXPECT_NEAR(after.toDouble(), balanceBefore.toDouble() - 100, 1e-6) << after.toStdString();
        // The page reads the contracts again: the balance shown is the counter's now.
        EXPECT_TRUE(waitFor([&] { return showsText(after); })) << screen().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Refinance, ARequestNoListTells,
                         ::testing::Values("refinance.promiseReturn", "refinance.promiseExtend",
                                           "refinance.lendingExtendConsent"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return axtest::testNameOf(info.param); });

// A plan added or changed, placed or found placed once its answer was lost: the editor
// lets go of it at once. Neither in the two seconds before the plans come up, nor from
// the editor left under them (返回 from the plans), does one tap confirm the same plan.
class APlacedPlan : public FormsLetGo, public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(APlacedPlan, LeavesNoEditorThatConfirmsItAgain)
{
    const char* const key = std::get<0>(GetParam());
    const bool lost = std::get<1>(GetParam());
    const axtest::MoneyRoad& road = axtest::moneyRoadOf(key);
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    if (lost)
        fault(key, FunctionFault::AcceptLose);
    const int before = sentOf(key);
    ASSERT_TRUE(confirmOn(road)) << screen().toStdString();
    ax::AxMoneyLifecycle& lifecycle = ax::AxMoneyLifecycle::sharedManager();
    ASSERT_TRUE(waitFor([&] { return sentOf(key) == before + 1 && lifecycle.inFlightCount() == 0; }));
    if (lost)
        ASSERT_TRUE(shows(QStringLiteral("已查到该"))) << screen().toStdString();
    const QPointer<ax::AxFundFixedAddViewPage> editor = shown<ax::AxFundFixedAddViewPage>();
    ASSERT_TRUE(editor) << "the plans came up at once: " << screen().toStdString();
    // Within the two seconds: the form is empty and its button waits.
    EXPECT_TRUE(editor->codeField()->text().isEmpty() && editor->moneyField()->text().isEmpty())
        << "the editor still holds the plan that went: " << editor->codeField()->text().toStdString() << " "
        << editor->moneyField()->text().toStdString();
    driver->record(QStringLiteral("letgo_%1_%2_placed").arg(QString::fromLatin1(key), lost ? QStringLiteral("found") : QStringLiteral("answered")));
    dismissAlerts();
    driver->tap(editor->confirmButton());
    driver->settle();
    EXPECT_EQ(lifecycle.openConfirmation(nullptr), nullptr) << "a tap within the two seconds confirms the plan again";
    if (lifecycle.openConfirmation(nullptr))
        press(QStringLiteral("取消"));
    // The plans on top; back from them, the editor under them (where the way back leads
    // to it) is empty.
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxFundFixedInvestPage>() != nullptr; })) << screen().toStdString();
    ASSERT_TRUE(back());
    if (!waitFor([&] { return editor && shown<ax::AxFundFixedAddViewPage>() == editor.data(); })) {
        EXPECT_TRUE(!editor || (editor->codeField()->text().isEmpty() && editor->moneyField()->text().isEmpty()));
        return;
    }
    driver->record(QStringLiteral("letgo_%1_%2_under").arg(QString::fromLatin1(key), lost ? QStringLiteral("found") : QStringLiteral("answered")));
    EXPECT_TRUE(nothingConfirmedAgain(key, [&] { return driver->tap(editor->confirmButton()); }, before + 1)) << screen().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Plans, APlacedPlan,
                         ::testing::Values(std::make_tuple("fund.planAdd", false), std::make_tuple("fund.planAdd", true),
                                           std::make_tuple("fund.planModify", false)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, bool>>& info) {
                             return axtest::testNameOf(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_found" : "_answered");
                         });

// The one-key batch: the entries placed leave the list's ticks and amounts, so
// "批量申购" does not send the batch again.
TEST_F(FormsLetGo, APlacedBatchLeavesNoTickToSendAgain)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("stock.oneKeyPurchase");
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    const int before = sentOf(road.key);
    ASSERT_TRUE(confirmOn(road)) << screen().toStdString();
    ASSERT_TRUE(waitFor([&] { return sentOf(road.key) == before + 1 && ax::AxMoneyLifecycle::sharedManager().inFlightCount() == 0; }));
    ASSERT_TRUE(shows(road.placedText)) << screen().toStdString();
    auto* page = shown<ax::AxOneKeyPurchasePage>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isTicked(QStringLiteral("732001"))) << "the placed entry is still ticked";
    EXPECT_FALSE(page->isTyped(QStringLiteral("732001"))) << "the placed entry keeps the amount typed for it";
    dismissAlerts();
    driver->tap(page->confirmButton());
    driver->settle();
    EXPECT_EQ(page->alertView(), nullptr) << "批量申购 confirms the placed batch again";
    idle(2000);
    EXPECT_EQ(sentOf(road.key), before + 1);
}

// The give-up of allotted shares: no list tells one give-up from another, so after an
// unknown one its quantity goes and one tap confirms nothing.
TEST_F(FormsLetGo, AnUnknownGiveUpLeavesTheForm)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("stock.giveUpAllotment");
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    fault(road.key, FunctionFault::AcceptLose);
    const int before = sentOf(road.key);
    ASSERT_TRUE(confirmOn(road)) << screen().toStdString();
    ASSERT_TRUE(shows(ax::AxMoneyFunctions::unknownText(fnOf(road.key)))) << screen().toStdString();
    auto* page = shown<ax::AxPayCommitPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->volumeField()->text().isEmpty()) << "the give-up's quantity stayed: " << page->volumeField()->text().toStdString();
    EXPECT_TRUE(nothingConfirmedAgain(road.key, [&] { return driver->tap(page->commitButton()); }, before + 1)) << screen().toStdString();
}

// Cash management's redemption and fast withdrawal: after an unknown one its amount goes
// and the quantity it may have lowered is asked again, so the form shows the counter's.
class AnUnknownRedemption : public FormsLetGo, public ::testing::WithParamInterface<const char*> {};

TEST_P(AnUnknownRedemption, TakesItsAmountOffAndAsksTheHoldingAgain)
{
    const char* key = GetParam();
    const axtest::MoneyRoad& road = axtest::moneyRoadOf(key);
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    const bool fast = std::string_view(key) == "cash.fastWithdraw";
    const auto figure = [&]() -> QString {
        if (fast)
            return shown<ax::AxCashFastWithdrawPage>() ? shown<ax::AxCashFastWithdrawPage>()->shareLabel()->text() : QString();
        return shown<ax::AxCashRegisterPage>() ? shown<ax::AxCashRegisterPage>()->redeemableLabel()->text() : QString();
    };
    const auto amount = [&]() -> QString {
        if (fast)
            return shown<ax::AxCashFastWithdrawPage>() ? shown<ax::AxCashFastWithdrawPage>()->shareField()->text() : QStringLiteral("?");
        return shown<ax::AxCashRegisterPage>() ? shown<ax::AxCashRegisterPage>()->amountField()->text() : QStringLiteral("?");
    };
    ASSERT_TRUE(road.fill(*this));
    const QString held = figure();
    ASSERT_FALSE(held.isEmpty());
    fault(key, FunctionFault::AcceptLose);
    const int before = sentOf(key);
    ASSERT_TRUE(confirmOn(road)) << screen().toStdString();
    ASSERT_TRUE(shows(ax::AxMoneyFunctions::unknownText(fnOf(key)))) << screen().toStdString();
    EXPECT_TRUE(amount().isEmpty()) << "the amount of a redemption that may have gone stayed: " << amount().toStdString();
    EXPECT_TRUE(waitFor([&] { return !figure().isEmpty() && figure() != held; }))
        << "the form still shows " << figure().toStdString() << " the redemption may have lowered";
    driver->record(QStringLiteral("letgo_%1_unknown").arg(QString::fromLatin1(key)));
    const auto tap = [&] {
        if (fast)
            return driver->tap(shown<ax::AxCashFastWithdrawPage>()->confirmButton());
        return driver->tap(shown<ax::AxCashRegisterPage>()->confirmButton());
    };
    EXPECT_TRUE(nothingConfirmedAgain(key, tap, before + 1)) << screen().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cash, AnUnknownRedemption, ::testing::Values("cash.redeem", "cash.fastWithdraw"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return axtest::testNameOf(info.param); });

// The stock-pledge repayment: a placed one moved the money, and 可用资金 is the counter's
// after it.
TEST_F(FormsLetGo, APlacedPledgeRepaymentAsksTheFundsAgain)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("pledge.returnEntrust");
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    auto* page = shown<ax::AxTradeGpzyReturnPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->usableAmountLabel()->text() != QStringLiteral("--"); }));
    const QString usable = page->usableAmountLabel()->text();
    ASSERT_TRUE(confirmOn(road)) << screen().toStdString();
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().inFlightCount() == 0 && alertSays(QStringLiteral("成功1笔")); }))
        << screen().toStdString();
    dismissAlerts();
    page = shown<ax::AxTradeGpzyReturnPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(waitFor([&] { return page->usableAmountLabel()->text() != usable && page->usableAmountLabel()->text() != QStringLiteral("--"); }))
        << "可用资金 stayed " << usable.toStdString() << " after the repayment was placed";
}

// The stock-pledge extension: after a lost one the contract's repurchase date is read
// again, and the next extension is confirmed against the date the counter holds now.
TEST_F(FormsLetGo, AnUnknownExtensionReadsTheContractsDateAgain)
{
    const axtest::MoneyRoad& road = axtest::moneyRoadOf("pledge.extension");
    ASSERT_TRUE(launchOn(road)) << screen().toStdString();
    auto* page = shown<ax::AxGpzyExtensionDetailPage>();
    ASSERT_NE(page, nullptr);
    const QString origin = page->realDateBack();
    fault(road.key, FunctionFault::AcceptLose);
    ASSERT_TRUE(confirmOn(road)) << screen().toStdString();
    ASSERT_TRUE(shows(ax::AxMoneyFunctions::unknownText(fnOf(road.key)))) << screen().toStdString();
    const QString extendedTo = peer.requestsFor(fnOf(road.key).system, fnOf(road.key).function).last().value(QStringLiteral("date_back"));
    ASSERT_NE(extendedTo, origin);
    EXPECT_TRUE(waitFor([&] { return page->originRepurchaseDateLabel()->text() == extendedTo; }))
        << "原购回日期 shows " << page->originRepurchaseDateLabel()->text().toStdString() << ", the counter holds " << extendedTo.toStdString();
    ASSERT_TRUE(waitFor([&] { return !ax::AxMoneyLifecycle::sharedManager().isBlocked(fnOf(road.key)); }));
    dismissAlerts();
    driver->forgetTyped();
    ASSERT_TRUE(road.fill(*this) && road.submit(*this));
    ax::AxMoneyLifecycle& lifecycle = ax::AxMoneyLifecycle::sharedManager();
    ASSERT_TRUE(waitFor([&] { return lifecycle.openConfirmation(nullptr) != nullptr; })) << screen().toStdString();
    const QString message = lifecycle.openConfirmation(nullptr)->message();
    EXPECT_TRUE(message.contains(QStringLiteral("原购回日期: ") + extendedTo)) << message.toStdString();
    press(QStringLiteral("取消"));
}

} // namespace
