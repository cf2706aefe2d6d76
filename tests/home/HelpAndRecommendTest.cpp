// Help, about and recommend-a-friend pages: texts from the settings, dialling without
// dashes, and the recommendation sent to the peer with both numbers.
#include "HomeFixture.h"

#include "home/settings/AxHelpPages.h"
#include "platform/ui/Application.h"
#include "support/PageDisplay.h"
#include "home/settings/AxRecommendPages.h"

using namespace ax;

namespace {

using hometest::HomeFixture;

TEST(HelpTexts, LinesAndDialLinks)
{
    EXPECT_EQ(helptext::lines(QStringLiteral("一\\n二\\n三")).size(), 3);
    EXPECT_EQ(helptext::telLink(QStringLiteral("400-888-8888")), "tel://4008888888");
    EXPECT_TRUE(helptext::telLink(QString()).isEmpty());
    EXPECT_TRUE(helptext::shortcutLines(QStringLiteral("../outside.xml")).isEmpty());
}

// As the settings rows open them: the package's texts, one pane at a time, and the
// server's version on the about page.
TEST_F(HomeFixture, HelpAndAboutShowThePackageTextsAndTheServerVersion)
{
    loadComponentRegistry();
    std::unique_ptr<AxHelpPage> help(
        qobject_cast<AxHelpPage*>(AxComponentFactory::sharedManager().createComponent(QStringLiteral("helppage"), QVariant())));
    ASSERT_TRUE(help);
    window.addSubview(help.get());
    axtest::displayLikeTheRoot(help);
    ui.settle();
    EXPECT_EQ(help->segmentTitles(), (QStringList{"客服中心", "免责声明", "快捷键"}));
    ASSERT_EQ(help->phoneButtons().size(), 2);
    EXPECT_EQ(help->phoneButtons()[1]->top() - help->phoneButtons()[0]->top(), 40);
    EXPECT_EQ(help->onClickTel(help->phoneButtons()[1]), "tel://4008209999");
    EXPECT_NE(ui.find(QStringLiteral("电话式主动客服")), nullptr);
    const QString disclaimerLine = QStringLiteral("投资者据此操作，风险自担。");
    const QString shortcutLine = QStringLiteral("60：沪深A股综合排名");
    EXPECT_EQ(ui.find(disclaimerLine), nullptr) << "only the chosen pane shows";
    EXPECT_EQ(ui.find(shortcutLine), nullptr);
    ui.record(QStringLiteral("home_help"), help.get());
    ASSERT_TRUE(ui.tap(QStringLiteral("免责声明")));
    EXPECT_EQ(help->paneShown(), 1);
    EXPECT_NE(ui.find(disclaimerLine), nullptr);
    EXPECT_EQ(ui.find(QStringLiteral("电话式主动客服")), nullptr);
    ASSERT_TRUE(ui.tap(QStringLiteral("快捷键")));
    EXPECT_NE(ui.find(shortcutLine), nullptr);
    EXPECT_EQ(ui.find(disclaimerLine), nullptr);
    help.reset();

    std::unique_ptr<AxViewHelpAbout> about(
        qobject_cast<AxViewHelpAbout*>(AxComponentFactory::sharedManager().createComponent(QStringLiteral("aboutpage"), QVariant())));
    ASSERT_TRUE(about);
    window.addSubview(about.get());
    axtest::displayLikeTheRoot(about);
    ASSERT_TRUE(pump([&] { return about->qurnVersionlabel()->text() == QLatin1String(axpeer::HomeServer::kServerVersion); }));
    EXPECT_EQ(peer.requestsFor(104, 204).size(), 1);
    EXPECT_EQ(about->lines()[2], "客户下载渠道：App Store下载");
    EXPECT_TRUE(about->lines().contains(get("about").toString()));
    EXPECT_EQ(about->lines().last(), QStringLiteral("版权所有：") + get("about_rights_holder").toString());
    ui.settle();
    ui.record(QStringLiteral("home_about"), about.get());
}

// Without texts in the settings the pages fall back to their defaults.
TEST_F(HomeFixture, HelpAndAboutDefaults)
{
    for (const char* key : {"serveices_help", "disclaimer", "about", "download_type"}) set(key, QString());
    set("sercices_telephone", QStringLiteral("95555,400-820-8888,javascript:alert(1)"));
    std::unique_ptr<AxHelpPage> help(static_cast<AxHelpPage*>(AxHelpPage::createHelpPage(QVariant())));
    window.addSubview(help.get());
    ui.settle();
    ASSERT_EQ(help->phoneButtons().size(), 3);
    // A tapped number dials without its dashes; a configured text that is no phone
    // number is not handed to the system.
    auto& app = axp::Application::sharedApplication();
    app.clearOpenedURLs();
    for (axp::Button* b : help->phoneButtons()) ASSERT_TRUE(ui.tap(b));
    EXPECT_EQ(app.openedURLs(), (QStringList{"tel://95555", "tel://4008208888"}));
    EXPECT_TRUE(ui.visibleTexts().filter(QStringLiteral("电话式主动客服\n欢迎拨打客服")).size() == 1) << "the default introduction";
    ASSERT_TRUE(ui.tap(QStringLiteral("免责声明")));
    EXPECT_NE(ui.find(QStringLiteral("配置文件里没有数据！")), nullptr);
    help.reset();
    std::unique_ptr<AxViewHelpAbout> about(static_cast<AxViewHelpAbout*>(AxViewHelpAbout::createAboutPage(QVariant())));
    ASSERT_EQ(about->lines().size(), 8) << "no about text";
    EXPECT_EQ(about->lines()[2], "客户下载渠道：App Store下载");
    EXPECT_TRUE(about->lines().last().startsWith(QStringLiteral("版权所有：")));
}

TEST_F(HomeFixture, RecommendSendsBothNumbers)
{
    set("user_telephone", QStringLiteral("13800000001"));
    std::unique_ptr<AxRecommendToFriendPage> page(
        static_cast<AxRecommendToFriendPage*>(AxRecommendToFriendPage::createPage(QVariant())));
    window.addSubview(page.get());
    page->mobileField()->setText(QStringLiteral("1390000000"));
    EXPECT_FALSE(page->recommend()) << "ten digits";
    ui.settle();
    EXPECT_NE(ui.find(QStringLiteral("手机号码错误，请检查输入")), nullptr);
    for (auto* a : ui.alerts()) a->dismissWithClickedButtonIndex(0, false);
    page->mobileField()->setText(QStringLiteral("13900000002"));
    ASSERT_TRUE(page->recommend());
    ASSERT_TRUE(pump([&] { return ui.find(QStringLiteral("成功推荐好友13900000002")) != nullptr; }));
    const auto sent = peer.requestsFor(101, 20453);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(QStringLiteral("l_action_in")), "1");
    EXPECT_EQ(sent[0].value(QStringLiteral("vc_mobile_tel")), "13900000002");
    EXPECT_EQ(sent[0].value(QStringLiteral("vc_mobile_tel2")), "13800000001");
    for (auto* a : ui.alerts()) a->dismissWithClickedButtonIndex(0, false);
}

