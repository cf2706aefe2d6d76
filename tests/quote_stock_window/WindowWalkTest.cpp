// The single-stock screen held open in a real window (an X server of the test's own,
// platform xcb, software rendering) at scale factors 2 and 1 while pushes arrive: the
// first stock of the ranking, then the next ones through the title's arrows, the
// information tabs switched on each, and the screen closed at the end. The walk runs
// in a child process, so a crash of the web engine fails the test instead of ending
// the whole suite.
#include "quote_market/ShellPeer.h"

#include "peer/quote/QuoteMarket.h"
#include "peer/startup/StartupServer.h"
#include "quote/market/AxMarketListPage.h"
#include "quote/market/AxMarketServices.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/AxStockTitleView.h"

#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QWindow>
#include <QProcess>
#include <QTemporaryDir>

using namespace ax;
namespace {

const char* const kChildVariable = "AX_WINDOW_WALK";
const char* const kHoldVariable = "AX_WINDOW_WALK_HOLD_MS";
constexpr int kStocks = 6;
// Far above what the empty page of a failed load takes, far below a runaway area.
constexpr double kWebAreaBound = 1000;

bool inChild() { return qEnvironmentVariable(kChildVariable) == QLatin1String("child"); }

class WindowWalk : public shelltest::ShellPeerTest {
protected:
    // The market list's first stock opened from the menu, once its information tab's web
    // view has its engine (null otherwise).
    AxNewCompositePage* openFirstStockWithItsWebView()
    {
        root().menuBarClickedWithMenuID(nullptr, 23);
        auto* list = presented<AxMarketListPage>();
        if (!list || !pump([&] { return !list->quoteView()->contentDataArray().isEmpty(); }))
            return nullptr;
        driver->settle();
        if (!driver->tap(rowOf(list->quoteView()->contentDataArray()[0].name))
            || !waitFor([&] { return presented<AxNewCompositePage>() != nullptr; }))
            return nullptr;
        auto* page = presented<AxNewCompositePage>();
        return waitFor([&] { return page->webView() && page->webView()->engineView(); }) ? page : nullptr;
    }
    // Every page the web server serves is `html`.
    void serveHtml(const char* html)
    {
        web->setHttpRoute([html](const QString&) {
            return std::make_optional(std::make_pair(QByteArray("text/html; charset=utf-8"), QByteArray(html)));
        });
    }
    void addServers() override
    {
        market = std::make_unique<axpeer::QuoteMarket>(peer, *quotes);
        // The information pages: a plain page as tall as the area it is shown in.
        web = std::make_unique<axpeer::StartupServer>(peer);
        ASSERT_TRUE(web->startHttp());
        serveHtml("<html><body><p>\xe8\xb5\x84\xe8\xae\xaf</p></body></html>");
    }
    void afterShellDown() override
    {
        web.reset();
        market.reset();
    }

    // Real time passes for the web engine while the market trades a minute per
    // quarter second and the virtual clock lets the push manager and the pages tick.
    void hold(int realMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < realMs) {
            market->step(1, 1);
            clock->clock.advance(1000);
            pump(nullptr, 250);
        }
    }

    // Serves the loop with the virtual clock moving (page transitions, the push tick).
    bool waitFor(const std::function<bool()>& done)
    {
        for (int i = 0; i < 100; ++i) {
            if (done())
                return true;
            clock->clock.advance(200);
            pump(nullptr, 50);
        }
        return done();
    }

    std::unique_ptr<axpeer::QuoteMarket> market;
    std::unique_ptr<axpeer::StartupServer> web;
};

} // namespace

