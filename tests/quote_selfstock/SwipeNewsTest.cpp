// The swipe self-stock page's news segment against the peer: the web view loads the
// configured address with the listed codes (loopback, a refusing port: no network),
// links inside the news page load in place, other web pages open the web information
// page, and any other scheme is refused and logged. Screenshot under $AX_TEST_ARTIFACTS.
#include "PeerFixture.h"
#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"
#include "quote/selfstock/AxNewSelfStockPage.h"
#include "uidriver/UiDriver.h"

#include <QWebEngineView>

using namespace ax;
using selfstocktest::PeerTest;

namespace {

// Stands in for the web information page: keeps the parameters of every page made.
QList<QVariantMap> webPagesMade;
QObject* makeWebPage(const QVariant& params)
{
    webPagesMade.append(params.toMap());
    return new AxViewPage(axp::Rect(0, 0, 320, 455));
}
AX_REGISTER_FACTORY(SwipeNewsWebPageProbe, "create:", &makeWebPage);

// The warnings logged while a test runs.
QStringList warnings;
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings.append(text);
}

class SwipeNews : public PeerTest {
protected:
    void SetUp() override
    {
        PeerTest::SetUp();
        AxComponentFactory::sharedManager().registerComponent(QStringLiteral("webInfoListPage"),
                                                              QStringLiteral("SwipeNewsWebPageProbe"), QStringLiteral("create:"));
        webPagesMade.clear();
        warnings.clear();
        previousHandler = qInstallMessageHandler(keepWarnings);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        window.reset(); // owns the page
        AxViewController::resetForTesting();
        AxComponentFactory::sharedManager().resetForTesting();
        PeerTest::TearDown();
    }
    void configure(const QString& newsTemplate)
    {
        AxConfigration::writeConfigWithKey(QStringLiteral("information_source_url"),
                                           QStringLiteral("f10_url=https://127.0.0.1:1/f10,mystock_url=") + newsTemplate);
        AxConfigration::writeUserDefaultWithKey(QStringLiteral("deviceId"), QStringLiteral("DEV-9"));
    }
    void open()
    {
        AxSelfStockStore::setMyStock(
            {AxCodeInfo(QStringLiteral("600000"), 0x1101), AxCodeInfo(QStringLiteral("000001"), 0x1201)});
        window = std::make_unique<axp::Window>(axp::Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
        // The page under a navigation bar that shows its item, as the shell places it.
        bar = new axp::NavigationBar(axp::Rect(0, 20, 320, axp::NavigationBar::kHeight), window.get());
        bar->setBarTintColor(QColor(0xc8, 0x16, 0x1d));
        page = new AxNewSelfStockPage(axp::Rect(0, 64, 320, 548 - 44 - 49));
        window->addSubview(page);
        bar->pushNavigationItem(page->navigationItem());
        page->componentDidDisplay();
        ASSERT_TRUE(pump([&] { return page->selfStockList().size() == 2; }));
    }
    int refusals() const
    {
        return int(std::count_if(warnings.begin(), warnings.end(), [](const QString& w) { return w.contains("refused"); }));
    }

    QtMessageHandler previousHandler = nullptr;
    std::unique_ptr<axp::Window> window;
    axp::NavigationBar* bar = nullptr;
    AxNewSelfStockPage* page = nullptr;
};

} // namespace

