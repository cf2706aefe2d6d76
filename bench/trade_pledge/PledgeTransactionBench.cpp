// The serial pledge transaction: 20 records checked one after another (each request
// leaves only when the previous was answered) against a pledge counter that answers after
// 20 ms, beside 20 stamped round trips of the same check sent and awaited one by one. The
// transaction's own cost is the difference ("ratio" near 1: the run is the round trips).
#include "../common/BenchTradeSession.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/PledgeCounter.h"
#include "trade/pledge/AxTradePacketTransaction.h"
#include "trade/query/AxPledgeRecord.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 20;
constexpr int kLatencyMs = 20;

using axbench::serveUntil;

class Owner : public ax::AxTradePacketTransactionDelegate {
public:
    void transactionParamCheckDidSuccess(ax::AxTradePacketTransaction&, const QVariantMap&) override { ++done; }
    void transactionParamCheckDidFail(ax::AxTradePacketTransaction&) override { ++failed; }
    int done = 0, failed = 0;
};

void BM_PledgeTransactionBesideRoundTrips(benchmark::State& state)
{
    using C = ax::AxNetworkController;
    axbench::TradeSession bench;
    axpeer::Peer& peer = bench.peer;
    axpeer::FamilyCounter families(peer, *bench.counter);
    axpeer::PledgeCounter pledge(peer, *bench.counter);
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = kLatencyMs;
    late.count = 0;
    peer.setFunctionFault(103, 7790, late);
    axpeer::Answer plain;
    plain.columns = {QStringLiteral("entrust_no"), QStringLiteral("error_no"), QStringLiteral("error_info")};
    plain.rows = {{QStringLiteral("1"), QStringLiteral("0"), QString()}};
    peer.setAnswer(104, 203, plain);
    if (const char* failed = bench.login()) {
        state.SkipWithError(failed);
        return;
    }
    ax::AxTradeConfigration& session = bench.session();


    QList<QVariantMap> records;
    for (int i = 0; i < kRows; ++i)
        records << QVariantMap{{ax::pledge::AxStockCodeKey, QStringLiteral("600000")},
                               {ax::pledge::AxExchangeTypeKey, QStringLiteral("1")},
                               {ax::pledge::AxStockApplyMoneyKey, QStringLiteral("100")}};
    double runNs = 0, tripsNs = 0;
    Owner owner;
    axbench::AnswerCounter page;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const int before = owner.done;
        auto run = ax::AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData(records, &owner);
        serveUntil([&] { return owner.done > before || owner.failed > 0; });
        runNs += static_cast<double>(t.nsecsElapsed());
        t.restart();
        for (int i = 0; i < kRows; ++i) {
            auto p = std::make_shared<ax::AxRepurchasedaimaCheck>();
            session.usermodels()->setLoginInfoToPacket(*p);
            p->setStockCode(QStringLiteral("600000"));
            p->setExchangeType(QStringLiteral("1"));
            p->setEntrustBalance(QStringLiteral("100"));
            ax::AxNetEvent ev(p);
            ev.setSenderId(i + 1);
            const int answered = page.answers;
            C::sendRequest(ev, &page);
            serveUntil([&] { return page.answers > answered; });
        }
        tripsNs += static_cast<double>(t.nsecsElapsed());
    }
    if (owner.failed > 0 || page.ok != page.answers)
        state.SkipWithError("a check was refused");
    const double n = static_cast<double>(state.iterations());
    state.counters["transaction_ms"] = runNs / 1e6 / n;
    state.counters["round_trips_ms"] = tripsNs / 1e6 / n;
    state.counters["ratio"] = tripsNs > 0 ? runNs / tripsNs : 0;
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_PledgeTransactionBesideRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // A widgets application: the logged-in session draws its account in the trade title.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
