// The trial card: the application of a non-customer with the SMS check code and the
// branch cascade (no province answer: every city under "全国"), the customer's application,
// the activation with its checks, and the card's login; the card introduction's buttons.
#include "ClubRoadFixture.h"

#include "services/AxExperienceActivePage.h"
#include "services/AxExperienceApplyPage.h"
#include "services/AxExperienceLoginPage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Control.h"
#include "services/AxGoldInfomationLevelPage.h"
#include "services/AxQELVGoldExperienceCardDetailPage.h"
#include "services/AxQELVMyGoldInfoPage.h"
#include "services/AxQELVGoldWealManagementPage.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "widgets/textfield/AxTextField.h"
#include "widgets/button/AxRadioButton.h"
#include "widgets/pickers/AxPickerViewSheet.h"

using namespace clubtest;

namespace {
struct ClubCard : ClubRoadFixture {
    axp::TextField* field(const char* placeholder)
    {
        return dynamic_cast<axp::TextField*>(driver->find(QString::fromUtf8(placeholder)));
    }
    bool type(const char* placeholder, const QString& text)
    {
        axp::TextField* f = field(placeholder);
        if (!f || !driver->typeText(f, text))
            return false;
        f->resignFirstResponder(); // the keyboard goes, as a tap outside the field does
        driver->settle();
        return true;
    }
    // The newest sheet (one that closes slides away for a moment).
    ax::AxPickerViewSheet* sheet()
    {
        const auto all = driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) != nullptr; });
        return all.isEmpty() ? nullptr : dynamic_cast<ax::AxPickerViewSheet*>(all.last());
    }
    void done()
    {
        sheet()->doOK();
        driver->advance(500);
        driver->settle();
    }
};
} // namespace

