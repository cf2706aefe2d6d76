// The repayment order pages through the factory against the peer's debts: with the way
// setting "0,1,0,1" selling to repay offers the designated contract, lists the 720
// contracts, names the chosen one in the 704's serial_no, and the peer's debt falls
// while the list is asked again; buying to return asks 722 for the shares owed; without
// a four-item setting no way row shows and the order repays in the counter's order.
#include "trade_margin_pages/MarginPagesFixture.h"

#include "peer/trade/MarginAccount.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginCreditPage.h"
#include "trade/margin/pages/AxMarginLoanPage.h"
#include "widgets/pickers/AxPickerView.h"

using namespace ax;
using namespace axtest;

namespace {

struct RepaymentOrderTest : MarginPagesTest {
    void SetUp() override
    {
        MarginPagesTest::SetUp();
        counter->margin().loadDebtFixture();
    }
    // Chooses `row` in the sheet the page has open, as a finger would.
    void pick(int row)
    {
        ui.settle();
        auto* picker = ui.findByType<AxPickerView>();
        ASSERT_TRUE(picker);
        if (row > 0)
            ASSERT_TRUE(ui.spin(picker, 0, row));
        ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
        ui.advance(400);
    }
};

} // namespace

TEST_F(RepaymentOrderTest, SellToRepayNamesTheChosenContractAndTheDebtFalls)
{
    rt("margin_money_pay_back_way", QStringLiteral("0,1,0,1"));
    loginMargin();
    auto* p = open<AxMarginLoanPage>("mgsellloan");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("卖券还款"));
    EXPECT_EQ(p->kindArray(), (QStringList{QStringLiteral("系统自动顺序还款"), QStringLiteral("指定合约还款")}));
    EXPECT_EQ(p->kindIndex(), 0);
    EXPECT_FALSE(p->wayField()->isHidden());
    EXPECT_TRUE(p->contractField()->isHidden());
    EXPECT_EQ(p->fractionButtons()[1]->currentTitle(), QStringLiteral("1/2")); // as every order form

    // The way row's picker: the designated way asks the financing contracts.
    p->showLoanPicker(AxMarginLoanPage::kWayPicker);
    pick(1);
    EXPECT_EQ(p->kindIndex(), 1);
    EXPECT_EQ(p->wayField()->text(), QStringLiteral("指定合约还款"));
    EXPECT_FALSE(p->contractField()->isHidden());
    ASSERT_TRUE(waitFor([&] { return p->contractArray().size() == 2; }));
    EXPECT_EQ(sent(720).last().value(QStringLiteral("query_type")), QStringLiteral("0"));
    EXPECT_EQ(p->contractField()->text(), QStringLiteral("F1001"));
    EXPECT_EQ(p->owedField()->text(), QStringLiteral("10000.00"));

    p->showLoanPicker(AxMarginLoanPage::kContractPicker);
    pick(1);
    EXPECT_EQ(p->contractField()->text(), QStringLiteral("F1002"));
    EXPECT_EQ(p->owedField()->text(), QStringLiteral("15000.00"));

    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600036")));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->availableVolume() > 0; }));
    // The sellable amount comes from the code information (700).
    EXPECT_EQ(sent(700).last().value(QStringLiteral("stock_code")), QStringLiteral("600036"));
    EXPECT_EQ(p->availableVolume(), 5000);
    p->priceField()->setText(QStringLiteral("30.00"));
    p->volumeField()->setText(QStringLiteral("200"));
    ui.record(QStringLiteral("h13-repayment-page"));
    const int listsBefore = int(sent(720).size());
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_TRUE(p->messageInfo().startsWith(QStringLiteral("股东账户:E0001\n委托方式: 指定合约还款\n合约编号:\nF1002\n操作类别:卖出\n")))
        << p->messageInfo().toStdString();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1 && ui.alerts()[0]->title() == QStringLiteral("交易提示"); }));
    ASSERT_EQ(sent(704).size(), 1);
    const axpeer::Request order = sent(704).last();
    EXPECT_EQ(order.value(QStringLiteral("serial_no")), QStringLiteral("F1002"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_type")), QStringLiteral("6"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_bs")), QStringLiteral("2"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_amount")), QStringLiteral("200"));
    // The order rests as every order does until it fills: the debt is whole meanwhile.
    EXPECT_EQ(counter->margin().financeDebtOf(QStringLiteral("2001")), 2500000);
    ASSERT_TRUE(waitFor([&] { return int(sent(720).size()) > listsBefore; }));
    // Filled, 200 at 30.00 paid the chosen contract only.
    ASSERT_TRUE(counter->margin().fill(counter->margin().ordersOf(QStringLiteral("2001")).back().entrustNo));
    EXPECT_EQ(counter->margin().financeDebtOf(QStringLiteral("2001")), 1000000 + 900000);
    // The list asked again: the chosen contract stays and shows what is left of it.
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return int(sent(720).size()) > listsBefore + 1 && p->owedField()->text() == QStringLiteral("9000.00"); }));
    EXPECT_EQ(p->contractField()->text(), QStringLiteral("F1002"));
}