// Without the user's own registered number the recommendation says so and sends nothing:
// the friend's number typed is not what is missing.
TEST_F(HomeFixture, RecommendWithoutTheUsersOwnNumberSaysSoAndSendsNothing)
{
    set("user_telephone", QString());
    std::unique_ptr<AxRecommendToFriendPage> page(
        static_cast<AxRecommendToFriendPage*>(AxRecommendToFriendPage::createPage(QVariant())));
    window.addSubview(page.get());
    page->mobileField()->setText(QStringLiteral("13900000002"));
    EXPECT_FALSE(page->recommend());
    ui.settle();
    EXPECT_NE(ui.find(QStringLiteral("您尚未登记本人手机号码，请先完成手机号码注册后再推荐好友")), nullptr);
    pump(nullptr, 100);
    EXPECT_TRUE(peer.requestsFor(101, 20453).isEmpty());
    for (auto* a : ui.alerts()) a->dismissWithClickedButtonIndex(0, false);
}

// The security assistant's "实时保护" switch turns on and off; a new page starts off.
TEST_F(HomeFixture, SecurityAssistantSwitchStartsOffOnEveryPage)
{
    loadComponentRegistry();
    for (bool first : {true, false}) {
        std::unique_ptr<AxSecurityAssistantPage> page(qobject_cast<AxSecurityAssistantPage*>(
            AxComponentFactory::sharedManager().createComponent(QStringLiteral("securityAssistant"), QVariant())));
        ASSERT_TRUE(page);
        page->setFrame(axp::Rect(0, 0, 320, 455));
        window.addSubview(page.get());
        ui.settle();
        ASSERT_TRUE(page->protectSwitch());
        EXPECT_FALSE(page->isProtectionOn());
        EXPECT_NE(ui.find(QStringLiteral("实时保护")), nullptr);
        if (!first) continue;
        ASSERT_TRUE(ui.tap(page->protectSwitch()));
        EXPECT_TRUE(page->isProtectionOn());
        EXPECT_EQ(axtest::UiDriver::textOf(page->protectSwitch()), "开");
        ASSERT_TRUE(ui.tap(page->protectSwitch()));
        EXPECT_FALSE(page->isProtectionOn());
        ASSERT_TRUE(ui.tap(page->protectSwitch()));
    }
}

} // namespace
