// The cash repayment pages through the factory against the peer's debts: the summary
// 705 fills the figures; with item 0 of the way setting the designated contract comes
// from 720 and the 707 names it with pay_type "1", serial_no and init_date, after which
// the summary is asked again; amounts are read exactly. The interest page lists the
// lending contracts with 706 and pays the one picked.
#include "trade_margin_pages/MarginPagesFixture.h"
#include "trade/session/AxMoneyLifecycle.h"

#include "network/AxNetworkController.h"
#include "peer/trade/MarginAccount.h"
#include "platform/ui/Text.h"
#include "trade/margin/pages/AxMarginDirectMoney.h"
#include "widgets/pickers/AxPickerView.h"

using namespace ax;
using namespace axtest;

namespace {

struct CashRepaymentTest : MarginPagesTest {
    void SetUp() override
    {
        MarginPagesTest::SetUp();
        counter->margin().loadDebtFixture();
    }
    // Serves the loop while `ms` of virtual time pass in small steps.
    void idle(int ms)
    {
        for (int passed = 0; passed < ms; passed += 200) {
            axtest::stepClock(vclock.clock, 200);
        }
        ui.settle();
    }
};

} // namespace

TEST_F(CashRepaymentTest, ADesignatedRepaymentNamesItsContractAndTheSummaryRefreshes)
{
    rt("margin_money_pay_back_way", QStringLiteral("1,0,0,0"));
    loginMargin();
    auto* p = open<AxMarginDirectMoney>("margindirectmoney");
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return !p->enableMoneyLabel()->text().isEmpty(); }));
    EXPECT_EQ(sent(705).last().value(QStringLiteral("money_type")), QStringLiteral("0"));
    EXPECT_EQ(p->enableMoneyLabel()->text(), QStringLiteral("100000.00"));
    EXPECT_EQ(p->financeMoneyLabel()->text(), QStringLiteral("25000.00"));
    EXPECT_EQ(p->mustMoneyLabel()->text(), QStringLiteral("25000.00"));
    EXPECT_FALSE(p->kindField()->isHidden());
    EXPECT_TRUE(p->contractField()->isHidden());

    p->showPayModelPicker();
    ui.settle();
    auto* picker = ui.findByType<AxPickerView>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(ui.spin(picker, 0, 1));
    ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
    ui.advance(400);
    ASSERT_TRUE(waitFor([&] { return p->contractArray().size() == 2; }));
    EXPECT_EQ(p->kindIndex(), 1);
    EXPECT_EQ(p->contractField()->text(), QStringLiteral("F1001"));
    p->chooseContract(1);
    EXPECT_EQ(p->contractField()->text(), QStringLiteral("F1002"));
    EXPECT_EQ(p->mustMoneyLabel()->text(), QStringLiteral("15000.00"));

    ASSERT_TRUE(ui.typeText(p->returnMoneyField(), QStringLiteral("5000")));
    ui.record(QStringLiteral("h13-cash-repayment-page"));
    const int summariesBefore = int(sent(705).size());
    ASSERT_TRUE(ui.tap(p->submitButton()));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts()[0]->title(), QStringLiteral("还款确认"));
    EXPECT_EQ(p->confirmMessage(),
              QStringLiteral("还款方式:指定合约还款\n合约编号:\nF1002\n可还资金:100000.00\n需还款额:15000.00\n还款金额:5000.00"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(707).size() == 1 && !p->repayPending(); }));
    const axpeer::Request repay = sent(707)[0];
    EXPECT_EQ(repay.value(QStringLiteral("pay_type")), QStringLiteral("1"));
    EXPECT_EQ(repay.value(QStringLiteral("serial_no")), QStringLiteral("F1002"));
    EXPECT_EQ(repay.value(QStringLiteral("init_date")), QStringLiteral("20261202"));
    EXPECT_EQ(repay.value(QStringLiteral("occur_balance")), QStringLiteral("5000"));
    EXPECT_EQ(repay.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    EXPECT_EQ(repay.value(QStringLiteral("stock_account")), QStringLiteral("E0001"));
    // The words, then the number with its label on a line of their own, never cut apart.
    const QString notice = shownMessages().value(0);
    EXPECT_TRUE(notice.startsWith(QStringLiteral("现金还款委托请求已提交"))) << notice.toStdString();
    EXPECT_TRUE(notice.section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("委托编号："))) << notice.toStdString();
    EXPECT_EQ(counter->margin().financeDebtOf(QStringLiteral("2001")), 2000000);
    EXPECT_TRUE(p->returnMoneyField()->text().isEmpty());
    EXPECT_TRUE(waitFor([&] { return int(sent(705).size()) > summariesBefore && p->mustMoneyLabel()->text() == QStringLiteral("10000.00"); }));
}

