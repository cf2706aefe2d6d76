#pragma once
// The client's launch as the program does it (its services, the application delegate with the
// real start-up screen), with the run command's settings pointing every site at the peer, and
// the loop served while the virtual clock moves on. Shared by the road fixtures.
#include "app/AxClientWiring.h"

#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigration.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/startup/StartupServer.h"
#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "support/Pump.h"
#include "uidriver/UiDriver.h"

#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace axtest {

// Every site is the peer, with its test CA and client certificate; `extra` comes first.
inline QStringList peerSiteSettings(axpeer::Peer& peer, axpeer::StartupServer& startup, const QStringList& extra = {})
{
    const auto& certs = axpeer::TestCerts::shared();
    const QString site = QStringLiteral("127.0.0.1:%1:%2:%1:%3:本地测试站点")
                             .arg(startup.httpPort())
                             .arg(peer.tcpPort())
                             .arg(peer.tlsPort());
    // The agreement gates' texts, as the run command serves them (a test's own come after).
    QStringList settings{
        QStringLiteral("nelk_agreement_url=") + startup.agreementSetting({QStringLiteral("nelk"), QStringLiteral("nelk-risk")}),
        QStringLiteral("vyxo_agreement_url=") + startup.agreementSetting({QStringLiteral("rzdx"), QStringLiteral("rzdx-risk")}),
        QStringLiteral("trade_electronic_contract=") + startup.agreementSetting({QStringLiteral("fixinvest")})};
    settings << extra;
    for (const char* key : {"site_cm", "site_ct", "site_un", "site_tcp_list", "site_ssl_list"})
        settings << QString::fromLatin1(key) + QLatin1Char('=') + site;
    settings << QStringLiteral("network_ssl_ca_file=") + certs.caFile
             << QStringLiteral("network_ssl_cert_file=") + certs.clientP12File
             << QStringLiteral("network_ssl_cert_password=") + certs.clientPassword;
    return settings;
}

// Installs the program's services, launches with `settings` written once the configuration
// has loaded, and gives the driver of the launched window.
inline void launchClient(ax::AxNetworkStatusLink& link, std::unique_ptr<ax::AxAppDelegate>& delegate,
                         std::unique_ptr<UiDriver>& driver, const QStringList& settings)
{
    ax::axInstallClientServices(link);
    delegate = std::make_unique<ax::AxAppDelegate>();
    auto& app = axp::Application::sharedApplication();
    app.setDelegate(delegate.get());
    delegate->setSettingsLoadedHook([settings] {
        for (const QString& kv : settings) {
            const qsizetype eq = kv.indexOf(QLatin1Char('='));
            ax::AxConfigration::writeRtMemoryWithKey(kv.left(eq), kv.mid(eq + 1));
        }
    });
    ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app, {}));
    driver = std::make_unique<UiDriver>(delegate->window());
    driver->settle();
}

// Serves the loop in steps of 200 ms of the virtual clock until `done` holds, each step until
// the loop is quiet.
inline bool waitOnClock(UiDriver& driver, axp::ScopedVirtualClock& clock, const std::function<bool()>& done,
                        int rounds = 150)
{
    for (int i = 0; i < rounds; ++i) {
        driver.settle();
        if (done())
            return true;
        stepClock(clock.clock, 200);
    }
    driver.settle();
    if (done())
        return true;
    // A wait that ran out says what the client was at, for a run that cannot be repeated: a
    // test may expect the wait to fail, so this is a note on the error stream, not a failure.
    std::fprintf(stderr,
                 "[wait] %d steps of 200 ms of the clock ran out at %lld ms: TCP link %s, TLS link %s (step %d), "
                 "spins' jumps %d, HTTP out %d, off-thread work out %d (of it held for steps %d); on screen: %s\n",
                 rounds, static_cast<long long>(clock.clock.monotonicMs()),
                 ax::AxNetworkController::isNetWorkAvailable() ? "up" : "down",
                 ax::AxNetworkController::isSSLNetWorkAvailableLocal() ? "up" : "down",
                 ax::AxNetworkController::getNetworkStep(), axp::RunLoop::idleJumps(), axp::Http::pendingCount(),
                 axp::OffThreadWork::outstanding(), axp::OffThreadWork::outstandingForSteps(),
                 qPrintable(driver.visibleTexts().join(QLatin1Char('|')).left(400)));
    return false;
}

// Serves the loop in real time, up to `realMs`, moving the virtual clock on by at most
// `clockMs` in all (in steps of 50 ms, between 25 ms of real time each): enough for the
// animations of a page or a sheet, however long the peer's answers take on the loopback.
// For steps that a road takes while it keeps another request out: a slow machine then
// makes those steps slower, not the client's clock faster, so that request's time-out
// cannot come before the road is done with it.
inline bool waitWithClockNearlyStill(UiDriver& driver, axp::ScopedVirtualClock& clock, const std::function<bool()>& done,
                                     int realMs = 30000, int clockMs = 1000)
{
    QElapsedTimer real;
    real.start();
    int moved = 0;
    for (;;) {
        driver.settle();
        if (done())
            return true;
        if (real.elapsed() > realMs)
            return false;
        pumpEvents(nullptr, 25);
        if (moved < clockMs) {
            clock.clock.advance(50);
            moved += 50;
        }
    }
}

} // namespace axtest
