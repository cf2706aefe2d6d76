#pragma once
// The information centre's pages against the in-process peer's information server (its
// default columns, titles and company profile), made by name from the package's
// component registry, on a phone window and the virtual clock. A bus handler stands in
// for the root controller: a page sent with message 2003 is shown on top and displayed.
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/info/InfoServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "support/PageDisplay.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>
#include <memory>

namespace ax {
// The page object files register themselves; naming their flags keeps them linked.
extern const bool kAxInformationPageRegistered;
extern const bool kAxInformationListPageRegistered;
extern const bool kAxInformationDetailPageRegistered;
extern const bool kAxInformationF10PageRegistered;
} // namespace ax

namespace centretest {

// The root's part: message 2003 puts its page on top and displays it.
class RootStandIn : public QObject, public ax::AxMessageHandleDelegate {
public:
    std::function<void(ax::AxViewPage*)> show;
    bool handleMessage(ax::AxMessage& m) override
    {
        if (m.number() != 2003)
            return false;
        if (auto* page = dynamic_cast<ax::AxViewPage*>(ax::AxMessage::objectFrom(m.params().value(QStringLiteral("targetpage")))))
            show(page);
        return true;
    }
};

struct CentreFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(ax::kAxInformationPageRegistered && ax::kAxInformationListPageRegistered &&
                    ax::kAxInformationDetailPageRegistered && ax::kAxInformationF10PageRegistered);
        sandbox = std::make_unique<axtest::TestSandbox>();
        axp::Reachability::setFakeStatus(1);
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        // The root controller is the parent every page made by name is entered under;
        // its display of pages is stood in for.
        ax::AxViewController::sharedManager();
        root.show = [this](ax::AxViewPage* p) { show(p); };
        ax::AxMessageCenter::setDefaultHandler(&root);
        axpeer::Peer::Config c;
        ASSERT_TRUE(peer.start(c));
        server = std::make_unique<axpeer::InfoServer>(peer);
        server->loadDefaultFixture();
        ax::AxNetworkController::resetForTesting();
        ax::AxNetworkController::setAddress(ax::AxNetworkAddr::initWithString(
            QStringLiteral("127.0.0.1:0:%1:0:%2:peer").arg(peer.tcpPort()).arg(axpeer::Peer::refusingPort())));
        ax::AxNetworkController::connectTCP();
        ASSERT_TRUE(pump([&] { return !peer.authentications().isEmpty(); }));
        pump(nullptr, 20);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            delete it->data();
        shown.clear();
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ax::AxNetworkController::resetForTesting();
        server.reset();
        peer.stop();
        pump(nullptr, 20);
        ax::AxMessageCenter::setDefaultHandler(nullptr);
        ax::AxMessageCenter::removeAllListeners();
        ax::AxViewController::resetForTesting();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        sandbox.reset();
    }
    // Makes a page by name as the root does, shows it on top and displays it.
    template <class P = ax::AxViewPage>
    P* open(const char* name, const QVariantMap& params = {})
    {
        auto* page = dynamic_cast<ax::AxViewPage*>(
            ax::AxComponentFactory::createAndRegComponent(QString::fromLatin1(name), params, QString::fromLatin1(name)));
        if (!page)
            return nullptr;
        show(page);
        return dynamic_cast<P*>(page);
    }
    void show(ax::AxViewPage* page)
    {
        if (!shown.isEmpty() && shown.last())
            shown.last()->setHidden(true);
        page->setFrame(axp::Rect(0, 64, 320, 455));
        window.addSubview(page);
        if (page->respondsTo(ax::AxSel::AdjustForContentSize))
            page->adjustForContentSize(axp::Size(320, 455));
        shown.append(page);
        axtest::displayLikeTheRoot(page);
        ui.settle();
    }
    template <class P>
    P* top() const
    {
        return shown.isEmpty() ? nullptr : dynamic_cast<P*>(shown.last().data());
    }
    static bool pump(const std::function<bool()>& done, int realMs = 4000) { return axtest::pumpEvents(done, realMs); }
    QList<axpeer::Request> sent(int sys, int fn) const { return peer.requestsFor(sys, fn); }
    int count(int sys, int fn) const { return int(sent(sys, fn).size()); }
    // Waits for the n-th request of a function (1-based) and its answer to be handled.
    bool waitRequests(int sys, int fn, int n)
    {
        const bool ok = pump([&] { return count(sys, fn) >= n; });
        pump(nullptr, 30);
        ui.settle();
        return ok;
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    axp::ScopedVirtualClock clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::InfoServer> server;
    axp::Window window;
    axtest::UiDriver ui{&window};
    QList<QPointer<ax::AxViewPage>> shown;
    RootStandIn root;
};

} // namespace centretest
