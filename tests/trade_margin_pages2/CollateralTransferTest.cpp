// The collateral transfer-in through the factory against the peer's two counters: in
// mode 0 the pop-up logs in on the normal counter by itself (103/200 with the client
// number, then 407) and binds the session; a code is checked for eligibility (714) and
// for its holding on the normal counter (103/403), which names the account that holds it;
// "确定" then freezes (711) and transfers (712) with the freeze serial, a refused transfer
// sends exactly one unfreeze (718); mode 4 transfers alone. A failed automatic login shows
// the form, whose typed client number goes out and whose success is told once.
#include "trade_margin_pages/MarginPagesFixture.h"

#include "peer/trade/MarginAccount.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginSecuCreditSubmitPage.h"
#include "trade/session/AxTradeConfigration.h"
#include "config/AxConfigration.h"
#include "trade/margin/pages/AxMarginLoginAlertView.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

using namespace ax;
using namespace axtest;

namespace {

struct CollateralTransferTest : MarginPagesTest {
    void SetUp() override
    {
        MarginPagesTest::SetUp();
        counter->loadNormalAccountOfMargin();
    }
    AxMarginSecuCreditSubmitPage* openLoggedIn(const char* mode)
    {
        rt("margin_guarantee_submit", QString::fromLatin1(mode));
        auto* p = open<AxMarginSecuCreditSubmitPage>("AxMarginSecuCreditSubmitPage");
        if (!p)
            return nullptr;
        EXPECT_TRUE(waitFor([&] { return p->accountField()->text() == QStringLiteral("沪A-B0001"); })) << alertMessages().join('|').toStdString();
        return p;
    }
    // Types a code and waits until the checks let the transfer go.
    bool takeCode(AxMarginSecuCreditSubmitPage* p, const QString& code)
    {
        const bool ok = ui.typeText(p->codeField(), code) && waitFor([&] { return p->ready(); });
        if (!ok)
            ADD_FAILURE() << "code " << p->codeField()->text().toStdString() << " info " << p->stockInfo().has_value()
                          << " 714:" << sent(714).size() << " 403/103:" << sent(403, 103).size() << " name "
                          << p->nameLabel()->text().toStdString() << " alerts " << alertMessages().join('|').toStdString();
        return ok;
    }
    void confirm(AxMarginSecuCreditSubmitPage* p, const QString& amount)
    {
        p->amountField()->setText(amount);
        ASSERT_TRUE(ui.tap(p->confirmButton()));
        ASSERT_EQ(ui.alerts().size(), 1);
        ASSERT_EQ(ui.alerts()[0]->title(), QStringLiteral("确认信息"));
        ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    }
};

} // namespace