TEST_F(CashRepaymentTest, AmountsAreReadExactlyAndAutomaticRepaymentNamesNoContract)
{
    rt("margin_money_pay_back_way", QStringLiteral("0,1,0,1"));
    loginMargin();
    auto* p = open<AxMarginDirectMoney>("margindirectmoney");
    ASSERT_TRUE(p);
    // Item 0 is not "1": the automatic way alone, without its row.
    EXPECT_TRUE(p->kindField()->isHidden());
    ASSERT_TRUE(waitFor([&] { return !p->enableMoneyLabel()->text().isEmpty(); }));
    struct Case {
        const char* typed;
        bool sent;
    };
    for (const Case c : {Case{"", false}, {"0", false}, {"abc", false}, {"0.00001", false}, {"1.2.3", false},
                         {"0.0001", true}, {"0.0002", true}}) {
        p->returnMoneyField()->setText(QString::fromLatin1(c.typed));
        p->submit();
        if (!c.sent) {
            EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("还款金额不能为0或空，请确认并重新输入")}) << c.typed;
        } else {
            ASSERT_EQ(ui.alerts().size(), 1);
            EXPECT_EQ(ui.alerts()[0]->title(), QStringLiteral("还款确认")) << c.typed;
        }
        dismissAlerts();
    }
    p->returnMoneyField()->setText(QStringLiteral("100.50"));
    p->submit();
    // What the repayment carries, beside the figures of the way it is made on: the cash it
    // may use and the amount due.
    EXPECT_EQ(p->confirmMessage(), QStringLiteral("还款方式:系统自动顺序还款\n可还资金:100000.00\n需还款额:25000.00\n还款金额:100.50"));
    // "确定" twice, and "还款" again while the first is out: one repayment.
    axp::AlertView* confirm = ui.alerts()[0];
    confirm->pressButtonAtIndex(0);
    confirm->pressButtonAtIndex(0);
    p->submit();
    // The second tap hears that the repayment is out; nothing else is asked.
    ASSERT_EQ(alertMessages(), QStringList{ax::AxMoneyLifecycle::kInFlightText});
    dismissAlerts();
    ASSERT_TRUE(waitFor([&] { return !p->repayPending(); }));
    ASSERT_EQ(sent(707).size(), 1);
    EXPECT_EQ(sent(707)[0].value(QStringLiteral("pay_type")), QStringLiteral("0"));
    EXPECT_FALSE(sent(707)[0].columns.contains(QStringLiteral("serial_no")));
    EXPECT_EQ(counter->margin().financeDebtOf(QStringLiteral("2001")), 2500000 - 10050);
    // A refusal shows the counter's text and clears nothing. The page first reads its
    // figures again after the repayment; the next one is typed once they are in.
    ASSERT_TRUE(waitFor([] {
        ax::AxNetworkController& c = ax::AxNetworkController::getInstance();
        return c.managerTCP().pendingRequestCount() + c.managerSSL().pendingRequestCount() == 0;
    }));
    dismissAlerts();
    counter->failNext(112, 707, -61, QStringLiteral("资金不足"));
    p->returnMoneyField()->setText(QStringLiteral("1"));
    p->submit();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(707).size() == 2 && !p->repayPending(); }));
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("资金不足")});
    EXPECT_EQ(p->returnMoneyField()->text(), QStringLiteral("1"));
}

