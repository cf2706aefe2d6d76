// Help, about and recommend-a-friend pages: texts from the settings, dialling without
// dashes, and the recommendation sent to the peer with both numbers.
#include "HomeFixture.h"

#include "home/settings/AxHelpPages.h"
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

TEST_F(HomeFixture, HelpAndAboutShowTheSettingsTexts)
{
    set("sercices_telephone", QStringLiteral("95555,400-820-8888,021-1234"));
    set("download_type", QString());
    std::unique_ptr<AxHelpPage> help(static_cast<AxHelpPage*>(AxHelpPage::createHelpPage(QVariant())));
    window.addSubview(help.get());
    ui.settle();
    EXPECT_EQ(help->segmentTitles(), (QStringList{"客服中心", "免责声明", "快捷键"}));
    ASSERT_EQ(help->phoneButtons().size(), 3);
    EXPECT_EQ(help->phoneButtons()[1]->top() - help->phoneButtons()[0]->top(), 40);
    EXPECT_EQ(help->onClickTel(help->phoneButtons()[1]), "tel://4008208888");
    EXPECT_TRUE(ui.visibleTexts().filter(QStringLiteral("电话式主动客服\n欢迎拨打客服")).size() == 1) << "the default introduction";
    ui.screenshot(QStringLiteral("home_help"), help.get());
    ASSERT_TRUE(ui.tap(QStringLiteral("免责声明")));
    EXPECT_EQ(help->paneShown(), 1);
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

} // namespace
