#pragma once
// The launched application shell against the in-process peer (quote and list servers),
// on the virtual clock, with a stand-in stock page that records its parameters.
#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "MainFrame/shell/AxSplashScreen.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/quote/QuoteLists.h"
#include "peer/quote/QuoteServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace shelltest {

// Stands for the stock page: keeps the parameters it was made with.
class StockPageProbe : public ax::AxViewPage {
public:
    static QObject* create(const QVariant& p)
    {
        auto* page = new StockPageProbe(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
        page->params = p.toMap();
        page->setTitle(QStringLiteral("个股"));
        return page;
    }
    using ax::AxViewPage::AxViewPage;
    QVariantMap params;
};

class ConnectedNetwork : public ax::AxNetworkStatusHooks {
public:
    void registerPhyNetWorkDelegate(ax::AxViewController* root) override { root->phyNetWorkStatusDidChange(1); }
    void removePhyNetWorkDelegate(ax::AxViewController*) override {}
};

class ShellPeerTest : public ::testing::Test {
protected:
    using C = ax::AxNetworkController;
    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        clock = std::make_unique<axp::ScopedVirtualClock>();
        axp::Reachability::setFakeStatus(1);
        ax::AxConfigration::resetForTesting();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::resetShellHooksForTesting();
        ax::AxViewController::setSplashFactory({});
        ax::AxStockInfoDataImpl::sharedManager().resetForTesting();
        ASSERT_TRUE(peer.start(withTls() ? axpeer::TestCerts::shared().peerConfig() : axpeer::Peer::Config()));
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        lists = std::make_unique<axpeer::QuoteListServer>(peer, quotes->fixture());
        ax::AxQuotePushDecoders::install();
        addServers();
    }
    // Further servers of a derived fixture.
    virtual void addServers() {}
    // The peer's TLS side too, for a fixture whose road logs a trade account in.
    virtual bool withTls() const { return false; }
    void TearDown() override
    {
        driver.reset();
        ax::AxViewController::resetForTesting();
        delegate.reset();
        // The pages the root released go while the network is still up: a page that ends
        // its push subscription in its destructor would otherwise build a fresh push
        // manager after the reset below, whose subscription timer runs on this test's
        // clock and never fires for the next test in the process.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ax::AxAutoPushManager::setPushDecoder({});
        C::resetForTesting();
        ax::resetShellHooksForTesting();
        ax::AxViewController::setSplashFactory({});
        ax::AxMessageCenter::removeAllListeners();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        afterShellDown();
        lists.reset();
        quotes.reset();
        peer.stop();
        axtest::pumpEvents(nullptr, 20);
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        ax::AxStockInfoDataImpl::sharedManager().resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        clock.reset();
        sandbox.reset();
    }
    virtual void afterShellDown() {}
    // Registers the stand-ins (the stock page's unless the real one is asked for), then
    // launches the shell connected to the peer; `settings` runs once the client has
    // loaded its own settings (as the run script's run-time settings do).
    void launch(bool realStockPage = false, std::function<void()> settings = {})
    {
        if (!realStockPage)
            ax::AxComponentFactory::sharedManager().registerComponent(
                QStringLiteral("compositepage"), QStringLiteral("StockPageProbe"), QStringLiteral("create:"));
        ax::AxNetworkStatusHooks::install(&network);
        ax::AxViewController::setSplashFactory([](const axp::Rect& frame) {
            auto* s = new ax::AxSplashStandIn(frame);
            s->setResult(true);
            return s;
        });
        C::setAddress(ax::AxNetworkAddr::initWithString(QStringLiteral("127.0.0.1:0:%1:0:%2:peer")
                                                            .arg(peer.tcpPort())
                                                            .arg(withTls() ? peer.tlsPort() : axpeer::Peer::refusingPort())));
        C::connectTCP();
        if (withTls()) {
            const auto& certs = axpeer::TestCerts::shared();
            ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), certs.caFile);
            ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_cert_file"), certs.clientP12File);
            ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_cert_password"), certs.clientPassword);
            C::connectSSL();
        }
        ASSERT_TRUE(pump([&] { return C::isNetWorkAvailable() && (!withTls() || C::isSSLNetWorkAvailableLocal()); }));
        C::setNetworkStep(1);
        delegate = std::make_unique<ax::AxAppDelegate>();
        if (settings)
            delegate->setSettingsLoadedHook(std::move(settings));
        auto& app = axp::Application::sharedApplication();
        app.setDelegate(delegate.get());
        ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app, {}));
        driver = std::make_unique<axtest::UiDriver>(delegate->window());
        driver->settle();
    }
    static bool pump(const std::function<bool()>& done, int ms = 4000) { return axtest::pumpEvents(done, ms); }
    ax::AxViewController& root() { return ax::AxViewController::sharedManager(); }
    template <class T>
    T* presented() { return dynamic_cast<T*>(root().presentedPage()); }
    axp::View* rowOf(const QString& text)
    {
        axp::View* v = driver->find(text);
        while (v && !dynamic_cast<axp::TableViewCell*>(v))
            v = v->superview();
        return v;
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    std::unique_ptr<axp::ScopedVirtualClock> clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    std::unique_ptr<axpeer::QuoteListServer> lists;
    ConnectedNetwork network;
    std::unique_ptr<ax::AxAppDelegate> delegate;
    std::unique_ptr<axtest::UiDriver> driver;
};

} // namespace shelltest