TEST_F(CashRepaymentTest, TheInterestPagePaysTheLendingContractPicked)
{
    rt("margin_money_pay_back_way", QStringLiteral("1,1,1,1"));
    counter->margin().addCharges(QStringLiteral("2001"), QStringLiteral("L2001"), 1234, 0);
    loginMargin();
    auto* p = open<AxMarginInterestMoneyPage>("marginterestmoney");
    ASSERT_TRUE(p);
    // The summary first, then the lending contracts with their own member.
    ASSERT_TRUE(waitFor([&] { return p->contractArray().size() == 1; }));
    EXPECT_EQ(sent(705).size(), 1);
    EXPECT_EQ(sent(706).size(), 1);
    EXPECT_TRUE(sent(720).isEmpty());
    EXPECT_TRUE(p->kindField()->isHidden());
    EXPECT_FALSE(p->contractField()->isHidden());
    EXPECT_EQ(p->contractField()->text(), QStringLiteral("L2001"));
    EXPECT_EQ(p->financeInterestLabel()->text(), QStringLiteral("12.34"));
    p->returnMoneyField()->setText(QStringLiteral("12.34"));
    p->submit();
    EXPECT_EQ(p->confirmMessage(), QStringLiteral("合约编号:L2001\n还款金额:12.34"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(707).size() == 1 && !p->repayPending(); }));
    EXPECT_EQ(sent(707)[0].value(QStringLiteral("pay_type")), QStringLiteral("1"));
    EXPECT_EQ(sent(707)[0].value(QStringLiteral("serial_no")), QStringLiteral("L2001"));
    EXPECT_EQ(sent(707)[0].value(QStringLiteral("init_date")), QStringLiteral("20261203"));
    EXPECT_TRUE(shownMessages().value(0).startsWith(QStringLiteral("现金还款委托请求已提交")));
    EXPECT_EQ(counter->margin().cashOf(QStringLiteral("2001")), 10000000 - 1234);
}

TEST_F(CashRepaymentTest, AContractListOfTheDesignatedWayAnsweredAfterTheAutomaticWayIsBackIsDropped)
{
    rt("margin_money_pay_back_way", QStringLiteral("1,0,0,0"));
    loginMargin();
    auto* p = open<AxMarginDirectMoney>("margindirectmoney");
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->mustMoneyLabel()->text() == QStringLiteral("25000.00"); }));
    // Once through the designated way with its list, and back: the automatic way's layout
    // and figures, not the contract's.
    p->choosePayMode(1);
    ASSERT_TRUE(waitFor([&] { return p->contractField()->text() == QStringLiteral("F1001"); }));
    p->choosePayMode(0);
    ASSERT_TRUE(waitFor([&] { return p->mustMoneyLabel()->text() == QStringLiteral("25000.00"); }));
    EXPECT_EQ(p->kindIndex(), 0);
    EXPECT_TRUE(p->contractField()->isHidden());

    // The designated way's list is held; the customer goes back to the automatic way.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(112, 720, late);
    p->choosePayMode(1);
    ASSERT_TRUE(waitFor([&] { return sent(720).size() == 2; }));
    // The automatic way's figures go with the way: none of them shows under the designated one.
    EXPECT_TRUE(p->mustMoneyLabel()->text().isEmpty());
    const int summaries = int(sent(705).size());
    p->choosePayMode(0);
    ASSERT_TRUE(waitFor([&] { return int(sent(705).size()) > summaries && p->mustMoneyLabel()->text() == QStringLiteral("25000.00"); }));

    // The held list comes: the form stays on the automatic way and its whole debt.
    idle(4000);
    ASSERT_TRUE(waitFor([] {
        ax::AxNetworkController& c = ax::AxNetworkController::getInstance();
        return c.managerTCP().pendingRequestCount() + c.managerSSL().pendingRequestCount() == 0;
    }));
    EXPECT_EQ(p->kindIndex(), 0);
    EXPECT_EQ(p->kindField()->text(), QStringLiteral("系统自动顺序还款"));
    EXPECT_TRUE(p->contractField()->isHidden());
    EXPECT_EQ(p->mustMoneyLabel()->text(), QStringLiteral("25000.00"));
    EXPECT_EQ(p->financeMoneyLabel()->text(), QStringLiteral("25000.00"));

    // The confirmation and the repayment are the automatic way's.
    p->returnMoneyField()->setText(QStringLiteral("100"));
    p->submit();
    EXPECT_EQ(p->confirmMessage(), QStringLiteral("还款方式:系统自动顺序还款\n可还资金:100000.00\n需还款额:25000.00\n还款金额:100.00"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(707).size() == 1 && !p->repayPending(); }));
    EXPECT_EQ(sent(707)[0].value(QStringLiteral("pay_type")), QStringLiteral("0"));
    EXPECT_FALSE(sent(707)[0].columns.contains(QStringLiteral("serial_no")));
}

