// The settings page's rows and resets, and the home index setting acting on the home
// page's own tiles.
#include "HomeFixture.h"

#include "home/AxHomePageForNARV.h"
#include "home/settings/AxHomeSettingPage.h"
#include "home/settings/AxSettingPage.h"
#include "platform/UserDefaults.h"

using namespace ax;

namespace {

using hometest::HomeFixture;

TEST(SettingRows, SectionsFollowTheEditionSwitches)
{
    using L = QList<QStringList>;
    struct Case {
        bool centre, lock, cultural, recommend, feedback;
        QStringList system;
    } cases[] = {
        {true, true, false, false, false, {"reset", "notify_center", "sitechoice", "affiche", "securityinformation", "reg_active", "trade_timeinterval"}},
        {true, false, true, false, false, {"reset", "notify_center", "sitechoice", "affiche", "reg_active", "trade_timeinterval"}},
        {false, true, true, false, false, {"reset", "sitechoice", "affiche", "trade_timeinterval"}},
        {false, true, false, true, true, {"reset", "sitechoice", "affiche", "securityinformation", "reg_active", "trade_timeinterval"}},
        {false, false, false, false, false, {"reset", "sitechoice", "affiche", "reg_active", "trade_timeinterval"}},
    };
    for (const Case& c : cases) {
        const L s = AxSettingPage::sectionsFor(c.centre, c.lock, c.cultural, c.recommend, c.feedback);
        ASSERT_EQ(s.size(), 4);
        EXPECT_EQ(s[0], c.system);
        EXPECT_EQ(s[1], (QStringList{"traffic", "reset_traffic"}));
        EXPECT_EQ(s[2], c.recommend ? QStringList({"help", "recommend"}) : QStringList{"help"});
        EXPECT_EQ(s[3], c.feedback ? QStringList({"feedback", "about"}) : QStringList{"about"});
    }
}

struct Settings : HomeFixture {
    void TearDown() override
    {
        settingsPage.reset();
        homeSetting.reset();
        homePage.reset();
        HomeFixture::TearDown();
    }
    std::unique_ptr<AxSettingPage> settingsPage;
    std::unique_ptr<AxHomeSettingPage> homeSetting;
    std::unique_ptr<AxHomePageForNARV> homePage;
};

TEST_F(Settings, ResetRestoresThePackagedDefaultsAndTrafficResets)
{
    set("trade_timeinterval", QStringLiteral("300"));
    set("home_indexs", QStringLiteral("4352-1A0001"));
    settingsPage.reset(static_cast<AxSettingPage*>(AxSettingPage::createSettingPage(QVariant())));
    AxMessageCenter::setDefaultHandler(&bus);
    window.addSubview(settingsPage.get());
    settingsPage->componentDidDisplay();
    ui.settle();
    EXPECT_EQ(settingsPage->rowTexts(QStringLiteral("trade_timeinterval")).second, "300 秒");
    EXPECT_EQ(settingsPage->rowTexts(QStringLiteral("sitechoice")).second, "当前站点:peer");
    EXPECT_EQ(settingsPage->headerText(1), "流量统计");
    EXPECT_TRUE(settingsPage->trafficText().endsWith(QStringLiteral("上次重置时间: 无数据!")));

    // "取消" changes nothing.
    settingsPage->tapRow(QStringLiteral("reset"));
    ASSERT_TRUE(settingsPage->resetAlert()->isVisible());
    settingsPage->resetAlert()->pressButtonAtIndex(1);
    EXPECT_EQ(get("home_indexs").toString(), "4352-1A0001");

    settingsPage->tapRow(QStringLiteral("reset"));
    settingsPage->resetAlert()->pressButtonAtIndex(0);
    ui.settle();
    EXPECT_FALSE(get("home_indexs").isValid()) << "the stored layer is gone";
    EXPECT_FALSE(get("trade_timeinterval").isValid());
    EXPECT_EQ(get("homepage-NewbleGuideNotice").toString(), "showed");
    EXPECT_NE(ui.find(QStringLiteral("数据重置完成")), nullptr);
    // Saved: a fresh load of the settings has the defaults too.
    AxConfigration::resetForTesting();
    AxConfigration::sharedManager().loadConfigData();
    EXPECT_FALSE(get("home_indexs").isValid());
    for (auto* a : ui.alerts()) a->dismissWithClickedButtonIndex(0, false);

    // Reset traffic: the counters, the history and today's date in the header.
    axp::UserDefaults::standard().setValue(QStringLiteral("traffic_history"), QStringLiteral("2048"));
    settingsPage->componentDidDisplay();
    EXPECT_EQ(settingsPage->historyTraffic(), 2048u);
    settingsPage->tapRow(QStringLiteral("reset_traffic"));
    settingsPage->trafficAlert()->pressButtonAtIndex(0);
    EXPECT_EQ(settingsPage->historyTraffic(), 0u);
    EXPECT_EQ(settingsPage->headerText(1),
              QStringLiteral("流量统计    上次重置时间: ") + axp::Clock::current().wallNow().toString(QStringLiteral("yyyy/MM/dd")));
}

TEST_F(Settings, HomeIndexSettingChangesWhichTilesShow)
{
    homePage.reset(static_cast<AxHomePageForNARV*>(AxHomePageForNARV::createPage(QVariant())));
    AxMessageCenter::setDefaultHandler(&bus);
    window.addSubview(homePage.get());
    homePage->componentDidDisplay();
    ASSERT_EQ(homePage->exponentScorll()->views().size(), 5);
    QVariantList codes;
    for (const auto& e : homePage->exponentCodeinfoArray()) codes.append(QVariantMap{{"code", e.code}, {"type", e.type}});
    homeSetting.reset(static_cast<AxHomeSettingPage*>(AxHomeSettingPage::createAxHomeSettingPage(
        QVariantMap{{"homeindexs", QVariant::fromValue<QObject*>(homePage->exponentScorll())}, {"homeindexCodeinfos", codes}})));
    ASSERT_TRUE(homeSetting);
    EXPECT_FALSE(AxHomeSettingPage::createAxHomeSettingPage(QVariant())) << "no parameters, no page";

    // A security another tile shows is refused.
    homeSetting->setCurrentRow(1);
    homeSetting->userSelectedRowWithInfo(0x1100, QStringLiteral("1A0001"), QStringLiteral("上证指数"));
    EXPECT_EQ(homeSetting->tiles()[1]->code(), "2A01");
    for (auto* a : ui.alerts()) a->dismissWithClickedButtonIndex(0, false);
    // Replace the second tile, then move the last to the top.
    homeSetting->userSelectedRowWithInfo(0x1201, QStringLiteral("000001"), QStringLiteral("平安银行"));
    EXPECT_EQ(homeSetting->tiles()[1]->code(), "000001");
    EXPECT_EQ(homeSetting->codeInfos()[1].toMap().value("code").toString(), "000001");
    homeSetting->moveRow(4, 0);
    EXPECT_EQ(homeSetting->tiles()[0]->code(), "DJI");
    EXPECT_EQ(homeSetting->codeInfos()[0].toMap().value("code").toString(), "DJI");

    // Shown again, the home page stores and shows the new tiles with the peer's prices.
    homePage->componentDidDisplay();
    EXPECT_EQ(get("home_indexs").toString(), "20736-DJI,4352-1A0001,4609-000001,8960-HSI,16641-IF2406");
    ASSERT_TRUE(pump([&] {
        auto* t = qobject_cast<AxExponentScrollWidgets*>(homePage->exponentScorll()->views().value(2).data());
        return t && t->price() > 0;
    }));
    auto* replaced = qobject_cast<AxExponentScrollWidgets*>(homePage->exponentScorll()->views().value(2).data());
    EXPECT_EQ(replaced->exponentName()->text(), "平安银行");
    EXPECT_EQ(replaced->price(), quotes->fixture().find(AxCodeInfo(QStringLiteral("000001"), 0x1201))->price);
}

} // namespace
