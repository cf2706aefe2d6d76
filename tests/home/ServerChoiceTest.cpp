// The site choice's speed test over several sites of the peer (each a listener of its
// own on loopback) with their own delays: the fastest real answer wins and its own
// carrier is stored; a time-out is reported only when every site timed out.
#include "HomeFixture.h"

#include "MainFrame/splash/AxSplashPage.h"
#include "home/settings/AxServerChoiceView.h"
#include "network/AxStartupQuoteHooks.h"
#include "quote/protocol/AxQuoteStartupServices.h"
#include "platform/RunLoop.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace ax;

namespace {

struct Recorder : QObject, AxServerChoiceDelegate {
    void serverSpeedTestDone(AxServerChoiceView*, bool isTimeout) override { timeouts.append(isTimeout); }
    void serverChoiceDone(AxServerChoiceView*) override { ++done; }
    void serverNoChoiceDone(AxServerChoiceView*) override { ++noChoice; }
    QList<bool> timeouts;
    int done = 0;
    int noChoice = 0;
};

struct SpeedTest : hometest::HomeFixture {
    void TearDown() override
    {
        view.reset();
        splash.reset();
        // Test threads end by themselves once their loop time has passed.
        for (int i = 0; i < 200 && AxServerChoiceView::liveTestThreads() > 0; ++i) advance(100);
        ASSERT_EQ(AxServerChoiceView::liveTestThreads(), 0);
        HomeFixture::TearDown();
    }
    // A hidden view put in the window: it loads the sites and tests them at once.
    void startHidden()
    {
        view = std::make_unique<AxServerChoiceView>(axp::Rect(0, 0, 320, 455));
        view->setDelegate(&recorder, &recorder);
        view->setHidden(true);
        window.addSubview(view.get());
    }
    // Clock time in small steps, serving the loop between them.
    void advance(int ms)
    {
        for (int t = 0; t < ms; t += 100) {
            clock.clock.advance(100);
            pump(nullptr, 5);
        }
    }
    void waitForTests()
    {
        for (int i = 0; i < 200 && view->runningTests() > 0; ++i) advance(100);
        ASSERT_EQ(view->runningTests(), 0);
    }
    // A listener on loopback whose queue is full (its one place taken by `filler`): a connect
    // to it never completes its handshake.
    static void stallListener(int& stalled, int& filler, sockaddr_in& a)
    {
        stalled = ::socket(AF_INET, SOCK_STREAM, 0);
        a = sockaddr_in{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(stalled, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ASSERT_EQ(::listen(stalled, 0), 0);
        socklen_t len = sizeof a;
        ::getsockname(stalled, reinterpret_cast<sockaddr*>(&a), &len);
        filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    }
    Recorder recorder;
    std::unique_ptr<AxServerChoiceView> view;
    std::unique_ptr<AxSplashPage> splash;
};

TEST_F(SpeedTest, FastestRealAnswerWinsAndItsCarrierIsStored)
{
    home->startSites({800, -1, 0}); // slow, silent, fast
    const auto authenticationsBefore = peer.authentications().size();
    // The slow and the silent site are the first carrier's, the fast one the second's.
    set("site_cm", home->siteEntry(0) + QLatin1Char(',') + home->siteEntry(1));
    set("site_ct", home->siteEntry(2));
    set("site_un", QString());
    set("site_type", QStringLiteral("0"));
    startHidden();
    ASSERT_EQ(view->cells().size(), 3);
    EXPECT_EQ(view->carriers(), (QStringList{"中国移动", "中国电信"}));
    ASSERT_TRUE(pump([&] { return !recorder.timeouts.isEmpty(); }));
    EXPECT_EQ(recorder.timeouts, QList<bool>{false});
    EXPECT_EQ(get("site_current").toString(), home->siteEntry(2));
    EXPECT_EQ(get("site_type").toString(), "1") << "the winner's carrier, not the view's current one";
    EXPECT_TRUE(view->cells()[2]->isClicked());
    EXPECT_FALSE(view->cells()[0]->isClicked());

    // Later answers and the silent site's time-out only update their labels.
    advance(6400);
    waitForTests();
    pump(nullptr, 50);
    EXPECT_EQ(recorder.timeouts.size(), 1);
    EXPECT_TRUE(view->cells()[0]->trafficSpeed().endsWith(QLatin1String("ms")));
    EXPECT_EQ(view->cells()[1]->trafficSpeed(), "超时");
    EXPECT_EQ(get("site_current").toString(), home->siteEntry(2));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(home->timeRequests(i), 1) << "site " << i;
    // No connect authentication on the test connections.
    EXPECT_EQ(peer.authentications().size(), authenticationsBefore);
}

// A start-up that tests the sites and hears from none of them keeps the site in use,
// shows "加载超时" and ends at once: at the test's own time-out when a site is silent,
// straight away when no site can be connected, never at the 60-s expiry.
} // namespace
// Naming it keeps the start-up's site choice linked into this binary.
extern const bool ax_home_installed;
namespace {

TEST_F(SpeedTest, StartUpWithoutAnAnsweringSiteKeepsItsSiteAndEndsAtOnce)
{
    ASSERT_TRUE(ax_home_installed);
    home->startSites({-1});
    const QString refused = QStringLiteral("127.0.0.1:0:%1:0:0:拒绝").arg(axpeer::Peer::refusingPort());
    struct Case { QString sites; axp::Millis within; };
    for (const Case& c : {Case{refused, 4000}, Case{home->siteEntry(0) + QLatin1Char(',') + refused, 7000}}) {
        set("site_cm", c.sites);
        set("site_ct", QString());
        set("site_un", QString());
        set("site_choice_when_app_launch", QStringLiteral("1"));
        bus.numbers.clear();
        splash.reset(static_cast<AxSplashPage*>(AxSplashPage::createSplashPage(QVariant())));
        window.addSubview(splash.get());
        const axp::Millis started = clock.clock.monotonicMs();
        splash->splashStart();
        for (int i = 0; i < 700 && !bus.numbers.contains(2002); ++i) advance(100);
        ASSERT_TRUE(bus.numbers.contains(2002)) << c.sites.toStdString();
        EXPECT_LE(clock.clock.monotonicMs() - started, c.within) << c.sites.toStdString();
        EXPECT_EQ(get("site_current").toString(), site) << "the site in use stays";
        EXPECT_EQ(splash->statusText(), QStringLiteral("加载超时")) << c.sites.toStdString();
        splash.reset();
    }
}

// A start whose site came from the speed test and that got no init data from it tests
// the sites again while its time lasts, instead of going on to the home page without
// the markets; the start then ends at its 60-s expiry.
TEST_F(SpeedTest, WithoutInitDataTheSitesAreTestedAgainUntilTheExpiry)
{
    ASSERT_TRUE(ax_home_installed);
    ax::installQuoteStartupServices();
    home->startSites({0});
    set("site_cm", home->siteEntry(0));
    set("site_ct", QString());
    set("site_un", QString());
    set("site_choice_when_app_launch", QStringLiteral("1"));
    set("should_register_phone", QStringLiteral("YES")); // no activation query
    set("is_forbidden_reg", QStringLiteral("true"));     // and no activation widget
    peer.setFunctionFault(109, 5006, {.mode = axpeer::FunctionFault::Silent, .count = 0});
    bus.numbers.clear();
    splash.reset(static_cast<AxSplashPage*>(AxSplashPage::createSplashPage(QVariant())));
    window.addSubview(splash.get());
    const axp::Millis started = clock.clock.monotonicMs();
    splash->splashStart();
    for (int i = 0; i < 700 && !bus.numbers.contains(2002); ++i) advance(100);
    const axp::Millis ended = clock.clock.monotonicMs() - started;
    ax::AxStartupQuoteHooks::install({});
    ASSERT_TRUE(bus.numbers.contains(2002));
    EXPECT_FALSE(splash->initCompleted());
    EXPECT_GE(home->timeRequests(0), 2) << "the sites were tested again";
    EXPECT_GE(ended, 60000) << "the start waited for its expiry";
    EXPECT_GE(peer.requestsFor(109, 5006).size(), 2u) << "each new test was followed by the start-up steps";
}

// The view goes at once, also while a test thread still waits in its connect (a
// listener whose queue is full never completes the handshake); the thread ends later
// without reaching the view or its cells.
TEST_F(SpeedTest, TheViewGoesWithoutWaitingForItsTestThreads)
{
    int stalled = -1, filler = -1;
    sockaddr_in a{};
    ASSERT_NO_FATAL_FAILURE(stallListener(stalled, filler, a));
    // Closing the listener later refuses the waiting handshake, so that an old view
    // that joins its threads would come back after seconds rather than never.
    std::thread closer([stalled] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        ::shutdown(stalled, SHUT_RDWR);
        ::close(stalled);
    });
    set("site_cm", QStringLiteral("127.0.0.1:0:%1:0:0:停滞").arg(ntohs(a.sin_port)));
    set("site_ct", QString());
    set("site_un", QString());
    startHidden();
    ASSERT_TRUE(pump([&] { return view->runningTests() == 1; }));
    pump(nullptr, 200);
    QElapsedTimer t;
    t.start();
    view.reset();
    EXPECT_LT(t.elapsed(), 1000);
    closer.join();
    ::close(filler);
    for (int i = 0; i < 800 && AxServerChoiceView::liveTestThreads() > 0; ++i) advance(100);
    EXPECT_EQ(AxServerChoiceView::liveTestThreads(), 0);
}

// A site's thread that comes to its loop only after the loop's end (a busy processor kept it
// off its core while the clock went past) never serves its request's time-out; the site
// still counts as timed out once the thread has ended, so the view is not left waiting.
TEST_F(SpeedTest, ASiteWhoseThreadMissedItsOwnTimeOutCountsAsTimedOut)
{
    // Three silent sites, each thread racing the clock on its own: the view hears of none
    // unless it hears of all.
    home->startSites({-1, -1, -1});
    set("site_cm", home->siteEntry(0) + QLatin1Char(',') + home->siteEntry(1) + QLatin1Char(',') + home->siteEntry(2));
    set("site_ct", QString());
    set("site_un", QString());
    startHidden();
    ASSERT_TRUE(pump([&] { return home->timeRequests(0) == 1 && home->timeRequests(1) == 1 && home->timeRequests(2) == 1; }));
    // Past the requests' time-out and the threads' loops at once: a thread asleep between its
    // passes wakes after its loop's end.
    clock.clock.advance(AxServerChoiceView::kTestMs + 1000);
    ASSERT_TRUE(pump([&] { return !recorder.timeouts.isEmpty(); }));
    EXPECT_EQ(recorder.timeouts, QList<bool>{true});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view->cells()[i]->trafficSpeed(), "超时") << "site " << i;
    waitForTests();
    pump(nullptr, 50);
    EXPECT_EQ(recorder.timeouts.size(), 1) << "one report a site";
}

// A step of a test's clock (support/Pump.h) waits for a site's thread at its start, its
// connect and its request's write, which no site holds back, but serves only a round of
// each step to its wait for the answer, which a silent site holds back for the test's time.
TEST_F(SpeedTest, ATestClocksStepWaitsForASitesThreadUntilItsRequestIsOutNotForItsAnswer)
{
    using axp::OffThreadWork;
    // Connecting to a listener whose queue is full, on a clock that stands still in the
    // thread's spin: the thread stays at its connect.
    int stalled = -1, filler = -1;
    sockaddr_in a{};
    ASSERT_NO_FATAL_FAILURE(stallListener(stalled, filler, a));
    clock.clock.setAutoAdvanceInSpin(false);
    set("site_cm", QStringLiteral("127.0.0.1:0:%1:0:0:停滞").arg(ntohs(a.sin_port)));
    set("site_ct", QString());
    set("site_un", QString());
    startHidden();
    pump(nullptr, 100);
    EXPECT_EQ(OffThreadWork::outstandingForSteps(), 1) << "held while it connects";
    // The connect's own time passes: the thread goes on to its loop, held for rounds only.
    clock.clock.advance(20000);
    ASSERT_TRUE(pump([&] { return view->cells()[0]->trafficSpeed() == QStringLiteral("连接失败"); }));
    EXPECT_EQ(OffThreadWork::outstandingForSteps(), 0);
    EXPECT_EQ(OffThreadWork::outstanding(), 1);
    clock.clock.setAutoAdvanceInSpin(true);
    waitForTests();
    ::close(filler);
    ::close(stalled);

    // A silent site: held for steps until its request is in, then for rounds only.
    home->startSites({-1});
    set("site_cm", home->siteEntry(0));
    view.reset();
    startHidden();
    ASSERT_TRUE(pump([&] { return home->timeRequests(0) == 1 && OffThreadWork::outstandingForSteps() == 0; }));
    pump(nullptr, 50);
    EXPECT_EQ(OffThreadWork::outstandingForSteps(), 0) << "not held for steps while its answer is out";
    EXPECT_EQ(OffThreadWork::outstanding(), 1);
    waitForTests();
    ASSERT_TRUE(pump([] { return OffThreadWork::outstanding() == 0; }));
    EXPECT_EQ(view->cells()[0]->trafficSpeed(), "超时");
}

// Shown (the settings row "站点选择"): "测速" only ticks the fastest site; "确定" stores it.
TEST_F(SpeedTest, ShownTestTicksTheFastestAndOnlyConfirmStoresIt)
{
    home->startSites({0, 400});
    set("site_cm", home->siteEntry(1) + QLatin1Char(',') + home->siteEntry(0));
    set("site_ct", QString());
    set("site_un", QString());
    set("site_current", site);
    view = std::make_unique<AxServerChoiceView>(axp::Rect(0, 0, 320, 455));
    view->setDelegate(&recorder, &recorder);
    window.addSubview(view.get());
    ui.settle();
    ASSERT_EQ(view->cells().size(), 2);
    ASSERT_TRUE(ui.tap(QStringLiteral("测速")));
    ASSERT_TRUE(pump([&] { return view->firstAnswerCell() != nullptr; }));
    EXPECT_EQ(view->firstAnswerCell()->ipAddr(), home->siteEntry(0));
    EXPECT_TRUE(view->cells()[1]->isClicked());
    EXPECT_EQ(get("site_current").toString(), site) << "nothing stored before \"确定\"";
    ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
    EXPECT_EQ(recorder.done, 1);
    EXPECT_EQ(get("site_current").toString(), home->siteEntry(0));
    waitForTests();
}

TEST_F(SpeedTest, EntriesAreCheckedAndConfirmNeedsATickedSite)
{
    set("site_cm", QStringLiteral("10.0.0.1:0:80:0:0:甲,1.2.3.256:0:80:0:0:乙,1.2.3:0:80:0:0:丙,host.example:0:80:0:0:丁,"
                                  "10.0.0.2:0:80:0:0,10.0.0.3:0:80:0:0:戊:多"));
    set("site_ct", QString());
    set("site_un", QString());
    set("site_current", QStringLiteral("10.9.9.9:0:80:0:0:无"));
    view = std::make_unique<AxServerChoiceView>(axp::Rect(0, 0, 320, 455));
    view->setDelegate(&recorder, &recorder);
    window.addSubview(view.get()); // shown: no test starts by itself
    ASSERT_EQ(view->cells().size(), 2);
    EXPECT_EQ(view->cells()[0]->ipAddr(), "10.0.0.1:0:80:0:0:甲");
    EXPECT_EQ(view->cells()[1]->ipAddr(), "host.example:0:80:0:0:丁");
    EXPECT_EQ(view->runningTests(), 0);
    for (auto* c : view->cells()) EXPECT_FALSE(c->isClicked());
    view->setDone();
    EXPECT_EQ(recorder.done, 0) << "no site ticked";
    ui.settle();
    for (auto* a : ui.alerts()) a->dismissWithClickedButtonIndex(0, false);
    ASSERT_TRUE(ui.tap(view->cells()[1]->checkBox()));
    view->setDone();
    EXPECT_EQ(recorder.done, 1);
    EXPECT_EQ(get("site_current").toString(), "host.example:0:80:0:0:丁");
}

} // namespace

