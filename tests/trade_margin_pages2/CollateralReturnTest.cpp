// The collateral transfer back through the factory against the peer: in mode 0 the
// pop-up binds the normal session, the credit positions (112/403) fill the largest
// transferable quantity, the holding is looked for in the credit accounts (112/403, not
// the normal counter), and "确定" sends one 712 with gh_type "2" and nothing frozen.
#include "trade_margin_pages/MarginPagesFixture.h"

#include "peer/trade/MarginAccount.h"
#include "peer/trade/OrderBook.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginSecuCreditReturnPage.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

using namespace ax;
using namespace axtest;

namespace {

struct CollateralReturnTest : MarginPagesTest {
    void SetUp() override
    {
        MarginPagesTest::SetUp();
        counter->loadNormalAccountOfMargin();
    }
};

} // namespace

TEST_F(CollateralReturnTest, ModeZeroChecksTheCreditHoldingAndTransfersBackInOneStep)
{
    for (const char* mode : {"0", "4"}) {
        SCOPED_TRACE(mode);
        rt("margin_guarantee_back", QString::fromLatin1(mode));
        rt("margin_guarantee_submit", QStringLiteral("2")); // the transfer-in's setting is not this page's
        loginMargin();
        // The page copies the credit stockholders of the session when it opens.
        ASSERT_TRUE(waitFor([] { return !AxTradeConfigration::sharedManager().usermodels()->allStockAccountModels().empty(); }));
        auto* p = open<AxMarginSecuCreditReturnPage>("AxMarginSecuCreditReturnPage");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->title(), QStringLiteral("担保品划出"));
        EXPECT_TRUE(p->isBack());
        EXPECT_EQ(p->mode(), QString::fromLatin1(mode).toInt());
        ASSERT_TRUE(waitFor([&] { return p->accountField()->text() == QStringLiteral("沪A-B0001"); }))
            << alertMessages().join('|').toStdString();
        // The list below is the credit account's.
        ASSERT_TRUE(waitFor([&] { return p->positionView()->model().count() > 0; }));
        EXPECT_EQ(p->positionView()->subSystemID(), 112);
        EXPECT_FALSE(p->confirmButton()->isEnabled());

        const int normalHolds = int(sent(403, 103).size());
        ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600000")));
        ASSERT_TRUE(waitFor([&] { return p->ready(); })) << alertMessages().join('|').toStdString();
        EXPECT_EQ(sent(714).last().value(QStringLiteral("stock_code")), QStringLiteral("600000"));
        EXPECT_EQ(sent(403).last().value(QStringLiteral("stock_account")), QStringLiteral("E0001"));
        EXPECT_EQ(int(sent(403, 103).size()), normalHolds);
        // What the credit account holds now: the first way back moved 2000 out of it.
        EXPECT_EQ(p->maxLabel()->text(), QString::number(counter->margin().heldOf(QStringLiteral("2001"), QStringLiteral("600000"))));

        p->amountField()->setText(QStringLiteral("2000"));
        ASSERT_TRUE(ui.tap(p->confirmButton()));
        ASSERT_EQ(ui.alerts().size(), 1);
        EXPECT_EQ(p->confirmMessage(), QStringLiteral("股票代码:600000\n股票名称:%1\n股票数量:2000\n普通股东:沪A-B0001\n普通席位:S31")
                                           .arg(p->nameLabel()->text()));
        ui.record(QStringLiteral("h14-collateral-return-mode") + QString::fromLatin1(mode));
        const int before = int(sent(712).size());
        ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return int(sent(712).size()) == before + 1 && !p->busy(); }));
        EXPECT_TRUE(sent(711, 103).isEmpty());
        const axpeer::Request transfer = sent(712).last();
        EXPECT_EQ(transfer.value(QStringLiteral("gh_type")), QStringLiteral("2"));
        EXPECT_FALSE(transfer.columns.contains(QStringLiteral("serial_no")));
        EXPECT_EQ(transfer.value(QStringLiteral("stock_account_crdt")), QStringLiteral("E0001"));
        EXPECT_EQ(transfer.value(QStringLiteral("fund_account_crdt")), QStringLiteral("2001"));
        EXPECT_EQ(transfer.value(QStringLiteral("stock_account_comm")), QStringLiteral("B0001"));
        EXPECT_EQ(transfer.value(QStringLiteral("seat_no_comm")), QStringLiteral("S31"));
        EXPECT_EQ(transfer.value(QStringLiteral("fund_account_comm")), QStringLiteral("2002"));
        EXPECT_EQ(transfer.value(QStringLiteral("client_id_comm")), QStringLiteral("C2001"));
        EXPECT_EQ(transfer.value(QStringLiteral("occur_amount")), QStringLiteral("2000"));
        ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
        EXPECT_TRUE(ui.alerts()[0]->message().startsWith(QStringLiteral("委托请求已提交")));
        EXPECT_TRUE(p->codeField()->text().isEmpty());
        dismissAlerts();
        pages.clear();
    }
    // Both ways back moved the shares: out of the credit account, into the normal one.
    EXPECT_EQ(counter->margin().heldOf(QStringLiteral("2001"), QStringLiteral("600000")), 10000 - 2 * 2000);
    long long normal = 0;
    for (const auto& pos : counter->orderBook().positionsOf(QStringLiteral("2002")))
        normal += pos.code == QLatin1String("600000") ? pos.current : 0;
    EXPECT_EQ(normal, 3000 + 2 * 2000);
}

