#pragma once
// A headless start-up against the in-process peer on the virtual clock: the peer's
// mobile access, quote and start-up parts, a root stand-in that records message
// 2002, and settings that point the site list at the peer.
#include "MainFrame/splash/AxSplashPage.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/quote/QuoteServer.h"
#include "peer/startup/StartupServer.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "quote/protocol/AxQuoteStartupServices.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "support/TestSandbox.h"

#include <QObject>
#include <gtest/gtest.h>

namespace axtest {

// Records every 2002 with its result and the virtual time it came at.
class RootStandIn : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override
    {
        if (m.number() == 2002) {
            results.push_back(m.params().value(QStringLiteral("AxParamKey_Result")).toBool());
            at.push_back(axp::Clock::current().monotonicMs());
        } else if (m.number() == 2014) {
            ++connectFailures;
        }
        return true;
    }
    std::vector<bool> results;
    std::vector<axp::Millis> at;
    int connectFailures = 0; // 2014
};

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ax::AxConfigration::resetForTesting();
        ax::AxStockInfoDataImpl::sharedManager().resetForTesting();
        ax::installQuoteStartupServices();
        axp::Reachability::setFakeStatus(1);
        axpeer::Peer::Config c;
        ASSERT_TRUE(peer.start(c));
        transport = std::make_unique<axpeer::TransportServer>(peer);
        quote = std::make_unique<axpeer::QuoteServer>(peer);
        startup = std::make_unique<axpeer::StartupServer>(peer);
        ASSERT_TRUE(startup->startHttp());
        rt("site_cm", QStringLiteral("127.0.0.1:80:%1:443:%2:peer").arg(peer.tcpPort()).arg(peer.tcpPort()));
        rt("app_launch_first_time", QStringLiteral("NO"));
        rt("site_use_load_balance_protocol", QStringLiteral("false"));
        rt("should_register_phone", QStringLiteral("YES")); // not registered: no activation query
        rt("is_forbidden_reg", QStringLiteral("true"));     // and no activation widget
        ax::AxMessageCenter::setDefaultHandler(&root);
    }
    void TearDown() override
    {
        ticker.invalidate();
        splash.reset();
        ax::AxMessageCenter::setDefaultHandler(nullptr);
        ax::AxNetworkController::resetForTesting();
        startup.reset();
        quote.reset();
        transport.reset();
        peer.stop();
        axp::RunLoop::spinFor(50);
        axp::Reachability::setFakeStatus(std::nullopt);
        ax::AxConfigration::resetForTesting();
    }
    static void rt(const char* key, const QVariant& v) { ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(key), v); }
    static void persist(const char* key, const QVariant& v) { ax::AxConfigration::writeConfigWithKey(QString::fromLatin1(key), v); }
    static QString setting(const char* key) { return ax::AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }

    // With `metronome`, a 200-ms ticker runs from the start on and bounds each jump of
    // the clock, so that an answer slowed down by a busy machine does not see the
    // clock jump over its step's whole wait. Tests of the long waits go without.
    void start(bool metronome = true)
    {
        if (metronome) ticker.start(200, true, [] {});
        splash = std::make_unique<ax::AxSplashPage>(axp::Rect(0, 0, 320, 568));
        started = vclock.clock.monotonicMs();
        splash->splashStart();
    }
    // Serves the loop (the clock jumping to the next timer when idle) until 2002 came
    // and the background thread ended, or `virtualMs` passed.
    bool runUntilResult(axp::Millis virtualMs = 120000)
    {
        return axp::RunLoop::spinUntil([&] { return !root.results.empty() && !splash->isBackgroundRunning(); },
                                       virtualMs);
    }

    TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::TransportServer> transport;
    std::unique_ptr<axpeer::QuoteServer> quote;
    std::unique_ptr<axpeer::StartupServer> startup;
    RootStandIn root;
    std::unique_ptr<ax::AxSplashPage> splash;
    axp::Millis started = 0;
    axp::Timer ticker;
};

} // namespace axtest
