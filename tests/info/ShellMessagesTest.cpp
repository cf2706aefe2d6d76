// The whole road through the application shell: the launched shell binds the stored
// token when it enters the main interface, the menu's message centre page lists the
// peer's messages, a push refreshes it, and a tapped row opens the detail page that
// the root presents; screenshots of the window as a person sees it.
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxSplashScreen.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "info/messages/AxMessageDetailPage.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "info/messages/AxNotifyInfoCenterPage.h"
#include "info/messages/AxNotifyInfoEvents.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/info/InfoServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/ui/Application.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

[[maybe_unused]] auto* const kLinkTestPage = &AxTestPage::createTestPage;

class ConnectedNetwork : public AxNetworkStatusHooks {
public:
    void registerPhyNetWorkDelegate(AxViewController* root) override { root->phyNetWorkStatusDidChange(1); }
    void removePhyNetWorkDelegate(AxViewController*) override {}
};

const QString kPhone = QStringLiteral("13900000002");

struct ShellMessages : ::testing::Test {
    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        clock = std::make_unique<axp::ScopedVirtualClock>();
        axp::Reachability::setFakeStatus(1);
        AxConfigration::resetForTesting();
        AxComponentFactory::sharedManager().resetForTesting();
        resetShellHooksForTesting();
        AxNotifyInfoCenter::resetForTesting(); // installs the centre again
        AxViewController::setSplashFactory({});
        // What an earlier run stored: the token and the user's number.
        sandbox->putDocument(QStringLiteral("data.plist"),
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<plist version=\"1.0\"><dict>"
                             "<key>support-message-center</key><string>true</string>"
                             "<key>notify-center-device</key><string>a1b2c3d4</string>"
                             "<key>user-telephone</key><string>13900000002</string>"
                             "</dict></plist>\n");
        ASSERT_TRUE(peer.start(axpeer::Peer::Config()));
        server = std::make_unique<axpeer::InfoServer>(peer);
        auto add = [&](const char* id, const char* title, const char* date, const char* status) {
            axpeer::InfoServer::Message m;
            m.id = QString::fromLatin1(id);
            m.title = QString::fromUtf8(title);
            m.content = QStringLiteral("%1：本公司将于近期对交易系统进行升级维护，届时部分业务暂停办理，敬请留意。")
                            .arg(m.title);
            m.date = QString::fromLatin1(date);
            m.time = QStringLiteral("083000");
            m.status = QString::fromLatin1(status);
            server->addMessage(kPhone, m);
        };
        add("a1", "系统升级通知", "20251208", "0");
        add("a2", "新股申购提醒", "20251207", "0");
        add("a3", "账户对账单已生成", "20251206", "3");
    }
    void TearDown() override
    {
        driver.reset();
        AxViewController::resetForTesting();
        delegate.reset();
        AxNetworkController::resetForTesting();
        AxNotifyInfoCenter::resetForTesting();
        resetShellHooksForTesting();
        AxViewController::setSplashFactory({});
        AxMessageCenter::removeAllListeners();
        AxComponentFactory::sharedManager().resetForTesting();
        server.reset();
        peer.stop();
        axtest::pumpEvents(nullptr, 20);
        AxRequirementsConfig::resetForTesting();
        AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        clock.reset();
        sandbox.reset();
    }
    void launch()
    {
        AxNetworkStatusHooks::install(&network);
        AxViewController::setSplashFactory([](const axp::Rect& frame) {
            auto* s = new AxSplashStandIn(frame);
            s->setResult(true);
            return s;
        });
        AxNetworkController::setAddress(AxNetworkAddr::initWithString(
            QStringLiteral("127.0.0.1:0:%1:0:%2:peer").arg(peer.tcpPort()).arg(axpeer::Peer::refusingPort())));
        AxNetworkController::connectTCP();
        ASSERT_TRUE(pump([&] { return !peer.authentications().isEmpty(); }));
        delegate = std::make_unique<AxAppDelegate>();
        auto& app = axp::Application::sharedApplication();
        app.setDelegate(delegate.get());
        ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app, {}));
        driver = std::make_unique<axtest::UiDriver>(delegate->window());
        driver->settle();
    }
    static bool pump(const std::function<bool()>& done) { return axtest::pumpEvents(done, 4000); }
    AxViewController& root() { return AxViewController::sharedManager(); }
    template <class T>
    T* presented() { return dynamic_cast<T*>(root().presentedPage()); }
    axp::View* rowOf(const QString& title)
    {
        axp::View* v = driver->find(title);
        while (v && !dynamic_cast<axp::TableViewCell*>(v))
            v = v->superview();
        return v;
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    std::unique_ptr<axp::ScopedVirtualClock> clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::InfoServer> server;
    ConnectedNetwork network;
    std::unique_ptr<AxAppDelegate> delegate;
    std::unique_ptr<axtest::UiDriver> driver;
};

} // namespace

TEST_F(ShellMessages, BindListPushOpenAndReadThroughTheShell)
{
    launch();
    ASSERT_EQ(root().status(), AxViewController::Running);
    ASSERT_TRUE(pump([&] { return server->boundToken(kPhone).has_value(); })) << "bound on entering the main interface";
    ASSERT_TRUE(pump([&] { return AxConfigration::readConfigWithKey(QStringLiteral("reg_APNs_Telephone")).isValid(); }));

    // The system menu's entry: the message centre page, all messages, unread first.
    root().addNormalPage(QStringLiteral("notifyInfoCenterPage"));
    auto* centrePage = presented<AxNotifyInfoCenterPage>();
    ASSERT_NE(centrePage, nullptr);
    ASSERT_TRUE(pump([&] { return driver->find(QStringLiteral("账户对账单已生成")) != nullptr; }));
    driver->settle();

    // A push while the centre page shows: the list is fetched again and has it.
    axpeer::InfoServer::Message pushed;
    pushed.title = QStringLiteral("到价提醒");
    pushed.digest = QStringLiteral("浦发银行已到价");
    pushed.content = QStringLiteral("浦发银行最新价 10.50 元，已到达您设定的提醒价格。");
    pushed.date = QStringLiteral("20251209");
    pushed.time = QStringLiteral("093005");
    delegate->applicationDidReceiveRemoteNotification(server->pushMessage(kPhone, pushed));
    ASSERT_TRUE(pump([&] { return driver->find(QStringLiteral("到价提醒")) != nullptr; }));
    driver->settle();
    driver->screenshot(QStringLiteral("info_shell_message_centre"));
    EXPECT_EQ(server->unreadCount(kPhone), 3);

    // Opening a row: content, the detail page on top, the receipt.
    ASSERT_TRUE(driver->tap(rowOf(QStringLiteral("系统升级通知"))));
    ASSERT_TRUE(pump([&] { return presented<AxMessageDetailPage>() != nullptr; }));
    driver->settle();
    auto* detail = presented<AxMessageDetailPage>();
    EXPECT_EQ(detail->model().title(), "系统升级通知");
    ASSERT_TRUE(pump([&] { return server->unreadCount(kPhone) == 2; }));
    EXPECT_TRUE(detail->model().previousEnabled()) << "the pushed message is before it";
    driver->screenshot(QStringLiteral("info_shell_message_detail"));

    // A push while the detail page shows marks new messages for the home pages.
    int icons = 0;
    QObject::connect(&AxNotifyInfoEvents::shared(), &AxNotifyInfoEvents::notifyInfoEventIcon, detail, [&] { ++icons; });
    delegate->applicationDidReceiveRemoteNotification(server->pushMessage(kPhone, pushed));
    ASSERT_TRUE(pump([&] { return icons == 1; }));
}
