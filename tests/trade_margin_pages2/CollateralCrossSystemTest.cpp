// The collateral transfers whose normal side the credit counter reads from the normal
// system: its stockholders (28035) and, for the way in of mode 3, its holding (28036),
// against the peer. Mode 3 with no seat in any stockholder row hides the seat row and
// names the account where the holding was found; mode 1 of the way back hides the
// account rows in Shanghai and sends the normal side by the fund account alone.
#include "trade_margin_pages/MarginPagesFixture.h"

#include "peer/trade/MarginAccount.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginSecuCreditReturnPage.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

using namespace ax;
using namespace axtest;

namespace {

struct CollateralCrossSystemTest : MarginPagesTest {
    void SetUp() override
    {
        MarginPagesTest::SetUp();
        const QString fa = QStringLiteral("2001");
        for (const char* account : {"B0001", "B0002"})
            counter->margin().addCrossSeat(fa, {QStringLiteral("1"), QString::fromLatin1(account), QString(), QStringLiteral("沪A"),
                                                QStringLiteral("2002")});
        counter->margin().addCrossPosition(fa, {QStringLiteral("1"), QStringLiteral("B0002"), QStringLiteral("600036"),
                                                QStringLiteral("泽顺银行"), 2000});
    }
    template <class P>
    P* openLoggedIn(const char* component)
    {
        loginMargin();
        EXPECT_TRUE(waitFor([] { return !AxTradeConfigration::sharedManager().usermodels()->allStockAccountModels().empty(); }));
        return open<P>(component);
    }
    axpeer::Request confirm(AxMarginSecuCreditSubmitPage* p, const QString& amount)
    {
        p->amountField()->setText(amount);
        p->confirmButtonPressed();
        EXPECT_EQ(ui.alerts().size(), 1);
        EXPECT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
        EXPECT_TRUE(waitFor([&] { return sent(712).size() == 1 && !p->busy(); }));
        return sent(712).value(0);
    }
};

} // namespace

TEST_F(CollateralCrossSystemTest, ModeThreeFindsTheHoldingThroughTheCreditCounterAndHidesTheSeat)
{
    rt("margin_guarantee_submit", QStringLiteral("3"));
    auto* p = openLoggedIn<AxMarginSecuCreditSubmitPage>("AxMarginSecuCreditSubmitPage");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->loginAlertView());
    // The list below is the normal account's, read through the credit counter.
    ASSERT_TRUE(waitFor([&] { return !sent(28036).isEmpty(); }));
    EXPECT_FALSE(sent(28036)[0].columns.contains(QStringLiteral("stock_code")));
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600036")));
    // The holding checks: one request per normal account until the holding is found.
    auto checks = [&] {
        QList<axpeer::Request> out;
        for (const axpeer::Request& r : sent(28036))
            if (r.columns.contains(QStringLiteral("stock_code")))
                out << r;
        return out;
    };
    ASSERT_TRUE(waitFor([&] { return checks().size() == 2 && p->accountField()->text() == QStringLiteral("沪A-B0002") && p->ready(); }))
        << alertMessages().join('|').toStdString();
    EXPECT_EQ(sent(28035).last().value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    EXPECT_EQ(checks()[0].value(QStringLiteral("stock_account")), QStringLiteral("B0001"));
    EXPECT_EQ(checks()[1].value(QStringLiteral("stock_account")), QStringLiteral("B0002"));
    EXPECT_EQ(checks()[1].value(QStringLiteral("stock_code")), QStringLiteral("600036"));
    EXPECT_TRUE(p->seatField()->isHidden());
    EXPECT_FALSE(p->accountField()->isHidden());
    EXPECT_TRUE(sent(403, 103).isEmpty());
    ui.record(QStringLiteral("h14-collateral-in-mode3"));

    const axpeer::Request t = confirm(p, QStringLiteral("1000"));
    EXPECT_EQ(p->confirmMessage(), QStringLiteral("股票代码:600036\n股票名称:泽顺银行\n股票数量:1000\n普通股东:沪A-B0002"));
    EXPECT_EQ(t.value(QStringLiteral("gh_type")), QStringLiteral("1"));
    EXPECT_EQ(t.value(QStringLiteral("stock_account_comm")), QStringLiteral("B0002"));
    EXPECT_EQ(t.value(QStringLiteral("fund_account_comm")), QStringLiteral("2002"));
    EXPECT_EQ(t.value(QStringLiteral("stock_account_crdt")), QStringLiteral("E0001"));
    EXPECT_TRUE(sent(711, 103).isEmpty());
}

TEST_F(CollateralCrossSystemTest, ModeOneOfTheWayBackHidesTheShanghaiAccountRowsAndSendsTheFundAccount)
{
    rt("margin_guarantee_back", QStringLiteral("1"));
    auto* p = openLoggedIn<AxMarginSecuCreditReturnPage>("AxMarginSecuCreditReturnPage");
    ASSERT_TRUE(p);
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600000")));
    // The holding check follows the stockholders' answer (the list below asks 403 without an account).
    auto holdCheck = [&] {
        for (const axpeer::Request& r : sent(403))
            if (r.value(QStringLiteral("stock_account")) == QStringLiteral("E0001"))
                return true;
        return false;
    };
    // "确定" opens once the holding was found.
    ASSERT_TRUE(waitFor([&] { return !sent(28035).isEmpty() && holdCheck() && p->ready(); })) << alertMessages().join('|').toStdString();
    EXPECT_TRUE(p->accountField()->isHidden());
    EXPECT_TRUE(p->seatField()->isHidden());
    EXPECT_TRUE(sent(28036).isEmpty());

    const axpeer::Request t = confirm(p, QStringLiteral("300"));
    EXPECT_EQ(p->confirmMessage(), QStringLiteral("股票代码:600000\n股票名称:鹏丰银行\n股票数量:300"));
    EXPECT_EQ(t.value(QStringLiteral("gh_type")), QStringLiteral("2"));
    EXPECT_EQ(t.value(QStringLiteral("stock_account_comm")), QString());
    EXPECT_EQ(t.value(QStringLiteral("seat_no_comm")), QString());
    EXPECT_EQ(t.value(QStringLiteral("fund_account_comm")), QStringLiteral("2002"));
    EXPECT_EQ(t.value(QStringLiteral("stock_account_crdt")), QStringLiteral("E0001"));
}
