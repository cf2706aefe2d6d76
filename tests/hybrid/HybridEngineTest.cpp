// The hybrid pages in the real web engine (offscreen) against the in-process peer: the
// launched shell shows the hybrid home of the edition whose home is a web package, the
// pages' own scripts drive the bridge, and links, the back button, the market signal
// panel and the plain web pages are reached as a customer reaches them.
#include "HybridFixture.h"

#include "config/AxRequirementsConfig.h"
#include "hybrid/pages/AxSCFXBView.h"
#include "hybrid/pages/AxWebPages.h"
#include "hybrid/pages/HyBirdBaseView.h"
#include "hybrid/pages/HyBirdHomePage.h"
#include "hybrid/pages/HybridViewCtl.h"
#include "info/messages/AxAfficheView.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "peer/hybrid/ProductListServer.h"
#include "peer/startup/StartupServer.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "support/WebDrag.h"

#include <QJsonDocument>
#include <QTest>
#include <QWebEngineView>
#include <QJsonObject>

using namespace ax;

namespace {

using namespace hybridtest;
AX_REGISTER_FACTORY(StockPageProbe, "create:", &StockPageProbe::create);

TEST_F(HybridEngine, HomeScriptsGetSettingsQuotesSelfStocksAndTheProductList)
{
    AxSelfStockStore::setMyStock({AxCodeInfo(QStringLiteral("600000"), 0x1101)});
    launchHybridHome();
    auto* home = presented<HyBirdHomePage>();
    ASSERT_NE(home, nullptr) << "the edition's home is the hybrid home, not "
                             << (root().presentedPage() ? root().presentedPage()->metaObject()->className() : "nothing");
    axp::WebView* webView = home->hybridController()->webView();
    ASSERT_TRUE(waitFor(webView, QStringLiteral("window.ax && ax.config && ax.quotes && ax.product")));
    EXPECT_EQ(home->hybridController()->splashView(), nullptr) << "the splash goes with the first load";

    const QJsonObject config = object(webView, QStringLiteral("ax.config"));
    EXPECT_EQ(config.value(QLatin1String("CFBundleDisplayName")).toString(), QStringLiteral("掌上证券"));
    EXPECT_EQ(config.value(QLatin1String("sys-clientver")).toString(), QStringLiteral("5.6.1.5"));

    // One request for both codes; the records come in the order asked, with the text.
    const QJsonObject quotes = object(webView, QStringLiteral("ax.quotes"));
    EXPECT_EQ(quotes.value(QLatin1String("extarArgs")).toString(), QStringLiteral("fn"));
    const QJsonArray data = quotes.value(QLatin1String("data")).toArray();
    ASSERT_EQ(data.size(), 2);
    EXPECT_EQ(data[0].toObject().value(QLatin1String("code")).toString(), QStringLiteral("1A0001"));
    EXPECT_EQ(data[0].toObject().value(QLatin1String("codeType")).toInt(), 4352);
    EXPECT_EQ(data[1].toObject().value(QLatin1String("code")).toString(), QStringLiteral("2A01"));
    EXPECT_FALSE(data[0].toObject().value(QLatin1String("codeName")).toString().isEmpty());
    EXPECT_NE(data[0].toObject().value(QLatin1String("currentPrice")).toString(), QStringLiteral("--"));
    EXPECT_EQ(quoteRequestsFor("1A0001", "2A01"), 1);

    EXPECT_EQ(js(webView, QStringLiteral("ax.stockList")), QStringLiteral("\"4353-600000\""));

    // TCP: the page's columns go to 115/720011; the first row comes back.
    ASSERT_TRUE(products->lastRequest());
    EXPECT_EQ(products->lastRequest()->value(QStringLiteral("prod_type")), QStringLiteral("1"));
    EXPECT_FALSE(products->lastRequest()->columns.contains(QStringLiteral("subsys_id")));
    const QJsonObject product = object(webView, QStringLiteral("ax.product"));
    EXPECT_EQ(product.value(QLatin1String("errorNo")).toString(), QStringLiteral("0"));
    EXPECT_EQ(product.value(QLatin1String("resultCount")).toString(), QStringLiteral("1"));
    const QJsonObject row = product.value(QLatin1String("resultList")).toArray().at(0).toObject();
    EXPECT_EQ(row.value(QLatin1String("prod_code")).toString(), QStringLiteral("SA0001"));
    EXPECT_EQ(row.value(QLatin1String("prod_risk_level")).toString(), QStringLiteral("2"));

    // Another function of the product server is sent as the product list; another
    // system is not sent at all.
    const int before = products->requestCount();
    js(webView, QStringLiteral("ProvexFrame.TCP('backInfomation', JSON.stringify({subsys_id: 115, function_id: 720012, prod_code: 'FB0101'}))"));
    ASSERT_TRUE(pump([&] { return products->requestCount() == before + 1; }, 5000));
    EXPECT_EQ(products->lastRequest()->function, 720011);
    js(webView, QStringLiteral("ProvexFrame.TCP('backInfomation', JSON.stringify({subsys_id: 103, function_id: 300}))"));
    pump(nullptr, 300);
    EXPECT_EQ(products->requestCount(), before + 1);
    EXPECT_TRUE(peer.requestsFor(103, 300).isEmpty());

    // A server error reaches the page as its number only.
    products->failNext(-61, QStringLiteral("无此产品"));
    js(webView, QStringLiteral("ax.product = null, ProvexFrame.TCP('x', JSON.stringify({function_id: '720011'}))"));
    ASSERT_TRUE(waitFor(webView, QStringLiteral("ax.product")));
    EXPECT_EQ(object(webView, QStringLiteral("ax.product")).value(QLatin1String("errorNo")).toString(), QStringLiteral("-61"));

    driver->record(QStringLiteral("hybrid_home"));

    // Hidden and shown again: the page hears "pause" and "resume".
    js(webView, QStringLiteral("ax.paused = 0, ax.resumed = 0"));
    auto* other = openPage<AxWebPage>(QStringLiteral("webpage"),
                                      QVariantMap{{QStringLiteral("webUrl"), QStringLiteral("http://127.0.0.1:%1/news.html").arg(web->httpPort())}});
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(waitFor(webView, QStringLiteral("ax.paused === 1"), 5000));
    root().backButtonPressed(nullptr);
    driver->settle();
    EXPECT_EQ(presented<HyBirdHomePage>(), home);
    EXPECT_TRUE(waitFor(webView, QStringLiteral("ax.resumed === 1"), 5000));
}

// The index tiles of the home's scripts follow the market as the index page does: each
// push of their securities hands the page the moved figures, without asking again; a home
// hidden hears nothing more.
TEST_F(HybridEngine, TheHomesIndexQuotesFollowThePushes)
{
    launchHybridHome();
    auto* home = presented<HyBirdHomePage>();
    ASSERT_NE(home, nullptr);
    axp::WebView* webView = home->hybridController()->webView();
    ASSERT_TRUE(waitFor(webView, QStringLiteral("window.ax && ax.quotes")));
    const auto priceOnThePage = [&] { return js(webView, QStringLiteral("ax.quotes.data[0].currentPrice")); };
    const QString first = priceOnThePage();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_EQ(quoteRequestsFor("1A0001", "2A01"), 1);
    // The market moves until the index has another price than the first answer's (the
    // subscription goes out on the push manager's period).
    bool moved = false;
    for (int i = 0; i < 20 && !moved; ++i) {
        clock->clock.advance(3500);
        pump(nullptr, 200);
        quotes->step();
        moved = pump([&] { return priceOnThePage() != first; }, 1000);
    }
    const auto subscriptions = [&] {
        int n = 0;
        for (const axpeer::Request& r : peer.requests())
            n += r.function == 2561;
        return n;
    };
    EXPECT_TRUE(moved) << "the index stayed at its first quote " << first.toStdString() << " (" << subscriptions() << " subscriptions)";
    EXPECT_EQ(quoteRequestsFor("1A0001", "2A01"), 1) << "the quotes were asked again instead of followed";
    driver->record(QStringLiteral("hybrid_home_index_pushed"));

    // Hidden: the page hears no push.
    auto* other = openPage<AxWebPage>(QStringLiteral("webpage"),
                                      QVariantMap{{QStringLiteral("webUrl"), QStringLiteral("http://127.0.0.1:%1/news.html").arg(web->httpPort())}});
    ASSERT_NE(other, nullptr);
    driver->settle();
    js(webView, QStringLiteral("ax.quotes = null"));
    for (int i = 0; i < 5; ++i) {
        quotes->step();
        pump(nullptr, 100);
    }
    EXPECT_EQ(js(webView, QStringLiteral("ax.quotes")), QStringLiteral("null"));
}

TEST_F(HybridEngine, CaoPanLinksBackButtonAndMarketSignalPanel)
{
    AxSelfStockStore::setMyStock({AxCodeInfo(QStringLiteral("600036"), 0x1101), AxCodeInfo(QStringLiteral("000001"), 0x1201),
                                  AxCodeInfo(QStringLiteral("600000"), 0x1101)});
    launch();
    auto* page = openPage<HybridViewCtl>(QStringLiteral("hybridCaoPan"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->targetName, QStringLiteral("hybridCaoPan"));
    axp::WebView* webView = page->hybridController()->webView();
    ASSERT_TRUE(waitFor(webView, QStringLiteral("document.readyState === 'complete' && window.ax")));
    const QUrl start = webView->currentUrl();
    EXPECT_TRUE(start.path().endsWith(QLatin1String("/www/hoyb/IOS/caopan/index.html")));

    // Schemes the container does not load never navigate and never show an error.
    for (const char* link : {"objc://takePictures?1", "tel:95555", "axpage://ref", "axpage://open?operation=nothing"}) {
        js(webView, QStringLiteral("location.href = '%1'").arg(QString::fromLatin1(link)));
        pump(nullptr, 200);
        EXPECT_EQ(webView->currentUrl(), start) << link;
        EXPECT_TRUE(!webView->errorView() || webView->errorView()->isHidden()) << link;
        EXPECT_EQ(presented<HybridViewCtl>(), page) << link;
    }

    // A trend link opens the stock page on that self stock.
    js(webView, QStringLiteral("location.href = 'axpage://open?operation=trend&code=600000&markettype=4353'"));
    ASSERT_TRUE(pump([&] { return presented<shelltest::StockPageProbe>() != nullptr; }, 5000));
    const QVariantMap params = presented<shelltest::StockPageProbe>()->params;
    EXPECT_EQ(params.value(QStringLiteral("codeIndex")).toString(), QStringLiteral("2"));
    EXPECT_EQ(params.value(QStringLiteral("codeList")).toList().size(), 3);
    root().backButtonPressed(nullptr);
    driver->settle();
    ASSERT_EQ(presented<HybridViewCtl>(), page);

    // The market signal panel over the page (its chart and switch: see the test below).
    js(webView, QStringLiteral("document.getElementById('btnSignal').click()"));
    ASSERT_TRUE(pump([&] { return page->kLineView() && !page->kLineView()->dataArray().empty(); }, 5000));
    EXPECT_FALSE(page->brightView()->isHidden());

    // Back: the page is told to go back first, then the web history is used.
    ASSERT_TRUE(tapElement(webView, QStringLiteral("linkHistory")));
    ASSERT_TRUE(pump([&] { return webView->currentUrl().path().endsWith(QLatin1String("detail.html")); }, kLoadMs));
    ASSERT_TRUE(waitFor(webView, QStringLiteral("document.readyState === 'complete'")));
    pump(nullptr, 300);
    root().backButtonPressed(nullptr);
    driver->settle();
    EXPECT_EQ(presented<HybridViewCtl>(), page) << "the first back goes back in the page";
    ASSERT_TRUE(pump([&] { return webView->currentUrl() == start; }, 5000))
        << webView->currentUrl().toString().toStdString() << " can go back " << webView->canGoBack();
    ASSERT_TRUE(waitFor(webView, QStringLiteral("document.readyState === 'complete' && window.ax")));
    EXPECT_FALSE(page->brightIsShow());
    root().backButtonPressed(nullptr);
    driver->settle();
    EXPECT_NE(presented<HybridViewCtl>(), page) << "without history the page goes";
}

// The market signal panel as a customer uses it: the chart draws each day's body from
// the higher of open and close down to the lower one; a finger on it focuses the day
// under it and the box of values moves to the other half; the period switch asks again,
// and a late answer of the period left behind does not replace the one chosen.
TEST_F(HybridEngine, TheMarketSignalChartDrawsTheDaysFollowsTheFingerAndThePeriodChosen)
{
    launch();
    auto* page = openPage<HybridViewCtl>(QStringLiteral("hybridCaoPan"));
    ASSERT_NE(page, nullptr);
    axp::WebView* webView = page->hybridController()->webView();
    ASSERT_TRUE(waitFor(webView, QStringLiteral("document.readyState === 'complete' && window.ax")));
    ASSERT_TRUE(tapElement(webView, QStringLiteral("btnSignal")));
    ASSERT_TRUE(pump([&] { return page->kLineView() && !page->kLineView()->dataArray().empty(); }, 5000));
    AxSCFXBView* chart = page->kLineView();
    EXPECT_EQ(chart->months(), 3);
    const auto threeMonths = chart->dataArray().size();
    driver->settle();

    // Each rising day's body stands above its open, each falling day's below it.
    const QImage drawn = axp::renderToImage(chart, 1);
    const int n = int(chart->dataArray().size());
    const qreal P = qreal(chart->pillarWidth());
    const qreal hB = chart->height() - 15, wB = chart->width() - 30;
    const qreal range = qreal(chart->upLimit() - chart->downLimit());
    const auto level = [&](std::int64_t v) { return 1 + (hB - 3) * qreal(chart->upLimit() - v) / range + 0.1; };
    const auto barPixels = [&](int i, qreal from, qreal to) {
        const int x0 = int(std::floor(31 + i * (wB - 2 - P) / (n - 1)));
        int count = 0;
        for (int x = x0; x < x0 + int(P) + 1; ++x)
            for (int y = int(std::ceil(from)); y < std::min(int(to), drawn.height()); ++y) {
                const QColor c = drawn.pixelColor(x, y);
                count += c.blue() > 200 && c.red() < 80 && c.green() < 80; // the days' colour in the peer
            }
        return count;
    };
    int rising = 0;
    for (int i = 1; i + 1 < n; ++i) {
        const AxInvestDayData& d = chart->dataArray()[std::size_t(i)];
        if (d.closePrice() <= d.openPrice())
            continue;
        ++rising;
        const qreal top = level(d.closePrice()), open = level(d.openPrice()), h = open - top;
        // Clear of the day's marker (a circle of 8 on its low, which is the open here).
        EXPECT_GT(barPixels(i, top + 1, open - 5), barPixels(i, open + 5, open + h - 1)) << "day " << i;
    }
    EXPECT_GT(rising, 10);

    // A finger on the right edge, then moved to the left: the day under it is focused.
    axp::Window* window = driver->window();
    const axp::Point right = chart->convertToWindow(axp::Point(chart->width() - 1, 100));
    const axp::Point left = chart->convertToWindow(axp::Point(40, 100));
    window->sendTouch(axp::TouchPhase::Began, right);
    EXPECT_EQ(chart->focusIndex(), n - 1);
    EXPECT_EQ(chart->infoBoxFrame().x(), 32) << "a day in the right half puts the box at the left";
    driver->record(QStringLiteral("hybrid_market_signal"));
    window->sendTouch(axp::TouchPhase::Moved, left);
    EXPECT_LT(chart->focusIndex(), n / 2);
    EXPECT_EQ(chart->infoBoxFrame().x(), chart->width() - 62);
    window->sendTouch(axp::TouchPhase::Ended, left);
    EXPECT_EQ(chart->focusIndex(), -1) << "the focus goes with the finger";

    // "最近半年" asks with months 6 and shows its days.
    ASSERT_TRUE(driver->tap(QStringLiteral("最近半年")));
    EXPECT_EQ(chart->months(), 6);
    ASSERT_TRUE(pump([&] { return chart->dataArray().size() > threeMonths; }, 5000));
    const auto halfYear = chart->dataArray().size();

    // Back to "3个月", whose answer is slow, and at once to "最近半年" again: the late
    // three-month answer does not stand under "最近半年".
    peer.injectFault(axpeer::Fault::Late, 1, 3000);
    ASSERT_TRUE(driver->tap(QStringLiteral("3个月")));
    EXPECT_EQ(chart->months(), 3);
    ASSERT_TRUE(driver->tap(QStringLiteral("最近半年")));
    pump(nullptr, 300);
    clock->clock.advance(3500);
    pump(nullptr, 300);
    EXPECT_EQ(chart->months(), 6);
    EXPECT_EQ(chart->dataArray().size(), halfYear);
}

// The edition whose home is the hybrid home raises the run's announcement like every
// home; a link followed in a web announcement opens the plain web page titled "浏览" and
// the announcement closes.
TEST_F(HybridEngine, TheHybridHomeRaisesTheAnnouncementAndItsLinkOpensABrowsePage)
{
    pages.insert(QStringLiteral("/notice.html"),
                 QByteArrayLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>\xe7\xb3\xbb\xe7\xbb\x9f\xe5\x8d\x87\xe7\xba\xa7"
                                   "</p><a id=\"more\" href=\"/notice-more.html\" style=\"font-size:40px\">more</a></body></html>"));
    AxNotifyInfoCenter::resetForTesting();
    const QString notice = webBase() + QStringLiteral("/notice.html");
    launch(false, [notice] {
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("dunmere"));
        AxConfigration::writeConfigWithKey(QStringLiteral("sys-showAffiche"), true);
        AxConfigration::writeConfigWithKey(QStringLiteral("homeaffiche"),
                                           AxAfficheParam::stringToday() + QStringLiteral(",0,7,") + notice);
    });
    ASSERT_NE(presented<HyBirdHomePage>(), nullptr);
    ASSERT_TRUE(pump([] { return AxAfficheView::current() && AxAfficheView::current()->superview(); }, kLoadMs))
        << "the announcement's page loads and the pop-up shows";
    AxAfficheView* affiche = AxAfficheView::current();
    driver->settle();
    driver->record(QStringLiteral("hybrid_home_affiche"));
    axp::WebView* web = nullptr;
    for (axp::View* v : driver->views([affiche](axp::View* v) { return dynamic_cast<axp::WebView*>(v) && v->isDescendantOfView(affiche); }))
        web = dynamic_cast<axp::WebView*>(v);
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(waitFor(web, QStringLiteral("document.getElementById('more')")));
    ASSERT_TRUE(tapElement(web, QStringLiteral("more")));
    ASSERT_TRUE(pump([&] { return presented<AxWebPage>() != nullptr; }, 5000));
    EXPECT_EQ(presented<AxWebPage>()->title(), QStringLiteral("浏览"));
    EXPECT_TRUE(!AxAfficheView::current() || !AxAfficheView::current()->superview()) << "the announcement closed";
}

