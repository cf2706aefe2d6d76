// The settings page's rows and resets, and the home index setting acting on the home
// page's own tiles.
#include "HomeFixture.h"

#include "home/AxHomePageForNARV.h"
#include "home/settings/AxHomeSettingPage.h"
#include "home/settings/AxSettingPage.h"
#include "info/messages/AxAfficheSettingPage.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "platform/UserDefaults.h"
#include "platform/ui/TableView.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "support/PageDisplay.h"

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
        AxSelfStockStore::resetForTesting();
        HomeFixture::TearDown();
    }
    // Scrolls the page's table until the row showing `text` lies wholly in the
    // window, then taps it.
    bool tapRow(const QString& text)
    {
        axp::TableView* table = settingsPage->table();
        const axp::Rect shown = window.bounds();
        for (qreal y = 0; y <= table->contentSize().height(); y += 50) {
            table->setContentOffset(axp::Point(0, y));
            ui.settle();
            axp::View* row = ui.find(text);
            while (row && !qobject_cast<axp::TableViewCell*>(row)) row = row->superview();
            if (row && shown.contains(row->convertRectToView(row->bounds(), nullptr))) return ui.tap(row);
        }
        return false;
    }
    std::unique_ptr<AxSettingPage> settingsPage;
    std::unique_ptr<AxHomeSettingPage> homeSetting;
    std::unique_ptr<AxHomePageForNARV> homePage;
};

