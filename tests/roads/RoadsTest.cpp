// Two roads walked as a customer walks them, through the client's own wiring (the
// services the program installs, the application delegate's launch with the real
// start-up screen, the built bundle) against the in-process peer with the servers the
// peer program runs, on the virtual clock:
//  - the information centre: the start-up's announcement pops up once over the home,
//    the home's 资讯中心 opens the centre, a column lists its titles, a title opens its
//    detail, back returns to the centre and 首页 leads home;
//  - the stock page found by the search: its 新闻 tab is the information server's news
//    page and F10 its web profile; on the classic page its 信息地雷 lists the stock's
//    titles, a title opens its detail, and F10 opens the native profile's chapters;
//  - the hybrid home of the edition whose home is a web package: its scripts get the
//    quotes, a quote card opens the stock page on that security, back returns to the
//    hybrid home, which hears "resume".
#include "support/RoadFixture.h"

#include "hybrid/pages/HyBirdHomePage.h"
#include "info/centre/AxInfoTitleListView.h"
#include "info/centre/AxInformationDetailPage.h"
#include "info/centre/AxInformationF10Page.h"
#include "info/centre/AxInformationPage.h"
#include "info/messages/AxAfficheView.h"
#include "hybrid/pages/AxWebPages.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "quote/stock/AxCompositeHeadView.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/classic/AxCompositePage.h"
#include "quote/stock/AxStockTitleView.h"
#include "quote/selfstock/AxSearchView.h"
#include "quote/selfstock/AxSelfStockServices.h"
#include "MainFrame/splash/AxSplashPage.h"

#include <QDate>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <QtEndian>

namespace {

// As in the program: the placeholder page's object file carries registrations.
[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

class Roads : public axtest::RoadFixture {
protected:
    void openPfFromTheSearch();
    void TearDown() override
    {
        delete ax::AxAfficheView::current();
        RoadFixture::TearDown();
    }
};

} // namespace

// The start-up's background thread held up at its work (its read of the my-stocks list on a
// busy disk): the test's steps of the clock wait for it, so the clock does not run out the
// start-up's waits while the thread is away, and the home comes within the usual wait.
TEST_F(Roads, AStartUpThreadHeldUpAtItsWorkHoldsTheTestsClock)
{
    auto held = std::make_shared<std::atomic<bool>>(false);
    ax::AxSplashPage::setMyStocksReader([held] {
        if (!held->exchange(true))
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
        return QStringList();
    });
    const axp::Millis start = clock->clock.monotonicMs();
    launch();
    const bool home = waitFor([this] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); });
    ax::installSelfStockServices(); // the program's own reader again
    EXPECT_TRUE(held->load());
    ASSERT_TRUE(home) << presentedClass().toStdString() << " after " << clock->clock.monotonicMs() - start
                      << " ms of the test's clock";
}

