// The one-request pages of the credit account through the factory: the repayment mode
// (28573), the credit line (730 shown, 28572 applied) and the password change (201 on the
// credit counter, the new trade password kept by the session and the kept login).
#include "trade_margin_pages/MarginPagesFixture.h"

#include "peer/trade/MarginAccount.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginSettingPages.h"
#include "trade/margin/pages/AxMarginTradePassWordModifyPage.h"
#include "trade/session/AxUserTradeInfoModels.h"

using namespace ax;
using namespace axtest;

namespace {
struct MarginSettingsTest : MarginPagesTest {};
} // namespace

TEST_F(MarginSettingsTest, TheRepaymentModeSendsModeOneByDefaultAndAgainAfterComingBack)
{
    loginMargin();
    auto* p = open<AxMarginRepaidTypeSetPage>("marginRepaidTypeSetPage");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("融资还款模式设置"));
    EXPECT_EQ(p->kindField()->text(), QStringLiteral("按合约开仓日期,全部偿还负债"));
    ui.record(QStringLiteral("h4-repaid-type"));
    p->sureButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts()[0]->message(), QStringLiteral("偿还模式:按合约开仓日期,全部偿还负债\n\n您是否确认以上偿还模式？"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    EXPECT_TRUE(sent(28573).isEmpty());
    p->sureButtonPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("您的偿还模式已经设置成功！")});
    EXPECT_EQ(sent(28573).last().value(QStringLiteral("repaid_type")), QStringLiteral("1"));
    EXPECT_EQ(counter->margin().repaidTypeOf(QStringLiteral("2001")), QStringLiteral("1"));
    dismissAlerts();

    // Mode 3 chosen, the page shown again: mode 1 once more.
    p->chooseKind(2);
    EXPECT_EQ(p->repaidType(), QStringLiteral("3"));
    displayLikeTheRoot(p);
    EXPECT_EQ(p->repaidType(), QStringLiteral("1"));
    // A refusal shows the counter's text, never the success.
    counter->failNext(112, 28573, -1, QStringLiteral("非交易时间"));
    p->sureButtonPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("非交易时间")});
}

TEST_F(MarginSettingsTest, TheCreditLineShowsTheRatioAndAppliesTheTypedLines)
{
    loginMargin();
    auto* p = open<AxMarginLineAdjustmentApplyPage>("marginLineAdjustmentApplyPage");
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->ratioLabel()->text() == QStringLiteral("1.50"); }));
    p->sureButtonPressed();
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("请输入融资申请额度！")});
    dismissAlerts();
    ASSERT_TRUE(ui.typeText(p->financingField(), QStringLiteral("100000.5")));
    ASSERT_TRUE(ui.typeText(p->marginField(), QStringLiteral("20000")));
    p->chooseKind(1);
    ui.record(QStringLiteral("h4-credit-line"));
    p->sureButtonPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("您的申请已经提交成功！")});
    const auto applied = counter->margin().quotaApplicationsOf(QStringLiteral("2001"));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].at(QStringLiteral("crquota_type")), QStringLiteral("2"));
    EXPECT_EQ(applied[0].at(QStringLiteral("fin_apply_quota")), QStringLiteral("100000.5"));
    EXPECT_EQ(applied[0].at(QStringLiteral("slo_apply_quota")), QStringLiteral("20000"));
    // A success starts the form over; the ratio stays.
    EXPECT_TRUE(p->financingField()->text().isEmpty());
    EXPECT_EQ(p->kindField()->text(), QStringLiteral("首次申请"));
    EXPECT_EQ(p->ratioLabel()->text(), QStringLiteral("1.50"));
}

TEST(MarginLineAmounts, TwoDecimalsAndNoLeadingZeros)
{
    struct Case {
        const char* current;
        const char* added;
        bool ok;
    };
    const Case cases[] = {{"0", ".", true}, {"0.", "5", true}, {"12.3", "4", true}, {"10", "0", true},
                          {"", ".", false}, {"1.23", "4", false}, {"1.", ".", false}, {"0", "0", false},
                          {"0", "1", false}, {"12", "a", false}};
    for (const Case& c : cases)
        EXPECT_EQ(AxMarginLineAdjustmentApplyPage::acceptsAmount(QString::fromLatin1(c.current), QString::fromLatin1(c.added)), c.ok)
            << c.current << "+" << c.added;
}

TEST_F(MarginSettingsTest, ThePasswordChangeKeepsTheNewTradePasswordInTheSession)
{
    loginMargin();
    auto* p = open<AxMarginTradePassWordModifyPage>("marginTradePasswordModifyPage");
    ASSERT_TRUE(p);
    // The kinds of the margin menu, in its order.
    ASSERT_EQ(p->kinds().size(), 2);
    EXPECT_EQ(p->kindField()->text(), QStringLiteral("交易密码"));
    p->oldField()->setText(QStringLiteral("111111"));
    p->newField()->setText(QStringLiteral("222222"));
    p->confirmField()->setText(QStringLiteral("222222"));
    ui.record(QStringLiteral("h4-password"));
    p->surebuttonPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !sent(201).isEmpty() && !ui.alerts().isEmpty(); }));
    const axpeer::Request change = sent(201).last();
    EXPECT_EQ(change.value(QStringLiteral("password_type")), QStringLiteral("2"));
    EXPECT_EQ(change.value(QStringLiteral("new_password")), QStringLiteral("222222"));
    EXPECT_TRUE(sent(201, 103).isEmpty());
    EXPECT_EQ(S::sharedManager().usermodels()->password, QStringLiteral("222222"));
    // The next request of the session carries the new password and is answered.
    dismissAlerts();
    auto* line = open<AxMarginLineAdjustmentApplyPage>("marginLineAdjustmentApplyPage");
    ASSERT_TRUE(line);
    ASSERT_TRUE(waitFor([&] { return line->ratioLabel()->text() == QStringLiteral("1.50"); }));
    EXPECT_EQ(sent(730).last().value(QStringLiteral("password")), QStringLiteral("222222"));
}