TEST_F(HybridEngine, PlainWebPageLoadsAndInfoColumnOpensLinksOnTop)
{
    launch();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(web->httpPort());
    auto* page = openPage<AxWebPage>(QStringLiteral("webpage"), QVariantMap{{QStringLiteral("webUrl"), base + QStringLiteral("/a.html")},
                                                                            {QStringLiteral("kAxEventParamHideCustomBtns"), true}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("广告"));
    EXPECT_EQ(page->backButton(), nullptr);
    ASSERT_TRUE(waitFor(page->webView(), QStringLiteral("document.readyState === 'complete' && document.querySelector('h3')")));
    pump(nullptr, 300);
    driver->record(QStringLiteral("hybrid_web_page"));
    root().backButtonPressed(nullptr);
    driver->settle();

    auto* column = openPage<AxWebInfoListPage>(
        QStringLiteral("webInfoListPage"),
        QVariantMap{{QStringLiteral("url"), base + QStringLiteral("/column.html")}, {QStringLiteral("pageType"), QStringLiteral("webZiXun")}});
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->titleLabel()->text(), QStringLiteral("资讯"));
    EXPECT_EQ(column->menuStatus(), 0);
    ASSERT_TRUE(waitFor(column->webView(), QStringLiteral("document.readyState === 'complete' && document.getElementById('out')")));
    js(column->webView(), QStringLiteral("document.getElementById('out').click()"));
    ASSERT_TRUE(pump([&] { return presented<AxWebInfoListPage>() && presented<AxWebInfoListPage>() != column; }, 5000));
    auto* detail = presented<AxWebInfoListPage>();
    EXPECT_EQ(detail->pageType(), QStringLiteral("webDetail"));
    EXPECT_EQ(detail->pageURL(), base + QStringLiteral("/elsewhere.html"));
    EXPECT_EQ(detail->titleLabel()->text(), QStringLiteral("详情"));
    EXPECT_FALSE(detail->backButton()->isHidden());
}

} // namespace