TEST_F(RepaymentOrderTest, BuyToReturnAsksTheSharesOwedAndRepaysInTheCountersOrder)
{
    rt("margin_money_pay_back_way", QStringLiteral("0,1,0,1"));
    loginMargin();
    auto* p = open<AxMarginLoanPage>("mgbuyloan");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("买券还券"));
    // Item 2 is "0": the way row shows the automatic way alone, in the words of shares returned.
    EXPECT_EQ(p->kindArray(), QStringList{QStringLiteral("系统自动顺序还券")});
    EXPECT_FALSE(p->wayField()->isHidden());
    EXPECT_EQ(p->positionView()->fuctionID(), 722);
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600036")));
    ASSERT_TRUE(waitFor([&] { return !sent(722).isEmpty() && p->owedField()->text() == QStringLiteral("300"); }));
    const axpeer::Request owed = sent(722).last();
    EXPECT_EQ(owed.value(QStringLiteral("stock_code")), QStringLiteral("600036"));
    EXPECT_EQ(owed.value(QStringLiteral("stock_account")), QStringLiteral("E0001"));
    EXPECT_EQ(owed.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    EXPECT_FALSE(owed.value(QStringLiteral("client_id")).isEmpty());
    // The buy side asks 702 with the lending type and is never refused for its amount.
    ASSERT_TRUE(waitFor([&] { return !sent(702).isEmpty(); }));
    EXPECT_EQ(sent(702).last().value(QStringLiteral("entrust_type")), QStringLiteral("7"));
    p->volumeField()->setText(QStringLiteral("100"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_TRUE(p->messageInfo().contains(QStringLiteral("\n系统自动顺序还券\n操作类别:买入\n")));
    EXPECT_FALSE(p->messageInfo().contains(QStringLiteral("还款"))) << "a return of shares repays no money";
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(704).size() == 1 && !p->entrustPending(); }));
    EXPECT_FALSE(sent(704)[0].columns.contains(QStringLiteral("serial_no")));
    EXPECT_EQ(sent(704)[0].value(QStringLiteral("entrust_type")), QStringLiteral("7"));
    EXPECT_EQ(sent(704)[0].value(QStringLiteral("entrust_bs")), QStringLiteral("1"));
    // Resting, it owes the shares still; filled, they go back.
    EXPECT_EQ(counter->margin().lendingDebtOf(QStringLiteral("2001")), 300);
    ASSERT_TRUE(counter->margin().fill(counter->margin().ordersOf(QStringLiteral("2001")).back().entrustNo));
    EXPECT_EQ(counter->margin().lendingDebtOf(QStringLiteral("2001")), 200);
}

// A buyable amount the counter refuses without words of its own: buying to return says it
// cannot buy the stock, the credit order page that it cannot trade it; each shows "--".
TEST_F(RepaymentOrderTest, ABuyableAmountRefusedWithoutWordsIsToldInThePagesOwnWords)
{
    struct Case {
        const char* component;
        const char* text;
    };
    loginMargin();
    for (const Case& c : {Case{"mgbuyloan", "无法买入该股票"}, Case{"mgfinacncing", "无法交易该股票"}}) {
        SCOPED_TRACE(c.component);
        auto* p = open<AxMarginOrderForm>(c.component);
        ASSERT_TRUE(p);
        const int asked = int(sent(702).size());
        counter->failNext(112, 702, -1, QString());
        ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600036")));
        ASSERT_TRUE(waitFor([&] { return int(sent(702).size()) > asked && !ui.alerts().isEmpty(); }))
            << alertMessages().join('|').toStdString();
        EXPECT_EQ(ui.alerts().last()->message(), QString::fromUtf8(c.text));
        EXPECT_EQ(p->availableLabel()->text(), QStringLiteral("--"));
        EXPECT_EQ(p->availableVolume(), 0);
        dismissAlerts();
        pages.clear();
    }
}

TEST_F(RepaymentOrderTest, WithoutAFourItemSettingNoWayRowShowsAndTheSellSideNeedsAnAmount)
{
    loginMargin();
    for (const char* setting : {"", "1,1,1", "1,1,1,1,1"}) {
        rt("margin_money_pay_back_way", QString::fromLatin1(setting));
        auto* p = open<AxMarginLoanPage>("mgsellloan");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->kindIndex(), -1) << setting;
        EXPECT_TRUE(p->wayField()->isHidden()) << setting;
        EXPECT_TRUE(p->contractField()->isHidden()) << setting;
        // The form's rows start at the top.
        EXPECT_EQ(p->accountButton()->frame().y(), 6) << setting;
    }
    auto* p = dynamic_cast<AxMarginLoanPage*>(pages.back().get());
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->availableVolume() > 0; }));
    p->volumeField()->setText(QStringLiteral("100"));
    // An amount that read "0" refuses a sale before any confirmation.
    p->availableLabel()->setText(QStringLiteral("0"));
    p->confirmButtonPressed();
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("证券可用数量不足！")});
    dismissAlerts();
    EXPECT_TRUE(sent(704).isEmpty());
}