TEST_F(Roads, TheAnnouncementThenTheInformationCentreToATitlesDetailAndHome)
{
    // The peer's start-up carries this run's announcement (the client's day is the
    // virtual clock's).
    home->serveAnnouncement(QDate::fromString(ax::AxAfficheParam::stringToday(), QStringLiteral("yyyy-MM-dd")));
    launch();
    auto atHome = [this] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); };
    ASSERT_TRUE(waitFor(atHome)) << presentedClass().toStdString();
    ASSERT_FALSE(ax::AxConfigration::readConfigWithKey(QStringLiteral("homeaffiche_ex")).toString().isEmpty())
        << "the start-up stored the announcement";
    ASSERT_TRUE(waitFor([&] { return ax::AxAfficheView::current() != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return showsText(axpeer::HomeServer::announcementText()); })) << screen().toStdString();
    driver->record(QStringLiteral("road_01_announcement"));
    ASSERT_TRUE(driver->tap(ax::AxAfficheView::current()->closeButton()));
    ASSERT_TRUE(waitFor([] { return ax::AxAfficheView::current() == nullptr; }));

    // The home's 资讯中心: the column strip of the peer's tree and the first column's titles.
    auto centre = [this] { return presented<ax::AxInformationPage>(); };
    ASSERT_TRUE(tapText(QStringLiteral("资讯中心"))) << screen().toStdString();
    ASSERT_TRUE(waitFor([&] { return centre() && centre()->tableView()->titles().size() == 20; }))
        << presentedClass().toStdString() << ": " << screen().toStdString();
    for (const char* column : {"要闻", "公司", "行业", "市场"})
        EXPECT_TRUE(showsText(QString::fromUtf8(column))) << column;
    driver->record(QStringLiteral("road_02_centre"));

    // Another column asks its own titles; until they come (the tap's own turn of the loop
    // cannot bring them), the first column's titles no longer stand under its name.
    const int asked = int(peer.requestsFor(100, 20526).size());
    const QString firstColumnTitle = centre()->tableView()->titles().first().title;
    ASSERT_TRUE(tapText(QStringLiteral("公司")));
    EXPECT_TRUE(centre()->tableView()->titles().isEmpty());
    EXPECT_FALSE(showsText(firstColumnTitle));
    ASSERT_TRUE(waitFor([&] {
        const auto r = peer.requestsFor(100, 20526);
        return int(r.size()) > asked && r.last().value(QStringLiteral("l_service_no")) == QStringLiteral("2002") &&
               !centre()->tableView()->titles().isEmpty() && !centre()->tableView()->gettingData();
    }));
    const QString title = centre()->tableView()->titles().first().title;
    driver->record(QStringLiteral("road_03_column"));

    // A title opens its detail with the server's text laid out (tapped once the column's
    // page has come to rest under the finger).
    ASSERT_TRUE(waitFor([&] { return tapText(title); })) << title.toStdString();
    auto detail = [this] { return presented<ax::AxInformationDetailPage>(); };
    ASSERT_TRUE(waitFor([&] { return detail() && !peer.requestsFor(100, 20524).isEmpty() && !detail()->content().isEmpty(); }))
        << presentedClass().toStdString() << ": " << screen().toStdString();
    EXPECT_TRUE(showsText(title));
    driver->record(QStringLiteral("road_04_detail"));

    // Back to the column by the bar's back arrow, back home; the announcement does not come
    // again in this run.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return centre() != nullptr; }));
    // The centre is a page of the bottom menu: 首页 leads home.
    ASSERT_TRUE(tapText(QStringLiteral("首页")));
    ASSERT_TRUE(waitFor(atHome)) << presentedClass().toStdString();
    EXPECT_EQ(ax::AxAfficheView::current(), nullptr);
    driver->record(QStringLiteral("road_05_home"));
}

// The stock page found by the search for "600": 鹏丰银行, shown by whichever page the
// registry binds to "compositepage".
void Roads::openPfFromTheSearch()
{
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }));
    ASSERT_TRUE(tapText(QStringLiteral("行情")));
    ASSERT_TRUE(waitFor([&] {
        const auto search = driver->views([](axp::View* v) { return v->objectName() == QLatin1String("top_icon_search"); });
        return !search.isEmpty() && driver->tap(search.last());
    }));
    ASSERT_TRUE(waitFor([&] { return driver->keyboardShown(); }));
    for (const QChar k : QStringLiteral("600"))
        ASSERT_TRUE(driver->tapKey(QString(k)));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("鹏丰银行")); })) << screen().toStdString();
}

