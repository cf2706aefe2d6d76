// The club's package sign-up from the club home: the join check opens the agreements and
// the sign-up offering only the allowed packages; the checks of the form in their order;
// the order carries the customer's branch number, "取消" sends nothing and "确定" one,
// and the member's page lists the new product. The order goes through the request
// lifecycle: each fault the peer can make is worded truthfully on the page.
#include "ClubRoadFixture.h"
#include "support/SystemLifecycle.h"

#include "home/AxHomePageForQELV.h"
#include "info/edition/AxExpansionTableWidget.h"
#include "services/AxClubSignPages.h"
#include "services/AxQELVGoldWealManagementPage.h"
#include "services/AxQELVMyGoldInfoPage.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "widgets/button/AxRadioButton.h"

using namespace clubtest;
using axpeer::FunctionFault;

namespace {
struct ClubSignUp : ClubRoadFixture {
    ax::AxLorvSignPage* signUp() { return presented<ax::AxLorvSignPage>(); }
    bool ratesShown()
    {
        auto* page = signUp();
        return page && page->packages().value(0) && page->packages()[0]->titleForState(0) == QStringLiteral("0.30‰");
    }
    // From the club home: "岱舟策" → "我要加入" → "已阅读且同意" → the sign-up with its rates.
    bool reachSignUp()
    {
        auto* home = open<ax::AxHomePageForQELV>("homepageforqelv");
        if (!home)
            return false;
        home->touchInName(QStringLiteral("1-40"), QStringLiteral("岱舟策"));
        driver->settle();
        if (!presented<ax::AxQELVGoldWealManagementPage>() || !tap("我要加入"))
            return false;
        if (!until([&] {
                auto* a = presented<ax::AxQELVGoldSignPage>();
                return a && !a->agreeButton()->isHidden();
            }))
            return false;
        driver->record(QStringLiteral("club_agreements"));
        return unfoldAgreements() && tap("已阅读且同意") && until([&] { return ratesShown(); });
    }
    // Each agreement unfolded to its text, as a reader does.
    bool unfoldAgreements()
    {
        for (const char* title : {"岱舟策服务协议", "风险揭示书"})
            if (!unfold(title))
                return false;
        return true;
    }
    // The header row of the agreement `title`, tapped: its text unfolds.
    bool unfold(const char* title)
    {
        auto* a = presented<ax::AxQELVGoldSignPage>();
        if (!a)
            return false;
        driver->settle();
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == QString::fromUtf8(title); }))
            for (axp::View* up = v; up; up = up->superview())
                if (dynamic_cast<axp::TableViewCell*>(up) && up->isDescendantOfView(a->table())) {
                    if (!driver->tap(up))
                        return false;
                    driver->settle();
                    return a->table()->openSection().has_value();
                }
        return false;
    }
    // A complete form: box ticked, an applicant, the first package.
    void fill()
    {
        auto* page = signUp();
        ASSERT_NE(page, nullptr);
        if (!page->agreementBox()->isChecked())
            ASSERT_TRUE(driver->tap(page->agreementBox()));
        if (page->applicantField()->text().isEmpty())
            ASSERT_TRUE(driver->typeText(page->applicantField(), QStringLiteral("张三")));
        ASSERT_TRUE(driver->tap(page->packages()[0]));
    }
    bool submit() { return driver->tap(signUp()->submitButton()); }
    int orders() const { return int(desk->orders().size()); }
};
} // namespace

