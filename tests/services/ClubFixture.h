#pragma once
// The club edition in the launched shell on the virtual clock, against the in-process
// peer's information server (the club's columns, items and card) and access server (the
// club file): pages are made by name from the package's registry and shown by the root.
#include "quote_market/ShellPeer.h"

#include "info/messages/AxNotifyInfoCenter.h"
#include "peer/info/InfoServer.h"
#include "peer/startup/StartupServer.h"
#include "platform/ui/AlertView.h"
#include "trade/session/AxTradeConfigration.h"

#include <gtest/gtest.h>
#include <memory>

namespace clubtest {

struct ClubFixture : shelltest::ShellPeerTest {
    void addServers() override
    {
        info = std::make_unique<axpeer::InfoServer>(peer);
        info->loadClubFixture();
        startup = std::make_unique<axpeer::StartupServer>(peer);
    }
    void SetUp() override
    {
        ShellPeerTest::SetUp();
        ax::AxTradeConfigration::resetForTesting();
        ax::AxNotifyInfoCenter::resetForTesting();
    }
    void TearDown() override
    {
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ShellPeerTest::TearDown();
        ax::AxTradeConfigration::resetForTesting();
    }
    void afterShellDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        info.reset();
        startup.reset();
    }
    // The club edition's settings, as its deployment gives them, then `more`.
    void launchClub(std::function<void()> more = {})
    {
        launch(true, [more] {
            auto rt = [](const char* k, const QString& v) { ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(k), v); };
            rt("custumer_type_flag", QStringLiteral("jrou"));
            rt("qelvinfo_market_type", QStringLiteral("岱舟策资讯-9100-false,营业部岱舟策-9200-true"));
            rt("info_attachments_download_adds", QStringLiteral("http://127.0.0.1/attach"));
            if (more)
                more();
        });
        driver->settle();
    }
    template <class P = ax::AxViewPage>
    P* open(const char* name, const QVariantMap& params = {})
    {
        QObject* page = ax::AxComponentFactory::createAndRegComponent(QString::fromLatin1(name),
                                                                      params.isEmpty() ? QVariant() : QVariant(params),
                                                                      QString::fromLatin1(name));
        if (!page)
            return nullptr;
        root().addPageToTop(page);
        driver->settle();
        return dynamic_cast<P*>(root().presentedPage());
    }
    QList<axpeer::Request> sent(int sys, int fn) const { return peer.requestsFor(sys, fn); }
    int count(int sys, int fn) const { return int(sent(sys, fn).size()); }
    // Serves the loop until `done`, letting virtual time pass in small steps.
    bool until(const std::function<bool()>& done, int steps = 200)
    {
        for (int i = 0; i < steps; ++i) {
            pump(nullptr, 5);
            driver->settle();
            if (done())
                return true;
        }
        return done();
    }
    QString alertText() const
    {
        const auto alerts = axp::AlertView::visibleAlerts();
        return alerts.isEmpty() ? QString() : alerts.last()->message();
    }
    void closeAlerts()
    {
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(-1, false);
        driver->settle();
    }
    static ax::AxExpUserInfoModels& club() { return ax::AxTradeConfigration::sharedManager().expmodels(); }

    std::unique_ptr<axpeer::InfoServer> info;
    std::unique_ptr<axpeer::StartupServer> startup;
};

} // namespace clubtest