TEST_F(Roads, TheDefaultStockPagesNewsTabAndF10AreTheInformationServersWebPages)
{
    launch();
    openPfFromTheSearch();
    auto stock = [this] { return presented<ax::AxNewCompositePage>(); };
    ASSERT_TRUE(waitFor([&] { return stock() && stock()->titleView()->name() == QStringLiteral("鹏丰银行"); }))
        << presentedClass().toStdString();
    if (stock()->viewForSwitchCrossScreen())
        ASSERT_TRUE(driver->tap(stock()->viewForSwitchCrossScreen()));

    // The 新闻 tab, chosen first, is the information server's news page of the stock.
    ASSERT_TRUE(waitFor([&] { return stock()->webView() != nullptr; }));
    EXPECT_TRUE(stock()->webViewUrlString().contains(QStringLiteral("news_app.html?stock_code=600000.SS")))
        << stock()->webViewUrlString().toStdString();
    EXPECT_TRUE(stock()->webViewUrlString().contains(QStringLiteral("scon=news_stock")));
    EXPECT_TRUE(peer.requestsFor(104, 207).isEmpty()) << "no title list under the tab";
    driver->record(QStringLiteral("road_20_stock_news_web"));

    // The more menu's F10 and the head strip: the web profile of the stock.
    auto profile = [this] { return presented<ax::AxWebInfoListPage>(); };
    ASSERT_TRUE(driver->tap(stock()->customBar()->moreBtn()));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("F10")); }));
    ASSERT_TRUE(waitFor([&] { return profile() != nullptr; })) << presentedClass().toStdString();
    EXPECT_EQ(profile()->pageType(), QStringLiteral("webF10"));
    EXPECT_TRUE(profile()->pageURL().contains(QStringLiteral("stocks_business_app.html"))) << profile()->pageURL().toStdString();
    driver->record(QStringLiteral("road_21_stock_web_f10"));
    ASSERT_TRUE(driver->tap(profile()->backButton()));
    ASSERT_TRUE(waitFor([&] { return stock() != nullptr; }));
    driver->drag(axp::Point(160, 150), axp::Point(160, 550));
    ASSERT_TRUE(waitFor([&] { return driver->tap(stock()->headView()->headInfoView()); }));
    ASSERT_TRUE(waitFor([&] { return profile() != nullptr; })) << presentedClass().toStdString();
    EXPECT_EQ(profile()->pageType(), QStringLiteral("webF10"));
    ASSERT_TRUE(driver->tap(profile()->backButton()));
    ASSERT_TRUE(waitFor([&] { return stock() != nullptr; }));
    EXPECT_TRUE(peer.requestsFor(104, 501).isEmpty()) << "the native profile is not asked";
}

// An edition whose registry binds "compositepage" to the classic page: its "信息地雷" lists
// the stock's titles, a title opens its detail, and F10 is the native company profile.
TEST_F(Roads, TheClassicStockPagesTitlesOpenTheirDetailAndItsF10TheNativeProfile)
{
    // The registry keeps the first binding of a name: this one, made before the bundle's.
    ASSERT_TRUE(ax::AxComponentFactory::sharedManager().registerComponent(
        QStringLiteral("compositepage"), QStringLiteral("AxCompositePage"), QStringLiteral("createPage:")));
    launch({QStringLiteral("source_of_information=true")});
    openPfFromTheSearch();
    auto stock = [this] { return presented<ax::AxCompositePage>(); };
    ASSERT_TRUE(waitFor([&] { return stock() && stock()->staticInfo().basicInfo().name() == QStringLiteral("鹏丰银行"); }))
        << presentedClass().toStdString();

    // 信息地雷: the stock's titles from the access server (104/207), sized to its rows.
    auto list = [&] { return qobject_cast<ax::AxInfoTitleListView*>(stock()->infoTitleList()); };
    ASSERT_TRUE(waitFor([&] { return list() && !list()->isHidden() && !list()->objectArray().isEmpty(); }));
    ASSERT_FALSE(peer.requestsFor(104, 207).isEmpty());
    EXPECT_EQ(peer.requestsFor(104, 207).last().value(QStringLiteral("vc_code")), QStringLiteral("600000"));
    const int rows = int(list()->objectArray().size());
    EXPECT_EQ(list()->height(), ax::AxInfoTitleListView::heightFor(rows));
    const ax::AxInfoTitleModel first = list()->objectArray().first();
    driver->drag(axp::Point(160, 420), axp::Point(160, 120));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("信息地雷")) && showsText(first.title); })) << screen().toStdString();
    driver->record(QStringLiteral("road_22_classic_titles"));

    // A title opens the stock information detail with the article's text.
    ASSERT_TRUE(waitFor([&] { return tapText(first.title); }));
    auto detail = [this] { return presented<ax::AxInformationDetailPage>(); };
    ASSERT_TRUE(waitFor([&] { return detail() && !detail()->content().isEmpty(); }))
        << presentedClass().toStdString() << ": " << screen().toStdString();
    EXPECT_EQ(detail()->type(), ax::AxInformationDetailPage::Stock) << "the stock information detail";
    EXPECT_EQ(detail()->serialNO(), first.serialNO);
    EXPECT_EQ(detail()->url(), first.URL);
    driver->record(QStringLiteral("road_23_classic_title_detail"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return stock() != nullptr; }));

    // The more menu's F10: the native profile, its index (104/501) then the first
    // chapter's piece (104/502) by the chapter's path, offset and length.
    const int indexes = int(peer.requestsFor(104, 501).size());
    ASSERT_TRUE(driver->tap(stock()->menuMore()));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("F10")); })) << screen().toStdString();
    auto f10 = [this] { return presented<ax::AxInformationF10Page>(); };
    ASSERT_TRUE(waitFor([&] {
        return f10() && !f10()->chapters().isEmpty() && f10()->informationView()->detailView() &&
               !f10()->informationView()->detailView()->contentLabel()->text().isEmpty();
    })) << presentedClass().toStdString() << ": " << screen().toStdString();
    ASSERT_EQ(int(peer.requestsFor(104, 501).size()), indexes + 1);
    EXPECT_EQ(peer.requestsFor(104, 501).last().value(QStringLiteral("vc_code")), QStringLiteral("600000"));
    const auto chapter = peer.requestsFor(104, 502).last();
    const ax::AxF10IndexItem& head = f10()->chapters().first();
    EXPECT_EQ(chapter.value(QStringLiteral("vc_code")), QStringLiteral("600000"));
    EXPECT_EQ(chapter.value(QStringLiteral("vc_filepath")), head.indexFilePath);
    EXPECT_EQ(chapter.value(QStringLiteral("l_offset")), QString::number(head.indexOffset));
    EXPECT_EQ(chapter.value(QStringLiteral("l_length")), QString::number(head.indexLength));
    EXPECT_TRUE(showsText(head.indexTitle));
    driver->record(QStringLiteral("road_24_classic_f10"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return stock() != nullptr; }));
}

