// Self-stock hot paths, each beside its reference in the same run:
//  - a search per keystroke through the code search service (input to delivered rows,
//    over the loopback peer's master of 20,000 securities), against the master search
//    the peer does for it; ratio = keystroke / server search;
//  - a 500-record realtime push into a 200-row self-stock table (decode, match by code
//    and type, refresh of the touched cells) against the decode of the same push alone;
//    ratio = push to refreshed cells / decode.
#include "config/AxConfigration.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeSession.h"
#include "peer/AxPeer.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "platform/Reachability.h"
#include "platform/ui/Window.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/selfstock/AxCodeSearchService.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/selfstock/AxSelfStockTableView.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace ax;

namespace {

class NoLogin : public AxTradeSession {
public:
    bool loginstatus() const override { return false; }
    std::optional<QString> currentAccount() const override { return std::nullopt; }
    std::shared_ptr<AxCommonBizPacket> userLoginPkt(const QString&) const override { return nullptr; }
};

// The peer and the transport, made once for the run.
struct World {
    World()
    {
        AxConfigration::sharedManager().loadConfigData();
        axp::Reachability::setFakeStatus(1);
        axpeer::Peer::Config c;
        c.tls = false;
        peer.start(c);
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        selfStocks = std::make_unique<axpeer::SelfStockServer>(peer, &quotes->fixture());
        selfStocks->generateMaster(20000);
        // 500 more securities for the push, each in the fixture.
        for (int i = 0; i < 500; ++i) {
            axpeer::QuoteFixture::Security s = *quotes->fixture().find(AxCodeInfo(QStringLiteral("600000"), 0x1101));
            s.code = AxCodeInfo(QString::number(602000 + i), 0x1101);
            s.name = QStringLiteral("推%1").arg(i);
            quotes->fixture().addSecurity(s);
            pushCodes.push_back(s.code);
        }
        AxQuotePushDecoders::install();
        AxNetworkController::setTradeSession(&session);
        AxNetworkController::setAddress(
            AxNetworkAddr::initWithString(QStringLiteral("127.0.0.1:0:%1:0:%1:peer").arg(peer.tcpPort())));
        AxNetworkController::connectTCP();
        axtest::pumpEvents([] { return AxNetworkController::isNetWorkAvailable(); }, 4000);
        AxNetworkController::setNetworkStep(1);
    }
    axtest::TestSandbox sandbox;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    std::unique_ptr<axpeer::SelfStockServer> selfStocks;
    std::vector<AxCodeInfo> pushCodes;
    NoLogin session;
};

World& world()
{
    static World w;
    return w;
}

class Sink : public QObject, public AxCodeSearchServiceDelegate {
public:
    void searchResultWithArray(const QList<AxSearchResult>& r) override
    {
        rows = int(r.size());
        ++delivered;
    }
    int rows = 0, delivered = 0;
};

const QStringList kKeystrokes = {"6", "60", "601", "6012", "60123", "601234", "3", "30", "300", "S", "SC", "SC1"};

void BM_SearchPerKeystroke(benchmark::State& state)
{
    World& w = world();
    Sink sink;
    AxCodeSearchService service;
    service.setDelegate(&sink, &sink);
    service.setHaveHotKeyResult(true);
    double serverSeconds = 0, roundSeconds = 0;
    int i = 0, rows = 0;
    for (auto _ : state) {
        const QString text = kKeystrokes[i++ % kKeystrokes.size()];
        const auto t0 = std::chrono::steady_clock::now();
        const int before = sink.delivered;
        service.searchWithText(text);
        axtest::pumpEvents([&] { return sink.delivered > before; }, 4000);
        const auto t1 = std::chrono::steady_clock::now();
        rows += sink.rows;
        state.PauseTiming();
        // The reference: the search the peer runs over its master for this text.
        const auto s0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(w.selfStocks->search(text, 0x40004).size());
        serverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - s0).count();
        roundSeconds += std::chrono::duration<double>(t1 - t0).count();
        state.ResumeTiming();
    }
    state.counters["master"] = double(w.selfStocks->master().size());
    state.counters["rows_per_key"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
    state.counters["server_us"] = benchmark::Counter(serverSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = serverSeconds > 0 ? roundSeconds / serverSeconds : 0;
}
BENCHMARK(BM_SearchPerKeystroke)->Unit(benchmark::kMicrosecond);

AxByteData pushBody()
{
    const QByteArray raw = world().quotes->fixture().realtimePush(world().pushCodes);
    return AxByteData::initWith(raw.constData(), int(raw.size()));
}

void BM_PushDecodeReference(benchmark::State& state)
{
    const AxByteData body = pushBody();
    for (auto _ : state) {
        AxNetEvent event(109, 101, &body);
        auto decoded = AxQuotePushDecoders::decode(101, event);
        benchmark::DoNotOptimize(decoded->records.size());
    }
    state.counters["records"] = double(world().pushCodes.size());
}
BENCHMARK(BM_PushDecodeReference)->Unit(benchmark::kMicrosecond);

void BM_PushIntoSelfStockTable(benchmark::State& state)
{
    World& w = world();
    // 200 rows: every other pushed code, so half the records find no row.
    QList<AxCodeInfo> list;
    for (std::size_t i = 0; i < w.pushCodes.size() && list.size() < 200; i += 2)
        list.append(w.pushCodes[i]);
    AxSelfStockStore::setMyStock(list);
    axp::Window window(axp::Rect(0, 0, 320, 568 * 20)); // tall enough for every row to have its cell
    window.makeKeyAndVisible();
    auto* table = new AxSelfStockTableView(axp::Rect(0, 0, 320, 54 * 200), true, false, &window);
    table->viewDidDisplay();
    axtest::pumpEvents([&] { return table->rows().size() == 200; }, 8000);
    const AxByteData body = pushBody();
    double decodeSeconds = 0, allSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        AxNetEvent event(109, 101, &body);
        auto decoded = AxQuotePushDecoders::decode(101, event);
        const auto t1 = std::chrono::steady_clock::now();
        table->onAutoPushDataArrived(decoded->records);
        const auto t2 = std::chrono::steady_clock::now();
        decodeSeconds += std::chrono::duration<double>(t1 - t0).count();
        allSeconds += std::chrono::duration<double>(t2 - t0).count();
    }
    state.counters["rows"] = double(table->rows().size());
    state.counters["ratio"] = decodeSeconds > 0 ? allSeconds / decodeSeconds : 0;
    delete table;
}
BENCHMARK(BM_PushIntoSelfStockTable)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
