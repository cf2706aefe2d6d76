// The club edition's pages through the registry and the root against the peer: the
// column pager's requests and locks, the login it leads to and the tap it resumes, the
// experience login's checks and wait, the lists' paging, the detail and the home's
// club file.
#include "ClubFixture.h"

#include "config/AxFileCoder.h"
#include "config/AxURLUtil.h"
#include "home/AxHomePageForQELV.h"
#include "info/edition/AxInfoScrollPage.h"
#include "info/edition/AxInformationScrollDetailPage.h"
#include "info/edition/AxQELVInformationLists.h"
#include "platform/FileUtil.h"
#include "platform/ui/TextField.h"
#include "services/AxExperienceLoginPage.h"

using namespace clubtest;

namespace {

struct ClubPages : ClubFixture {
    // The pager, once its first column's lists arrived.
    ax::AxInfoScrollPage* openPager()
    {
        auto* p = open<ax::AxInfoScrollPage>("infoscrollpage");
        if (p)
            until([&] { return p->storedSections(0).has_value(); });
        return p;
    }
    // Taps the item titled `title` in the pager's shown column.
    bool tapItem(const QString& title)
    {
        driver->settle();
        axp::View* v = driver->find(title);
        while (v && !dynamic_cast<axp::TableViewCell*>(v))
            v = v->superview();
        return v && driver->tap(v);
    }
    ax::AxExperienceLoginPage* loginPage() { return presented<ax::AxExperienceLoginPage>(); }
    void fill(ax::AxExperienceLoginPage* p, const QString& card, const QString& pwd, const QString& code)
    {
        p->cardField()->setText(card);
        p->passwordField()->setText(pwd);
        p->codeField()->setText(code);
    }
};

} // namespace

TEST_F(ClubPages, PagerVerifiesThenAsksEachSubColumnInTurn)
{
    launchClub();
    auto* pager = openPager();
    ASSERT_NE(pager, nullptr);
    ASSERT_TRUE(pager->storedSections(0).has_value());
    // In the order sent: the verification of column 9100, then one index per sub-column.
    QStringList order;
    for (const axpeer::Request& r : peer.requests())
        if (r.system == 100 && (r.function == 710106 || r.function == 730011))
            order << (r.function == 710106 ? QStringLiteral("v:") + r.value(QStringLiteral("parent_service_no"))
                                           : QStringLiteral("i:") + r.value(QStringLiteral("service_no")) + QLatin1Char('/') +
                                                 r.value(QStringLiteral("start")) + QLatin1Char('/') + r.value(QStringLiteral("limit")));
    EXPECT_EQ(order, (QStringList{"v:9100", "i:9110/1/2", "i:9120/1/2", "i:20031/1/2"}));
    // Nobody logged in: the verification named nobody.
    EXPECT_FALSE(sent(100, 710106).first().columns.contains(QStringLiteral("app_client_id")));
    EXPECT_FALSE(sent(100, 710106).first().columns.contains(QStringLiteral("experience_no")));
    const QVariantList sections = *pager->storedSections(0);
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].toMap().value(QStringLiteral("title")), QStringLiteral("盘前策略"));
    EXPECT_EQ(sections[0].toMap().value(QStringLiteral("content")).toList().size(), 2);
    EXPECT_NE(driver->find(QStringLiteral("今日开盘策略")), nullptr) << "the first section is open";
    driver->record(QStringLiteral("club_infoscroll"));

    // The branch column without a login: the prompt only.
    ASSERT_TRUE(driver->tap(QStringLiteral("营业部岱舟策")));
    until([&] { return driver->find(QStringLiteral("您尚未登录,无法查看营业部相关资讯")) != nullptr; });
    EXPECT_NE(driver->find(QStringLiteral("您尚未登录,无法查看营业部相关资讯")), nullptr);
}