TEST_F(ClubCard, ANonCustomerAppliesThroughTheCascadeActivatesTheCardAndLogsIn)
{
    launchRoads();
    // From the card introduction: the notice for non-customers, then the application.
    auto* intro = open<ax::AxQELVGoldExperienceCardDetailPage>("qelvgoldexperiencecarddetailpage");
    ASSERT_NE(intro, nullptr);
    for (const char* shown : {"体验卡功能", "申请体验卡", "激活体验卡", "体验卡登录"})
        EXPECT_NE(driver->find(QString::fromUtf8(shown)), nullptr) << shown;
    driver->record(QStringLiteral("club_card_intro"));
    ASSERT_TRUE(tap("申请体验卡"));
    ASSERT_TRUE(alertSays("此处申请针对非北汀客户"));
    ASSERT_TRUE(press("确定"));
    auto* apply = presented<ax::AxExperienceApplyPage>();
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isTradeForm());
    // The cascade: branches, then cities; no province request, so one "全国".
    ASSERT_TRUE(until([&] { return !apply->cascade()->provs().isEmpty(); }));
    EXPECT_EQ(count(101, 50202), 0);
    ASSERT_EQ(apply->cascade()->provs().size(), 1);
    EXPECT_EQ(apply->cascade()->provs()[0].sProvince, QStringLiteral("全国"));
    EXPECT_EQ(apply->cascade()->provs()[0].citys.size(), 3) << "every city, with or without a region";
    ASSERT_TRUE(until([&] { return apply->packages()[0]->titleForState(0) == QStringLiteral("0.30‰"); }));

    // The area sheet: Done writes the area and the city's first branch.
    ASSERT_TRUE(driver->tap(driver->findByName(QStringLiteral("choice_5023")))) << "a tap on the area field opens its sheet";
    driver->settle();
    ASSERT_NE(sheet(), nullptr);
    auto* picker = dynamic_cast<axp::PickerView*>(sheet()->currentView());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    driver->record(QStringLiteral("club_card_area"));
    done();
    EXPECT_EQ(apply->areaField()->text(), QStringLiteral("全国 -- 上海"));
    EXPECT_EQ(apply->branchField()->text(), QStringLiteral("上海世纪大道营业部"));
    EXPECT_EQ(apply->branchNo(), QStringLiteral("3101"));
    // The branch sheet: the second branch of the city.
    ASSERT_TRUE(driver->tap(driver->findByName(QStringLiteral("choice_5024"))));
    driver->settle();
    ASSERT_NE(sheet(), nullptr);
    auto* branches = dynamic_cast<axp::PickerView*>(sheet()->currentView());
    ASSERT_TRUE(branches && driver->spin(branches, 0, 1));
    done();
    EXPECT_EQ(apply->branchNo(), QStringLiteral("3102"));

    // The form's checks, then the SMS code and the application.
    ASSERT_TRUE(tap("提交"));
    EXPECT_TRUE(alertSays("请输入姓名!"));
    closeAlerts();
    ASSERT_TRUE(type("请输入姓名", QStringLiteral("李四")));
    ASSERT_TRUE(tap("提交"));
    EXPECT_TRUE(alertSays("请输入手机号码!"));
    closeAlerts();
    axp::TextField* phone = field("请输入手机号码");
    ASSERT_TRUE(type("请输入手机号码", QStringLiteral("1390000")));
    ASSERT_TRUE(tap("获取验证码"));
    EXPECT_TRUE(alertSays("输入的手机号码有误"));
    closeAlerts();
    EXPECT_EQ(count(115, 710002), 0);
    ASSERT_TRUE(driver->typeText(phone, QStringLiteral("2222")));
    phone->resignFirstResponder();
    ASSERT_TRUE(tap("获取验证码"));
    ASSERT_TRUE(until([&] { return alertSays("验证码发送成功"); }))
        << phone->text().toStdString() << " " << count(115, 710002) << " " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const QList<axpeer::Request> code = sent(115, 710002);
    ASSERT_EQ(code.size(), 1);
    EXPECT_EQ(code[0].value(QStringLiteral("business_type")), QStringLiteral("2"));
    closeAlerts();
    ASSERT_TRUE(type("短信验证码", axpeer::ClubDesk::checkCodeFor(QStringLiteral("13900002222"))));
    ASSERT_TRUE(driver->tap(apply->packages()[1]));
    driver->record(QStringLiteral("club_card_apply"));
    // The question can be declined: nothing is sent.
    ASSERT_TRUE(tap("提交"));
    ASSERT_TRUE(alertSays("确定申请体验卡"));
    // The question names the package and the branch applied for.
    EXPECT_TRUE(alertSays("套餐：岱璋")) << alertText().toStdString();
    EXPECT_TRUE(alertSays("营业部：上海南京西路营业部")) << alertText().toStdString();
    driver->record(QStringLiteral("club_card_apply_confirm"));
    ASSERT_TRUE(press("取消"));
    EXPECT_EQ(count(100, 710112), 0);
    ASSERT_TRUE(tap("提交"));
    ASSERT_TRUE(alertSays("确定申请体验卡"));
    ASSERT_TRUE(press("确定"));
    ASSERT_TRUE(until([&] { return alertSays("您的申请已经发送成功"); }));
    const QList<axpeer::Request> applied = sent(100, 710112);
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied[0].value(QStringLiteral("branch_id")), QStringLiteral("3102"));
    EXPECT_EQ(applied[0].value(QStringLiteral("pdt_id")), QStringLiteral("P02"));
    // One card granted, beside the fixture's card.
    ASSERT_EQ(desk->cards().size(), 2u);
    const axpeer::ClubDesk::Card card = desk->cards().back();
    // Each button shows its whole title: too long for half the alert, they stand one above
    // the other.
    for (axp::Button* b : driver->alerts().last()->findChildren<axp::Button*>()) {
        SCOPED_TRACE(b->currentTitle().toStdString());
        EXPECT_LE(axp::sizeOfText(b->currentTitle(), b->titleLabel()->font()).width(), b->width() - 16);
    }
    driver->record(QStringLiteral("club_apply_done"));
    ASSERT_TRUE(press("财富管理产品详情"));
    EXPECT_NE(presented<ax::AxGoldInfomationLevelPage>(), nullptr);

    // Activation: its checks in order, then the card works for the login.
    auto* active = open<ax::AxExperienceActivePage>("experienceActivePage");
    ASSERT_NE(active, nullptr);
    struct Check {
        const char* card;
        const char* password;
        const char* code;
        const char* message;
    };
    const Check checks[] = {{"", "", "", "请输入体验卡!"}, {"8", "", "", "请输入密码!"}, {"8", "1", "", "请输入验证码!"}};
    for (const Check& c : checks) {
        active->cardField()->setText(QString::fromLatin1(c.card));
        active->passwordField()->setText(QString::fromLatin1(c.password));
        field("短信验证码")->setText(QString::fromLatin1(c.code));
        ASSERT_TRUE(tap("激活"));
        EXPECT_TRUE(alertSays(c.message)) << c.message;
        closeAlerts();
    }
    EXPECT_EQ(count(100, 710113), 0);
    active->cardField()->setText(card.number);
    active->passwordField()->setText(card.password);
    ASSERT_TRUE(driver->tap(driver->findByName(QStringLiteral("choice_5022")))) << "a tap on the gender field opens its sheet";
    ASSERT_TRUE(until([&] { return sheet() != nullptr; }));
    done();
    EXPECT_EQ(active->genderField()->text(), QStringLiteral("男")) << "an empty gender preselects the first";
    ASSERT_TRUE(type("请输入手机号码", QStringLiteral("13900002222")));
    field("短信验证码")->setText(axpeer::ClubDesk::checkCodeFor(QStringLiteral("13900002222")));
    driver->record(QStringLiteral("club_card_activate"));
    EXPECT_FALSE(driver->find(QStringLiteral("选择体验卡套餐"))) << "a heading over no package";
    EXPECT_FALSE(driver->find(QStringLiteral("登录"))) << "the activation's button reads as a login";
    // The question can be declined: nothing is sent.
    ASSERT_TRUE(tap("激活"));
    ASSERT_TRUE(press("取消"));
    EXPECT_EQ(count(100, 710113), 0);
    ASSERT_TRUE(tap("激活"));
    ASSERT_TRUE(press("确定"));
    ASSERT_TRUE(until([&] { return alertSays("体验卡激活成功，点击确定进入登录界面"); }));
    const QList<axpeer::Request> activation = sent(100, 710113);
    ASSERT_EQ(activation.size(), 1);
    EXPECT_EQ(activation[0].value(QStringLiteral("trial_code")), card.number);
    EXPECT_EQ(activation[0].value(QStringLiteral("gender")), QStringLiteral("男"));
    EXPECT_FALSE(activation[0].columns.contains(QStringLiteral("experience_pwd"))) << "the activation carries no password";
    EXPECT_TRUE(active->cardField()->text().isEmpty());
    EXPECT_EQ(active->genderField()->text(), QStringLiteral("男")) << "the gender stays";
    ASSERT_TRUE(press("确定"));
    auto* login = presented<ax::AxExperienceLoginPage>();
    ASSERT_NE(login, nullptr);
    // The card number, its password and the check code are digits: each opens the digit
    // keys, none the stock-code keys.
    for (axp::TextField* f : {login->cardField(), login->passwordField(), login->codeField()}) {
        SCOPED_TRACE(f->placeholder().toStdString());
        ASSERT_TRUE(driver->tap(f));
        ASSERT_TRUE(until([&] { return driver->keyboardShown(); }));
        auto* keys = dynamic_cast<ax::AxTextField*>(f);
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->keyboardType(), ax::AxKeyboardNumber);
        EXPECT_EQ(driver->keyboardView(), keys->transView());
    }
    driver->record(QStringLiteral("club_card_login_keys"));
    login->cardField()->setText(card.number);
    login->passwordField()->setText(card.password);
    // A wrong check code is refused, emptied and not sent.
    login->codeField()->setText(login->codeLabel()->text() == QStringLiteral("0000") ? QStringLiteral("1111") : QStringLiteral("0000"));
    const int verifies = count(100, 710106);
    ASSERT_TRUE(tap("登录"));
    ASSERT_TRUE(until([&] { return alertSays("验证码错误"); }));
    EXPECT_TRUE(login->codeField()->text().isEmpty()) << login->codeField()->text().toStdString();
    EXPECT_EQ(count(100, 710106), verifies);
    ASSERT_TRUE(driver->pressAlertButton(0));
    login->codeField()->setText(login->codeLabel()->text());
    login->tradeLoginPress();
    ASSERT_TRUE(until([&] { return club().isLogin; })) << "the activated card logs in";

    // The card holder's club page: the trial product, and the way to the customer login.
    auto* mine = open<ax::AxQELVMyGoldInfoPage>("qelvmyGoldinfopage");
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(until([&] { return !mine->sections().isEmpty(); }));
    EXPECT_FALSE(mine->sections()[0].service);
    EXPECT_EQ(mine->sections()[0].level->text(), QStringLiteral("岱璋"));
    EXPECT_FALSE(mine->switchButton()->isHidden());
    const QList<axpeer::Request> asked = sent(100, 710114);
    EXPECT_EQ(asked.last().value(QStringLiteral("experience_no")), card.number);
}

