// The credit order pages through the factory against the peer's credit counter: a
// financing buy asks 702 with the limit order's price and entrust_type "6" and, once
// confirmed, places 704 as a buy; the notice names the order and its dismissal reloads
// the positions. A refused order never reads as submitted, and a short sell offers only
// the limit order, asks 703 without an order type and offers what the counter would lend.
#include "trade_margin_pages/MarginPagesFixture.h"
#include "trade/session/AxMoneyLifecycle.h"

#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginCreditPage.h"

#include <cmath>

using namespace ax;
using namespace axtest;

namespace {

struct CreditOrderTest : MarginPagesTest {
    AxMarginCreditPage* openWithCode(const char* component, const QString& code)
    {
        auto* p = open<AxMarginCreditPage>(component);
        if (!p)
            return nullptr;
        EXPECT_TRUE(ui.typeText(p->codeField(), code));
        EXPECT_TRUE(waitFor([&] { return p->basicInfo() && p->availableVolume() > 0; }));
        return p;
    }
};

} // namespace

TEST_F(CreditOrderTest, AFinancingBuyAsksItsAmountAndIsPlacedOnceAfterConfirmation)
{
    loginMargin();
    AxMarginCreditPage* p = openWithCode("mgfinacncing", QStringLiteral("600000"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("融资买入"));
    // A Shanghai security offers the limit order and two market types.
    ASSERT_EQ(p->optionArray().size(), 3);
    EXPECT_EQ(p->kindField()->text(), QStringLiteral("1.限价委托"));
    EXPECT_EQ(p->accountButton()->currentTitle(), QStringLiteral("沪A-E0001"));

    ASSERT_TRUE(ui.retypeText(p->priceField(), QStringLiteral("10.50")));
    p->priceField()->resignFirstResponder();
    ASSERT_TRUE(waitFor([&] { return !sent(702).isEmpty() && sent(702).last().value(QStringLiteral("entrust_price")) == QStringLiteral("10.50"); }));
    const axpeer::Request amount = sent(702).last();
    EXPECT_EQ(amount.value(QStringLiteral("entrust_prop")), QStringLiteral("0"));
    EXPECT_EQ(amount.value(QStringLiteral("entrust_type")), QStringLiteral("6"));
    EXPECT_EQ(amount.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() == 47600; }));
    // 500000.00 over 10.50 in whole hands; "1/4" of it in whole hands.
    p->volumeCtrlPressed(4);
    EXPECT_EQ(p->volumeField()->text(), QStringLiteral("11900"));
    p->volumeField()->setText(QStringLiteral("1000"));

    ASSERT_TRUE(ui.tap(p->confirmButton()));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts()[0]->title(), QStringLiteral("交易确认"));
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
    EXPECT_EQ(p->messageInfo(), QStringLiteral("股东账户:E0001\n操作类别:融资买入\n股票代码:600000\n股票名称:%1\n委托价格:10.50\n委托数量:1000")
                                     .arg(p->basicInfo()->name()));
    ui.record(QStringLiteral("h4-credit-confirm"));
    const int positionsBefore = int(sent(403).size());
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1 && ui.alerts()[0]->title() == QStringLiteral("交易提示"); }));
    ASSERT_EQ(sent(704).size(), 1);
    const axpeer::Request order = sent(704).last();
    EXPECT_EQ(order.value(QStringLiteral("entrust_bs")), QStringLiteral("1"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_type")), QStringLiteral("6"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_amount")), QStringLiteral("1000"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_price")), QStringLiteral("10.50"));
    EXPECT_EQ(order.value(QStringLiteral("stock_account")), QStringLiteral("E0001"));
    EXPECT_TRUE(ui.alerts()[0]->message().startsWith(QStringLiteral("委托请求已提交，委托编号：7")));
    ui.record(QStringLiteral("h4-credit-notice"));
    // The form is empty again with the limit order; dismissing the notice reloads the positions.
    EXPECT_TRUE(p->codeField()->text().isEmpty());
    EXPECT_EQ(p->kindField()->text(), QStringLiteral("1.限价委托"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    EXPECT_TRUE(waitFor([&] { return int(sent(403).size()) > positionsBefore; }));
}

TEST_F(CreditOrderTest, ARefusedOrSecondConfirmationNeverReadsAsSubmitted)
{
    loginMargin();
    AxMarginCreditPage* p = openWithCode("mgfinacncing", QStringLiteral("600000"));
    ASSERT_TRUE(p);
    p->volumeField()->setText(QStringLiteral("100"));
    counter->failNext(112, 704, -51, QStringLiteral("信用额度不足"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    axp::AlertView* confirm = ui.alerts()[0];
    // "确定" twice before the answer, and the button again: one order goes out.
    confirm->pressButtonAtIndex(0);
    confirm->pressButtonAtIndex(0);
    p->confirmButtonPressed();
    // The second tap hears that the order is out; nothing else is asked.
    ASSERT_EQ(alertMessages(), QStringList{ax::AxMoneyLifecycle::kInFlightText});
    ui.alerts()[0]->pressButtonAtIndex(0);
    ui.settle();
    ASSERT_TRUE(waitFor([&] { return !p->entrustPending(); }));
    EXPECT_EQ(sent(704).size(), 1);
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("信用额度不足")});
    // A refused order keeps the form: the security, the price and the volume typed.
    EXPECT_EQ(p->codeField()->text(), QStringLiteral("600000"));
    EXPECT_FALSE(p->volumeField()->text().isEmpty());
}

// The short sell's maximum is what the counter would take: the shares it lends (20000), but
// no more than its lending line (300000.00) buys at the price; the maximum itself is taken.
TEST_F(CreditOrderTest, AShortSellOffersTheLimitOrderOnlyAndTheMaximumTheCounterTakes)
{
    loginMargin();
    AxMarginCreditPage* p = openWithCode("mgmarginsell", QStringLiteral("600036"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("融券卖出"));
    EXPECT_EQ(p->optionArray().size(), 1);
    const axpeer::Request amount = sent(703).last();
    EXPECT_FALSE(amount.columns.contains(QStringLiteral("entrust_prop")));
    EXPECT_FALSE(amount.columns.contains(QStringLiteral("entrust_type")));
    const QString price = amount.value(QStringLiteral("entrust_price"));
    ASSERT_FALSE(price.isEmpty());
    const long long byLine = 30000000LL * 10 / std::llround(price.toDouble() * 1000);
    ASSERT_LT(byLine, 20000) << "the stock's price is such that the line binds";
    EXPECT_EQ(p->availableVolume(), byLine);
    // Borrowed shares are sold in whole lots up to the maximum, not beyond; "全仓" offers
    // the lots of the maximum.
    const long long lots = byLine / 100 * 100;
    ASSERT_NE(lots, byLine) << "the maximum is an odd amount";
    p->volumeField()->setText(QString::number(lots + 100));
    EXPECT_FALSE(p->checkVolumeInput());
    p->volumeField()->setText(QString::number(byLine));
    EXPECT_FALSE(p->checkVolumeInput());
    p->volumeCtrlPressed(1);
    EXPECT_EQ(p->volumeField()->text(), QString::number(lots));
    EXPECT_TRUE(p->checkVolumeInput());
    p->confirmButtonPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(704).size() == 1 && !p->entrustPending(); }));
    EXPECT_EQ(sent(704)[0].value(QStringLiteral("entrust_type")), QStringLiteral("7"));
    EXPECT_EQ(sent(704)[0].value(QStringLiteral("entrust_bs")), QStringLiteral("2"));
    EXPECT_EQ(sent(704)[0].value(QStringLiteral("entrust_amount")), QString::number(lots));
    ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_TRUE(ui.alerts().last()->message().startsWith(QStringLiteral("委托请求已提交"))) << ui.alerts().last()->message().toStdString();
    EXPECT_EQ(counter->margin().lendingDebtOf(QStringLiteral("2001")), lots);
}