// "show_type_home" 1: the start-up makes the hybrid home ready before it enters the home,
// also in an edition whose home is another page.
TEST_F(Roads, ShowTypeHomeOneHasTheStartUpPrepareTheHybridHome)
{
    delete ax::HyBirdHomePage::preparedPage();
    launch({QStringLiteral("show_type_home=1")});
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }))
        << presentedClass().toStdString();
    ax::HyBirdHomePage* prepared = ax::HyBirdHomePage::preparedPage();
    ASSERT_NE(prepared, nullptr) << "the start-up made the hybrid home";
    EXPECT_EQ(prepared->targetName, QStringLiteral("homepage"));
    EXPECT_EQ(ax::HyBirdHomePage::getHybirdPage(), prepared) << "the one page of the process";
    // Made ahead, not shown: its start page waits for its first showing, and no web
    // engine runs for it meanwhile.
    EXPECT_TRUE(prepared->startPagePending());
    EXPECT_FALSE(prepared->hybridController()->webView()->engineView());
    delete prepared;
}

TEST_F(Roads, TheHybridHomeQuotesAStockPageAndBack)
{
    launch({QStringLiteral("custumer_type_flag=dunmere"), QStringLiteral("CFBundleDisplayName=掌上证券")});
    auto hybrid = [this] { return presented<ax::HyBirdHomePage>(); };
    ASSERT_TRUE(waitFor([&] { return hybrid() != nullptr; })) << presentedClass().toStdString();
    axp::WebView* web = hybrid()->hybridController()->webView();
    // The page's scripts have the settings, the index quotes and the product list.
    ASSERT_TRUE(scriptHolds(web, QStringLiteral("window.ax && ax.config && ax.quotes && ax.product")));
    const QString firstCode = js(web, QStringLiteral("ax.quotes.data[0].code"));
    ASSERT_FALSE(firstCode.isEmpty());
    EXPECT_EQ(js(web, QStringLiteral("ax.config.CFBundleDisplayName")), QStringLiteral("\"掌上证券\""));
    driver->record(QStringLiteral("road_10_hybrid_home"));

    // The first quote card opens the stock page on that security.
    js(web, QStringLiteral("document.querySelector('#indexQuotes .quote').click(), 1"));
    auto stock = [this] { return presented<ax::AxNewCompositePage>(); };
    ASSERT_TRUE(waitFor([&] { return stock() && QStringLiteral("\"%1\"").arg(stock()->titleView()->code()) == firstCode; }))
        << presentedClass().toStdString() << ": " << screen().toStdString();
    driver->record(QStringLiteral("road_11_stock"));

    // Back: the hybrid home again, told it is shown once more.
    js(web, QStringLiteral("ax.resumed = 0"));
    ASSERT_TRUE(waitFor([&] { return back(); }, 20));
    ASSERT_TRUE(waitFor([&] { return hybrid() != nullptr; })) << presentedClass().toStdString();
    EXPECT_TRUE(scriptHolds(web, QStringLiteral("ax.resumed >= 1"), 5000));
    driver->record(QStringLiteral("road_12_hybrid_home_again"));
}