TEST_F(ClubCard, ACustomersApplicationShowsTheServersDataAndSendsTheAccountsBranch)
{
    launchRoads();
    ASSERT_TRUE(loggedIn());
    auto* apply = open<ax::AxExperienceApplyPage>("experienceApplypage", {{QStringLiteral("cusType"), QStringLiteral("trade")}});
    ASSERT_NE(apply, nullptr);
    ASSERT_TRUE(apply->isTradeForm());
    ASSERT_TRUE(until([&] { return driver->find(QStringLiteral("310101198001011234")) != nullptr; }));
    EXPECT_EQ(count(101, 20027), 0) << "a customer's form runs no cascade";
    driver->record(QStringLiteral("club_card_apply_trade"));
    ASSERT_TRUE(until([&] { return apply->packages()[3]->titleForState(0) == QStringLiteral("1.00‰"); }));
    ASSERT_TRUE(driver->tap(apply->packages()[3]));
    ASSERT_TRUE(tap("提交"));
    ASSERT_TRUE(press("确定"));
    ASSERT_TRUE(until([&] { return alertSays("您的申请已经发送成功"); }));
    const QList<axpeer::Request> applied = sent(100, 710111);
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied[0].value(QStringLiteral("customer_no")), QStringLiteral("1001"));
    EXPECT_EQ(applied[0].value(QStringLiteral("pdt_id")), QStringLiteral("P04"));
    ASSERT_TRUE(press("关闭"));
    EXPECT_EQ(presented<ax::AxExperienceApplyPage>(), apply);
}

