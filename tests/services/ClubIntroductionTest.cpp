// The club's introduction and level pages from the club home's "岱舟策": the club file's
// texts, the level logos, the services with their stars and the unfolding items, and an
// action without a login kept, the card login, and the action resumed.
#include "ClubFixture.h"

#include "home/AxHomePageForQELV.h"
#include "peer/trade/TradeCounter.h"
#include "trade/login/AxTradeLoginPage.h"
#include "platform/ui/TextField.h"
#include "services/AxClubActions.h"
#include "services/AxClubSignPages.h"
#include "services/AxExperienceApplyPage.h"
#include "services/AxExperienceLoginPage.h"
#include "services/AxGoldInfomationLevelPage.h"
#include "services/AxQELVGoldWealManagementPage.h"

using namespace clubtest;

namespace {
struct ClubIntroduction : ClubFixture {
    bool withTls() const override { return true; }
    void addServers() override
    {
        ClubFixture::addServers();
        trade = std::make_unique<axpeer::TradeCounter>(peer);
        trade->loadDefaultFixture();
    }
    void afterShellDown() override
    {
        ClubFixture::afterShellDown();
        trade.reset();
    }
    std::unique_ptr<axpeer::TradeCounter> trade;
};
} // namespace

TEST_F(ClubIntroduction, HomeOpensTheIntroductionAndALogoItsLevel)
{
    launchClub();
    auto* home = open<ax::AxHomePageForQELV>("homepageforqelv");
    ASSERT_NE(home, nullptr);
    home->touchInName(QStringLiteral("1-40"), QStringLiteral("岱舟策"));
    driver->settle();
    auto* intro = presented<ax::AxQELVGoldWealManagementPage>();
    ASSERT_NE(intro, nullptr) << "1-40 opens the club's introduction";
    EXPECT_EQ(intro->title(), QStringLiteral("岱舟策财富管理"));
    for (const char* shown : {"申请流程", "使用方式", "我的岱舟策", "我要加入", "我要升级", "我要体验"})
        EXPECT_NE(driver->find(QString::fromUtf8(shown)), nullptr) << shown;
    driver->record(QStringLiteral("club_introduction"));

    ASSERT_TRUE(driver->tap(driver->findByName(QStringLiteral("lorvan_bexa"))));
    driver->settle();
    auto* level = presented<ax::AxGoldInfomationLevelPage>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(until([&] { return level->tableOfTab(1) != nullptr; }));
    EXPECT_EQ(level->currentIndex(), 1);
    EXPECT_EQ(level->title(), QStringLiteral("岱璋"));
    ax::AxExpansionTableGroupWidget* table = level->tableOfTab(1);
    axp::TableView* t = table->tableView();
    ASSERT_GE(t->numberOfSections(), 1);
    const int rows = t->numberOfRowsInSection(0);
    ASSERT_GE(rows, 3) << "a header and the service's items";
    // The first item unfolds: its description under it, the second item below that,
    // and the section's last row still its last item.
    table->tableViewDidSelectRowAtIndexPath(t, {0, 1});
    EXPECT_EQ(t->numberOfRowsInSection(0), rows + 1);
    EXPECT_EQ(table->rowKind(0, 2).kind, 2);
    EXPECT_EQ(table->rowKind(0, 3).kind, 1);
    EXPECT_EQ(table->rowKind(0, 3).item, 1);
    EXPECT_EQ(table->rowKind(0, rows).item, rows - 2);
    driver->record(QStringLiteral("club_level"));
    table->tableViewDidSelectRowAtIndexPath(t, {0, 1});
    EXPECT_FALSE(table->unfoldedItem()) << "the same row folds again";
}