namespace {

// The root's banner, as the shell shows it.
struct BannerRoot : QObject, AxRootHost {
    void displayNotification(const QString& text) override { banners << text; }
    QStringList banners;
};

} // namespace

// The site choice of the settings (the splash page in its setting form): once a site is
// confirmed, the notice says it takes effect at the next start, or, when every start
// tests the sites anyway, that the choice will not be used.
TEST_F(SpeedTest, AConfirmedSiteSaysWhenItTakesEffect)
{
    home->startSites({0});
    set("site_cm", home->siteEntry(0));
    set("site_ct", QString());
    set("site_un", QString());
    const struct { const char* everyStart; const char* notice; } cases[] = {
        {"0", "站点修改成功，重启后生效"},
        {"1", "站点修改成功，但不会生效，这是因为配置了每次启动都测速"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.everyStart);
        set("site_choice_when_app_launch", QString::fromLatin1(c.everyStart));
        set("site_current", site);
        BannerRoot root;
        AxShellServices::setRootController(&root);
        splash.reset(static_cast<AxSplashPage*>(
            AxSplashPage::createSplashPage(QVariantMap{{QStringLiteral("splashtype"), QStringLiteral("setting")}})));
        window.addSubview(splash.get());
        splash->splashStart();
        ui.settle();
        ASSERT_TRUE(ui.tap(QStringLiteral("测速")));
        for (int i = 0; i < 50 && get("site_current").toString() == site && !ui.find(QStringLiteral("确定")); ++i) advance(100);
        pump(nullptr, 200);
        ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
        pump(nullptr, 50);
        EXPECT_EQ(root.banners, QStringList{QString::fromUtf8(c.notice)});
        EXPECT_EQ(get("site_current").toString(), home->siteEntry(0));
        AxShellServices::setRootController(nullptr);
        splash.reset();
        for (int i = 0; i < 200 && AxServerChoiceView::liveTestThreads() > 0; ++i) advance(100);
    }
}