TEST_F(ClubPages, TapWithoutLoginLogsInByCardAndResumesThenLocksHold)
{
    launchClub([] { ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("experience_customer"), QStringLiteral("experience_customer")); });
    auto* pager = openPager();
    ASSERT_NE(pager, nullptr);
    // A public sub-column opens without any login.
    ASSERT_TRUE(tapItem(QStringLiteral("公开资讯")));
    ASSERT_TRUE(tapItem(QStringLiteral("市场周报")));
    ASSERT_TRUE(until([&] { return presented<ax::AxInformationScrollDetailPage>() != nullptr; }));
    root().back();
    driver->settle();
    ASSERT_TRUE(tapItem(QStringLiteral("盘前策略")));

    ASSERT_TRUE(tapItem(QStringLiteral("今日开盘策略")));
    ax::AxExperienceLoginPage* login = loginPage();
    ASSERT_NE(login, nullptr) << "the setting chose the card login";
    EXPECT_EQ(club().experienceFromPageIdentify, QStringLiteral("qelvInfoScrollPageClick"));
    fill(login, QStringLiteral("88001234"), QStringLiteral("123456"), login->codeLabel()->text());
    login->tradeLoginPress();
    ASSERT_TRUE(until([&] { return presented<ax::AxInformationScrollDetailPage>() != nullptr; }));
    auto* detail = presented<ax::AxInformationScrollDetailPage>();
    EXPECT_EQ(detail->data().title, QStringLiteral("今日开盘策略"));
    EXPECT_TRUE(club().isLogin && club().isByExpWay);
    EXPECT_TRUE(club().experienceParamsArray.isEmpty());
    const axpeer::Request verify = sent(100, 710106).last();
    EXPECT_EQ(verify.value(QStringLiteral("experience_no")), QStringLiteral("88001234")) << "the column is verified again by card";
    ASSERT_TRUE(until([&] { return detail->contentLabel()->text().contains(QStringLiteral("不构成投资建议")); }));
    // The server's day and time (20261218, 083000) as a date and a time of the clock.
    EXPECT_EQ(detail->dateLabel()->text(), QStringLiteral("2026/12/18  08:30:00"));
    driver->record(QStringLiteral("club_detail"));

    // The card opens 9110 but not 9120.
    root().back();
    // The column's lists again, asked with the card (three sub-columns once more).
    ASSERT_TRUE(until([&] { return count(100, 730011) == 6; }));
    until([&] { return false; }, 20);
    ASSERT_TRUE(tapItem(QStringLiteral("盘中快讯")));
    ASSERT_TRUE(tapItem(QStringLiteral("午间快讯")));
    ASSERT_TRUE(until([&] { return !alertText().isEmpty(); }));
    EXPECT_EQ(alertText(), QStringLiteral("抱歉,您没有查看资讯详情的权限！"));
    EXPECT_EQ(presented<ax::AxInformationScrollDetailPage>(), nullptr);
}

