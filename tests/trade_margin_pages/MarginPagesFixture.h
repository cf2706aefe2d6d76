#pragma once
// The margin pages made by the component factory from the bundle's registry, against
// the peer's credit counter (account 2001), its code search and its quote server, in a
// window the UI driver reads and taps.
#include "trade_margin/MarginFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/framework/AxViewPage.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "support/PageDisplay.h"
#include "uidriver/UiDriver.h"

namespace axtest {

struct MarginPagesTest : MarginSessionTest {
    void SetUp() override
    {
        MarginSessionTest::SetUp();
        search = std::make_unique<axpeer::SelfStockServer>(peer);
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        window.makeKeyAndVisible();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        // The parent the pages of a container's tabs are made under, as the root is.
        rootNode = std::make_unique<ax::AxViewPage>(axp::Rect(0, 0, 320, 568));
        ax::AxShellServices::setRootController(rootNode.get());
    }
    void TearDown() override
    {
        dismissAlerts();
        pages.clear();
        ax::AxShellServices::setRootController(nullptr);
        rootNode.reset();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        quotes.reset();
        search.reset();
        MarginSessionTest::TearDown();
    }
    void dismissAlerts()
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
    }
    // Serves the loop until `done` holds; while a request waits for its answer the wait goes
    // on, as the client waits for it (up to its own time-out).
    bool waitFor(const std::function<bool()>& done)
    {
        return pumpWhileAnswersOut([&] { ui.settle(); return done(); }, [] {
            ax::AxNetworkController& c = ax::AxNetworkController::getInstance();
            return c.managerTCP().pendingRequestCount() + c.managerSSL().pendingRequestCount();
        }, 4000, ax::AxNetworkController::kDefaultSslTimeout);
    }
    // The page of `component`, shown in the window as the root shows it.
    template <class P>
    P* open(const char* component, const QVariantMap& params = {})
    {
        QObject* made = ax::AxComponentFactory::sharedManager().createComponent(QString::fromLatin1(component), params);
        auto* p = dynamic_cast<P*>(made);
        if (!p) {
            delete made;
            return nullptr;
        }
        pages.emplace_back(p);
        window.addSubview(p);
        displayLikeTheRoot(p);
        return p;
    }
    // The requests of one function of the credit counter, oldest first.
    QList<axpeer::Request> sent(int function, int system = 112) const { return peer.requestsFor(system, function); }
    // The messages shown once an alert is up (message boxes show on the next turn).
    QStringList shownMessages()
    {
        waitFor([&] { return !ui.alerts().isEmpty(); });
        return alertMessages();
    }
    QStringList alertMessages()
    {
        QStringList out;
        for (axp::AlertView* a : ui.alerts())
            out << a->message();
        return out;
    }

    std::unique_ptr<axpeer::SelfStockServer> search;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    axp::Window window;
    UiDriver ui{&window};
    std::unique_ptr<ax::AxViewPage> rootNode;
    std::vector<std::unique_ptr<QObject>> pages;
};

} // namespace axtest