TEST_F(WindowWalk, SingleStockScreenHeldOpenThroughTheArrowsAndTabs)
{
    if (!inChild())
        GTEST_SKIP() << "the walk of the window test's child process";
    const int holdMs = std::max(500, qEnvironmentVariableIntValue(kHoldVariable));
    installMarketServices();
    launch(true);
    // The information tabs load from the peer.
    AxConfigration::writeConfigWithKey(QStringLiteral("information_server_host"),
                                       QStringLiteral("http://127.0.0.1:%1").arg(web->httpPort()));
    AxConfigration::writeConfigWithKey(QStringLiteral("is_switch_cross_screen"), QStringLiteral("1"));

    root().menuBarClickedWithMenuID(nullptr, 23); // the market entry: the ranking by change first
    auto* list = presented<AxMarketListPage>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(pump([&] { return list->quoteView()->contentDataArray().size() == 20; }));
    driver->settle();
    const auto rows = list->quoteView()->contentDataArray();
    ASSERT_TRUE(driver->tap(rowOf(rows[0].name)));
    ASSERT_TRUE(waitFor([&] { return presented<AxNewCompositePage>() != nullptr; }));
    auto* page = presented<AxNewCompositePage>();

    const struct {
        QString title;
        QString scon;
    } tabs[] = {{QStringLiteral("公告"), QStringLiteral("notice_stock")},
                {QStringLiteral("研报"), QStringLiteral("cos_stock")},
                {QStringLiteral("新闻"), QStringLiteral("news_stock")}};
    for (int stock = 0; stock < kStocks; ++stock) {
        SCOPED_TRACE(stock);
        const QString code = rows[stock].codeInfo.getCode();
        ASSERT_TRUE(waitFor([&] { return page->titleView()->code().startsWith(code); }))
            << page->titleView()->code().toStdString() << " for " << code.toStdString();
        ASSERT_NE(page->webView(), nullptr);
        // Up to the information area, as a reader of the news would.
        driver->drag(axp::Point(160, 420), axp::Point(160, 120));
        hold(holdMs / 2);
        // The information area keeps to its content in points: a size taken in device
        // pixels made it double at every report until the engine failed.
        EXPECT_LE(page->webView()->height(), kWebAreaBound);
        driver->settle();
        ASSERT_TRUE(driver->tap(tabs[stock % 3].title));
        EXPECT_TRUE(page->webViewUrlString().contains(tabs[stock % 3].scon));
        hold(holdMs / 2);
        EXPECT_LE(page->webView()->height(), kWebAreaBound);
        if (stock + 1 < kStocks) {
            driver->settle();
            ASSERT_TRUE(driver->tap(page->titleView()->rightButton()));
        }
    }
    driver->record(QStringLiteral("window_walk_scale_%1").arg(qEnvironmentVariable("QT_SCALE_FACTOR")));
    // Closing the screen deletes its web view while the engine may still be loading.
    root().back();
    EXPECT_TRUE(waitFor([&] { return presented<AxNewCompositePage>() == nullptr; }));
    hold(500);
}

// The window the program shows first is the one it keeps: the stock page's information
// tabs, the first web pages the window holds, do not make the toolkit create it anew
// for the engine's drawing (which left the screen blank for a frame, at scale 2 one
// could see it between the start-up screen and the home).
TEST_F(WindowWalk, TheFirstWebPageKeepsTheWindowItWasShownIn)
{
    if (!inChild())
        GTEST_SKIP() << "the walk of the window test's child process";
    installMarketServices();
    launch(true);
    AxConfigration::writeConfigWithKey(QStringLiteral("information_server_host"),
                                       QStringLiteral("http://127.0.0.1:%1").arg(web->httpPort()));
    AxConfigration::writeConfigWithKey(QStringLiteral("is_switch_cross_screen"), QStringLiteral("1"));
    const WId shown = delegate->window()->winId();
    AxNewCompositePage* page = openFirstStockWithItsWebView();
    ASSERT_NE(page, nullptr);
    hold(1000);
    EXPECT_EQ(delegate->window()->winId(), shown) << "the window was made anew";
}

// Without a GPU (an X server's software rasteriser) the window is drawn as a plain store of
// pixels from launch, never composed through GL at each frame, and the first web page is
// drawn into it, on the screen, without the window being made anew.
TEST_F(WindowWalk, TheFirstWebPageOnASoftwareRasteriserIsDrawnInTheUncomposedWindow)
{
    if (!inChild())
        GTEST_SKIP() << "the walk of the window test's child process";
    // The information area shows a black block from the peer.
    serveHtml("<html><body style='margin:0;background:#fff'><div style='height:600px;background:#000'></div></body></html>");
    installMarketServices();
    launch(true, [this] {
        AxConfigration::writeConfigWithKey(
            QStringLiteral("information_source_url"),
            QStringLiteral("stock_info_url=http://127.0.0.1:%1/news_app.html?stock_code={full_stock_code}").arg(web->httpPort()));
    });
    AxConfigration::writeConfigWithKey(QStringLiteral("is_switch_cross_screen"), QStringLiteral("1"));
    QWidget* window = delegate->window();
    const WId shown = window->winId();
    EXPECT_EQ(window->windowHandle()->surfaceType(), QSurface::RasterSurface) << "the window is composed through GL";
    AxNewCompositePage* page = openFirstStockWithItsWebView();
    ASSERT_NE(page, nullptr);
    // Up to the information area: the engine draws there for a while.
    driver->drag(axp::Point(160, 420), axp::Point(160, 120));
    hold(2000);
    EXPECT_EQ(window->winId(), shown) << "the window was made anew";
    EXPECT_EQ(window->windowHandle()->surfaceType(), QSurface::RasterSurface) << "the window is composed through GL";
    // The page's black block, read back from the X server where the web view shows it.
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
    ASSERT_FALSE(screen.isNull());
    const double ratio = double(screen.width()) / window->width();
    const QRect area = QRect(page->webView()->mapTo(window, QPoint()), page->webView()->size()) & window->rect();
    ASSERT_FALSE(area.isEmpty()) << "the information area is not on the screen";
    int black = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4) {
            ++all;
            if (qGray(screen.pixel(int(x * ratio), int(y * ratio))) < 40)
                ++black;
        }
    EXPECT_GT(black, all / 2) << black << " of " << all << " points of the information area are the page's black";
}