TEST_F(ClubIntroduction, AnActionWithoutLoginIsResumedAfterTheCardLogin)
{
    launchClub();
    club().isByExpWay = true;
    auto* intro = open<ax::AxQELVGoldWealManagementPage>("qelvgoldwealmanagementpage");
    ASSERT_NE(intro, nullptr);
    intro->signBtnClick(2); // 我要升级
    driver->settle();
    auto* login = presented<ax::AxExperienceLoginPage>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(club().experienceParamsArray, QVariantList{QStringLiteral("updateBtn")});
    EXPECT_EQ(club().experienceFromPageIdentify, QStringLiteral("qelvgoldwealmanagementpage"));
    login->cardField()->setText(QStringLiteral("88001234"));
    login->passwordField()->setText(QStringLiteral("123456"));
    login->codeField()->setText(login->codeLabel()->text());
    login->tradeLoginPress();
    // A card holder has no fund account: the resumed action leads to the my-club page,
    // so no asset check is asked; the login page has gone.
    ASSERT_TRUE(until([&] { return club().isLogin && presented<ax::AxExperienceLoginPage>() == nullptr; }));
    EXPECT_TRUE(club().experienceParamsArray.isEmpty());
    EXPECT_EQ(count(100, 710116), 0);
}

// The trade login an action asks for is shown on the trade entry; once it has logged in,
// the customer is back on the entry and the page the action was tapped on, with the
// entry's pages as they were, and the action goes on from there.
TEST_F(ClubIntroduction, AnActionResumedAfterTheTradeLoginReturnsToTheHomeEntry)
{
    launchClub([] { ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("trade_secu_safety"), QStringLiteral("0")); });
    auto* home = open<ax::AxHomePageForQELV>("homepageforqelv");
    ASSERT_NE(home, nullptr);
    home->touchInName(QStringLiteral("1-40"), QStringLiteral("岱舟策"));
    driver->settle();
    auto* intro = presented<ax::AxQELVGoldWealManagementPage>();
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(root().currentMenuID(), 16);
    const qsizetype homePages = root().stackForMenuID(16)->size();
    ASSERT_TRUE(driver->tap(driver->find(QStringLiteral("我要升级"))));
    ASSERT_TRUE(until([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
    EXPECT_EQ(root().currentMenuID(), 515) << "the trade login lives on the trade entry";
    auto* account = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号")));
    auto* password = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号密码")));
    ASSERT_TRUE(account && password);
    driver->typeText(account, QStringLiteral("1001"));
    driver->typeText(password, QStringLiteral("111111"));
    driver->pressReturn(password);
    ASSERT_TRUE(driver->tap(driver->find(QStringLiteral("登录"))));
    ASSERT_TRUE(until([&] { return count(100, 710116) == 1; })) << "the upgrade goes on with the asset check";
    // The allowed upgrade leads on to the agreements, above the introduction on the home entry.
    ASSERT_TRUE(until([&] { return presented<ax::AxQELVGoldSignPage>() != nullptr; }));
    EXPECT_EQ(root().currentMenuID(), 16);
    ASSERT_EQ(root().stackForMenuID(16)->size(), homePages + 1) << "the home entry keeps its pages";
    EXPECT_EQ(root().stackForMenuID(16)->at(homePages - 1).get(), intro);
    EXPECT_EQ(club().expSignProductIdArray, QStringList{QStringLiteral("P03")});
    EXPECT_TRUE(club().experienceParamsArray.isEmpty());
    driver->record(QStringLiteral("club_after_trade_login"));
}

// The level page opened without the introduction below it (as the trial application's notice
// opens it): its "我要体验" without a login goes through the trade login and on to the trial
// check, not left on the login page.
TEST_F(ClubIntroduction, ATrialFromALevelPageWithoutTheIntroductionGoesOnAfterTheTradeLogin)
{
    launchClub([] { ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("trade_secu_safety"), QStringLiteral("0")); });
    auto* level = open<ax::AxGoldInfomationLevelPage>("qelvgoldlevelpage");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(driver->tap(driver->find(QStringLiteral("我要体验"))));
    ASSERT_TRUE(until([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
    auto* account = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号")));
    auto* password = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号密码")));
    ASSERT_TRUE(account && password);
    driver->typeText(account, QStringLiteral("1001"));
    driver->typeText(password, QStringLiteral("111111"));
    driver->pressReturn(password);
    ASSERT_TRUE(driver->tap(driver->find(QStringLiteral("登录"))));
    ASSERT_TRUE(until([&] { return count(100, 710117) == 1; })) << "the trial check never went";
    ASSERT_TRUE(until([&] { return presented<ax::AxExperienceApplyPage>() != nullptr; }));
    EXPECT_EQ(presented<ax::AxTradeLoginPage>(), nullptr);
    EXPECT_TRUE(club().experienceParamsArray.isEmpty()) << "a pending trial left for a later login";
}
