// The other edition homes, reached as a customer of each edition reaches them: the client
// launched with the edition's settings, its root choosing the home through the registry,
// a bar button to a page and back; the paged web home loading its further pages only
// when a swipe reaches them; the generic home's tiles, tabs and marquee from its settings.
#include "support/RoadFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "home/AxEditionHomePages.h"
#include "home/AxHomePageForNARV.h"
#include "home/settings/AxSettingPage.h"
#include "home/web/AxHomePage.h"
#include "home/web/AxWebHomePages.h"
#include "hybrid/bridge/HybridBridgeMainViewController.h"
#include "hybrid/bridge/HybridStartPage.h"
#include "hybrid/pages/HyBirdHomePage.h"
#include "config/AxURLUtil.h"
#include "info/centre/AxInformationTableView.h"
#include "platform/ui/Window.h"
#include "quote/selfstock/AxSelfStockTableView.h"
#include "support/WebDrag.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

class EditionHomes : public axtest::RoadFixture {
protected:
    template <class Page>
    Page* launchTo(const QStringList& settings)
    {
        launch(settings);
        EXPECT_TRUE(waitFor([&] { return presented<Page>() != nullptr; })) << presentedClass().toStdString();
        return presented<Page>();
    }
    // The settings page the bar button opens, then back to `home`.
    void settingsAndBack(QObject* home, const char* button = "top_icon_setting")
    {
        axp::View* b = driver->findByName(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        ASSERT_TRUE(driver->tap(b));
        ASSERT_TRUE(waitFor([&] { return presented<ax::AxSettingPage>() != nullptr; })) << presentedClass().toStdString();
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return root().presentedPage() == home; })) << presentedClass().toStdString();
    }
    static QString startPageOf(ax::HyBirdBaseView* v) { return v->hybridController()->startPage(); }
};

} // namespace

TEST_F(EditionHomes, EachEditionsRootOpensItsHomeWithAWayOutAndBack)
{
    // "cimq": the paged web home, three pages of the package.
    auto* zort = launchTo<ax::AxHomePageForZORTWeb>({QStringLiteral("custumer_type_flag=cimq")});
    ASSERT_TRUE(zort);
    EXPECT_EQ(zort->urlHomeArray(), (QStringList{QStringLiteral("index01.html"), QStringLiteral("index02.html"),
                                                 QStringLiteral("index03.html")}));
    EXPECT_FALSE(zort->pageControl()->isHidden());
    EXPECT_EQ(startPageOf(zort->webViews().value(0)), QStringLiteral("./www/zortum/index01.html"));
    EXPECT_FALSE(ax::HybridStartPage::resolve(startPageOf(zort->webViews().value(0)), QString()).isEmpty()) << "a page the view can load";
    ASSERT_NO_FATAL_FAILURE(settingsAndBack(zort));
}

TEST_F(EditionHomes, ASingleWebHomePageHasNoDotsAndNoFurtherViews)
{
    auto* zort = launchTo<ax::AxHomePageForZORTWeb>({QStringLiteral("custumer_type_flag=cimq"), QStringLiteral("web_url_home=pages/index02.html")});
    ASSERT_TRUE(zort);
    EXPECT_TRUE(zort->pageControl()->isHidden());
    ASSERT_EQ(zort->webViews().size(), 1);
    EXPECT_EQ(startPageOf(zort->webViews()[0]), QStringLiteral("./www/zortum/index02.html")) << "the file name alone counts";
}

TEST_F(EditionHomes, ShowTypeHomeThreeGivesThePackagedWebPageLoadedOnce)
{
    auto* kova = launchTo<ax::AxHomePageForKOVA>({QStringLiteral("custumer_type_flag=mtpw"), QStringLiteral("show_type_home=3"),
                                                  QStringLiteral("web_url_home=./lmkt/index.html")});
    ASSERT_TRUE(kova);
    EXPECT_TRUE(kova->contentLoaded());
    EXPECT_EQ(kova->webView()->url(), QUrl::fromLocalFile(ax::AxURLUtil::appPathWithFilePath(QStringLiteral("www/lmkt/index.html"))));
    EXPECT_TRUE(QFileInfo::exists(kova->webView()->url().toLocalFile()));
}

// Without a page to show, "show_type_home" 3 keeps the edition's own home, with its bar and
// menu, rather than a white page.
TEST_F(EditionHomes, ShowTypeHomeThreeWithoutAWebPageKeepsTheEditionsHome)
{
    auto* narv = launchTo<ax::AxHomePageForNARV>({QStringLiteral("custumer_type_flag=mtpw"), QStringLiteral("show_type_home=3"),
                                                  QStringLiteral("web_url_home= ")});
    ASSERT_TRUE(narv);
    EXPECT_FALSE(presented<ax::AxHomePageForKOVA>());
    ASSERT_NO_FATAL_FAILURE(settingsAndBack(narv));
}

