// The start-up page under the real root controller: the hand-over to the main
// interface around the activation widget, and what a removed splash still does.
#include "SplashFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "MainFrame/startup/AxUserActionCenter.h"

using namespace axtest;

namespace {

axpeer::StartupServer::ParamRow paramRow(const char* key, const char* value)
{
    axpeer::StartupServer::ParamRow r;
    r.key = QString::fromLatin1(key);
    r.value = QString::fromLatin1(value);
    return r;
}

// The placeholder page's object file must be linked for its registrations.
[[maybe_unused]] auto* const kLinkTestPage = &ax::AxTestPage::createTestPage;

// A network is there when the root registers for network changes.
class PresentNetwork : public ax::AxNetworkStatusHooks {
public:
    void registerPhyNetWorkDelegate(ax::AxViewController* root) override { root->phyNetWorkStatusDidChange(1); }
    void removePhyNetWorkDelegate(ax::AxViewController*) override {}
};

// Between the bus and the root controller: records each 2002 on its way to the root.
class RootTap : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override
    {
        if (m.number() == 2002) results.push_back(m.params().value(QStringLiteral("AxParamKey_Result")).toBool());
        return ax::AxViewController::sharedManager().handleMessage(m);
    }
    std::vector<bool> results;
};

// Counts the start records (user action 0) the start-up reports.
class StartRecords : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override
    {
        if (m.number() == ax::kAxUserActionEvent && m.params().value(QStringLiteral("user_action_type")).toInt() == 0)
            ++starts;
        return true;
    }
    int starts = 0;
};

class SplashHandOverTest : public SplashTest {
protected:
    void SetUp() override
    {
        SplashTest::SetUp();
        auto& f = ax::AxComponentFactory::sharedManager();
        for (const char* name : {"homepagefornarv", "marketlistpage"})
            f.registerComponent(QString::fromLatin1(name), QStringLiteral("AxTestPage"), QStringLiteral("createTestPage:"));
        ax::resetShellHooksForTesting();
        ax::AxNetworkStatusHooks::install(&network);
        ax::AxSplashPage::install();
        rt("before_update_ver", QStringLiteral("5.6.1.5")); // no first-start work: the splash at once
        rt("is_forbidden_reg", QVariant());                 // an unregistered user meets the activation widget
        ax::AxMessageCenter::registerListener(&records, ax::kAxUserActionEvent);
    }
    void TearDown() override
    {
        ax::AxViewController::resetForTesting();
        ax::AxViewController::setSplashFactory({});
        ax::resetShellHooksForTesting();
        ax::AxMessageCenter::cancelAllEventsWithListener(&records);
        ax::AxComponentFactory::sharedManager().resetForTesting();
        SplashTest::TearDown();
    }
    // The root's first appearance: the splash goes on screen and starts.
    ax::AxViewController& launch()
    {
        ax::AxViewController& root = ax::AxViewController::sharedManager();
        ax::AxMessageCenter::setDefaultHandler(&tap);
        ticker.start(200, true, [] {});
        started = vclock.clock.monotonicMs();
        root.setupEvent();
        return root;
    }
    static ax::AxSplashPage* page()
    {
        return qobject_cast<ax::AxSplashPage*>(ax::AxViewController::sharedManager().splashPage());
    }
    static bool splashOnScreen() { return page() && page()->superview(); }
    static QString presentedId()
    {
        auto* c = dynamic_cast<ax::AxComponent*>(ax::AxViewController::sharedManager().presentedPage());
        return c ? c->componentID() : QString();
    }
    // Up to the activation widget, with the background steps behind.
    bool untilActivationWidget()
    {
        return axp::RunLoop::spinUntil([] { return page() && page()->isRegViewOnScreen() && !page()->isBackgroundRunning(); },
                                       60000);
    }

    PresentNetwork network;
    RootTap tap;
    StartRecords records;
};

} // namespace

TEST_F(SplashHandOverTest, RegisteringAfterTheExpiryStillOpensTheHomePage)
{
    ax::AxViewController& root = launch();
    ASSERT_TRUE(untilActivationWidget());
    ticker.invalidate();

    // The user is still typing when the expiry reports: the root keeps the splash.
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return !tap.results.empty(); }, 120000));
    EXPECT_EQ(tap.results, std::vector<bool>{false});
    EXPECT_GE(vclock.clock.monotonicMs() - started, ax::AxSplashPage::kExpireMs);
    EXPECT_TRUE(splashOnScreen());
    EXPECT_TRUE(page()->isRegViewOnScreen());
    EXPECT_TRUE(presentedId().isEmpty());

    // A second later the registration succeeds: one true result, the home page.
    vclock.clock.advance(1000);
    page()->regView()->regWidgetForOpwaSuccess(nullptr);
    axp::RunLoop::spinFor(100);
    EXPECT_EQ(tap.results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(splashOnScreen());
    EXPECT_EQ(presentedId(), QStringLiteral("homepagefornarv"));
    EXPECT_EQ(records.starts, 1);

    axp::RunLoop::spinFor(2 * ax::AxSplashPage::kExpireMs);
    EXPECT_EQ(tap.results.size(), 2u);
    EXPECT_EQ(root.status(), ax::AxViewController::SplashWaiting); // a late result leaves the state
}

