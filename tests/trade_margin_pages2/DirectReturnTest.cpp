// The direct stock return through the factory against the peer: the quantity is bounded
// by 701's returnable figure, the owed shares come from 722, and "还券" sends 708 with the
// account's seat and no contract; an unknown returnable figure sets no bound and leaves
// the quick buttons nothing to divide.
#include "trade_margin_pages/MarginPagesFixture.h"

#include "peer/trade/MarginAccount.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginLoanPage.h"

using namespace ax;
using namespace axtest;

namespace {

struct DirectReturnTest : MarginPagesTest {
    void SetUp() override
    {
        MarginPagesTest::SetUp();
        counter->margin().loadDebtFixture();
    }
    AxMarginDirectStock* openWith(const QString& code)
    {
        auto* p = open<AxMarginDirectStock>("mgdirectstock");
        if (!p)
            return nullptr;
        EXPECT_TRUE(ui.typeText(p->codeField(), code));
        EXPECT_TRUE(waitFor([&] { return p->basicInfo() && p->returnBound() > 0; }));
        return p;
    }
};

} // namespace

TEST_F(DirectReturnTest, TheReturnIsBoundedByTheReturnableFigureAndSentWithTheSeat)
{
    loginMargin();
    AxMarginDirectStock* p = openWith(QStringLiteral("600036"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("现券还券"));
    EXPECT_EQ(p->confirmButton()->currentTitle(), QStringLiteral("还券"));
    // No order kind and no price on this form.
    EXPECT_TRUE(p->kindField()->isHidden());
    EXPECT_TRUE(p->priceField()->isHidden());
    const axpeer::Request ask = sent(701).last();
    EXPECT_EQ(ask.value(QStringLiteral("entrust_prop")), QStringLiteral("0"));
    EXPECT_EQ(ask.value(QStringLiteral("entrust_safety")), QStringLiteral("1"));
    EXPECT_EQ(ask.value(QStringLiteral("stock_code")), QStringLiteral("600036"));
    EXPECT_EQ(p->returnBound(), 300);
    ASSERT_TRUE(waitFor([&] { return p->owedField()->text() == QStringLiteral("300"); }));
    EXPECT_FALSE(sent(722).isEmpty());

    // The quick buttons divide the figure without rounding to hands.
    p->volumeCtrlPressed(4);
    EXPECT_EQ(p->volumeField()->text(), QStringLiteral("75"));
    struct Case {
        const char* volume;
        const char* refusal;
    };
    for (const Case c : {Case{"", "数量不能为0或空，请确认并重新输入！"}, Case{"0", "数量不能为0或空，请确认并重新输入！"},
                         Case{"301", "委托数量不能大于可还数量！"}}) {
        p->volumeField()->setText(QString::fromLatin1(c.volume));
        p->confirmButtonPressed();
        EXPECT_EQ(shownMessages(), QStringList{QString::fromUtf8(c.refusal)}) << c.volume;
        dismissAlerts();
    }
    p->volumeField()->setText(QStringLiteral("300"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(p->messageInfo(), QStringLiteral("股东账户:E0001\n操作类别:现券还券\n股票代码:600036\n股票名称:%1\n委托数量:300")
                                     .arg(p->basicInfo()->name()));
    ui.record(QStringLiteral("h13-direct-return"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(708).size() == 1 && !p->entrustPending(); }));
    const axpeer::Request ret = sent(708)[0];
    EXPECT_EQ(ret.value(QStringLiteral("occur_amount")), QStringLiteral("300"));
    EXPECT_EQ(ret.value(QStringLiteral("stock_account")), QStringLiteral("E0001"));
    EXPECT_EQ(ret.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    EXPECT_TRUE(ret.columns.contains(QStringLiteral("seat_no")));
    EXPECT_FALSE(ret.columns.contains(QStringLiteral("serial_no")));
    EXPECT_EQ(counter->margin().lendingDebtOf(QStringLiteral("2001")), 0);
    ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_TRUE(ui.alerts()[0]->message().startsWith(QStringLiteral("还券请求已提交，委托编号：")));
}

TEST_F(DirectReturnTest, AnUnknownReturnableFigureSetsNoBoundAndDisablesTheQuickButtons)
{
    for (const char* figure : {"--", ""}) {
        counter->margin().setReturnableText(QString::fromLatin1(figure));
        loginMargin();
        auto* p = open<AxMarginDirectStock>("mgdirectstock");
        ASSERT_TRUE(p);
        ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600036")));
        // The security's stockholder account too: the confirmation needs it.
        ASSERT_TRUE(waitFor([&] { return p->basicInfo() && !sent(701).isEmpty() && !p->returnBound() && !p->stockAccount().isEmpty(); }))
            << figure << ": security " << (p->basicInfo() != nullptr) << ", 701 asked " << sent(701).size() << ", bound "
            << p->returnBound().value_or(-1) << ", account " << p->stockAccount().toStdString();
        EXPECT_EQ(p->availableLabel()->text(), QStringLiteral("--"));
        for (axp::Button* b : p->fractionButtons())
            EXPECT_FALSE(b->isEnabled());
        p->volumeField()->setText(QStringLiteral("123"));
        p->volumeCtrlPressed(1);
        EXPECT_EQ(p->volumeField()->text(), QStringLiteral("123"));
        // The counter decides: any quantity may be asked.
        p->volumeField()->setText(QStringLiteral("999999"));
        p->confirmButtonPressed();
        ASSERT_EQ(ui.alerts().size(), 1);
        EXPECT_EQ(ui.alerts()[0]->title(), QStringLiteral("交易确认"));
        dismissAlerts();
        pages.clear();
    }
}

TEST_F(DirectReturnTest, TheDesignatedWayFillsTheFormFromALendingContract)
{
    rt("margin_money_pay_back_way", QStringLiteral("0,0,0,1"));
    loginMargin();
    auto* p = open<AxMarginDirectStock>("mgdirectstock");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kindArray().size(), 2);
    p->chooseWay(1);
    ASSERT_TRUE(waitFor([&] { return p->contractArray().size() == 1 && p->basicInfo(); }));
    EXPECT_FALSE(sent(706).isEmpty());
    EXPECT_TRUE(sent(720).isEmpty());
    EXPECT_EQ(p->contractField()->text(), QStringLiteral("L2001"));
    EXPECT_EQ(p->codeField()->text(), QStringLiteral("600036"));
    EXPECT_EQ(p->owedField()->text(), QStringLiteral("300"));
    ASSERT_TRUE(waitFor([&] { return p->volumeField()->text() == QStringLiteral("300"); }));
}