TEST_F(CashRepaymentTest, AContractRepaidInFullLeavesNoContractChosenUntilTheCustomerPicksOne)
{
    rt("margin_money_pay_back_way", QStringLiteral("1,0,0,0"));
    loginMargin();
    auto* p = open<AxMarginDirectMoney>("margindirectmoney");
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return !p->enableMoneyLabel()->text().isEmpty(); }));
    p->choosePayMode(1);
    ASSERT_TRUE(waitFor([&] { return p->contractArray().size() == 2; }));
    ASSERT_EQ(p->contractField()->text(), QStringLiteral("F1001"));
    ASSERT_EQ(p->mustMoneyLabel()->text(), QStringLiteral("10000.00"));

    // F1001 is repaid in full; the list asked again after it lists F1002 alone.
    p->returnMoneyField()->setText(QStringLiteral("10000"));
    p->submit();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(707).size() == 1 && !p->repayPending(); }));
    EXPECT_EQ(sent(707)[0].value(QStringLiteral("serial_no")), QStringLiteral("F1001"));
    ASSERT_TRUE(waitFor([&] { return sent(720).size() == 2 && p->contractArray().size() == 1; }));
    EXPECT_TRUE(shownMessages().value(0).startsWith(QStringLiteral("现金还款委托请求已提交")));
    dismissAlerts();
    // The contract at F1001's place is not the customer's choice: none is chosen.
    EXPECT_EQ(p->contractIndex(), -1);
    EXPECT_TRUE(p->contractField()->text().isEmpty());
    EXPECT_TRUE(p->mustMoneyLabel()->text().isEmpty());
    p->returnMoneyField()->setText(QStringLiteral("100"));
    p->submit();
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("合约编号不能为空！")});
    dismissAlerts();
    EXPECT_EQ(sent(707).size(), 1);

    // Picked, it is repaid.
    p->chooseContract(0);
    EXPECT_EQ(p->contractField()->text(), QStringLiteral("F1002"));
    EXPECT_EQ(p->mustMoneyLabel()->text(), QStringLiteral("15000.00"));
    p->submit();
    EXPECT_EQ(p->confirmMessage(), QStringLiteral("还款方式:指定合约还款\n合约编号:\nF1002\n可还资金:90000.00\n需还款额:15000.00\n还款金额:100.00"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(707).size() == 2 && !p->repayPending(); }));
    EXPECT_EQ(sent(707)[1].value(QStringLiteral("serial_no")), QStringLiteral("F1002"));
}