TEST_F(CollateralTransferTest, ModeZeroLogsInFreezesAndTransfersFromTheAccountHoldingTheSecurity)
{
    loginMargin();
    AxMarginSecuCreditSubmitPage* p = openLoggedIn("0");
    ASSERT_TRUE(p);
    // The automatic login: the credit session's client number, then the stockholders.
    const axpeer::Request login = sent(200, 103).last();
    EXPECT_EQ(login.value(QStringLiteral("account_content")), QStringLiteral("C2001"));
    EXPECT_EQ(login.value(QStringLiteral("input_content")), QStringLiteral("6"));
    EXPECT_FALSE(login.columns.contains(QStringLiteral("entrust_safety")));
    ASSERT_EQ(sent(407, 103).size(), 1);
    EXPECT_EQ(sent(407, 103)[0].value(QStringLiteral("fund_account")), QStringLiteral("2002"));
    EXPECT_TRUE(AxTradeConfigration::sharedManager().getbingAccountModelWithFundAccount(QStringLiteral("2001")));
    EXPECT_TRUE(p->loginAlertView() && !p->loginAlertView()->window());
    ASSERT_TRUE(waitFor([&] { return !sent(403, 103).isEmpty(); }));
    EXPECT_EQ(sent(403, 103).last().value(QStringLiteral("fund_account")), QStringLiteral("2002"));
    EXPECT_FALSE(p->ready());
    EXPECT_FALSE(p->confirmButton()->isEnabled());

    // 600036 lies on the second Shanghai account only: the holding check moves on to it.
    ASSERT_TRUE(takeCode(p, QStringLiteral("600036")));
    EXPECT_EQ(sent(714).last().value(QStringLiteral("stock_code")), QStringLiteral("600036"));
    EXPECT_EQ(p->accountField()->text(), QStringLiteral("沪A-B0002"));
    EXPECT_EQ(p->seatField()->text(), QStringLiteral("S32"));
    const QList<axpeer::Request> holds = sent(403, 103);
    EXPECT_EQ(holds[holds.size() - 2].value(QStringLiteral("stock_account")), QStringLiteral("B0001"));
    EXPECT_EQ(holds.last().value(QStringLiteral("stock_account")), QStringLiteral("B0002"));

    p->amountField()->setText(QStringLiteral("1000"));
    ASSERT_TRUE(ui.tap(p->confirmButton()));
    EXPECT_EQ(p->confirmMessage(), QStringLiteral("股票代码:600036\n股票名称:%1\n股票数量:1000\n普通股东:沪A-B0002\n普通席位:S32")
                                       .arg(p->nameLabel()->text()));
    ui.record(QStringLiteral("h13-collateral-transfer"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(712).size() == 1 && !p->busy(); }));
    ASSERT_EQ(sent(711, 103).size(), 1);
    const axpeer::Request freeze = sent(711, 103)[0];
    EXPECT_EQ(freeze.value(QStringLiteral("fund_account")), QStringLiteral("2002"));
    EXPECT_EQ(freeze.value(QStringLiteral("stock_account")), QStringLiteral("B0002"));
    EXPECT_EQ(freeze.value(QStringLiteral("occur_amount")), QStringLiteral("1000"));
    EXPECT_EQ(freeze.value(QStringLiteral("valid_date")).size(), 8);
    const axpeer::Request transfer = sent(712)[0];
    EXPECT_EQ(transfer.value(QStringLiteral("serial_no")), counter->margin().freezes()[0].serialNo);
    EXPECT_EQ(transfer.value(QStringLiteral("gh_type")), QStringLiteral("1"));
    EXPECT_EQ(transfer.value(QStringLiteral("stock_account_comm")), QStringLiteral("B0002"));
    EXPECT_EQ(transfer.value(QStringLiteral("fund_account_comm")), QStringLiteral("2002"));
    EXPECT_EQ(transfer.value(QStringLiteral("stock_account_crdt")), QStringLiteral("E0001"));
    EXPECT_EQ(transfer.value(QStringLiteral("fund_account_crdt")), QStringLiteral("2001"));
    EXPECT_TRUE(sent(718, 103).isEmpty());
    ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_TRUE(ui.alerts()[0]->message().startsWith(QStringLiteral("委托请求已提交，委托编号：")));
    EXPECT_TRUE(p->codeField()->text().isEmpty());
}

TEST_F(CollateralTransferTest, ARefusedTransferUnfreezesOnceAndModeFourTransfersAlone)
{
    loginMargin();
    AxMarginSecuCreditSubmitPage* p = openLoggedIn("0");
    ASSERT_TRUE(p);
    ASSERT_TRUE(takeCode(p, QStringLiteral("600000")));
    EXPECT_EQ(p->accountField()->text(), QStringLiteral("沪A-B0001"));
    counter->failNext(112, 712, -1, QStringLiteral("划转失败"));
    confirm(p, QStringLiteral("500"));
    ASSERT_TRUE(waitFor([&] { return !sent(718, 103).isEmpty() && !p->busy(); }));
    EXPECT_EQ(sent(711, 103).size(), 1);
    EXPECT_EQ(sent(712).size(), 1);
    ASSERT_EQ(sent(718, 103).size(), 1);
    const axpeer::Request unfreeze = sent(718, 103)[0];
    EXPECT_EQ(unfreeze.value(QStringLiteral("serial_no")), counter->margin().freezes()[0].serialNo);
    EXPECT_EQ(unfreeze.value(QStringLiteral("cancel_amount")), QStringLiteral("500"));
    EXPECT_EQ(unfreeze.value(QStringLiteral("fund_account")), QStringLiteral("2002"));
    EXPECT_TRUE(counter->margin().freezes()[0].released);
    // Both parts are told: the refusal and the release of the frozen shares.
    EXPECT_TRUE(alertMessages().join(QLatin1Char('|')).contains(QStringLiteral("划转失败\n已解冻"))) << alertMessages().join('|').toStdString();
    dismissAlerts();
    pages.clear();

    // Mode 4: the same session, no freeze and no serial.
    AxMarginSecuCreditSubmitPage* q = openLoggedIn("4");
    ASSERT_TRUE(q);
    ASSERT_TRUE(takeCode(q, QStringLiteral("600000")));
    confirm(q, QStringLiteral("100"));
    ASSERT_TRUE(waitFor([&] { return sent(712).size() == 2 && !q->busy(); }));
    EXPECT_EQ(sent(711, 103).size(), 1);
    EXPECT_FALSE(sent(712)[1].columns.contains(QStringLiteral("serial_no")));
    EXPECT_EQ(sent(718, 103).size(), 1);
}

