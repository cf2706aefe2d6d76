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
#include "info/messages/AxAPNsSettingPage.h"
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
    void launch(const QVariantMap& options = {})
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
        ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app, options));
        driver = std::make_unique<axtest::UiDriver>(delegate->window());
        driver->settle();
    }
    static bool pump(const std::function<bool()>& done) { return axtest::pumpEvents(done, 4000); }
    AxViewController& root() { return AxViewController::sharedManager(); }
    template <class T>
    T* presented() { return dynamic_cast<T*>(root().presentedPage()); }
    // Rows the message centre page lists, all sections together.
    static int rowsOf(AxNotifyInfoCenterPage* page)
    {
        int n = 0;
        for (int s = 0; s < page->numberOfSectionsInTableView(page->table()); ++s)
            n += page->tableViewNumberOfRowsInSection(page->table(), s);
        return n;
    }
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
    pushed.digest = QStringLiteral("鹏丰银行已到价");
    pushed.content = QStringLiteral("鹏丰银行最新价 10.50 元，已到达您设定的提醒价格。");
    pushed.date = QStringLiteral("20251209");
    pushed.time = QStringLiteral("093005");
    delegate->applicationDidReceiveRemoteNotification(server->pushMessage(kPhone, pushed));
    ASSERT_TRUE(pump([&] { return driver->find(QStringLiteral("到价提醒")) != nullptr; }));
    driver->settle();
    driver->record(QStringLiteral("info_shell_message_centre"));
    EXPECT_EQ(server->unreadCount(kPhone), 3);

    // Opening a row: content, the detail page on top, the receipt.
    ASSERT_TRUE(driver->tap(rowOf(QStringLiteral("系统升级通知"))));
    ASSERT_TRUE(pump([&] { return presented<AxMessageDetailPage>() != nullptr; }));
    driver->settle();
    auto* detail = presented<AxMessageDetailPage>();
    EXPECT_EQ(detail->model().title(), "系统升级通知");
    ASSERT_TRUE(pump([&] { return server->unreadCount(kPhone) == 2; }));
    EXPECT_TRUE(detail->model().previousEnabled()) << "the pushed message is before it";
    driver->record(QStringLiteral("info_shell_message_detail"));

    // A push while the detail page shows marks new messages for the home pages.
    int icons = 0;
    QObject::connect(&AxNotifyInfoEvents::shared(), &AxNotifyInfoEvents::notifyInfoEventIcon, detail, [&] { ++icons; });
    delegate->applicationDidReceiveRemoteNotification(server->pushMessage(kPhone, pushed));
    ASSERT_TRUE(pump([&] { return icons == 1; }));
}

// A push the customer opened the application with: its message opens and its receipt
// goes out even when the content answer comes before any list.
TEST_F(ShellMessages, PushOpenedAtLaunchIsReadAndItsReceiptSent)
{
    axpeer::InfoServer::Message pushed;
    pushed.title = QStringLiteral("到价提醒");
    pushed.content = QStringLiteral("鹏丰银行最新价 10.50 元，已到达您设定的提醒价格。");
    pushed.date = QStringLiteral("20251209");
    pushed.time = QStringLiteral("093005");
    const QVariantMap payload = server->pushMessage(kPhone, pushed);
    ASSERT_EQ(server->unreadCount(kPhone), 3);
    server->holdLists(true);
    launch({{QStringLiteral("remoteNotification"), payload}});
    ASSERT_TRUE(pump([&] { return presented<AxMessageDetailPage>() != nullptr; }));
    EXPECT_EQ(presented<AxMessageDetailPage>()->model().title(), "到价提醒");
    EXPECT_TRUE(pump([&] { return server->unreadCount(kPhone) == 2; })) << "the receipt of the pushed message";
    server->holdLists(false);
    while (server->releaseHeld()) {}
}

// With nothing known to be unread (no list answered yet), a push still marks new
// messages for the home pages' badge.
TEST_F(ShellMessages, PushMarksNewMessagesWhenNothingWasUnread)
{
    server->holdLists(true);
    launch();
    ASSERT_TRUE(pump([&] { return AxConfigration::readConfigWithKey(QStringLiteral("reg_APNs_Telephone")).isValid(); }));
    EXPECT_FALSE(AxNotifyInfoCenter::defaultCenter().hasNewMessage());
    int icons = 0;
    QObject::connect(&AxNotifyInfoEvents::shared(), &AxNotifyInfoEvents::notifyInfoEventIcon, delegate->window(), [&] { ++icons; });
    axpeer::InfoServer::Message pushed;
    pushed.title = QStringLiteral("到价提醒");
    pushed.content = QStringLiteral("已到价");
    pushed.date = QStringLiteral("20251209");
    pushed.time = QStringLiteral("093005");
    delegate->applicationDidReceiveRemoteNotification(server->pushMessage(kPhone, pushed));
    ASSERT_TRUE(pump([&] { return icons == 1; }));
    EXPECT_TRUE(AxNotifyInfoCenter::defaultCenter().hasNewMessage());
    server->holdLists(false);
    while (server->releaseHeld()) {}
}