// "已阅读且同意" holds only once each agreement has been unfolded to its text.
TEST_F(ClubSignUp, TheAgreementsAreAgreedToOnlyOnceEachHasBeenUnfolded)
{
    launchRoads();
    ASSERT_TRUE(loggedIn());
    auto* home = open<ax::AxHomePageForQELV>("homepageforqelv");
    ASSERT_TRUE(home);
    home->touchInName(QStringLiteral("1-40"), QStringLiteral("岱舟策"));
    driver->settle();
    ASSERT_TRUE(presented<ax::AxQELVGoldWealManagementPage>() && tap("我要加入"));
    ASSERT_TRUE(until([&] {
        auto* a = presented<ax::AxQELVGoldSignPage>();
        return a && !a->agreeButton()->isHidden();
    }));
    auto* agreements = presented<ax::AxQELVGoldSignPage>();
    ASSERT_TRUE(tap("已阅读且同意"));
    ASSERT_TRUE(until([&] { return alertSays("请先阅读岱舟策服务协议"); }));
    ASSERT_TRUE(press("确认"));
    EXPECT_EQ(presented<ax::AxQELVGoldSignPage>(), agreements) << "agreed to unread";
    ASSERT_TRUE(unfold("岱舟策服务协议"));
    ASSERT_TRUE(tap("已阅读且同意"));
    ASSERT_TRUE(until([&] { return alertSays("请先阅读风险揭示书"); }));
    ASSERT_TRUE(press("确认"));
    EXPECT_FALSE(signUp());
    ASSERT_TRUE(unfold("风险揭示书"));
    ASSERT_TRUE(tap("已阅读且同意"));
    ASSERT_TRUE(until([&] { return ratesShown(); }));
}