TEST_F(EditionHomes, TheLumktBusinessGetsItsLogoHomeWithSettingsAndBack)
{
    auto* lmkt = launchTo<ax::AxHomePageForLMKT>({QStringLiteral("custumer_type_flag=nisp"), QStringLiteral("business_type_flag=lumKT")});
    ASSERT_TRUE(lmkt);
    EXPECT_EQ(startPageOf(lmkt->webView()), QStringLiteral("./www/lmkt/index.html"));
    EXPECT_FALSE(ax::HybridStartPage::resolve(startPageOf(lmkt->webView()), QString()).isEmpty());
    ASSERT_NO_FATAL_FAILURE(settingsAndBack(lmkt, "top_icon_setting1"));
}

// A drag over the LMKT home's text moves over it as a finger does: nothing is selected.
TEST_F(EditionHomes, ADragOverTheLumktHomeSelectsNoText)
{
    auto* lmkt = launchTo<ax::AxHomePageForLMKT>({QStringLiteral("custumer_type_flag=nisp"), QStringLiteral("business_type_flag=lumKT")});
    ASSERT_TRUE(lmkt);
    axp::WebView* web = lmkt->webView()->hybridController()->webView();
    ASSERT_TRUE(scriptHolds(web, QStringLiteral("document.readyState === 'complete' && document.querySelector('.section p')")));
    QWidget* target = web->engineView() ? web->engineView()->focusProxy() : nullptr;
    ASSERT_TRUE(target);
    const QJsonObject r = QJsonDocument::fromJson(js(web, QStringLiteral("(function(){var b=document.querySelector('.section p')"
                                                                         ".getBoundingClientRect();return {l: b.left, r: b.right, t: b.top, b: b.bottom};})()"))
                                                      .toUtf8())
                              .object();
    const auto at = [&](const char* x, const char* y) {
        return QPoint(int(r.value(QLatin1String(x)).toDouble()), int(r.value(QLatin1String(y)).toDouble()));
    };
    axtest::dragInWebEngine(target, at("l", "t") + QPoint(2, 2), at("r", "b") - QPoint(2, 2));
    EXPECT_EQ(js(web, QStringLiteral("window.getSelection().toString()")), QStringLiteral("\"\""));
}

TEST_F(EditionHomes, ThePagedWebHomeLoadsItsFurtherPagesOnlyOnTheFirstSwipeToThem)
{
    auto* zort = launchTo<ax::AxHomePageForZORTWeb>({QStringLiteral("custumer_type_flag=cimq")});
    ASSERT_TRUE(zort);
    const auto views = zort->webViews();
    ASSERT_EQ(views.size(), 3);
    EXPECT_TRUE(startPageOf(views[1]).isEmpty());
    EXPECT_TRUE(startPageOf(views[2]).isEmpty());
    axp::ScrollView* area = zort->pageContentView();
    const axp::Point right = area->convertToWindow(axp::Point(area->width() - 20, 200));
    const axp::Point left = area->convertToWindow(axp::Point(20, 200));
    // A swipe to the right on the first page goes nowhere and loads nothing.
    driver->drag(left, right, 5, 150);
    waitFor([] { return false; }, 10);
    EXPECT_EQ(zort->currentIndex(), 0);
    EXPECT_TRUE(zort->firstLoadIndex02());

    driver->drag(right, left, 5, 150);
    ASSERT_TRUE(waitFor([&] { return zort->currentIndex() == 1; }));
    EXPECT_EQ(startPageOf(views[1]), QStringLiteral("./www/zortum/index02.html"));
    EXPECT_TRUE(startPageOf(views[2]).isEmpty()) << "page 3 loads only when a swipe reaches it";
    EXPECT_EQ(zort->pageControl()->currentPage(), 1);
    driver->drag(right, left, 5, 150);
    ASSERT_TRUE(waitFor([&] { return zort->currentIndex() == 2; }));
    EXPECT_EQ(startPageOf(views[2]), QStringLiteral("./www/zortum/index03.html"));
}