// The page as the settings entry opens it (the component factory, shown as the root
// shows a page, rows and alert buttons tapped): no alert is drawn before its row is
// tapped; the lock time shows its value; "重置系统" empties the stored layers, the self
// stocks and the recently browsed stocks; "重置流量" dates the header.
TEST_F(Settings, ResetRestoresThePackagedDefaultsAndTrafficResets)
{
    loadComponentRegistry();
    const QString packagedLock = get("trade_timeinterval").toString();
    EXPECT_FALSE(packagedLock.isEmpty()) << "the package gives the lock time";
    set("trade_timeinterval", QStringLiteral("300"));
    set("home_indexs", QStringLiteral("4352-1A0001"));
    const QList<AxCodeInfo> packagedStocks = AxSelfStockStore::myStocks();
    const AxCodeInfo added(QStringLiteral("600519"), 0x1101);
    ASSERT_TRUE(AxSelfStockStore::addMyStock(added));
    AxSelfStockStore::addLastBrowseStock(AxCodeInfo(QStringLiteral("600036"), 0x1101));
    ASSERT_FALSE(AxSelfStockStore::lastBrowseStocks().isEmpty());
    settingsPage.reset(qobject_cast<AxSettingPage*>(
        AxComponentFactory::sharedManager().createComponent(QStringLiteral("settingpage"), QVariant())));
    ASSERT_TRUE(settingsPage);
    AxMessageCenter::setDefaultHandler(&bus);
    window.addSubview(settingsPage.get());
    axtest::displayLikeTheRoot(settingsPage);
    ui.settle();
    for (const char* alertText : {"确定重置流量统计？", "重置系统数据会清除已经保存的数据(自选信息、手机号码注册信息等)，确定执行？", "取消"})
        EXPECT_EQ(ui.find(QString::fromUtf8(alertText)), nullptr) << alertText << " drawn before its row was tapped";
    EXPECT_NE(ui.find(QStringLiteral("300 秒")), nullptr);
    EXPECT_EQ(settingsPage->rowTexts(QStringLiteral("sitechoice")).second, "当前站点:peer");
    EXPECT_EQ(settingsPage->headerText(1), "流量统计");
    EXPECT_TRUE(settingsPage->trafficText().endsWith(QStringLiteral("上次重置时间: 无数据!")));

    // "取消" changes nothing.
    ASSERT_TRUE(tapRow(QStringLiteral("重置系统")));
    ASSERT_EQ(ui.alerts().size(), 1);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    ui.settle();
    EXPECT_EQ(get("home_indexs").toString(), "4352-1A0001");
    EXPECT_TRUE(AxSelfStockStore::isMyStockContainCode(added));

    // Asked again (a new alert), "确定" resets.
    ASSERT_TRUE(tapRow(QStringLiteral("重置系统")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ui.settle();
    EXPECT_FALSE(get("home_indexs").isValid()) << "the stored layer is gone";
    EXPECT_EQ(get("trade_timeinterval").toString(), packagedLock);
    EXPECT_EQ(get("homepage-NewbleGuideNotice").toString(), "showed");
    EXPECT_NE(ui.find(QStringLiteral("数据重置完成")), nullptr);
    EXPECT_EQ(AxSelfStockStore::myStocks(), packagedStocks) << "the self stocks are the package's again";
    EXPECT_TRUE(AxSelfStockStore::lastBrowseStocks().isEmpty());
    // Whatever the store writes back later is the reset lists.
    AxSelfStockStore::saveMyStock();
    AxSelfStockStore::saveLastBrowseStocks();
    // Saved: a fresh load of the settings has the defaults too.
    AxConfigration::resetForTesting();
    AxConfigration::sharedManager().loadConfigData();
    EXPECT_FALSE(get("home_indexs").isValid());
    EXPECT_FALSE(get("my_stocks").toString().contains(QStringLiteral("600519")));
    EXPECT_FALSE(get("last_browse").toString().contains(QStringLiteral("600036")));
    for (int i = 0; i < 5 && !ui.alerts().isEmpty(); ++i) ui.pressAlertButton(0);

    // Reset traffic: the counters, the history and today's date in the header.
    axp::UserDefaults::standard().setValue(QStringLiteral("traffic_history"), QStringLiteral("2048"));
    axtest::displayLikeTheRoot(settingsPage);
    EXPECT_EQ(settingsPage->historyTraffic(), 2048u);
    ASSERT_TRUE(tapRow(QStringLiteral("重置流量")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    EXPECT_EQ(settingsPage->historyTraffic(), 0u);
    ui.settle();
    EXPECT_NE(ui.find(QStringLiteral("流量统计    上次重置时间: ") + axp::Clock::current().wallNow().toString(QStringLiteral("yyyy/MM/dd"))),
              nullptr);
}

// The announcement setting's switch is what the "公告设置" row shows.
// The update row's text: the server's suggested version when the package says so,
// else the store's, against this client's own; only a newer one offers the upgrade.
TEST_F(Settings, TheUpdateRowNamesANewerVersionOnly)
{
    loadComponentRegistry();
    settingsPage.reset(qobject_cast<AxSettingPage*>(
        AxComponentFactory::sharedManager().createComponent(QStringLiteral("settingpage"), QVariant())));
    ASSERT_TRUE(settingsPage);
    const struct { const char* upload; const char* suggested; const char* store; const char* text; } rows[] = {
        {"1", "99.0.0", "0.0.1", "当前最新版本为99.0.0，可以升级"},
        {"1", "0.0.1", "99.0.0", "当前已经是最新版本"},
        {"0", "99.0.0", "0.0.1", "当前已经是最新版本"},
        {"0", "0.0.1", "98.1.0", "当前最新版本为98.1.0，可以升级"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.upload) + " " + r.suggested + " " + r.store);
        set("appstore_upload", QString::fromLatin1(r.upload));
        set("c_update_sug_ver", QString::fromLatin1(r.suggested));
        set("appstore_version", QString::fromLatin1(r.store));
        const auto texts = settingsPage->rowTexts(QStringLiteral("update"));
        EXPECT_EQ(texts.first, QStringLiteral("软件升级"));
        EXPECT_EQ(texts.second, QString::fromUtf8(r.text));
    }
}

TEST_F(Settings, AnnouncementRowOpensItsSettingPage)
{
    loadComponentRegistry();
    settingsPage.reset(qobject_cast<AxSettingPage*>(
        AxComponentFactory::sharedManager().createComponent(QStringLiteral("settingpage"), QVariant())));
    ASSERT_TRUE(settingsPage);
    AxMessageCenter::setDefaultHandler(&bus);
    window.addSubview(settingsPage.get());
    axtest::displayLikeTheRoot(settingsPage);
    ui.settle();
    EXPECT_EQ(settingsPage->rowTexts(QStringLiteral("affiche")).second, "不显示");
    // The row opens this component (through the root, which this test has not).
    std::unique_ptr<AxAfficheSettingPage> affiche(qobject_cast<AxAfficheSettingPage*>(
        AxComponentFactory::sharedManager().createComponent(QStringLiteral("afficheSetting"), QVariant())));
    ASSERT_TRUE(affiche) << "a registered page";
    settingsPage->removeFromSuperview();
    window.addSubview(affiche.get());
    ui.settle();
    EXPECT_NE(ui.find(QStringLiteral("显示首页公告")), nullptr);
    ASSERT_TRUE(ui.tap(affiche->switchControl()));
    EXPECT_TRUE(get("sys-showAffiche").toBool());
    affiche.reset();
    window.addSubview(settingsPage.get());
    axtest::displayLikeTheRoot(settingsPage);
    ui.settle();
    EXPECT_NE(ui.find(QStringLiteral("显示")), nullptr);
}

// The package's settings page offers "推荐好友" under "帮助": its requirement is shipped.
TEST_F(Settings, ThePackagesSettingsPageOffersRecommendAFriend)
{
    loadComponentRegistry();
    settingsPage.reset(qobject_cast<AxSettingPage*>(
        AxComponentFactory::sharedManager().createComponent(QStringLiteral("settingpage"), QVariant())));
    ASSERT_TRUE(settingsPage);
    window.addSubview(settingsPage.get());
    axtest::displayLikeTheRoot(settingsPage);
    ui.settle();
    axp::TableView* table = settingsPage->table();
    table->setContentOffset(axp::Point(0, std::max<qreal>(0, table->contentSize().height() - table->height())));
    ui.settle();
    EXPECT_NE(ui.find(QStringLiteral("推荐好友")), nullptr) << "no row of its own under 帮助: "
                                                          << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Settings, HomeIndexSettingChangesWhichTilesShow)
{
    homePage.reset(static_cast<AxHomePageForNARV*>(AxHomePageForNARV::createPage(QVariant())));
    AxMessageCenter::setDefaultHandler(&bus);
    window.addSubview(homePage.get());
    homePage->componentDidDisplay();
    ASSERT_EQ(homePage->exponentScorll()->views().size(), 6);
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
    homeSetting->userSelectedRowWithInfo(0x1201, QStringLiteral("000001"), QStringLiteral("沛安银行"));
    EXPECT_EQ(homeSetting->tiles()[1]->code(), "000001");
    EXPECT_EQ(homeSetting->codeInfos()[1].toMap().value("code").toString(), "000001");
    // The rows show each tile's name and code in the page's own cells.
    window.addSubview(homeSetting.get());
    homeSetting->tableView()->reloadData();
    ui.settle();
    for (int row : {0, 1}) {
        auto* cell = qobject_cast<AxHomeSettingCell*>(homeSetting->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, row}));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->nameLabel()->text(), homeSetting->tiles()[row]->exponentName()->text());
        EXPECT_EQ(cell->codeLabel()->text(), homeSetting->tiles()[row]->code());
    }
    EXPECT_EQ(homeSetting->tiles()[1]->exponentName()->text(), QStringLiteral("沛安银行"));
    homeSetting->moveRow(5, 0);
    EXPECT_EQ(homeSetting->tiles()[0]->code(), "DJI");
    EXPECT_EQ(homeSetting->codeInfos()[0].toMap().value("code").toString(), "DJI");

    // Shown again, the home page stores and shows the new tiles with the peer's prices.
    homePage->componentDidDisplay();
    EXPECT_EQ(get("home_indexs").toString(), "20736-DJI,4352-1A0001,4609-000001,8960-HSI,4608-399006,17665-IF2406");
    ASSERT_TRUE(pump([&] {
        auto* t = qobject_cast<AxExponentScrollWidgets*>(homePage->exponentScorll()->views().value(2).data());
        return t && t->price() > 0;
    }));
    auto* replaced = qobject_cast<AxExponentScrollWidgets*>(homePage->exponentScorll()->views().value(2).data());
    EXPECT_EQ(replaced->exponentName()->text(), "沛安银行");
    EXPECT_EQ(replaced->price(), quotes->fixture().find(AxCodeInfo(QStringLiteral("000001"), 0x1201))->price);
}

} // namespace