TEST_F(ClubPages, ExperienceLoginChecksTheFormAndWaitsAtMostTwelveSeconds)
{
    launchClub();
    auto* login = open<ax::AxExperienceLoginPage>("experienceloginpage");
    ASSERT_NE(login, nullptr);
    const QString code = login->codeLabel()->text();
    ASSERT_EQ(code.size(), 4);
    EXPECT_EQ(QSet<QChar>(code.begin(), code.end()).size(), 4) << "four different digits";
    driver->record(QStringLiteral("club_experience_login"));
    const struct {
        const char *card, *pwd;
        QString typed;
        const char* shown;
    } cases[] = {
        {"", "", code, "请输入体验卡账号"},
        {"88001234", "", code, "请输入体验卡密码"},
        {"88001234", "123456", QString(), "请输入验证码"},
        {"88001234", "123456", QLatin1Char(' ') + code, "验证码错误"},
    };
    for (const auto& c : cases) {
        fill(login, QString::fromUtf8(c.card), QString::fromUtf8(c.pwd), c.typed);
        login->tradeLoginPress();
        ASSERT_TRUE(until([&] { return !alertText().isEmpty(); }));
        EXPECT_EQ(alertText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(axp::AlertView::visibleAlerts().size(), 1) << "only the first failure";
        closeAlerts();
    }
    EXPECT_EQ(count(100, 710106), 0);
    // The wrong code was emptied and a new one drawn.
    EXPECT_TRUE(login->codeField()->text().isEmpty());
    EXPECT_EQ(login->codeLabel()->text().size(), 4);

    // A silent server: the wait ends after 12 s; no second login meanwhile.
    info->holdNext(100, 710106);
    fill(login, QStringLiteral("88001234"), QStringLiteral("123456"), login->codeLabel()->text());
    login->tradeLoginPress();
    ASSERT_TRUE(until([&] { return count(100, 710106) == 1; }));
    EXPECT_TRUE(login->isWaiting());
    EXPECT_FALSE(login->waitOverlay()->isHidden());
    login->tradeLoginPress();
    driver->advance(11'900);
    until([] { return false; }, 5);
    EXPECT_TRUE(login->isWaiting());
    EXPECT_EQ(count(100, 710106), 1) << "one login at a time";
    driver->advance(200);
    ASSERT_TRUE(until([&] { return !login->isWaiting(); }));
    EXPECT_TRUE(login->waitOverlay()->isHidden());
}

TEST_F(ClubPages, ExperienceLoginWithoutConfiguredColumnsIsADataError)
{
    launchClub([] { ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("qelvinfo_market_type"), QString()); });
    auto* login = open<ax::AxExperienceLoginPage>("experienceloginpage");
    ASSERT_NE(login, nullptr);
    fill(login, QStringLiteral("88001234"), QStringLiteral("123456"), login->codeLabel()->text());
    login->tradeLoginPress();
    ASSERT_TRUE(until([&] { return !alertText().isEmpty(); }));
    EXPECT_EQ(alertText(), QStringLiteral("服务器返回的数据错误"));
    closeAlerts();
    // A wrong password is the server's refusal: nothing of the card is kept.
    ax::AxTradeConfigration::resetForTesting();
    fill(login, QStringLiteral("88001234"), QStringLiteral("bad"), login->codeLabel()->text());
    login->tradeLoginPress();
    ASSERT_TRUE(until([&] { return !alertText().isEmpty(); }));
    EXPECT_EQ(alertText(), QStringLiteral("体验卡号或密码错误"));
    EXPECT_FALSE(club().isLogin);
    EXPECT_TRUE(club().experiencePwd.isEmpty());
}

TEST_F(ClubPages, SubColumnListPagesByTwenty)
{
    const struct {
        int total;
        std::vector<bool> endsAfter; // pageEnd after the first page, then each further one
    } cases[] = {{7, {true}}, {45, {false, false, true}}};
    launchClub();
    for (const auto& c : cases) {
        const QString no = QStringLiteral("93%1").arg(c.total);
        for (int i = 0; i < c.total; ++i) {
            axpeer::InfoServer::Title t;
            t.serialNo = QStringLiteral("%1%2").arg(no).arg(i, 3, 10, QLatin1Char('0'));
            t.title = QStringLiteral("条目%1").arg(i + 1);
            info->addTitle(no, t);
        }
        auto* list = open<ax::AxInformationScrollListPage>(
            "informationscrolllistpage", {{QStringLiteral("serviceNo"), no}, {QStringLiteral("title"), QStringLiteral("列表")},
                                          {QStringLiteral("serviceIndex"), no}});
        ASSERT_NE(list, nullptr);
        for (std::size_t page = 0; page < c.endsAfter.size(); ++page) {
            const int want = std::min<int>(c.total, 20 * int(page + 1));
            ASSERT_TRUE(until([&] { return list->table()->tableItemArray().size() == want; })) << c.total << " page " << page;
            EXPECT_EQ(list->table()->pageEnd(), c.endsAfter[page]) << c.total << " page " << page;
            if (page + 1 < c.endsAfter.size())
                list->table()->getScrollNextPage(); // what the table's pull past the end calls
        }
        EXPECT_EQ(sent(100, 730011).last().value(QStringLiteral("limit")), QStringLiteral("20"));
        root().back();
        driver->settle();
    }
}

TEST_F(ClubPages, DetailShowsSummaryTextOrAttachment)
{
    launchClub();
    const auto item = [](const char* index, const char* attach, const char* summary) {
        ax::AxInformationTitleContentCellData d;
        d.title = QStringLiteral("标题");
        d.serviceNo = QStringLiteral("9110");
        d.indexNo = QString::fromLatin1(index);
        d.atatchNum = QString::fromLatin1(attach);
        d.content = QString::fromUtf8(summary);
        return QVariantMap{{QStringLiteral("data"), QVariant::fromValue(d)}};
    };
    auto* text = open<ax::AxInformationScrollDetailPage>("informationscrolldetailpage", item("95001", "0", "  "));
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(until([&] { return !text->contentLabel()->text().isEmpty(); }));
    EXPECT_EQ(text->summaryLabel()->text(), QStringLiteral("------   无摘要信息"));
    EXPECT_EQ(text->atachButton(), nullptr);
    root().back();
    driver->settle();

    auto* attached = open<ax::AxInformationScrollDetailPage>("informationscrolldetailpage", item("95002", "1", "摘要"));
    ASSERT_NE(attached, nullptr);
    ASSERT_TRUE(until([&] { return attached->atachButton() != nullptr; }));
    EXPECT_EQ(count(100, 20524), 1) << "the attachment item asks no text";
    EXPECT_EQ(attached->webUrl(),
              QStringLiteral("http://127.0.0.1/attach?file_path=club/95002&real_file_name=%E7%83%AD%E7%82%B9%E5%89%8D%E7%9E%BB"
                             "%EF%BC%9A%E6%96%B0%E8%83%BD%E6%BA%90&atattch_ext=pdf"));
    EXPECT_TRUE(attached->contentLabel()->text().isEmpty());
    driver->record(QStringLiteral("club_detail_attachment"));
}

TEST_F(ClubPages, HomeFetchesTheClubFileOnlyWhenDue)
{
    // The club file as the server keeps it: enciphered as the package's (a file that does not
    // read would be set aside by the reader).
    const auto key = ax::AxURLUtil::dataFromAxUrl(ax::AxURLUtil::fileCoderKeyName());
    ASSERT_TRUE(key);
    const QByteArray club = ax::AxURLUtil::readsEncodedFilesPlain()
                                ? QByteArray("<r><product><introduction>新</introduction></product></r>")
                                : ax::AxFileCoder::encode("<r><product><introduction>新</introduction></product></r>", *key);
    startup->serveFileAs(QStringLiteral("lorv_ane.xml"), club);
    const struct {
        const char *sign, *fresh;
        bool fetches;
    } cases[] = {{"NO", "0", true}, {"YES", "0", false}, {"YES", "1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sign);
        const int before = count(104, 303);
        ax::AxConfigration::writeConfigWithKey(QStringLiteral("qelv_gold_sign_config"), QString::fromLatin1(c.sign));
        ax::AxConfigration::writeConfigWithKey(QStringLiteral("file_lorv_ane"), QString::fromLatin1(c.fresh));
        if (!delegate)
            launchClub();
        auto* home = open<ax::AxHomePageForQELV>("homepageforqelv");
        ASSERT_NE(home, nullptr);
        until([&] { return count(104, 303) > before; }, 60);
        EXPECT_EQ(count(104, 303) > before, c.fetches);
        if (c.fetches) {
            EXPECT_EQ(sent(104, 303).last().value(QStringLiteral("vc_file_name")), QStringLiteral("lorv_ane.xml"));
            ASSERT_TRUE(until([] {
                return ax::AxConfigration::readConfigWithKey(QStringLiteral("qelv_gold_sign_config")).toString() == "YES";
            }));
            const QString doc = ax::AxURLUtil::dataFilePathWithFileName(QStringLiteral("lorv_ane.xml"), ax::AxURLUtil::DocumentDirectory);
            EXPECT_EQ(axp::readFile(doc).value_or(QByteArray()), club);
            EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("file_lorv_ane")).toString(), QStringLiteral("NO"));
        }
        root().back();
        driver->settle();
    }
}