TEST_F(CollateralTransferTest, AFailedAutomaticLoginShowsTheFormWhoseClientNumberGoesOutAndSucceedsOnce)
{
    loginMargin();
    counter->failNext(103, 200, -1, QStringLiteral("客户号或密码错误"));
    rt("margin_guarantee_submit", QStringLiteral("0"));
    auto* p = open<AxMarginSecuCreditSubmitPage>("AxMarginSecuCreditSubmitPage");
    ASSERT_TRUE(p);
    AxMarginLoginAlertView* login = p->loginAlertView();
    ASSERT_TRUE(login);
    ASSERT_TRUE(waitFor([&] { return login->window() && !login->formView()->isHidden(); }));
    EXPECT_EQ(login->clientField()->text(), QStringLiteral("C2001"));
    EXPECT_EQ(login->messageLabel()->text(), QStringLiteral("未登录普通柜台，请先登录"));
    // An empty password is refused in the form.
    login->onInputViewButtonClicked(2);
    EXPECT_EQ(login->messageLabel()->text(), QStringLiteral("密码不能为空"));
    login->clientField()->setText(QStringLiteral("C2001"));
    ASSERT_TRUE(ui.typeText(login->passwordField(), QStringLiteral("111111")));
    ui.record(QStringLiteral("h13-normal-counter-login"));
    login->onInputViewButtonClicked(2);
    ASSERT_TRUE(waitFor([&] { return alertMessages().contains(QStringLiteral("登录成功")); }));
    EXPECT_EQ(sent(200, 103).last().value(QStringLiteral("account_content")), QStringLiteral("C2001"));
    EXPECT_EQ(sent(200, 103).last().value(QStringLiteral("password")), QStringLiteral("111111"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return p->accountField()->text() == QStringLiteral("沪A-B0001"); }));
    EXPECT_FALSE(login->window()) << (login->superview() ? login->superview()->metaObject()->className() : "none") << " alerts "
                                  << alertMessages().join('|').toStdString();
    // Told once: one load of the normal positions.
    ui.advance(1000);
    ui.settle();
    EXPECT_EQ(sent(403, 103).size(), 1);
}