// The centre page lists past the first twenty as the customer scrolls, and takes only
// the page it asked for: a page another list of the centre asked for is not its list.
TEST_F(ShellMessages, MessageCentrePagesOnAndTakesOnlyItsOwnPage)
{
    for (int i = 1; i <= 25; ++i) {
        axpeer::InfoServer::Message m;
        m.id = QStringLiteral("m%1").arg(i);
        m.title = QStringLiteral("历史消息%1").arg(i);
        m.content = m.title;
        m.date = QStringLiteral("202511%1").arg(i, 2, 10, QLatin1Char('0'));
        m.time = QStringLiteral("080000");
        m.status = QStringLiteral("3");
        server->addMessage(kPhone, m);
    }
    launch();
    ASSERT_TRUE(pump([&] { return AxConfigration::readConfigWithKey(QStringLiteral("reg_APNs_Telephone")).isValid(); }));
    server->holdLists(true);
    root().addNormalPage(QStringLiteral("notifyInfoCenterPage"));
    auto* centrePage = presented<AxNotifyInfoCenterPage>();
    ASSERT_NE(centrePage, nullptr);
    ASSERT_TRUE(pump([&] { return server->heldLists() >= 1; }));
    // The second page of the same kind, asked for by another of the centre's lists.
    ASSERT_TRUE(AxNotifyInfoCenter::defaultCenter().requestNotifyList(1, false));
    ASSERT_TRUE(pump([&] { return server->heldLists() >= 2; }));
    ASSERT_TRUE(server->releaseHeld(server->heldLists() - 1));
    pump(nullptr);
    EXPECT_EQ(rowsOf(centrePage), 0) << "the other list's page is not this one's";
    server->holdLists(false);
    while (server->releaseHeld()) {}
    ASSERT_TRUE(pump([&] { return rowsOf(centrePage) == 20; }));
    driver->settle();

    // Scrolled to the end: the next page joins the list.
    for (int i = 0; i < 10 && rowsOf(centrePage) < 28; ++i) {
        driver->drag(axp::Point(160, 420), axp::Point(160, 60));
        pump([&] { return rowsOf(centrePage) == 28; });
    }
    EXPECT_EQ(rowsOf(centrePage), 28);
    EXPECT_EQ(centrePage->emptyLabel()->isHidden(), true);
}

// A bind the server refuses puts the push switch back off.
TEST_F(ShellMessages, RefusedBindTurnsThePushSwitchBackOff)
{
    launch();
    ASSERT_TRUE(pump([&] { return AxConfigration::readConfigWithKey(QStringLiteral("reg_APNs_Telephone")).isValid(); }));
    AxComponentFactory::sharedManager().registerComponent(QStringLiteral("APNsSubscribe"), QStringLiteral("AxAPNsSettingPage"),
                                                          QStringLiteral("createPage:"));
    root().addNormalPage(QStringLiteral("APNsSubscribe"));
    auto* page = presented<AxAPNsSettingPage>();
    ASSERT_NE(page, nullptr);
    driver->settle();
    ASSERT_TRUE(page->switchControl());
    ASSERT_TRUE(page->switchControl()->isSelected());
    ASSERT_TRUE(driver->tap(page->switchControl())); // off: unbound
    ASSERT_TRUE(pump([&] { return !AxConfigration::readConfigWithKey(QStringLiteral("reg_APNs_Telephone")).isValid(); }));
    EXPECT_FALSE(page->switchControl()->isSelected());
    server->failNext(731001, -1, QStringLiteral("绑定失败"));
    ASSERT_TRUE(driver->tap(page->switchControl())); // on: refused
    EXPECT_TRUE(page->switchControl()->isSelected()) << "the switch shows the choice at once";
    ASSERT_TRUE(pump([&] { return !page->switchControl()->isSelected(); }));
    EXPECT_FALSE(AxConfigration::readConfigWithKey(QStringLiteral("reg_APNs_Telephone")).isValid());
}