// The edition "rosk" on this home (application type 3 brings it here): page 2 is the one
// column of the "宝盒日报" entry of "home_info_no", twenty titles a page, asked when the
// customer pages to it; without that entry, the last entry's column.
TEST_F(ClubPages, TheRoskHomesSecondPageIsTheNamedColumn)
{
    const struct {
        const char *tabs, *column;
    } cases[] = {{"每日策略-4051,宝盒日报-4050,新闻-4052", "4050"}, {"每日策略-4051,新闻-4053", "4053"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabs);
        if (!delegate)
            launchClub([&c] {
                ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("rosk"));
                ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("source_of_information"), QStringLiteral("true"));
            });
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("home_info_no"), QString::fromUtf8(c.tabs));
        auto* home = open<ax::AxHomePageForQELV>("homepageforqelv");
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->pageView2(), nullptr);
        ax::AxInformationTableView* column = home->pageViewNARV();
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->menuItem()->serviceNO.value_or(QString()), QString::fromLatin1(c.column));
        const int before = count(100, 20526);
        home->pageContentView()->setContentOffset(axp::Point(home->pageContentView()->width(), 0), false);
        home->dealWithScollEndAciton();
        // The page's own titles (the marquee asks 20526 too).
        const auto asked = [&] {
            const QList<axpeer::Request> all = sent(100, 20526);
            for (int i = before; i < all.size(); ++i)
                if (all[i].value(QStringLiteral("l_service_no")) == QString::fromLatin1(c.column))
                    return true;
            return false;
        };
        EXPECT_TRUE(until(asked));
        root().back();
        driver->settle();
    }
}