TEST_F(ClubSignUp, TheJoinCheckLeadsToAnOrderOfAnAllowedPackageThatMyClubLists)
{
    launchRoads();
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(reachSignUp()) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxLorvSignPage* page = signUp();
    EXPECT_EQ(club().expSignProductIdArray, (QStringList{QStringLiteral("P01"), QStringLiteral("P02")}));
    // Only the packages the join check allowed can be chosen.
    const bool enabled[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page->packages()[i]->isEnabled(), enabled[i]) << "package " << i;
    ASSERT_TRUE(until([&] { return page->branchId() == QStringLiteral("3101"); }));
    EXPECT_NE(driver->find(QStringLiteral("上海世纪大道营业部")), nullptr) << "the applicant's branch is shown";
    // The agreement names the club's product, no placeholder; "佣金" is the rate of the
    // package chosen, none before one is.
    EXPECT_TRUE(driver->visibleTexts().join(QLatin1Char('|')).contains(QStringLiteral("《北汀证券岱舟策产品说明》")));
    EXPECT_FALSE(driver->visibleTexts().join(QLatin1Char('|')).contains(QStringLiteral("**")));
    EXPECT_EQ(page->commissionLabel()->text(), QStringLiteral("--"));
    driver->record(QStringLiteral("club_sign_up"));
    // The applicant's keys read as the customer's phone does: no English key names.
    ASSERT_TRUE(driver->tap(page->applicantField()));
    ASSERT_TRUE(until([&] { return driver->keyboardShown(); }));
    auto* keys = dynamic_cast<axp::SystemKeyboard*>(driver->keyboardView());
    ASSERT_NE(keys, nullptr);
    const QStringList captions = keys->keyCaptions();
    for (const char* english : {"space", "return"})
        EXPECT_FALSE(captions.contains(QString::fromLatin1(english))) << english << " in " << captions.join(' ').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("空格")));
    EXPECT_TRUE(captions.contains(QStringLiteral("完成"))) << "the applicant's Return ends the editing";
    driver->record(QStringLiteral("club_sign_up_applicant_keys"));
    // "提交" stays above the keyboard, whole in sight where a finger reaches it, for each
    // field typed in: not cut off by the form it scrolls in.
    for (axp::TextField* f : {page->applicantField(), page->recommenderField()}) {
        ASSERT_TRUE(driver->tap(f));
        ASSERT_TRUE(until([&] { return driver->keyboardShown(); }));
        driver->settle();
        const axp::Rect button = page->submitButton()->convertRectToView(page->submitButton()->bounds(), nullptr);
        axp::Rect shown = button;
        for (axp::View* up = page->submitButton()->superview(); up; up = up->superview())
            if (up->clipsToBounds())
                shown = shown.intersected(up->convertRectToView(up->bounds(), nullptr));
        const axp::Rect keyboard = driver->keyboardView()->convertRectToView(driver->keyboardView()->bounds(), nullptr);
        EXPECT_EQ(shown, button) << f->placeholder().toStdString() << " shows " << shown.bottom() << " of " << button.bottom();
        EXPECT_LE(button.bottom(), keyboard.top()) << f->placeholder().toStdString() << " " << button.bottom() << " " << keyboard.top();
        const axp::Rect field = f->convertRectToView(f->bounds(), nullptr);
        EXPECT_GE(field.top(), 64) << "the field typed in went under the title bar";
        driver->record(QStringLiteral("club_sign_up_submit_above_keys_") + QString::number(f == page->applicantField() ? 1 : 2));
    }
    page->applicantField()->resignFirstResponder();
    driver->settle();

    // The checks in their order: the agreement first, then the applicant, then the package.
    ASSERT_TRUE(submit());
    EXPECT_TRUE(alertSays("请阅读协议并确定是否同意协议"));
    closeAlerts();
    ASSERT_TRUE(driver->tap(page->agreementBox()));
    ASSERT_TRUE(submit());
    EXPECT_TRUE(alertSays("请输入申请人!"));
    closeAlerts();
    ASSERT_TRUE(driver->typeText(page->applicantField(), QStringLiteral("张三")));
    ASSERT_TRUE(submit());
    EXPECT_TRUE(alertSays("请选择套餐!"));
    closeAlerts();
    driver->tap(page->packages()[2]); // not allowed: nothing is chosen
    EXPECT_FALSE(page->packages()[2]->checked());
    ASSERT_TRUE(submit());
    EXPECT_TRUE(alertSays("请选择套餐!"));
    closeAlerts();
    EXPECT_EQ(count(100, 710109), 0);

    // "取消" sends nothing; "确定" sends the order once.
    ASSERT_TRUE(driver->tap(page->packages()[1]));
    EXPECT_EQ(page->commissionLabel()->text(), QStringLiteral("0.50‰"));
    ASSERT_TRUE(driver->tap(page->packages()[0]));
    EXPECT_EQ(page->commissionLabel()->text(), QStringLiteral("0.30‰"));
    ASSERT_TRUE(driver->typeText(page->recommenderField(), QStringLiteral("8001")));
    ASSERT_TRUE(submit());
    ASSERT_TRUE(alertSays("确定提交"));
    // The package by its level's name, not the counter's number.
    EXPECT_TRUE(alertSays("套餐：岱珂"));
    EXPECT_FALSE(alertSays("P01"));
    driver->record(QStringLiteral("club_sign_up_confirm"));
    ASSERT_TRUE(press("取消"));
    pump(nullptr, 50);
    EXPECT_EQ(count(100, 710109), 0);
    ASSERT_TRUE(submit());
    ASSERT_TRUE(press("确定"));
    ASSERT_TRUE(until([&] { return presented<ax::AxQELVMyGoldInfoPage>() != nullptr; }));
    const QList<axpeer::Request> sent = this->sent(100, 710109);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(QStringLiteral("branch_id")), QStringLiteral("3101")) << "the branch number, not its name";
    EXPECT_EQ(sent[0].value(QStringLiteral("pdt_id")), QStringLiteral("P01"));
    EXPECT_EQ(sent[0].value(QStringLiteral("after_commision")), QStringLiteral("0.30‰"));
    EXPECT_EQ(sent[0].value(QStringLiteral("app_client_id")), QStringLiteral("C1001"));
    EXPECT_EQ(sent[0].value(QStringLiteral("pdt_recommender")), QStringLiteral("8001"));
    EXPECT_EQ(sent[0].value(QStringLiteral("mobile_tel")), QStringLiteral("13800001001"));

    // The member's page lists the product with its level.
    auto* mine = presented<ax::AxQELVMyGoldInfoPage>();
    ASSERT_TRUE(until([&] { return !mine->sections().isEmpty(); }));
    ASSERT_EQ(mine->sections().size(), 1);
    EXPECT_TRUE(mine->sections()[0].service);
    EXPECT_EQ(mine->sections()[0].level->text(), QStringLiteral("岱珂"));
    EXPECT_EQ(mine->sections()[0].status->text(), QStringLiteral("已生效"));
    EXPECT_EQ(mine->nameLabel()->text(), QStringLiteral("张三"));
    EXPECT_TRUE(mine->switchButton()->isHidden()) << "a trade customer is not offered the switch";
    driver->record(QStringLiteral("club_my_club"));
}

