// Stamped trade requests of a logged-in account through the network controller to the
// peer's trading counter and back over TLS (stamp, token, routing, the counter's session
// check, the answer rule), beside the same number of bare TLS round trips through a
// manager (framing and matching only). "ratio" is stamped time over bare time.
#include "../common/BenchTradeSession.h"
#include "network/AxNetworkManager.h"
#include "network/AxTradePacket.h"
#include "peer/trade/OrderBook.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRequests = 1000;

using axbench::serveUntil;

void BM_StampedTradeRequestsBesideBareTlsRoundTrips(benchmark::State& state)
{
    using C = ax::AxNetworkController;
    axbench::TradeSession bench;
    axpeer::Answer plain;
    plain.columns = {QStringLiteral("entrust_no"), QStringLiteral("error_no"), QStringLiteral("error_info")};
    plain.rows = {{QStringLiteral("1"), QStringLiteral("0"), QString()}};
    bench.peer.setAnswer(104, 203, plain);
    bench.counter->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("1000000000.00"),
                              QStringLiteral("1000000000.00"), QStringLiteral("1000000000.00"), QStringLiteral("0"));
    const axpeer::OrderBook::Security* stock = bench.counter->orderBook().security(QStringLiteral("600000"));
    if (!stock) {
        state.SkipWithError("the counter lists no 600000");
        return;
    }
    const QString price = QString::number(stock->downPrice, 'f', 2);
    if (const char* failed = bench.login()) {
        state.SkipWithError(failed);
        return;
    }
    ax::AxTradeConfigration& session = bench.session();
    const auto& certs = axpeer::TestCerts::shared();
    axpeer::Peer& peer = bench.peer;

    auto mgr = ax::AxNetworkManager::initWithNoRetainListener();
    mgr->setCertificateFilePath(certs.clientP12File, certs.clientPassword);
    if (!mgr->establishConnect(3, QStringLiteral("127.0.0.1"), QString::number(peer.tlsPort()))) {
        state.SkipWithError("no bare link");
        return;
    }

    double stampedNs = 0, bareNs = 0;
    axbench::AnswerCounter page, bare;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kRequests; ++i) {
            auto p = std::make_shared<ax::AxTradePacket>(302);
            session.usermodels()->setLoginInfoToPacket(*p);
            p->insertValue(QStringLiteral("1"), QStringLiteral("exchange_type"));
            p->insertValue(QStringLiteral("A0002"), QStringLiteral("stock_account"));
            p->insertValue(QStringLiteral("600000"), QStringLiteral("stock_code"));
            // A whole order, as the counter takes one: a buy of one lot at the limit-down
            // price, which rests unfilled (the run's funds are given before the login).
            p->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
            p->insertValue(QStringLiteral("100"), QStringLiteral("entrust_amount"));
            p->insertValue(price, QStringLiteral("entrust_price"));
            ax::AxNetEvent ev(p);
            ev.setSenderId(1);
            const int before = page.answers;
            C::sendRequest(ev, &page);
            serveUntil([&] { return page.answers > before; });
        }
        stampedNs += static_cast<double>(t.nsecsElapsed());
        t.restart();
        for (int i = 0; i < kRequests; ++i) {
            ax::AxNetEvent ev(104, 203, nullptr);
            ev.setSenderId(203);
            const int before = bare.answers;
            mgr->postEvent(ev, &bare);
            serveUntil([&] { return bare.answers > before; });
        }
        bareNs += static_cast<double>(t.nsecsElapsed());
    }
    if (page.ok != page.answers) {
        static std::string why;
        why = "a stamped request was refused: " + page.firstRefusal.toStdString();
        state.SkipWithError(why.c_str());
    }
    state.counters["stamped_us_per_request"] = stampedNs / 1000.0 / (kRequests * static_cast<double>(state.iterations()));
    state.counters["bare_us_per_request"] = bareNs / 1000.0 / (kRequests * static_cast<double>(state.iterations()));
    state.counters["ratio"] = bareNs > 0 ? stampedNs / bareNs : 0;
    state.SetItemsProcessed(state.iterations() * kRequests);
    mgr.reset();
}

BENCHMARK(BM_StampedTradeRequestsBesideBareTlsRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Widgets: the money roads draw their confirmations and outcomes.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