// Every quick button of a credit order form offers whole lots, the available amount is
// named as the cash form names it, and an amount that is no whole number of lots stops at
// the form in the cash form's words: nothing is confirmed or sent.
TEST_F(CreditOrderTest, QuickButtonsOfferWholeLotsAndAnOddAmountStopsAtTheForm)
{
    loginMargin();
    struct Case {
        const char* component;
        const char* code;
        const char* hint;     // before the figure
        const char* refusal;  // of an odd amount
    };
    // The message boxes on screen, closed by their one button.
    auto dismiss = [&] {
        for (int guard = 0; guard < 8 && !ui.alerts().isEmpty(); ++guard) {
            ui.alerts().last()->pressButtonAtIndex(0);
            ui.settle();
        }
    };
    const Case cases[] = {
        {"mgfinacncing", "600000", "可买", "买入数量必须是100的整数倍，请确认并重新输入！"},
        {"mgmarginsell", "600036", "可卖", "卖出数量必须是100的整数倍，请确认并重新输入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        AxMarginCreditPage* p = openWithCode(c.component, QString::fromLatin1(c.code));
        ASSERT_TRUE(p);
        const long long max = std::llround(p->availableVolume());
        EXPECT_EQ(p->availableLabel()->text(), QString::fromUtf8(c.hint) + QString::number(max));
        for (int fraction = 1; fraction <= 4; ++fraction) {
            p->volumeCtrlPressed(fraction);
            EXPECT_EQ(p->volumeField()->text(), QString::number(max / fraction / 100 * 100)) << fraction;
        }
        const int orders = int(sent(704).size());
        dismiss();
        p->volumeField()->setText(QStringLiteral("150"));
        p->confirmButtonPressed();
        EXPECT_EQ(shownMessages(), QStringList{QString::fromUtf8(c.refusal)});
        dismiss();
        EXPECT_EQ(int(sent(704).size()), orders);
        EXPECT_FALSE(p->entrustPending());
    }
}

TEST_F(CreditOrderTest, ChecksFollowTheLimitsTheUnitAndTheMaximum)
{
    loginMargin();
    AxMarginCreditPage* p = openWithCode("mgfinacncing", QStringLiteral("600000"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->upLimitView()->price() != QStringLiteral("--"); }));
    const double up = p->upLimitView()->price().toDouble();
    struct Case {
        QString price, volume;
        bool priceOk, volumeOk;
    };
    const Case cases[] = {
        {QString::number(up, 'f', 2), QStringLiteral("100"), true, true},
        {QString::number(up + 0.01, 'f', 2), QStringLiteral("200"), false, true},
        {QStringLiteral("0"), QStringLiteral("150"), false, false},
        {QString::number(up, 'f', 2), QStringLiteral("0100"), true, false},
        {QString::number(up, 'f', 2), QStringLiteral("50"), true, false},
        {QString::number(up, 'f', 2), QStringLiteral("99999900"), true, false},
    };
    for (const Case& c : cases) {
        p->priceField()->setText(c.price);
        p->volumeField()->setText(c.volume);
        EXPECT_EQ(p->checkPriceInput(), c.priceOk) << c.price.toStdString();
        EXPECT_EQ(p->checkVolumeInput(), c.volumeOk) << c.volume.toStdString();
    }
    // A market type sends its key and price "1".
    p->chooseOption(2);
    EXPECT_EQ(p->entrustProp(), QStringLiteral("U"));
    EXPECT_EQ(p->entrustPrice(), QStringLiteral("1"));
    EXPECT_EQ(p->priceField()->text(), QStringLiteral("市价"));
}