// My club skips rows of a type it does not know, leaving no gap.
TEST_F(ClubCard, MyClubSkipsRowsOfAnUnknownType)
{
    launchRoads();
    ASSERT_TRUE(loggedIn());
    desk->addMyClubRow(QStringLiteral("C1001"), {QStringLiteral("2"), QStringLiteral("张三"), QStringLiteral("3"),
                                                  QStringLiteral("20260101"), QStringLiteral("20261231"), QStringLiteral("?"), QString()});
    desk->addMyClubRow(QStringLiteral("C1001"), {QStringLiteral("1"), QStringLiteral("张三"), QStringLiteral("9"),
                                                  QStringLiteral("20260101"), QStringLiteral("20261231"), QStringLiteral("已生效"), QString()});
    auto* mine = open<ax::AxQELVMyGoldInfoPage>("qelvmyGoldinfopage");
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(until([&] { return !mine->sections().isEmpty(); }));
    ASSERT_EQ(mine->sections().size(), 1);
    EXPECT_TRUE(mine->sections()[0].service);
    EXPECT_TRUE(mine->sections()[0].level->text().isEmpty()) << "a level outside 1 to 4 names nothing";
    EXPECT_EQ(mine->sections()[0].validity->text(), QStringLiteral("20260101--20261231"));
    EXPECT_EQ(mine->switchButton()->frame().top(), 44 + 138 + 10);
}

