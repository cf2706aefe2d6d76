// The start-up from splashStart to message 2002 against the in-process peer, on the
// virtual clock (so the fixed waits of the sequence cost no real time): what remains
// is connecting, authenticating and the start-up round trips. Beside it the limit:
// the same number of plain round trips (104/300 through the network controller) on
// an open link, without any start-up work.
#include "MainFrame/splash/AxSplashPage.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/quote/QuoteServer.h"
#include "peer/startup/StartupServer.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Clock.h"
#include "quote/protocol/AxQuoteStartupServices.h"
#include "platform/Reachability.h"
#include "platform/RunLoop.h"
#include "support/TestSandbox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Requests of one start-up: parameters, init data, layers, server date.
constexpr int kStartupRoundTrips = 4;

class Root : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override
    {
        if (m.number() == 2002) ++results;
        return true;
    }
    int results = 0;
};

class Counter : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent&) override { ++answers; return true; }
    int answers = 0;
};

struct World {
    World()
    {
        ax::AxConfigration::resetForTesting();
        ax::installQuoteStartupServices();
        axp::Reachability::setFakeStatus(1);
        peer.start(axpeer::Peer::Config{});
        transport = std::make_unique<axpeer::TransportServer>(peer);
        quote = std::make_unique<axpeer::QuoteServer>(peer);
        startup = std::make_unique<axpeer::StartupServer>(peer);
        auto rt = [](const char* k, const QVariant& v) { ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(k), v); };
        rt("site_cm", QStringLiteral("127.0.0.1:80:%1:443:%1:peer").arg(peer.tcpPort()));
        rt("app_launch_first_time", QStringLiteral("NO"));
        rt("should_register_phone", QStringLiteral("YES"));
        rt("is_forbidden_reg", QStringLiteral("true")); // no activation widget
        ax::AxMessageCenter::setDefaultHandler(&root);
    }
    ~World()
    {
        ax::AxMessageCenter::setDefaultHandler(nullptr);
        ax::AxNetworkController::resetForTesting();
        startup.reset();
        quote.reset();
        transport.reset();
        peer.stop();
        axp::Reachability::setFakeStatus(std::nullopt);
        ax::AxConfigration::resetForTesting();
    }
    axtest::TestSandbox sandbox; // the built package and a fresh data folder
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::TransportServer> transport;
    std::unique_ptr<axpeer::QuoteServer> quote;
    std::unique_ptr<axpeer::StartupServer> startup;
    Root root;
};

void BM_SplashLaunchToResult(benchmark::State& state)
{
    World w;
    for (auto _ : state) {
        ax::AxNetworkController::terminateTCP();
        const int before = w.root.results;
        ax::AxSplashPage page(axp::Rect(0, 0, 320, 568));
        page.splashStart();
        axp::RunLoop::spinUntil([&] { return w.root.results > before && !page.isBackgroundRunning(); }, 120000);
    }
}

void BM_PlainRoundTripsOfOneStartup(benchmark::State& state)
{
    World w;
    ax::AxNetworkController::setAddress(ax::AxNetworkAddr::initWithString(
        QStringLiteral("127.0.0.1:80:%1:443:%1:peer").arg(w.peer.tcpPort())));
    ax::AxNetworkController::connectTCP();
    axp::RunLoop::spinUntil([] { return ax::AxNetworkController::isNetWorkAvailable(); }, 30000);
    Counter c;
    for (auto _ : state) {
        for (int i = 0; i < kStartupRoundTrips; ++i) {
            const int before = c.answers;
            ax::AxNetEvent ev(104, 300, nullptr);
            ev.setSenderId(101);
            ax::AxNetworkController::sendRequest(ev, &c);
            axp::RunLoop::spinUntil([&] { return c.answers > before; }, 30000);
        }
    }
}

BENCHMARK(BM_SplashLaunchToResult)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRoundTripsOfOneStartup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