// The order through every outcome the peer can make, on the same sign-up page.
TEST_F(ClubSignUp, EveryOutcomeOfTheOrderIsWordedTruthfullyAndTheOrderGoesOnce)
{
    launchRoads();
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(reachSignUp());
    ax::AxMoneyLifecycle& lifecycle = ax::AxMoneyLifecycle::sharedManager();
    const ax::AxMoneyFunction* fn = ax::AxMoneyFunctions::find(100, 710109);
    ASSERT_NE(fn, nullptr);
    const QString unknown = ax::AxMoneyFunctions::unknownText(*fn);
    auto fault = [&](FunctionFault mode, int lateMs = 0, const char* text = "套餐暂停签约") {
        axpeer::FunctionFaultSpec spec;
        spec.mode = mode;
        spec.lateMs = lateMs;
        spec.errorInfo = QString::fromUtf8(text);
        peer.setFunctionFault(100, 710109, spec);
    };
    auto confirmed = [&] {
        fill();
        return submit() && press("确定");
    };
    struct Case {
        const char* name;
        FunctionFault mode;
        bool actedOn;   // the counter booked the order
        bool unknownOutcome;
    };
    const Case cases[] = {
        {"refusedInDataset", FunctionFault::RefuseInDataset, false, false},
        {"refusedOnEvent", FunctionFault::RefuseOnBoth, false, false},
        {"silent", FunctionFault::Silent, false, true},
        {"noBody", FunctionFault::NoBody, true, true},
        {"lost", FunctionFault::AcceptLose, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(until([&] { return !lifecycle.isBlocked(*fn); }));
        if (!signUp())
            ASSERT_TRUE(reachSignUp());
        fault(c.mode);
        const int sentBefore = count(100, 710109), bookedBefore = orders(), listBefore = count(100, 710114);
        ASSERT_TRUE(confirmed());
        ASSERT_TRUE(untilAfterTime([&] { return !driver->alerts().isEmpty(); }));
        if (c.unknownOutcome) {
            // The unknown words, or what the member's products showed in their place.
            EXPECT_TRUE(alertSays(unknown.toUtf8().constData()) || alertSays("已查到该申请") || alertSays("未查到该申请"))
                << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_GT(count(100, 710114), listBefore) << "the member's products were not asked again";
            // What the member's products show is told before the club takes another order:
            // an order the counter took is there, and the sign-up is over; one it never saw
            // is not, and the form stays to be sent.
            ASSERT_TRUE(until([&] { return !lifecycle.isBlocked(*fn); }));
            EXPECT_TRUE(until([&] { return alertSays(c.actedOn ? "已查到该申请" : "未查到该申请，可重新提交"); }))
                << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
            // Those words replace the unknown ones: one notice for the order.
            EXPECT_FALSE(alertSays(unknown.toUtf8().constData())) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_TRUE(alertSays("套餐暂停签约"));
        }
        EXPECT_FALSE(alertSays("请稍后重试"));
        EXPECT_EQ(orders(), bookedBefore + (c.actedOn ? 1 : 0));
        if (c.unknownOutcome && c.actedOn) {
            EXPECT_TRUE(until([&] { return presented<ax::AxQELVMyGoldInfoPage>() != nullptr; }))
                << "the sign-up kept the form of an order the member's products show";
        } else {
            ASSERT_NE(signUp(), nullptr) << "the page stays with its form";
            EXPECT_EQ(signUp()->applicantField()->text(), QStringLiteral("张三"));
        }
        driver->record(QStringLiteral("club_order_%1").arg(QString::fromLatin1(c.name)));
        closeAlerts();
        // Nothing is sent again by itself.
        untilAfterTime(nullptr, 30);
        EXPECT_EQ(count(100, 710109), sentBefore + 1);
    }
    if (!signUp())
        ASSERT_TRUE(reachSignUp());
    // A second tap while the confirmation is open shows no second one; late, the order is
    // placed and the member's page opens.
    ASSERT_TRUE(until([&] { return !lifecycle.isBlocked(*fn); }));
    fault(FunctionFault::Late, 3000);
    fill();
    ASSERT_TRUE(submit());
    submit(); // the open confirmation takes the tap
    EXPECT_EQ(driver->alerts().size(), 1);
    ASSERT_TRUE(press("确定"));
    ASSERT_TRUE(untilAfterTime([&] { return presented<ax::AxQELVMyGoldInfoPage>() != nullptr; }));
    EXPECT_EQ(orders(), 3);
}

// The rates are asked again at every display. Under a confirmation of the package at the
// rate still shown, the new rate comes late: the confirmation goes and nothing is sent;
// the next confirmation and the order carry the rate the package shows now.
TEST_F(ClubSignUp, TheRateAskedAgainAtADisplayIsTheRateTheOrderCarries)
{
    launchRoads();
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(reachSignUp());
    fill();
    ax::AxLorvSignPage* page = signUp();
    ASSERT_TRUE(page->packages()[0]->checked());

    desk->setRates({{QStringLiteral("P01"), QStringLiteral("0.60‰")},
                    {QStringLiteral("P02"), QStringLiteral("0.50‰")},
                    {QStringLiteral("P03"), QStringLiteral("0.80‰")},
                    {QStringLiteral("P04"), QStringLiteral("1.00‰")}});
    axpeer::FunctionFaultSpec late;
    late.mode = FunctionFault::Late;
    late.lateMs = 5000;
    peer.setFunctionFault(100, 710115, late);
    const int asked = count(100, 710115);
    // Away and back: the page shows again and asks the rates, which the peer holds.
    axtest::minimiseWindow(delegate->window());
    axtest::restoreWindow(delegate->window());
    ASSERT_TRUE(until([&] { return count(100, 710115) > asked; }));
    ASSERT_EQ(signUp(), page);
    ASSERT_TRUE(submit());
    ASSERT_TRUE(alertSays("资费：0.30‰")) << alertText().toStdString();
    ASSERT_TRUE(untilAfterTime([&] { return page->packages()[0]->titleForState(0) == QStringLiteral("0.60‰"); }, 20));
    driver->settle();
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr)
        << "the confirmation of the old rate stayed: " << alertText().toStdString();
    EXPECT_FALSE(alertSays("资费：0.30‰"));
    EXPECT_EQ(count(100, 710109), 0);
    EXPECT_TRUE(page->packages()[0]->checked()) << "the package chosen is kept by its product";

    ASSERT_TRUE(submit());
    ASSERT_TRUE(alertSays("资费：0.60‰")) << alertText().toStdString();
    driver->record(QStringLiteral("club_sign_up_new_rate"));
    ASSERT_TRUE(press("确定"));
    ASSERT_TRUE(until([&] { return count(100, 710109) == 1; }));
    EXPECT_EQ(sent(100, 710109).last().value(QStringLiteral("pdt_id")), QStringLiteral("P01"));
    EXPECT_EQ(sent(100, 710109).last().value(QStringLiteral("after_commision")), QStringLiteral("0.60‰"));
}