// The experience login's "申请体验卡", reached from the trade login, goes on after the notice to the
// application.
TEST_F(ClubCard, TheCardLoginsApplyButtonLeadsToTheApplication)
{
    launchClub([] {
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("trade_secu_safety"), QStringLiteral("0"));
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("experience_customer"), QStringLiteral("experience_customer"));
    });
    // Reached as a customer does: the trade login's "非北汀用户登录".
    ax::AxTradeConfigration& s = ax::AxTradeConfigration::sharedManager();
    s.loginToStockTradePage(s.tradeHomePageName(), {});
    ASSERT_TRUE(until([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
    ASSERT_TRUE(tap("非北汀用户登录"));
    ASSERT_TRUE(until([&] { return driver->find(QStringLiteral("申请体验卡")) != nullptr; }));
    ASSERT_TRUE(tap("申请体验卡"));
    tap("申请体验卡"); // a second tap under the notice shows no second one
    EXPECT_EQ(driver->alerts().size(), 1);
    ASSERT_TRUE(alertSays("此处申请针对非北汀客户"));
    ASSERT_TRUE(press("确定"));
    ASSERT_TRUE(until([&] { return presented<ax::AxExperienceApplyPage>() != nullptr; }));
}

// A card holder leaves the club from "我的岱舟策": "取消" keeps the session; "确定" ends the
// card's session too and leads to the customer login of the trade tab.
TEST_F(ClubCard, LeavingTheClubEndsTheCardsSession)
{
    launchRoads();
    auto* login = open<ax::AxExperienceLoginPage>("experienceloginpage");
    ASSERT_NE(login, nullptr);
    login->cardField()->setText(QStringLiteral("88001234"));
    login->passwordField()->setText(QStringLiteral("123456"));
    login->codeField()->setText(login->codeLabel()->text());
    login->tradeLoginPress();
    ASSERT_TRUE(until([&] { return club().isLogin; }));
    auto* mine = open<ax::AxQELVMyGoldInfoPage>("qelvmyGoldinfopage");
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(until([&] { return count(100, 710114) == 1; }));
    EXPECT_FALSE(mine->switchButton()->isHidden()) << "a card holder may switch to the customer login";
    ASSERT_TRUE(tap("退出"));
    ASSERT_TRUE(alertSays("确定退出岱舟策"));
    ASSERT_TRUE(press("取消"));
    EXPECT_TRUE(club().isLogin);
    ASSERT_TRUE(tap("退出"));
    ASSERT_TRUE(press("确定"));
    EXPECT_FALSE(club().isLogin);
    EXPECT_TRUE(club().experienceAccount.isEmpty());
    EXPECT_TRUE(club().isByExpWay);
    ASSERT_TRUE(until([&] { return root().currentMenuID() == 515; }));
}

// A card holder's "我要体验" leads to the member's page: the holder is named there.
TEST_F(ClubCard, ATrialAskedWithACardSessionNamesTheMember)
{
    launchRoads();
    auto* login = open<ax::AxExperienceLoginPage>("experienceloginpage");
    ASSERT_NE(login, nullptr);
    login->cardField()->setText(QStringLiteral("88001234"));
    login->passwordField()->setText(QStringLiteral("123456"));
    login->codeField()->setText(login->codeLabel()->text());
    login->tradeLoginPress();
    ASSERT_TRUE(until([&] { return club().isLogin; }));
    auto* intro = open<ax::AxQELVGoldWealManagementPage>("qelvgoldwealmanagementpage");
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(tap("我要体验"));
    ASSERT_TRUE(until([&] { return presented<ax::AxQELVMyGoldInfoPage>() != nullptr; }));
    auto* mine = presented<ax::AxQELVMyGoldInfoPage>();
    ASSERT_TRUE(until([&] { return !mine->sections().isEmpty(); }));
    EXPECT_EQ(mine->nameLabel()->text(), QStringLiteral("李明"));
    EXPECT_EQ(mine->sections()[0].level->text(), QStringLiteral("岱珂"));
    EXPECT_FALSE(mine->switchButton()->isHidden());
    driver->record(QStringLiteral("club_card_my_club"));
}

