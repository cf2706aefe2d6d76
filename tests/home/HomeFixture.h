#pragma once
// The home page against the in-process peer (start-up HTTP, quote, information and
// home parts) on the virtual clock, in a phone window; a bus recorder stands in for
// the root controller's handling of message 2003.
#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/home/HomeServer.h"
#include "peer/info/InfoServer.h"
#include "peer/quote/QuoteServer.h"
#include "peer/startup/StartupServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/ui/Window.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace ax {
// The page object files register themselves; naming their flags keeps them linked.
extern const bool kAxSettingPageRegistered;
extern const bool kAxServerAddrPagesRegistered;
extern const bool kAxHelpPagesRegistered;
extern const bool kAxRecommendPagesRegistered;
extern const bool kAxAfficheSettingPageRegistered;
} // namespace ax

namespace hometest {

// A page any component name can stand for; keeps its parameters.
class ProbePage : public ax::AxViewPage {
    Q_OBJECT
public:
    ProbePage() : ax::AxViewPage(axp::Rect(0, 0, 320, 455)) {}
    static QObject* create(const QVariant& params)
    {
        auto* p = new ProbePage();
        p->params = params.toMap();
        return p;
    }
    int navigationStatus() const override { return 2; }
    int menuStatus() const override { return 2; }
    QVariantMap params;
};

class BusRecorder : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override
    {
        numbers.append(int(m.number()));
        targets.append(ax::AxMessage::objectFrom(m.params().value(QStringLiteral("targetpage"))));
        return true;
    }
    QList<int> numbers;
    QList<QObject*> targets;
};

struct HomeFixture : ::testing::Test {
    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        axp::Reachability::setFakeStatus(1);
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxMessageCenter::setDefaultHandler(&bus);
        ax::AxQuotePushDecoders::install();

        axpeer::Peer::Config c;
        ASSERT_TRUE(peer.start(c));
        startup = std::make_unique<axpeer::StartupServer>(peer);
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        info = std::make_unique<axpeer::InfoServer>(peer);
        ASSERT_TRUE(startup->startHttp());
        home = std::make_unique<axpeer::HomeServer>(peer, *startup, *info, *quotes);
        site = QStringLiteral("127.0.0.1:%1:%2:0:%3:peer").arg(startup->httpPort()).arg(peer.tcpPort()).arg(axpeer::Peer::refusingPort());
        set("site_current", site);
        ax::AxNetworkController::resetForTesting();
        ax::AxNetworkController::setAddress(ax::AxNetworkAddr::initWithString(site));
        ax::AxNetworkController::connectTCP();
        ASSERT_TRUE(pump([] { return ax::AxNetworkController::isNetWorkAvailable(); }));
        ax::AxNetworkController::setNetworkStep(1);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        ax::AxNetworkController::resetForTesting();
        home.reset();
        info.reset();
        quotes.reset();
        startup.reset();
        peer.stop();
        pump(nullptr, 20);
        ax::AxAutoPushManager::setPushDecoder({});
        ax::AxMessageCenter::setDefaultHandler(nullptr);
        ax::AxMessageCenter::removeAllListeners();
        ax::AxViewController::resetForTesting();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        sandbox.reset();
    }
    static void set(const char* key, const QVariant& value)
    {
        ax::AxConfigration::writeConfigWithKey(QString::fromLatin1(key), value);
    }
    // The settings pages' entries of the package's component registry.
    static void loadComponentRegistry()
    {
        ASSERT_TRUE(ax::kAxSettingPageRegistered && ax::kAxServerAddrPagesRegistered && ax::kAxHelpPagesRegistered &&
                    ax::kAxRecommendPagesRegistered && ax::kAxAfficheSettingPageRegistered);
        auto& f = ax::AxComponentFactory::sharedManager();
        for (const auto& [name, cls, sel] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"settingpage", "AxSettingPage", "createSettingPage:"},
                 {"helppage", "AxHelpPage", "createHelpPage:"},
                 {"aboutpage", "AxViewHelpAbout", "createAboutPage:"},
                 {"securityAssistant", "AxSecurityAssistantPage", "createSecurityAssistantPage:"},
                 {"serveraddreditpage", "AxServerAddrEditPage", "createPage:"},
                 {"afficheSetting", "AxAfficheSettingPage", "createAfficheSettingPage:"}})
            f.registerComponent(QString::fromLatin1(name), QString::fromLatin1(cls), QString::fromLatin1(sel));
    }
    static QVariant get(const char* key) { return ax::AxConfigration::readConfigWithKey(QString::fromLatin1(key)); }
    static bool pump(const std::function<bool()>& done, int realMs = 4000) { return axtest::pumpEvents(done, realMs); }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    axp::ScopedVirtualClock clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::StartupServer> startup;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    std::unique_ptr<axpeer::InfoServer> info;
    std::unique_ptr<axpeer::HomeServer> home;
    QString site;
    BusRecorder bus;
    axp::Window window;
    axtest::UiDriver ui{&window};
};

} // namespace hometest