// A stock opened from the search: back returns to where the search was opened, with the
// search again as it was left (the text typed and its results), from the home's search and
// from the self-stock tab's alike; 取消 then leaves the search on that page.
TEST_F(Roads, BackFromAStockTheSearchOpenedShowsTheSearchAgainWhereItWasOpened)
{
    launch();
    auto searchShown = [this] { return root().searchView() && root().searchView()->superview() && root().searchView()->window(); };
    auto search = [this] { return qobject_cast<ax::AxSearchView*>(root().searchView()); };
    auto stock = [this] { return presented<ax::AxNewCompositePage>(); };
    struct Entry {
        const char* tab;        // the bottom-menu entry the search is opened on
        const char* pageClass;  // the page under the search
    };
    for (const Entry e : {Entry{"首页", "ax::AxHomePage"}, Entry{"自选", "ax::AxNewSelfStockPage"}}) {
        SCOPED_TRACE(e.tab);
        ASSERT_TRUE(waitFor([&] { return tapText(QString::fromUtf8(e.tab)); })) << screen().toStdString();
        ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String(e.pageClass)); })) << presentedClass().toStdString();
        QObject* opener = root().presentedPage();
        ASSERT_TRUE(waitFor([&] {
            // The home's bar button, the self-stock page's own.
            const auto buttons = driver->views([](axp::View* v) {
                return v->objectName() == QLatin1String("top_icon_search") || v->objectName() == QLatin1String("navSearch");
            });
            return !buttons.isEmpty() && driver->tap(buttons.last());
        }));
        ASSERT_TRUE(waitFor([&] { return searchShown() && driver->keyboardShown(); }));
        for (const QChar k : QStringLiteral("600"))
            ASSERT_TRUE(driver->tapKey(QString(k)));
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("鹏丰银行")); })) << screen().toStdString();
        const int results = int(search()->results().size());
        ASSERT_TRUE(tapText(QStringLiteral("鹏丰银行")));
        ASSERT_TRUE(waitFor([&] { return stock() && stock()->titleView()->name() == QStringLiteral("鹏丰银行"); }))
            << presentedClass().toStdString();
        if (stock()->viewForSwitchCrossScreen())
            ASSERT_TRUE(driver->tap(stock()->viewForSwitchCrossScreen()));

        ASSERT_TRUE(waitFor([&] { return back(); }, 20));
        ASSERT_TRUE(waitFor([&] { return root().presentedPage() == opener && searchShown(); }))
            << presentedClass().toStdString() << ": " << screen().toStdString();
        EXPECT_EQ(search()->textField()->text(), QStringLiteral("600"));
        EXPECT_EQ(int(search()->results().size()), results);
        EXPECT_TRUE(showsText(QStringLiteral("鹏丰银行"))) << screen().toStdString();
        driver->record(QStringLiteral("road_30_search_again_") + QString::fromUtf8(e.tab == std::string("首页") ? "home" : "self"));

        ASSERT_TRUE(tapText(QStringLiteral("取消")));
        ASSERT_TRUE(waitFor([&] { return !searchShown(); }));
        EXPECT_EQ(root().presentedPage(), opener);
    }
}

