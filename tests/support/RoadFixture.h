#pragma once
// A customer's road through the client's own wiring: the services the program installs,
// the application delegate's launch with the real start-up screen and the built
// bundle, against the in-process peer with the servers the peer program runs (a live
// market on the virtual clock), and what a finger and an eye do on the way.
#include "support/ClientLaunch.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "home/AxHomeMenuItems.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/home/HomeServer.h"
#include "peer/hybrid/ProductListServer.h"
#include "peer/info/InfoServer.h"
#include "peer/quote/LiveMarket.h"
#include "peer/quote/QuoteLists.h"
#include "peer/quote/QuoteServer.h"
#include "peer/registration/RegistrationServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/startup/StartupServer.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

namespace axtest {

class RoadFixture : public ::testing::Test {
protected:
    using C = ax::AxNetworkController;
    void SetUp() override
    {
        // A controller made as an earlier test of this process ended (its timers on that
        // test's clock) is not this road's.
        C::resetForTesting();
        sandbox = std::make_unique<axtest::TestSandbox>();
        clock = std::make_unique<axp::ScopedVirtualClock>();
        axp::Reachability::setFakeStatus(axp::Reachability::ReachableViaWiFi);
        const auto& certs = axpeer::TestCerts::shared();
        ASSERT_TRUE(peer.start(certs.peerConfig()));
        transport = std::make_unique<axpeer::TransportServer>(peer);
        startup = std::make_unique<axpeer::StartupServer>(peer);
        registration = std::make_unique<axpeer::RegistrationServer>(peer);
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        lists = std::make_unique<axpeer::QuoteListServer>(peer, quotes->fixture());
        info = std::make_unique<axpeer::InfoServer>(peer);
        info->loadDefaultFixture();
        products = std::make_unique<axpeer::ProductListServer>(peer);
        selfStocks = std::make_unique<axpeer::SelfStockServer>(peer, &quotes->fixture());
        ASSERT_TRUE(startup->startHttp());
        home = std::make_unique<axpeer::HomeServer>(peer, *startup, *info, *quotes);
        market = std::make_unique<axpeer::LiveMarket>(*quotes);
        market->start();
    }
    void TearDown() override
    {
        driver.reset();
        ax::AxViewController::shutdown();
        ax::AxViewController::resetForTesting();
        axp::Application::sharedApplication().setDelegate(nullptr);
        delegate.reset();
        ax::AxAutoPushManager::setPushDecoder({});
        C::resetForTesting();
        ax::AxMessageCenter::removeAllListeners();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        market.reset();
        home.reset();
        selfStocks.reset();
        products.reset();
        info.reset();
        lists.reset();
        quotes.reset();
        registration.reset();
        startup.reset();
        transport.reset();
        peer.stop();
        axtest::pumpEvents(nullptr, 20);
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        clock.reset();
        sandbox.reset();
    }

    // The run command's settings (every site is the peer), then the test's own.
    void launch(const QStringList& own = {})
    {
        launchClient(link, delegate, driver, peerSiteSettings(peer, *startup) << own);
    }

    // Serves the loop while the virtual clock moves on.
    bool waitFor(const std::function<bool()>& done, int rounds = 150) { return waitOnClock(*driver, *clock, done, rounds); }
    ax::AxViewController& root() { return ax::AxViewController::sharedManager(); }
    template <class T>
    T* presented() { return dynamic_cast<T*>(root().presentedPage()); }
    QString presentedClass()
    {
        QObject* p = root().presentedPage();
        return p ? QString::fromLatin1(p->metaObject()->className()) : QString();
    }
    bool showsText(const QString& text) const { return driver->visibleTexts().contains(text); }
    QString screen() const { return driver->visibleTexts().join(QLatin1Char('|')); }

    // The control showing `text` that a finger reaches (a menu cell's button or a table
    // cell when the label takes no touch), tapped.
    bool tapText(const QString& text)
    {
        driver->settle();
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text; })) {
            axp::View* target = v;
            for (axp::View* up = v; up; up = up->superview()) {
                if (auto* item = dynamic_cast<ax::AxMenuItemView*>(up)) {
                    target = item->button();
                    break;
                }
                if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Button*>(up)) {
                    target = up;
                    break;
                }
            }
            axp::View* hit = driver->window()->hitTest(target->convertToWindow(target->bounds().center()));
            if (hit && (hit->isDescendantOfView(target) || hit->isDescendantOfView(v)))
                return driver->tap(target);
        }
        return false;
    }
    bool back()
    {
        // The back button a finger reaches: the newest bar's, when an older one is left.
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QLatin1String("top_icon_back"); });
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (driver->tap(*it))
                return true;
        return false;
    }
    // The value of a script expression in `web` as JSON text ("" when none came).
    QString js(axp::WebView* web, const QString& expression)
    {
        std::optional<QString> result;
        web->evaluateJavaScript(QStringLiteral("JSON.stringify(%1)").arg(expression),
                                [&](const QVariant& v) { result = v.toString(); });
        axtest::pumpEvents([&] { return result.has_value(); }, 5000);
        return result.value_or(QString());
    }
    bool scriptHolds(axp::WebView* web, const QString& condition, int realMs = 30000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < realMs) {
            if (js(web, QStringLiteral("!!(%1)").arg(condition)) == QLatin1String("true"))
                return true;
            clock->clock.advance(100);
            axtest::pumpEvents(nullptr, 50);
        }
        return false;
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    std::unique_ptr<axp::ScopedVirtualClock> clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::TransportServer> transport;
    std::unique_ptr<axpeer::StartupServer> startup;
    std::unique_ptr<axpeer::RegistrationServer> registration;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    std::unique_ptr<axpeer::QuoteListServer> lists;
    std::unique_ptr<axpeer::InfoServer> info;
    std::unique_ptr<axpeer::ProductListServer> products;
    std::unique_ptr<axpeer::SelfStockServer> selfStocks;
    std::unique_ptr<axpeer::HomeServer> home;
    std::unique_ptr<axpeer::LiveMarket> market;
    ax::AxNetworkStatusLink link;
    std::unique_ptr<ax::AxAppDelegate> delegate;
    std::unique_ptr<axtest::UiDriver> driver;
};


} // namespace axtest