// The information variant's title segment: with the desktop item "1-52" its two titles,
// the fund list page shown over the web page at once and switched by the segment;
// without it the one title "溪伴社资讯", which never opens the fund list.
TEST_F(HybridEngine, InformationVariantsSegmentSwitchesTheFundList)
{
    AxComponentFactory::sharedManager().registerComponent(QStringLiteral("fundCompanyPageForDUNM"), QStringLiteral("StockPageProbe"),
                                                          QStringLiteral("create:"));
    launchHybridHome();
    AxRequirementsConfig::sharedManager().enableDesktopItem({{QStringLiteral("id"), QStringLiteral("1-52")},
                                                             {QStringLiteral("name"), QStringLiteral("理财")}},
                                                            true, true);
    auto* info = openPage<HyBirdHomePage>(QStringLiteral("hybridInfoPage"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->targetName, QStringLiteral("hybridInfo"));
    AxCustomSegmentControl* segment = info->segment();
    ASSERT_TRUE(segment);
    EXPECT_EQ(info->navigationItem()->titleView(), segment);
    EXPECT_EQ(segment->titleArray(), (QStringList{QStringLiteral("溪伴社理财"), QStringLiteral("溪伴社资讯")}));
    AxViewPage* funds = info->fundViewPage();
    ASSERT_TRUE(dynamic_cast<StockPageProbe*>(funds));
    EXPECT_EQ(funds->superview(), info);
    EXPECT_FALSE(funds->isHidden());
    driver->settle();
    driver->record(QStringLiteral("hybrid_info_funds"));
    ASSERT_TRUE(driver->tap(QStringLiteral("溪伴社资讯")));
    EXPECT_TRUE(funds->isHidden());
    ASSERT_TRUE(driver->tap(QStringLiteral("溪伴社理财")));
    EXPECT_FALSE(funds->isHidden());
    EXPECT_EQ(info->fundViewPage(), funds) << "made once";

    // Without the fund item: one title, which never opens the fund list.
    AxRequirementsConfig::sharedManager().enableDesktopItem({{QStringLiteral("id"), QStringLiteral("1-52")}}, false, false);
    std::unique_ptr<QObject> made(HybridViewCtl::createHybridPage(QVariant()));
    auto* plain = dynamic_cast<HyBirdHomePage*>(made.get());
    ASSERT_TRUE(plain);
    plain->navigationItem();
    ASSERT_TRUE(plain->segment());
    EXPECT_EQ(plain->segment()->titleArray(), QStringList{QStringLiteral("溪伴社资讯")});
    plain->segment()->setSelectedSegmentIndex(0);
    plain->segmentChanged();
    EXPECT_FALSE(plain->fundViewPage());
}

// The embedded hybrid view inside a page: the package's web home loads in it, its
// scripts get the settings and the product list; a server error on the product list
// reaches the customer as an alert with the server's text and the page gets no answer.
TEST_F(HybridEngine, TheEmbeddedViewAnswersSettingsAndTheProductListAndShowsAServerError)
{
    launch();
    auto* host = openPage<StockPageProbe>(QStringLiteral("compositepage"));
    ASSERT_TRUE(host);
    auto* view = new HyBirdBaseView(axp::Rect(0, 0, 320, 400), host);
    view->targetName = QStringLiteral("embedded");
    view->setStartPage(QStringLiteral("./www/wenk/IOS/index/index.html"));
    axp::WebView* webView = view->hybridController()->webView();
    ASSERT_TRUE(waitFor(webView, QStringLiteral("window.ax && ax.config && ax.product")));
    EXPECT_FALSE(object(webView, QStringLiteral("ax.config")).value(QLatin1String("sys-clientver")).toString().isEmpty());
    const QJsonObject product = object(webView, QStringLiteral("ax.product"));
    EXPECT_EQ(product.value(QLatin1String("errorNo")).toString(), QStringLiteral("0"));
    EXPECT_EQ(product.value(QLatin1String("resultList")).toArray().at(0).toObject().value(QLatin1String("prod_code")).toString(),
              QStringLiteral("SA0001"));
    driver->settle();
    driver->record(QStringLiteral("hybrid_embedded_view"));

    products->failNext(-61, QStringLiteral("无此产品"));
    js(webView, QStringLiteral("ax.product = null, ProvexFrame.TCP('backInfomation', JSON.stringify({function_id: '720011'}))"));
    ASSERT_TRUE(pump([&] { return !driver->alerts().isEmpty(); }, 5000));
    EXPECT_EQ(driver->alerts().first()->message(), QStringLiteral("无此产品"));
    driver->alerts().first()->pressButtonAtIndex(0);
    pump(nullptr, 300);
    EXPECT_EQ(js(webView, QStringLiteral("ax.product")), QStringLiteral("null")) << "the page gets no answer";
    delete view;
}

// A drag over the home's text moves over it as a finger does: no text is selected (nor
// by a double click); a text field of the page keeps its own selection.
TEST_F(HybridEngine, ADragOverTheHomeSelectsNoTextButAFieldKeepsItsSelection)
{
    launchHybridHome();
    auto* home = presented<HyBirdHomePage>();
    ASSERT_NE(home, nullptr);
    axp::WebView* webView = home->hybridController()->webView();
    ASSERT_TRUE(waitFor(webView, QStringLiteral("window.ax && ax.config")));
    QWidget* target = webView->engineView()->focusProxy();
    ASSERT_NE(target, nullptr);
    auto settle = [this](int ms) { pump(nullptr, ms); };
    auto rectOf = [&](const QString& selector) {
        const QJsonObject r = object(webView, QStringLiteral("(function(){var b=document.querySelector('%1').getBoundingClientRect();"
                                                             "return {l: b.left, r: b.right, y: b.top + b.height / 2};})()")
                                                  .arg(selector));
        return std::make_pair(QPoint(int(r.value(QLatin1String("l")).toDouble()) + 2, int(r.value(QLatin1String("y")).toDouble())),
                              QPoint(int(r.value(QLatin1String("r")).toDouble()) - 2, int(r.value(QLatin1String("y")).toDouble())));
    };

    // The page's own text: the heading and the last line.
    for (const QString& selector : {QStringLiteral("#appName"), QStringLiteral("p.muted")}) {
        const auto [from, to] = rectOf(selector);
        ASSERT_LT(from.x(), to.x()) << selector.toStdString();
        axtest::dragInWebEngine(target, from, to);
        EXPECT_EQ(js(webView, QStringLiteral("window.getSelection().toString()")), QStringLiteral("\"\"")) << selector.toStdString();
        QTest::mouseDClick(target, Qt::LeftButton, {}, from);
        settle(200);
        EXPECT_EQ(js(webView, QStringLiteral("window.getSelection().toString()")), QStringLiteral("\"\"")) << selector.toStdString();
    }

    // A field the page shows: its text is chosen by a drag, and typing replaces it.
    js(webView, QStringLiteral("(function(){var f=document.createElement('input');f.id='probe';f.value='600000 浦发银行';"
                               "f.style.cssText='position:fixed;left:10px;top:10px;width:240px;font-size:20px';"
                               "document.body.appendChild(f);return 1;})()"));
    const auto [from, to] = rectOf(QStringLiteral("#probe"));
    axtest::dragInWebEngine(target, from, to);
    EXPECT_EQ(js(webView, QStringLiteral("(function(){var f=document.getElementById('probe');return f.selectionEnd - f.selectionStart;})()")),
              QStringLiteral("11"));
    QTest::keyClicks(target, QStringLiteral("1"));
    settle(200);
    EXPECT_EQ(js(webView, QStringLiteral("document.getElementById('probe').value")), QStringLiteral("\"1\""));
}