// Mode 2 asks for the normal stockholder account as typed, with no picker beside it; each
// page words its placeholder as its own form does, and the other modes offer the picker.
TEST_F(CollateralReturnTest, TheNormalAccountFieldOfEachModeAsksInItsPagesWords)
{
    struct Case {
        const char* component;
        const char* setting;
        const char* mode;
        const char* placeholder;
    };
    const Case cases[] = {{"AxMarginSecuCreditReturnPage", "margin_guarantee_back", "2", "请输入股东账户"},
                          {"AxMarginSecuCreditSubmitPage", "margin_guarantee_submit", "2", "请输入股东账号"},
                          {"AxMarginSecuCreditReturnPage", "margin_guarantee_back", "1", "请输入普通股东账号"},
                          {"AxMarginSecuCreditSubmitPage", "margin_guarantee_submit", "1", "请输入普通股东账号"}};
    loginMargin();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " mode " + c.mode);
        rt(c.setting, QString::fromLatin1(c.mode));
        auto* p = open<AxMarginSecuCreditSubmitPage>(c.component);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->accountField()->placeholder(), QString::fromUtf8(c.placeholder));
        const bool picker = !ui.views([&](axp::View* v) {
                                   auto* b = dynamic_cast<axp::Button*>(v);
                                   return b && b->superview() == p && b->currentTitle() == QStringLiteral("▼") && !b->isHidden();
                               })
                                 .isEmpty();
        EXPECT_EQ(picker, QLatin1String(c.mode) != QLatin1String("2"));
        dismissAlerts();
        pages.clear();
    }
}

TEST_F(CollateralReturnTest, ASecurityOfAMarketWithoutCreditAccountSendsNothing)
{
    rt("margin_guarantee_back", QStringLiteral("4"));
    loginMargin();
    auto* p = open<AxMarginSecuCreditReturnPage>("AxMarginSecuCreditReturnPage");
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->accountField()->text() == QStringLiteral("沪A-B0001"); }));
    // The credit account trades in Shanghai only.
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("000001")));
    ASSERT_TRUE(waitFor([&] { return alertMessages().contains(QStringLiteral("没有对应市场的信用股东")); }))
        << alertMessages().join('|').toStdString();
    EXPECT_FALSE(p->confirmButton()->isEnabled());
    dismissAlerts();
    p->amountField()->setText(QStringLiteral("100"));
    p->confirmButtonPressed();
    EXPECT_TRUE(ui.alerts().isEmpty());
    EXPECT_TRUE(sent(714).isEmpty());
    EXPECT_TRUE(sent(712).isEmpty());
}
