// Request-to-answer round trips through the manager and the peer over loopback, TCP
// and TLS, beside the limit: a bare socket echo of the same frame bytes in the same
// event loop (no framing, matching or delivery work), timed beside each round trip.
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkManager.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"

#include "../common/BareEcho.h"
#include "../common/BenchReference.h"
#include "../common/BenchServe.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

class Counter : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent&) override
    {
        ++answers;
        return true;
    }
    int answers = 0;
};

using axbench::serveUntil;

axpeer::Answer typicalAnswer()
{
    axpeer::Answer a;
    a.columns = {QStringLiteral("time_stamp"), QStringLiteral("error_no"), QStringLiteral("error_info")};
    a.rows = {{QStringLiteral("1767225600000"), QStringLiteral("0"), QString()}};
    return a;
}

using axbench::BareEcho;

void roundTrips(benchmark::State& state, bool tls)
{
    axpeer::Peer peer;
    axpeer::Peer::Config c;
    const auto& certs = axpeer::TestCerts::shared();
    if (tls) {
        c.tcp = false;
        c.tls = true;
        c.certFile = certs.serverCertFile;
        c.keyFile = certs.serverKeyFile;
        c.caFile = certs.caFile;
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), certs.caFile);
    }
    if (!peer.start(c)) {
        state.SkipWithError("peer did not start");
        return;
    }
    peer.setAnswer(104, 203, typicalAnswer());
    auto mgr = ax::AxNetworkManager::initWithNoRetainListener();
    mgr->setCertificateFilePath(certs.clientP12File, certs.clientPassword);
    const bool up = tls ? mgr->establishConnect(3, QStringLiteral("127.0.0.1"), QString::number(peer.tlsPort()))
                        : mgr->establishConnect(0, QStringLiteral("127.0.0.1"), QString::number(peer.tcpPort()));
    if (!up) {
        state.SkipWithError("no link");
        return;
    }
    Counter l;
    // The echo runs beside each round trip, in the same loop, so both meet the same load
    // of a shared machine.
    BareEcho echo;
    double ours = 0, ref = 0;
    for (auto _ : state) {
        const auto t0 = axbench::Clock::now();
        echo.roundTrip();
        const auto t1 = axbench::Clock::now();
        ax::AxNetEvent ev(104, 203, nullptr);
        ev.setSenderId(203);
        const int before = l.answers;
        mgr->postEvent(ev, &l);
        serveUntil([&] { return l.answers > before; });
        const auto t2 = axbench::Clock::now();
        ref += std::chrono::duration<double, std::nano>(t1 - t0).count();
        ours += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    axbench::report(state, ours / n, ref / n);
    state.counters["ours_us"] = ours / n / 1e3; // the round trip alone
    state.SetItemsProcessed(state.iterations());
}

void BM_RoundTripTcp(benchmark::State& state) { roundTrips(state, false); }
void BM_RoundTripTls(benchmark::State& state) { roundTrips(state, true); }


void BM_BareSocketEcho(benchmark::State& state)
{
    BareEcho echo;
    for (auto _ : state)
        echo.roundTrip();
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_BareSocketEcho);
BENCHMARK(BM_RoundTripTcp);
BENCHMARK(BM_RoundTripTls);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
