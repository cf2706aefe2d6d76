#pragma once
// The information centre's pages against the in-process peer's information server (its
// default columns, titles and company profile), in the launched shell on the virtual
// clock: pages are made by name from the package's component registry and shown by the
// root controller, which also shows the pages they open with message 2003.
#include "quote_market/ShellPeer.h"

#include "info/messages/AxNotifyInfoCenter.h"
#include "peer/info/InfoServer.h"
#include "platform/ui/AlertView.h"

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

struct CentreFixture : shelltest::ShellPeerTest {
    void addServers() override
    {
        ASSERT_TRUE(ax::kAxInformationPageRegistered && ax::kAxInformationListPageRegistered &&
                    ax::kAxInformationDetailPageRegistered && ax::kAxInformationF10PageRegistered);
        server = std::make_unique<axpeer::InfoServer>(peer);
        server->loadDefaultFixture();
    }
    void SetUp() override
    {
        ShellPeerTest::SetUp();
        // The message centre answers the root's announcement event, as in the program.
        ax::AxNotifyInfoCenter::resetForTesting();
        if (launchAtSetUp)
            launchShell();
    }
    void TearDown() override
    {
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ShellPeerTest::TearDown();
    }
    void afterShellDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.reset();
    }
    // The shell with its real stock page; `settings` as the run command's.
    void launchShell(std::function<void()> settings = {})
    {
        launch(true, std::move(settings));
        driver->settle();
    }
    // Makes a page by name as a menu does and lets the root show it on top.
    template <class P = ax::AxViewPage>
    P* open(const char* name, const QVariantMap& params = {})
    {
        QObject* page = ax::AxComponentFactory::createAndRegComponent(QString::fromLatin1(name), params, QString::fromLatin1(name));
        if (!page)
            return nullptr;
        root().addPageToTop(page);
        driver->settle();
        return dynamic_cast<P*>(root().presentedPage());
    }
    template <class P>
    P* top() { return presented<P>(); }
    QList<axpeer::Request> sent(int sys, int fn) const { return peer.requestsFor(sys, fn); }
    int count(int sys, int fn) const { return int(sent(sys, fn).size()); }
    // Waits for the n-th request of a function (1-based) and its answer to be handled.
    bool waitRequests(int sys, int fn, int n)
    {
        const bool ok = pump([&] { return count(sys, fn) >= n; });
        pump(nullptr, 30);
        driver->settle();
        return ok;
    }
    // The centre's title requests (the home page asks titles of its own columns too).
    QList<axpeer::Request> centreTitleAsks() const
    {
        QList<axpeer::Request> out;
        for (const axpeer::Request& r : sent(100, 20526))
            if (r.value(QStringLiteral("l_service_no")).startsWith(QLatin1String("20")))
                out.append(r);
        return out;
    }
    // The next title request of the column `serviceNo` waits until released.
    void holdTitlesOf(const QString& serviceNo)
    {
        server->holdNext(100, 20526, [serviceNo](const axpeer::Request& r) { return r.value(QStringLiteral("l_service_no")) == serviceNo; });
    }
    // The table cell or button a finger reaches for `text`.
    axp::View* cellWithText(const QString& text)
    {
        axp::View* v = driver->find(text);
        while (v && !dynamic_cast<axp::TableViewCell*>(v) && !dynamic_cast<axp::Button*>(v))
            v = v->superview();
        return v;
    }
    // Pulls `table` 70 points past its end, or past its top, and lets go.
    void pull(axp::ScrollView* table, bool pastTheEnd)
    {
        driver->settle();
        const qreal end = std::max<qreal>(0, table->contentSize().height() - table->height());
        table->setContentOffset(axp::Point(0, pastTheEnd ? end : 0));
        const axp::Rect f = table->frame();
        const axp::Point at = table->superview()->convertToWindow(axp::Point(f.x() + 160, pastTheEnd ? f.bottom() - 40 : f.y() + 40));
        driver->drag(at, axp::Point(at.x(), at.y() + (pastTheEnd ? -70 : 70)));
    }

    bool launchAtSetUp = true;
    std::unique_ptr<axpeer::InfoServer> server;
};

} // namespace centretest