// A web page of the stock page takes the stock's colour for its bar and for the status
// strip above it alike (never one colour under another), and back on the stock page both
// are the application's bar colour again.
TEST_F(Roads, TheStockPagesWebPageHasItsBarAndStatusStripInOneColour)
{
    launch();
    openPfFromTheSearch();
    auto stock = [this] { return presented<ax::AxNewCompositePage>(); };
    ASSERT_TRUE(waitFor([&] { return stock() && stock()->headView()->realtimeData(); })) << presentedClass().toStdString();
    if (stock()->viewForSwitchCrossScreen())
        ASSERT_TRUE(driver->tap(stock()->viewForSwitchCrossScreen()));
    // The market moves the stock off its previous close: the head is red or green.
    ASSERT_TRUE(waitFor([&] { return stock()->headView()->stripColor() != QColor(0x9b, 0x9b, 0x9c); }, 400));
    const QColor head = stock()->headView()->stripColor();
    const QColor bar = root().navigationBar()->barTintColor();
    auto profile = [this] { return presented<ax::AxWebInfoListPage>(); };
    ASSERT_TRUE(waitFor([&] { return driver->tap(stock()->headView()->headInfoView()); }));
    ASSERT_TRUE(waitFor([&] { return profile() != nullptr; })) << presentedClass().toStdString();
    driver->settle();
    EXPECT_EQ(root().navigationBar()->barTintColor(), head);
    EXPECT_EQ(root().sysBarView()->backgroundColor(), head) << "the status strip is not of the bar's colour";
    driver->record(QStringLiteral("road_40_stock_web_page_colours"));
    ASSERT_TRUE(driver->tap(profile()->backButton()));
    ASSERT_TRUE(waitFor([&] { return stock() != nullptr; }));
    driver->settle();
    EXPECT_EQ(root().navigationBar()->barTintColor(), bar);
    EXPECT_EQ(root().sysBarView()->backgroundColor(), bar);
}

// A news item of the stock page's 新闻 tab opened and closed: the page comes back on the
// K-line segment the customer chose (月K, not the trend) and asks that segment's bars again.
TEST_F(Roads, AMonthKlineStaysChosenWhenANewsItemOfTheStockPageIsOpenedAndClosed)
{
    // The 新闻 tab is the peer's news page of the stock, as the run command points it.
    launch({QStringLiteral("information_source_url=stock_info_url=http://127.0.0.1:%1/trade_gawm/stock/news_app.html?"
                           "stock_code={full_stock_code}&prod=prvkhtml5&chnl=html5wenk")
                .arg(startup->httpPort())});
    openPfFromTheSearch();
    auto stock = [this] { return presented<ax::AxNewCompositePage>(); };
    ASSERT_TRUE(waitFor([&] { return stock() && stock()->titleView()->name() == QStringLiteral("鹏丰银行"); }))
        << presentedClass().toStdString();
    if (stock()->viewForSwitchCrossScreen())
        ASSERT_TRUE(driver->tap(stock()->viewForSwitchCrossScreen()));
    ax::AxNewCompositePage* page = stock();
    const auto klines = [this] { return peer.requestsFor(ax::kAxQuoteSubSystemNo, ax::AxQuoteReqType::KLine); };
    // The period of the last K-line request.
    const auto lastPeriod = [&] {
        const auto r = klines();
        return r.isEmpty() || !r.back().body || r.back().body->size() < 40
                   ? -1
                   : int(qFromLittleEndian<std::uint16_t>(r.back().body->constData() + 30));
    };
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("月K")); })) << screen().toStdString();
    const std::int64_t chosen = page->headView()->headChartView()->currentType();
    ASSERT_NE(chosen, 0) << "月K is not the trend";
    ASSERT_TRUE(waitFor([&] { return lastPeriod() >= 0; }));
    const int period = lastPeriod();

    // The first news item of the tab's page opens the web information page over the stock.
    ASSERT_TRUE(waitFor([&] { return page->webView() != nullptr; }));
    axp::WebView* web = page->webView();
    ASSERT_TRUE(scriptHolds(web, QStringLiteral("document.querySelector('a[href]')")));
    auto item = [this] { return presented<ax::AxWebInfoListPage>(); };
    js(web, QStringLiteral("document.querySelector('a[href]').click(), 1"));
    ASSERT_TRUE(waitFor([&] { return item() != nullptr; })) << presentedClass().toStdString();
    EXPECT_EQ(item()->pageType(), QStringLiteral("webStock"));
    driver->record(QStringLiteral("road_50_stock_news_item"));
    const int asked = int(klines().size());
    ASSERT_TRUE(driver->tap(item()->backButton()));
    ASSERT_TRUE(waitFor([&] { return stock() == page; })) << presentedClass().toStdString();
    driver->settle();
    EXPECT_EQ(page->headView()->headChartView()->currentType(), chosen) << "月K came back as 分时";
    ASSERT_TRUE(waitFor([&] { return int(klines().size()) > asked; })) << "the chosen segment's bars were not asked again";
    EXPECT_EQ(lastPeriod(), period) << "the bars asked again are not 月K's";
    driver->record(QStringLiteral("road_51_stock_month_kline_again"));
}