// With the stock account and a credit account logged in, the credit one current: the club
// is the stock account's membership. The join check, the applicant's data, the rates, the
// order and the member's products are those of 1001, not of 2001.
TEST_F(ClubSignUp, AClubSignUpAfterACreditLoginIsTheStockAccounts)
{
    launchRoads();
    ASSERT_TRUE(loggedIn());
    ax::AxTradeConfigration& s = ax::AxTradeConfigration::sharedManager();
    // The credit login a margin page asks for, beside the stock account.
    s.enterTradePageWithComponent(s.tradeHomePageName(), {}, QString(), ax::AxTradeConfigration::kMargin);
    ASSERT_TRUE(until([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
    auto* a = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号")));
    auto* p = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号密码")));
    ASSERT_TRUE(a && p);
    driver->typeText(a, QStringLiteral("2001"));
    driver->typeText(p, QStringLiteral("111111"));
    driver->pressReturn(p);
    const int verifiedBefore = count(100, 710106);
    ASSERT_TRUE(tap("登录"));
    ASSERT_TRUE(until([&] { return s.currentAccount() == QStringLiteral("融资融券-2001"); }))
        << s.currentAccount().value_or(QString()).toStdString();
    // The login verifies the club for its member, the stock account's client.
    ASSERT_TRUE(until([&] { return count(100, 710106) > verifiedBefore; }));
    EXPECT_EQ(sent(100, 710106)[verifiedBefore].value(QStringLiteral("app_client_id")), QStringLiteral("C1001"));
    root().reloadMenuAtSelected(16);
    driver->settle();

    ASSERT_TRUE(reachSignUp()) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays("您暂不符合加入条件"));
    for (int fn : {710107, 710108, 710115})
        EXPECT_EQ(sent(100, fn).last().value(QStringLiteral("fund_account")), QStringLiteral("1001")) << fn;
    EXPECT_EQ(club().expSignProductIdArray, (QStringList{QStringLiteral("P01"), QStringLiteral("P02")}));
    ax::AxLorvSignPage* page = signUp();
    ASSERT_TRUE(until([&] { return page->branchId() == QStringLiteral("3101"); }));
    fill();
    ASSERT_TRUE(submit());
    ASSERT_TRUE(press("确定"));
    ASSERT_TRUE(until([&] { return presented<ax::AxQELVMyGoldInfoPage>() != nullptr; }));
    EXPECT_EQ(sent(100, 710109).last().value(QStringLiteral("app_client_id")), QStringLiteral("C1001"));
    ASSERT_TRUE(until([&] { return !presented<ax::AxQELVMyGoldInfoPage>()->sections().isEmpty(); }));
    EXPECT_EQ(sent(100, 710114).last().value(QStringLiteral("app_client_id")), QStringLiteral("C1001"));
    EXPECT_EQ(s.currentAccount(), QStringLiteral("融资融券-2001")) << "the club switched no account";
    driver->record(QStringLiteral("club_sign_up_after_credit_login"));
}

// After a credit login, a package order whose answer is lost is looked up among the stock
// account's products (under the session it went with), found there, and the club's hold is
// the stock account's: one more 提交 under the credit login books no second package.
TEST_F(ClubSignUp, ALostOrderAfterACreditLoginIsLookedUpUnderTheStockAccount)
{
    launchRoads();
    ASSERT_TRUE(loggedIn());
    ax::AxTradeConfigration& s = ax::AxTradeConfigration::sharedManager();
    s.enterTradePageWithComponent(s.tradeHomePageName(), {}, QString(), ax::AxTradeConfigration::kMargin);
    ASSERT_TRUE(until([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
    auto* a = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号")));
    auto* p = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号密码")));
    ASSERT_TRUE(a && p);
    driver->typeText(a, QStringLiteral("2001"));
    driver->typeText(p, QStringLiteral("111111"));
    driver->pressReturn(p);
    ASSERT_TRUE(tap("登录"));
    ASSERT_TRUE(until([&] { return s.currentAccount() == QStringLiteral("融资融券-2001"); }));
    root().reloadMenuAtSelected(16);
    driver->settle();
    ASSERT_TRUE(reachSignUp()) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxLorvSignPage* page = signUp();
    ASSERT_TRUE(until([&] { return page->branchId() == QStringLiteral("3101"); }));

    axpeer::FunctionFaultSpec lose;
    lose.mode = FunctionFault::AcceptLose;
    peer.setFunctionFault(100, 710109, lose);
    const int listed = count(100, 710114), booked = orders();
    fill();
    ASSERT_TRUE(submit());
    ASSERT_TRUE(press("确定"));
    ASSERT_TRUE(untilAfterTime([&] { return alertSays("已查到该申请") || alertSays("未查到该申请"); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(alertSays("已查到该申请")) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays("可重新提交")) << "a booked package was told not found";
    ASSERT_GT(count(100, 710114), listed);
    // The member's products asked since: the stock account's client's.
    const auto products = sent(100, 710114);
    for (int i = listed; i < int(products.size()); ++i) {
        const QString client = products[i].value(QStringLiteral("client_id"));
        EXPECT_EQ(client.isEmpty() ? products[i].value(QStringLiteral("app_client_id")) : client, QStringLiteral("C1001")) << i;
    }
    EXPECT_EQ(orders(), booked + 1);
    driver->record(QStringLiteral("club_lost_order_after_credit_login"));
    closeAlerts();
    untilAfterTime(nullptr, 30);
    EXPECT_EQ(count(100, 710109), 1) << "the package was ordered again";
    EXPECT_EQ(orders(), booked + 1);
}