TEST_F(EditionHomes, KovaAddressesAndWebHomeNamesResolveInsideThePackage)
{
    const QString www = ax::AxURLUtil::appPathWithFilePath(QStringLiteral("www/a.html"));
    for (const char* given : {"./a.html", "a.html", "www/a.html", "https://example.com/a.html"}) {
        const QUrl url = ax::AxHomePageForKOVA::contentUrl(QString::fromLatin1(given));
        if (QByteArray(given).startsWith("https"))
            EXPECT_TRUE(url.isLocalFile()) << given << " is a packaged path: only http:// is remote";
        else
            EXPECT_EQ(url, QUrl::fromLocalFile(www)) << given;
    }
    EXPECT_EQ(ax::AxHomePageForKOVA::contentUrl(QStringLiteral("http://127.0.0.1/x.html")), QUrl(QStringLiteral("http://127.0.0.1/x.html")));
    EXPECT_TRUE(ax::AxHomePageForKOVA::contentUrl(QString()).isEmpty());

    launch({QStringLiteral("web_url_home= dir/../one.html ,../../etc/two.html")});
    EXPECT_EQ(ax::webHomePageNames(QStringLiteral("index.html")), (QStringList{QStringLiteral("one.html"), QStringLiteral("two.html")}));
}

TEST_F(EditionHomes, TheGenericHomeReadsItsTilesTabsAndMarqueeAndWritesTheTilesBack)
{
    launch({QStringLiteral("home_info_no=我的自选-8"), QStringLiteral("marquee=4031")});
    ASSERT_TRUE(waitFor([&] { return root().presentedPage() != nullptr; }));
    // Stored as the customer's own setting, which the page writes back.
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("home_indexs"), QStringLiteral("4352-1A0001,4608-2A01,4352-,-1A0001,"));
    // The root owns what its registry makes.
    QObject* made = ax::AxComponentFactory::createAndRegComponent(QStringLiteral("homepage"), QVariant(), QStringLiteral("homepage-test"));
    auto* page = qobject_cast<ax::AxHomePage*>(made);
    ASSERT_TRUE(page) << (made ? made->metaObject()->className() : "nothing");
    ASSERT_EQ(page->exponentCodeinfoArray().size(), 2);
    EXPECT_EQ(page->exponentScorll()->views().size(), 2);
    EXPECT_TRUE(page->segment()->isHidden()) << "one tab: no tab row";
    EXPECT_FALSE(page->selfStockView()->isHidden());
    EXPECT_EQ(page->selfStockView()->frame().y(), 183);
    EXPECT_EQ(ax::AxHomePage::marqueeRequest(), std::make_pair(QStringLiteral("4030"), QStringLiteral("5")));
    page->componentDidDisappear();
    EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("home_indexs")).toString(),
              QStringLiteral("4352-1A0001,4608-2A01,"));
}

TEST_F(EditionHomes, DunmereStillGetsTheHybridHomeFromTheGenericComponent)
{
    auto* hybrid = launchTo<ax::HyBirdHomePage>({QStringLiteral("custumer_type_flag=dunmere")});
    ASSERT_TRUE(hybrid);
    EXPECT_EQ(hybrid->targetName, QStringLiteral("homepage"));
}

TEST_F(EditionHomes, TheHomesNoEditionChoosesShowTheirPartsThroughTheRegistry)
{
    launch();
    ASSERT_TRUE(waitFor([&] { return root().presentedPage() != nullptr; }));
    QObject* start = root().presentedPage();
    struct Case {
        const char* component;
        const char* picture;
    };
    for (const Case& c : {Case{"homepageforzort", "edition-home-zort"}, Case{"homepagefordunm", "edition-home-dunm"},
                          Case{"homepage", "edition-home-generic"}}) {
        SCOPED_TRACE(c.component);
        QObject* page = ax::AxComponentFactory::createAndRegComponent(QString::fromLatin1(c.component), QVariant(),
                                                                      QString::fromLatin1(c.component));
        ASSERT_TRUE(page);
        root().addPageToTop(page);
        ASSERT_TRUE(waitFor([&] { return root().presentedPage() == page; }));
        // Dunm's fixed announcement comes with every build of the page.
        for (axp::AlertView* a : driver->alerts())
            a->dismissWithClickedButtonIndex(0, false);
        driver->settle();
        driver->record(QString::fromLatin1(c.picture));
        if (auto* zort = qobject_cast<ax::AxHomePageForZORT*>(page)) {
            EXPECT_EQ(zort->adsView()->getItemCount(), 2);
            EXPECT_EQ(zort->fundItem()->rateLabel()->text(), QStringLiteral("6.50%"));
            ASSERT_NO_FATAL_FAILURE(settingsAndBack(zort));
        } else if (auto* dunm = qobject_cast<ax::AxHomePageForDunm*>(page)) {
            dunm->segment()->buttonPressed(dunm->segment()->segments().value(2));
            EXPECT_TRUE(dunm->panels()[0]->isHidden());
            EXPECT_TRUE(dunm->panels()[1]->isHidden());
            EXPECT_FALSE(dunm->panels()[2]->isHidden());
        } else {
            ASSERT_TRUE(qobject_cast<ax::AxHomePage*>(page));
        }
    }
    (void)start;
}
