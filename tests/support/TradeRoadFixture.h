#pragma once
// A trading customer's road through the client's own wiring (launch with the bundle's
// registry and pictures, the root's menu actions, the trade login) against the peer's
// start-up, quote, information and self-stock servers and its trading counter, on the
// virtual clock, with what a finger and an eye do on the way.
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
#include "peer/info/InfoServer.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/startup/StartupServer.h"
#include "peer/trade/TradeCounter.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"
#include "uidriver/UiDriver.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace axtest {

class TradeRoadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A controller made as an earlier test of this process ended (its timers on that
        // test's clock) is not this road's.
        ax::AxNetworkController::resetForTesting();
        sandbox = std::make_unique<axtest::TestSandbox>();
        clock = std::make_unique<axp::ScopedVirtualClock>();
        ax::AxTradeConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(axp::Reachability::ReachableViaWiFi);
        const auto& certs = axpeer::TestCerts::shared();
        ASSERT_TRUE(peer.start(certs.peerConfig()));
        transport = std::make_unique<axpeer::TransportServer>(peer);
        startup = std::make_unique<axpeer::StartupServer>(peer);
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        trade = std::make_unique<axpeer::TradeCounter>(peer);
        trade->loadDefaultFixture();
        info = std::make_unique<axpeer::InfoServer>(peer);
        selfStocks = std::make_unique<axpeer::SelfStockServer>(peer, &quotes->fixture());
        ASSERT_TRUE(startup->startHttp());
        home = std::make_unique<axpeer::HomeServer>(peer, *startup, *info, *quotes);
    }
    // The servers a road adds of its own go here, before the fixture's.
    virtual void releaseServers() {}
    void TearDown() override
    {
        driver.reset();
        ax::AxViewController::shutdown();
        // Pages the shutdown let go are deleted while their timers' clock still runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ax::AxViewController::resetForTesting();
        axp::Application::sharedApplication().setDelegate(nullptr);
        delegate.reset();
        ax::AxAutoPushManager::setPushDecoder({});
        ax::AxNetworkController::resetForTesting();
        ax::AxTradeConfigration::resetForTesting();
        ax::AxMoneyLifecycle::resetForTesting();
        ax::AxMessageCenter::removeAllListeners();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        releaseServers();
        home.reset();
        selfStocks.reset();
        info.reset();
        trade.reset();
        quotes.reset();
        startup.reset();
        transport.reset();
        peer.stop();
        axtest::pumpEvents(nullptr, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        clock.reset();
        sandbox.reset();
    }
    // The run command's settings (every site is the peer) after the road's own.
    void launch(const QStringList& extra = {})
    {
        launchClient(link, delegate, driver, peerSiteSettings(peer, *startup, extra));
    }
    // Serves the loop while the virtual clock moves on (standing still while `clockStill` is set).
    bool waitFor(const std::function<bool()>& done, int rounds = 150)
    {
        return clockStill ? waitWithClockNearlyStill(*driver, *clock, done) : waitOnClock(*driver, *clock, done, rounds);
    }
    // Set while a road keeps a request out across steps of its own: see waitWithClockNearlyStill.
    bool clockStill = false;
    template <class T>
    T* shown() const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<T*>(v) != nullptr; }))
            if (!v->isHidden() && v->window())
                return dynamic_cast<T*>(v);
        return nullptr;
    }
    // The touchable control showing `text` (its cell when a list row shows it).
    bool tapText(const QString& text)
    {
        driver->settle();
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text; })) {
            axp::View* target = v;
            for (axp::View* up = v; up; up = up->superview()) {
                // A bottom-menu item takes the finger on its button.
                if (auto* item = dynamic_cast<ax::AxMenuItemView*>(up)) {
                    target = item->button();
                    break;
                }
                if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up)) {
                    target = up;
                    break;
                }
            }
            axp::View* hit = driver->window()->hitTest(target->convertToWindow(target->bounds().center()));
            if (hit && (hit->isDescendantOfView(target) || hit->isDescendantOfView(v)))
                return driver->tap(target);
        }
        std::fprintf(stderr, "[tap] nothing that shows \"%s\" takes a finger; on screen: %s\n", qPrintable(text),
                     qPrintable(driver->visibleTexts().join(QLatin1Char('|')).left(400)));
        return false;
    }
    // The first shown field with `placeholder`, or nothing.
    axp::TextField* fieldWithPlaceholder(const QString& placeholder) const
    {
        for (axp::View* v : driver->views([&](axp::View* v) {
                 auto* f = dynamic_cast<axp::TextField*>(v);
                 return f && f->placeholder() == placeholder && !f->isHidden();
             }))
            return dynamic_cast<axp::TextField*>(v);
        return nullptr;
    }
    bool typeInto(const QString& placeholder, const QString& text)
    {
        axp::TextField* f = fieldWithPlaceholder(placeholder);
        if (!f)
            return false;
        const bool typed = driver->typeText(f, text);
        f->resignFirstResponder();
        return typed;
    }
    // The field tapped, its text replaced by `text` as a finger replaces it (`retypeText`).
    bool retypeInto(const QString& placeholder, const QString& text)
    {
        axp::TextField* f = fieldWithPlaceholder(placeholder);
        if (!f || !driver->tap(f))
            return false;
        const bool typed = driver->retypeText(f, text);
        f->resignFirstResponder();
        return typed;
    }
    bool showsText(const QString& text) const { return driver->visibleTexts().contains(text); }
    // --- alerts ---------------------------------------------------------------------------
    QList<axp::AlertView*> alerts() const { return driver->alerts(); }
    // Whether an alert on screen says `part` in its message or title.
    bool alertSays(const QString& part) const
    {
        for (axp::AlertView* a : driver->alerts())
            if (a->message().contains(part) || a->title().contains(part))
                return true;
        return false;
    }
    // Presses `title` on the newest alert that has it.
    bool press(const QString& title)
    {
        driver->settle();
        const auto all = driver->alerts();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            for (int i = 0; i < (*it)->numberOfButtons(); ++i)
                if ((*it)->buttonTitleAtIndex(i) == title) {
                    (*it)->pressButtonAtIndex(i);
                    driver->settle();
                    return true;
                }
        return false;
    }
    // Dismisses every alert on screen by its first button.
    void dismissAlerts()
    {
        for (int guard = 0; guard < 8 && !driver->alerts().isEmpty(); ++guard) {
            driver->alerts().last()->pressButtonAtIndex(0);
            driver->settle();
        }
    }
    // A page made by the component factory and opened by the root controller, as a menu
    // entry does; false when the registry names no such component.
    bool openMade(const char* component, const QVariantMap& params = {})
    {
        QObject* made = ax::AxComponentFactory::createAndRegComponent(QString::fromLatin1(component), QVariant(params),
                                                                      QString::fromLatin1(component));
        if (!made)
            return false;
        ax::AxMessageCenter::sendMessage(2003, nullptr, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(made)}});
        driver->settle();
        return true;
    }
    // The login form filled with `account` and the peer's password, then "登录".
    bool login(const char* account)
    {
        return typeInto(QStringLiteral("请输入账号"), QString::fromLatin1(account)) &&
               typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111")) && tapText(QStringLiteral("登录"));
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    std::unique_ptr<axp::ScopedVirtualClock> clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::TransportServer> transport;
    std::unique_ptr<axpeer::StartupServer> startup;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    std::unique_ptr<axpeer::TradeCounter> trade;
    std::unique_ptr<axpeer::InfoServer> info;
    std::unique_ptr<axpeer::SelfStockServer> selfStocks;
    std::unique_ptr<axpeer::HomeServer> home;
    ax::AxNetworkStatusLink link;
    std::unique_ptr<ax::AxAppDelegate> delegate;
    std::unique_ptr<axtest::UiDriver> driver;
};

} // namespace axtest