TEST_F(SplashHandOverTest, CancellingTheActivationEndsTheStartWithOneResult)
{
    ax::AxViewController& root = launch();
    ASSERT_TRUE(untilActivationWidget());
    const auto paramsAsked = peer.requestsFor(104, 300).size();

    page()->regView()->leftBtnClick(); // "取消"
    EXPECT_EQ(tap.results, std::vector<bool>{true});
    EXPECT_FALSE(splashOnScreen());
    EXPECT_EQ(presentedId(), QStringLiteral("homepagefornarv"));
    EXPECT_EQ(root.status(), ax::AxViewController::Running);

    // A reconnect within the minute does not run the site connect again behind the
    // main interface, and the expiry reports nothing more.
    ax::AxMessageCenter::notifyMessage(5612, nullptr,
                                       {{QStringLiteral("tcp_host"), QStringLiteral("127.0.0.1")},
                                        {QStringLiteral("tcp_port"), QString::number(peer.tcpPort())}});
    ticker.invalidate();
    axp::RunLoop::spinFor(ax::AxSplashPage::kExpireMs + 10000);
    EXPECT_EQ(tap.results.size(), 1u);
    EXPECT_EQ(records.starts, 1);
    EXPECT_EQ(peer.requestsFor(104, 300).size(), paramsAsked);
    EXPECT_FALSE(page()->isExpireTimerRunning());
}

TEST_F(SplashHandOverTest, ARemovedSplashStopsSpinningAndListening)
{
    // The parameter answer is held: the sequence is waiting when a result reaches the root.
    peer.addHandler(104, 300, [](const axpeer::Request&) -> std::optional<axpeer::Answer> { return std::nullopt; });
    launch();
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return !peer.requestsFor(104, 300).isEmpty(); }, 30000));
    ASSERT_TRUE(splashOnScreen());
    ASSERT_TRUE(page()->isSpinning());
    ASSERT_EQ(ax::AxMessageCenter::listenerCount(5612), 1);
    ASSERT_FALSE(page()->pictureView()->image().isNull());

    ax::AxMessageCenter::sendMessage(2002, nullptr, nullptr, {{QStringLiteral("AxParamKey_Result"), true}});
    EXPECT_FALSE(splashOnScreen());
    EXPECT_EQ(presentedId(), QStringLiteral("homepagefornarv"));
    EXPECT_FALSE(page()->isSpinning());
    EXPECT_EQ(ax::AxMessageCenter::listenerCount(5612), 0);
    EXPECT_EQ(ax::AxMessageCenter::listenerCount(5613), 0);
    // The page stays for a start-up run again, its full-screen picture only while shown.
    EXPECT_TRUE(page()->pictureView()->image().isNull());
    ax::AxViewController::sharedManager().redoSplash();
    ASSERT_TRUE(splashOnScreen());
    EXPECT_FALSE(page()->pictureView()->image().isNull());
}

TEST_F(SplashTest, ARestartEndsTheEarlierBackgroundThreadFirst)
{
    // Every step waits its full 30 s: the background steps outlast the expiry.
    rt("splash_out_time", QStringLiteral("30"));
    peer.addHandler(109, 0x138E, [](const axpeer::Request&) -> std::optional<axpeer::Answer> { return std::nullopt; });
    peer.addHandler(104, 303, [](const axpeer::Request&) -> std::optional<axpeer::Answer> { return std::nullopt; });
    startup->setParamRows({paramRow("url_trade_function_config", "a"), paramRow("url_quote_moreItem_config", "b")});
    start(false);
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return !root.results.empty(); }, 120000));
    ASSERT_TRUE(splash->isBackgroundRunning());

    // The root starts again at the next network change: the old thread is gone
    // before the new start touches anything it reads.
    splash->splashStart();
    EXPECT_FALSE(splash->isBackgroundRunning());
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return root.results.size() == 2 && !splash->isBackgroundRunning(); }, 300000));
    EXPECT_EQ(root.results, (std::vector<bool>{false, false}));
    EXPECT_EQ(peer.requestsFor(104, 300).size(), 2);
}
