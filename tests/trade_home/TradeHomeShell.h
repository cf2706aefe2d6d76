#pragma once
// The launched client against the in-process peer's trading counter (TCP and TLS), on
// the virtual clock, with the package's registry, configuration and pictures. The order
// page is a stand-in that records what the stock trade home hands it.
#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxShellPopupList.h"
#include "MainFrame/shell/AxSplashScreen.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxFunctionConfig.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/trade/TradeCounter.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/session/AxTradeConfigration.h"
#include "uidriver/UiDriver.h"
#include "widgets/AxWidgets.h"

#include <gtest/gtest.h>
#include <memory>

namespace tradehometest {

// Stands for the stock order page until it is built: keeps its parameters and the
// security it was handed.
class EntrustProbe : public ax::AxViewPage, public ax::AxStockEntrustTab {
public:
    static QObject* create(const QVariant& p)
    {
        auto* page = new EntrustProbe(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
        page->params = p.toMap();
        return page;
    }
    using ax::AxViewPage::AxViewPage;
    void reset() override { ++resets; }
    void setCode(const QString& c, const QString& e) override { code = c, exchange = e; }
    QVariantMap params;
    QString code, exchange;
    int resets = 0;
};

class ConnectedNetwork : public ax::AxNetworkStatusHooks {
public:
    void registerPhyNetWorkDelegate(ax::AxViewController* root) override { root->phyNetWorkStatusDidChange(1); }
    void removePhyNetWorkDelegate(ax::AxViewController*) override {}
};

class TradeHomeShell : public ::testing::Test {
protected:
    using C = ax::AxNetworkController;
    using S = ax::AxTradeConfigration;
    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        clock = std::make_unique<axp::ScopedVirtualClock>();
        axp::Reachability::setFakeStatus(1);
        ax::AxConfigration::resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxFunctionConfig::resetForTesting();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::resetShellHooksForTesting();
        ax::AxViewController::setSplashFactory({});
        S::resetForTesting();
        const auto& certs = axpeer::TestCerts::shared();
        ASSERT_FALSE(certs.caFile.isEmpty());
        rt("network_ssl_ca_file", certs.caFile);
        rt("network_ssl_cert_file", certs.clientP12File);
        rt("network_ssl_cert_password", certs.clientPassword);
        axpeer::Peer::Config c;
        c.tcp = true;
        c.tls = true;
        c.certFile = certs.serverCertFile;
        c.keyFile = certs.serverKeyFile;
        c.caFile = certs.caFile;
        ASSERT_TRUE(peer.start(c));
        transport = std::make_unique<axpeer::TransportServer>(peer);
        counter = std::make_unique<axpeer::TradeCounter>(peer);
        counter->loadDefaultFixture();
    }
    void TearDown() override
    {
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(-1, false);
        driver.reset();
        ax::AxViewController::resetForTesting();
        delegate.reset();
        ax::AxShellPopupList::setMaker({});
        S::resetForTesting();
        C::resetForTesting();
        ax::resetShellHooksForTesting();
        ax::AxViewController::setSplashFactory({});
        ax::AxMessageCenter::removeAllListeners();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        counter.reset();
        transport.reset();
        peer.stop();
        axtest::pumpEvents(nullptr, 20);
        ax::AxFunctionConfig::resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        clock.reset();
        sandbox.reset();
    }
    static void rt(const char* key, const QVariant& v) { ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(key), v); }

    void launch()
    {
        ax::registerWidgetServices();
        ax::AxComponentFactory::sharedManager().registerComponent(QStringLiteral("stockentrustpage"),
                                                                  QStringLiteral("EntrustProbe"), QStringLiteral("create:"));
        ax::AxNetworkStatusHooks::install(&network);
        ax::AxViewController::setSplashFactory([](const axp::Rect& frame) {
            auto* s = new ax::AxSplashStandIn(frame);
            s->setResult(true);
            return s;
        });
        C::setAddress(ax::AxNetworkAddr::initWithString(
            QStringLiteral("127.0.0.1:0:%1:0:%2:peer").arg(peer.tcpPort()).arg(peer.tlsPort())));
        C::connectTCP();
        C::connectSSL();
        ASSERT_TRUE(pump([] { return C::isNetWorkAvailable() && C::isSSLNetWorkAvailableLocal(); }));
        C::setNetworkStep(1);
        delegate = std::make_unique<ax::AxAppDelegate>();
        auto& app = axp::Application::sharedApplication();
        app.setDelegate(delegate.get());
        ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app, {}));
        driver = std::make_unique<axtest::UiDriver>(delegate->window());
        driver->settle();
    }
    bool pump(const std::function<bool()>& done, int ms = 4000)
    {
        return axtest::pumpEvents([&] {
            if (driver)
                driver->settle();
            return done();
        }, ms);
    }
    ax::AxViewController& root() { return ax::AxViewController::sharedManager(); }
    template <class T>
    T* presented() { return dynamic_cast<T*>(root().presentedPage()); }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    std::unique_ptr<axp::ScopedVirtualClock> clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::TransportServer> transport;
    std::unique_ptr<axpeer::TradeCounter> counter;
    ConnectedNetwork network;
    std::unique_ptr<ax::AxAppDelegate> delegate;
    std::unique_ptr<axtest::UiDriver> driver;
};

} // namespace tradehometest
