// The home announcement: the two setting formats, the decision by dates, force flag,
// switch and day choices, and the pop-up shown once per run through bus event 2013.
#include "CentreFixture.h"

#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "config/AxConfigrationHelpers.h"
#include "info/messages/AxAfficheView.h"
#include "platform/FileUtil.h"
#include "platform/Sandbox.h"
#include "platform/ui/Screen.h"

using namespace ax;

namespace ax {
extern const bool kAxHomePageForNARVRegistered;
}

namespace {

struct Affiche : centretest::CentreFixture {
    Affiche() { launchAtSetUp = false; }
    void SetUp() override
    {
        CentreFixture::SetUp();
        ASSERT_TRUE(ax::kAxHomePageForNARVRegistered);
        // The virtual clock's day is the announcements' "today".
        today = AxAfficheParam::stringToday();
    }
    void TearDown() override
    {
        if (AxAfficheView* v = AxAfficheView::current())
            delete v;
        CentreFixture::TearDown();
    }
    static void set(const char* key, const QVariant& v) { AxConfigration::writeConfigWithKey(QString::fromLatin1(key), v); }
    QString day(int offset) const
    {
        return QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
    }
    QString today;
};

} // namespace

TEST(AfficheSettings, BothFormatsAreReadAndBadOnesGiveNothing)
{
    EXPECT_EQ(AxAfficheParam::afficheInfo(QStringLiteral("2016-1-5,0,7,系统升级通知，请留意")),
              (QStringList{"2016-01-05", "0", "7", "系统升级通知，请留意"}));
    EXPECT_EQ(AxAfficheParam::afficheInfo(QStringLiteral("2016-01-05,1,12,a,b,c")),
              (QStringList{"2016-01-05", "1", "12", "a,b,c"}));
    for (const char* bad : {"", "2016-01-05,1", "2016-01-05;1,7,x", "2016/1/5,0,7,x"})
        EXPECT_FALSE(AxAfficheParam::afficheInfo(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(AxAfficheParam::afficheInfoEx(QStringLiteral("2016-01-05,2016-01-09,0,春节假期休市安排|2016-02-01,2016-02-02,1,x")),
              (QStringList{"2016-01-05", "2016-01-09", "0", "春节假期休市安排"}));
    EXPECT_EQ(AxAfficheParam::afficheInfoEx(QStringLiteral("2016-1-5,2016-1-9,Y,长假期间交易提示")),
              (QStringList{"2016-01-05", "2016-01-09", "Y", "长假期间交易提示"}));
    EXPECT_FALSE(AxAfficheParam::afficheInfoEx(QStringLiteral("2016-01-05,2016-01-09,0,短")));
    for (const auto& [flag, yes] : {std::pair{"1", true}, {"9", true}, {"Y", true}, {"t", true}, {"0", false}, {"N", false}, {"", false}})
        EXPECT_EQ(AxAfficheParam::forceFlag(QString::fromLatin1(flag)), yes) << flag;
}

TEST_F(Affiche, TheDecisionFollowsDatesForceSwitchAndDayChoices)
{
    auto due = [&](const QString& dayText, const QString& ex = QString()) {
        set("homeaffiche", dayText);
        set("homeaffiche_ex", ex);
        return AxAfficheParam::afficheParam().ifAfficheNeedShow();
    };
    // Without the switch only forced announcements show; another day never.
    EXPECT_FALSE(due(today + QStringLiteral(",0,7,今日公告")));
    EXPECT_TRUE(due(today + QStringLiteral(",1,7,今日公告")));
    EXPECT_FALSE(due(day(-1) + QStringLiteral(",1,7,昨日公告")));
    set("sys-showAffiche", true);
    EXPECT_TRUE(due(today + QStringLiteral(",0,7,今日公告")));
    // A period: its first and last day, not the day after.
    const QString text = QStringLiteral(",0,period notice for the long holiday");
    EXPECT_TRUE(due(QString(), today + QLatin1Char(',') + day(2) + text));
    EXPECT_TRUE(due(QString(), day(-2) + QLatin1Char(',') + today + text));
    EXPECT_FALSE(due(QString(), day(-3) + QLatin1Char(',') + day(-1) + text));
    // "Not again" for index 7 today hides 7, not 8; on another day 7 shows again.
    set("sys-noNoticeIndexArray", QStringList{today, QStringLiteral("7")});
    EXPECT_FALSE(due(today + QStringLiteral(",0,7,今日公告")));
    EXPECT_TRUE(due(today + QStringLiteral(",0,8,另一公告")));
    set("sys-noNoticeIndexArray", QStringList{day(-1), QStringLiteral("7")});
    EXPECT_TRUE(due(today + QStringLiteral(",0,7,今日公告")));
}

// The home page raises the run's announcement as it is made: the root answers its bus
// event and the message centre shows the pop-up over the root's view, once per run.
TEST_F(Affiche, TheHomeRaisesThePopUpOnceAndItsBoxRemembersTheDay)
{
    launchShell([&] {
        set("sys-showAffiche", true);
        set("homeaffiche", today + QStringLiteral(",0,7,尊敬的客户：本周六凌晨进行系统升级，届时暂停服务。"));
    });
    ASSERT_TRUE(pump([] { return AxAfficheView::current() != nullptr; }));
    AxAfficheView* view = AxAfficheView::current();
    EXPECT_EQ(view->superview(), AxViewController::sharedManager().view());
    EXPECT_EQ(view->frame(), axp::Rect(5, 76, axp::Screen::main().pageSize().width() - 10, 328));
    driver->settle();
    ASSERT_NE(driver->find(QStringLiteral("首页公告")), nullptr);
    ASSERT_NE(driver->find(QStringLiteral("此公告下次不显示")), nullptr);
    driver->record(QStringLiteral("info_home_affiche"));

    ASSERT_TRUE(driver->tap(driver->find(QStringLiteral("此公告下次不显示"))));
    EXPECT_EQ(AxConfigration::readConfigWithKey(QStringLiteral("sys-noNoticeIndexArray")).toStringList(),
              (QStringList{today, QStringLiteral("7")}));
    ASSERT_TRUE(driver->tap(view->closeButton()));
    driver->settle();
    EXPECT_EQ(AxAfficheView::current(), nullptr);
    EXPECT_FALSE(AxAfficheParam::afficheParam().ifAfficheNeedShow()) << "index 7 is not shown again today";

    // Another home made in the same run raises nothing, even for an announcement due.
    set("homeaffiche", today + QStringLiteral(",1,8,另一公告"));
    ASSERT_TRUE(open("homepagefornarv"));
    pump(nullptr, 200);
    driver->settle();
    EXPECT_EQ(AxAfficheView::current(), nullptr);
}

// A forced announcement comes up once, whatever the switch says; once it has been on the
// screen the customer's 不显示 holds for it as for any other, and a new forced one shows.
TEST_F(Affiche, AForcedAnnouncementShowsOnceThenTheSwitchDecides)
{
    const QString forced = today + QStringLiteral(",1,7,系统升级公告：本周六凌晨暂停服务。");
    launchShell([&] {
        set("sys-showAffiche", false);
        set("homeaffiche", forced);
    });
    ASSERT_TRUE(pump([] { return AxAfficheView::current() && AxAfficheView::current()->superview(); }));
    ASSERT_TRUE(driver->tap(AxAfficheView::current()->closeButton()));
    driver->settle();
    EXPECT_EQ(AxAfficheView::current(), nullptr);
    // The next launch reads the same settings: the one already shown stays away.
    EXPECT_FALSE(AxAfficheParam::afficheParam().ifAfficheNeedShow()) << "a forced announcement shown at every launch";
    set("homeaffiche", today + QStringLiteral(",1,8,另一条强制公告"));
    EXPECT_TRUE(AxAfficheParam::afficheParam().ifAfficheNeedShow()) << "a new forced announcement is shown";
    set("homeaffiche", forced);
    set("sys-showAffiche", true);
    EXPECT_TRUE(AxAfficheParam::afficheParam().ifAfficheNeedShow()) << "the switch on shows it as any other";
}

// What the next launch reads is the settings file: a forced announcement once put on
// screen stays away at every later start, its one mark neither changes nor multiplies,
// and the file holds no character the property list cannot keep. A mark an earlier build
// left (its parts joined by the separator the file turned into U+FFFD) still counts, and
// gives way to the new one when that announcement is put on screen again.
TEST_F(Affiche, AForcedAnnouncementsMarkSurvivesTheSettingsFileAndDoesNotGrow)
{
    const QString forced = today + QStringLiteral(",1,7,系统升级公告：本周六凌晨暂停服务。");
    const QString documents = axp::Sandbox::documentsDir() + QStringLiteral("/data.plist");
    launchShell([&] {
        set("sys-showAffiche", false);
        set("homeaffiche", forced);
    });
    ASSERT_TRUE(pump([] { return AxAfficheView::current() && AxAfficheView::current()->superview(); }));
    ASSERT_TRUE(driver->tap(AxAfficheView::current()->closeButton()));
    driver->settle();
    const auto marks = [] { return AxConfigration::readConfigWithKey(QStringLiteral("sys-forcedAfficheShown")).toStringList(); };
    // Three more starts, each reading the file the last one left.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(AxConfigration::sharedManager().saveFileDic());
        AxConfigration::resetForTesting();
        AxConfigration::sharedManager().loadConfigData();
        set("homeaffiche", forced);
        EXPECT_FALSE(AxAfficheParam::afficheParam().ifAfficheNeedShow()) << "a forced announcement shown at every launch";
        EXPECT_EQ(marks().size(), 1);
        EXPECT_EQ(AxAfficheView::showAffiche(), nullptr);
    }
    const QString file = QString::fromUtf8(axp::readFile(documents).value_or(QByteArray()));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_FALSE(file.contains(QChar(0xFFFD))) << "a mark the file could not keep";

    // An earlier build's mark of another forced announcement, as the file kept it.
    const QString older = today + QStringLiteral(",1,8,另一条强制公告");
    set("homeaffiche", older);
    AxAfficheParam p = AxAfficheParam::afficheParam();
    const QString earlierMark =
        QStringList{QStringLiteral("1"), p.sDate, p.sDate2, p.affixIdx, p.url}.join(QChar(0xFFFD));
    set("sys-forcedAfficheShown", marks() << earlierMark);
    ASSERT_TRUE(AxConfigration::sharedManager().saveFileDic());
    AxConfigration::resetForTesting();
    AxConfigration::sharedManager().loadConfigData();
    set("homeaffiche", older);
    EXPECT_FALSE(AxAfficheParam::afficheParam().ifAfficheNeedShow()) << "an earlier build's mark is honoured";
    // Put on screen again (the switch now on): its earlier mark gives way to one new mark.
    set("sys-showAffiche", true);
    AxAfficheView* view = AxAfficheView::showAffiche();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(marks().size(), 2);
    EXPECT_FALSE(marks().contains(earlierMark));
    delete view;
}