// Two verification kinds offered: the form has a "验证类型" row showing the kind of the last
// successful login; a tap on it opens the kind picker, not a keyboard; the kind picked
// relabels the verification row, and the login carries it and is remembered.
TEST_F(CollateralTransferTest, TwoVerificationKindsAreChosenInTheKindPickerAndTheChosenOneLogsIn)
{
    loginMargin();
    rt("trade_margin_safety", QStringLiteral("2|3"));
    // The kind of the last login, where the pop-up keeps it.
    AxConfigration::writeConfigWithKey(QStringLiteral("trade_select_safety_alert"), QStringLiteral("3"));
    counter->failNext(103, 200, -1, QStringLiteral("客户号或密码错误"));
    rt("margin_guarantee_submit", QStringLiteral("0"));
    auto* p = open<AxMarginSecuCreditSubmitPage>("AxMarginSecuCreditSubmitPage");
    ASSERT_TRUE(p);
    AxMarginLoginAlertView* login = p->loginAlertView();
    ASSERT_TRUE(login);
    ASSERT_TRUE(waitFor([&] { return login->window() && !login->formView()->isHidden(); }));
    ASSERT_TRUE(login->safeTypeField());
    EXPECT_EQ(login->safeTypeField()->text(), QStringLiteral("动态口令"));
    EXPECT_EQ(login->validateLabel()->text(), QStringLiteral("动态口令"));
    EXPECT_EQ(login->safeTypeArray(), (QStringList{QStringLiteral("通讯密码"), QStringLiteral("动态口令")}));
    ui.record(QStringLiteral("h62-normal-counter-login-kinds"));

    ASSERT_TRUE(ui.tap(login->safeTypeField()));
    ui.settle();
    EXPECT_FALSE(ui.keyboardShown());
    auto* picker = ui.findByType<AxPickerView>();
    ASSERT_TRUE(picker && login->safeTypeSheet());
    EXPECT_EQ(picker->dataSourceOne().value_or(QStringList()), login->safeTypeArray());
    EXPECT_EQ(picker->currentrow(), 1); // on the kind in force
    picker->selectRow(0, 0, false);
    picker->setCurrentrow(0);
    ui.record(QStringLiteral("h62-normal-counter-login-kind-picker"));
    login->safeTypeSheet()->doOK();
    ui.advance(400);
    EXPECT_EQ(login->safeTypeField()->text(), QStringLiteral("通讯密码"));
    EXPECT_EQ(login->safetyType(), 2);
    EXPECT_EQ(login->validateLabel()->text(), QStringLiteral("通讯密码"));
    EXPECT_EQ(login->validateField()->placeholder(), QStringLiteral("请输入通讯密码"));

    login->clientField()->setText(QStringLiteral("C2001"));
    ASSERT_TRUE(ui.typeText(login->passwordField(), QStringLiteral("111111")));
    // The kind's words name a missing code.
    login->onInputViewButtonClicked(2);
    EXPECT_EQ(login->messageLabel()->text(), QStringLiteral("通讯密码不能为空"));
    ASSERT_TRUE(ui.typeText(login->validateField(), QStringLiteral("246810")));
    login->onInputViewButtonClicked(2);
    ASSERT_TRUE(waitFor([&] { return alertMessages().contains(QStringLiteral("登录成功")); }));
    const axpeer::Request sentLogin = sent(200, 103).last();
    EXPECT_EQ(sentLogin.value(QStringLiteral("entrust_safety")), QStringLiteral("2"));
    EXPECT_EQ(sentLogin.value(QStringLiteral("comm_pwd")), QStringLiteral("246810"));
    EXPECT_FALSE(sentLogin.columns.contains(QStringLiteral("dyn_pwd")));
    EXPECT_EQ(AxConfigration::readConfigWithKey(QStringLiteral("trade_select_safety_alert")).toString(), QStringLiteral("2"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
}

// The note under the seat row is read whole: its label is as high as its lines, and the
// buttons and the positions list start below it.
TEST_F(CollateralTransferTest, TheNoteUnderTheSeatRowIsShownWholeAboveTheButtonsAndTheList)
{
    loginMargin();
    AxMarginSecuCreditSubmitPage* p = openLoggedIn("0");
    ASSERT_TRUE(p);
    ui.settle();
    auto* note = dynamic_cast<axp::Label*>(ui.find(QStringLiteral("备注:预填的普通账户的股东代码和席位号仅供参考")));
    ASSERT_TRUE(note && !note->isHidden());
    const axp::Rect shown = note->frame();
    EXPECT_GE(shown.height() + 0.5, note->sizeThatFits(axp::Size(shown.width(), 1000)).height());
    EXPECT_LE(shown.bottom(), p->confirmButton()->frame().y());
    EXPECT_LE(p->confirmButton()->frame().bottom(), p->positionView()->frame().y());
    ui.record(QStringLiteral("h62-collateral-note"));
}