// A view that grows to its content, as the information area does: on a screen of scale 2
// its height must settle at the page's height in points, not double at every report.
TEST_F(WindowWalk, AWebViewThatFollowsItsContentSettlesAtThePagesHeightInPoints)
{
    if (!inChild())
        GTEST_SKIP() << "the walk of the window test's child process";
    serveHtml("<html><body style='margin:0'><div style='height:300px'>x</div></body></html>");
    axp::Window window(axp::Rect(0, 0, 320, 568));
    window.makeKeyAndVisible();
    auto* view = new axp::WebView(axp::Rect(0, 0, 320, 100), &window);
    view->loadRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/page").arg(web->httpPort())));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 4000) {
        const double h = view->contentSize().height();
        if (h > 0 && std::abs(h - view->height()) > 0.5)
            view->setFrame(axp::Rect(0, 0, 320, h));
        pump(nullptr, 50);
    }
    EXPECT_NEAR(view->height(), 300, 30) << "content " << view->contentSize().height();
}

namespace {

// An X server on a display it picks itself, for the lifetime of the object.
class OwnXServer {
public:
    OwnXServer()
    {
        if (!dir_.isValid())
            return;
        const QString file = dir_.filePath(QStringLiteral("display"));
        server_.setProgram(QStringLiteral("sh"));
        server_.setArguments({QStringLiteral("-c"),
                              QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>'%1'").arg(file)});
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start();
        if (!server_.waitForStarted(5000))
            return;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000 && server_.state() == QProcess::Running) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray text = f.readAll().trimmed();
                if (!text.isEmpty()) {
                    display_ = QStringLiteral(":") + QString::fromLatin1(text);
                    return;
                }
            }
            axtest::pumpEvents(nullptr, 50);
        }
    }
    ~OwnXServer()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished(2000);
    }
    QString display() const { return display_; }

private:
    QTemporaryDir dir_;
    QProcess server_;
    QString display_;
};

} // namespace

TEST(WindowWalkInAWindow, NoCrashAtScaleFactorsTwoAndOne)
{
    if (inChild())
        GTEST_SKIP() << "the parent of the walk";
    OwnXServer x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    // A minute of screen time in all: most of it at scale 2, where the engine used to fail.
    const struct {
        const char* scale;
        int holdMs;
    } runs[] = {{"2", 7000}, {"1", 3000}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.scale);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("child"));
        env.insert(QString::fromLatin1(kHoldVariable), QString::number(run.holdMs));
        env.insert(QStringLiteral("DISPLAY"), x.display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(run.scale));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=WindowWalk.*:-WindowWalk.TheFirstWebPage*")});
        ASSERT_TRUE(child.waitForStarted(10000));
        const bool finished = child.waitForFinished(240000);
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (!finished)
            child.kill();
        ASSERT_TRUE(finished) << "the walk did not end in time\n" << output.toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "the walk crashed\n" << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << output.toStdString();
    }
}

namespace {

// Runs one walk of this program in a child at scale 2 on its own X server, drawn through
// `backend` ("opengl"), or as the machine gives it when empty.
void runOneWalkAtScaleTwo(const char* filter, const char* backend)
{
    OwnXServer x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("child"));
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    for (const char* name : {"QT_QUICK_BACKEND", "QT_XCB_GL_INTEGRATION", "QSG_RHI_BACKEND"})
        env.remove(QString::fromLatin1(name));
    if (*backend)
        env.insert(QStringLiteral("QSG_RHI_BACKEND"), QString::fromLatin1(backend));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    ASSERT_TRUE(child.waitForStarted(10000));
    const bool finished = child.waitForFinished(120000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (!finished)
        child.kill();
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
}

} // namespace

// The program's own drawing at scale 2 (the engine's quick widgets composed as on a
// desktop, not in software): the window the start-up showed stays the window.
TEST(WindowWalkInAWindow, TheWindowIsKeptWhenTheFirstWebPageComesAtScaleTwo)
{
    if (inChild())
        GTEST_SKIP() << "the parent of the walk";
    // Drawn through GL even on the X server's software rasteriser, as with a GPU.
    runOneWalkAtScaleTwo("WindowWalk.TheFirstWebPageKeepsTheWindowItWasShownIn", "opengl");
}

// As the program runs without a GPU: the X server's software rasteriser, nothing named in
// the environment.
TEST(WindowWalkInAWindow, TheFirstWebPageOnASoftwareRasteriserLeavesTheWindowUncomposedAtScaleTwo)
{
    if (inChild())
        GTEST_SKIP() << "the parent of the walk";
    runOneWalkAtScaleTwo("WindowWalk.TheFirstWebPageOnASoftwareRasteriser*", "");
}