TEST_F(SwipeNews, TheWebViewLoadsTheNewsOfTheListedCodesAndKeepsItsLinksToTheWeb)
{
    const QString base = QStringLiteral("https://127.0.0.1:%1/news/list.html").arg(axpeer::Peer::refusingPort());
    configure(base + QStringLiteral("?codes={full_stock_code}&id={openid}&t={app_type}"));
    open();
    ASSERT_TRUE(page->hasNewsSegment());
    EXPECT_EQ(page->informationWeb(), nullptr) << "made on the first switch to news";
    page->selectPage(1);
    const QString address = base + QStringLiteral("?codes=600000,000001&id=DEV-9&t=ios");
    EXPECT_EQ(page->urlString(), address);
    axp::WebView* web = page->informationWeb();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->url(), QUrl(address));
    ASSERT_NE(web->engineView(), nullptr);
    EXPECT_TRUE(web->scalesPageToFit());
    EXPECT_EQ(web->frame(), axp::Rect(0, 0, 320, 548 - 44 - 49)) << "between the navigation bar and the bottom menu";
    EXPECT_EQ(page->navigationItem()->leftBarButtonItem(), nullptr);
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem(), nullptr);
    pump([&] { return !web->isLoading() && qobject_cast<QWebEngineView*>(web->engineView())->url().isValid(); }, 3000);
    axtest::UiDriver ui(window.get());
    ui.settle();
    ui.record(QStringLiteral("swipe_selfstock_news"), window.get());

    struct Case {
        QString url;
        bool loadsInPlace;
        bool opensWebPage;
        bool refused;
    } cases[] = {
        {QStringLiteral("about:blank"), true, false, false},
        {address + QStringLiteral("&page=2"), true, false, false}, // the news page itself
        {QStringLiteral("https://127.0.0.1:1/other/story.html"), false, true, false},
        {QStringLiteral("http://127.0.0.1:1/other/story.html"), false, true, false},
        // A script that names the news address is still a script.
        {QStringLiteral("javascript:location='") + address + QStringLiteral("'"), false, false, true},
        {QStringLiteral("file:///etc/passwd"), false, false, true},
    };
    for (const Case& c : cases) {
        const auto pagesBefore = webPagesMade.size();
        const int refusedBefore = refusals();
        EXPECT_EQ(web->decideNavigation(QUrl(c.url), axp::WebViewNavigationType::LinkClicked), c.loadsInPlace) << c.url.toStdString();
        EXPECT_EQ(webPagesMade.size() > pagesBefore, c.opensWebPage) << c.url.toStdString();
        EXPECT_EQ(refusals() > refusedBefore, c.refused) << c.url.toStdString();
        if (c.opensWebPage && webPagesMade.size() > pagesBefore) {
            const QVariantMap& p = webPagesMade.last();
            EXPECT_EQ(p.value(QStringLiteral("url")).toString(), c.url);
            EXPECT_EQ(p.value(QStringLiteral("pageType")).toString(), QStringLiteral("webStock"));
            EXPECT_TRUE(p.contains(QStringLiteral("NavBgColor")));
        }
    }

    // Back to the list: the bar items return and the news page leaves the screen; leaving
    // the page from the list releases it, and the next switch makes it again.
    page->selectPage(0);
    EXPECT_TRUE(web->isHidden());
    EXPECT_NE(page->navigationItem()->leftBarButtonItem(), nullptr);
    EXPECT_NE(page->navigationItem()->rightBarButtonItem(), nullptr);
    page->componentDidDisappear();
    EXPECT_EQ(page->informationWeb(), nullptr);
    page->componentDidDisplay();
    page->selectPage(1);
    ASSERT_NE(page->informationWeb(), nullptr);
    EXPECT_FALSE(page->informationWeb()->isHidden());
    EXPECT_EQ(page->informationWeb()->url(), QUrl(address));
}

TEST_F(SwipeNews, AnAddressThatIsNotAWebPageIsNotLoaded)
{
    configure(QStringLiteral("file:///etc/news?codes={full_stock_code}"));
    open();
    page->selectPage(1);
    ASSERT_NE(page->informationWeb(), nullptr);
    EXPECT_TRUE(page->informationWeb()->url().isEmpty());
    EXPECT_EQ(page->informationWeb()->engineView(), nullptr) << "the engine never started";
    EXPECT_EQ(refusals(), 1);

    // Without the entry there is no switch.
    AxConfigration::writeConfigWithKey(QStringLiteral("information_source_url"), QStringLiteral("f10_url=https://127.0.0.1:1/f10"));
    AxNewSelfStockPage plain(axp::Rect(0, 0, 320, 548));
    EXPECT_FALSE(plain.hasNewsSegment());
    EXPECT_EQ(plain.title(), QStringLiteral("我的自选"));
}
