// Quote push fan-out from the socket to the last page callback: 50 registered pages of
// 200 codes each (drawn from 500 codes), one pushed answer of 500 records. Beside it
// the reference: the same frame over the same loopback link, decoded by the same
// decoder, delivered to one plain push listener (socket, framing and decoding without
// the per-page fan-out).
#include "network/AxAutoPushManager.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "platform/Reachability.h"

#include "../common/BenchReference.h"
#include "../common/BenchServe.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kPages = 50;
constexpr int kCodesPerPage = 200;
constexpr int kRecords = 500;
constexpr int kRecordSize = 6 + 8; // code, price

struct Quote {
    double price = 0;
};

ax::AxPushCode codeOf(int i)
{
    return {0x1100, 0x1101, QStringLiteral("%1").arg(600000 + i, 6, 10, QLatin1Char('0'))};
}

QByteArray pushBody()
{
    QByteArray body(kRecords * kRecordSize, '\0');
    for (int i = 0; i < kRecords; ++i) {
        const QByteArray code = codeOf(i).code.toLatin1();
        std::memcpy(body.data() + i * kRecordSize, code.constData(), 6);
        const double price = 10.0 + i * 0.01;
        std::memcpy(body.data() + i * kRecordSize + 6, &price, sizeof price);
    }
    return body;
}

// Fixed-size records: six code characters and a price.
std::optional<ax::AxDecodedPush> decode(int functionId, const ax::AxNetEvent& ev)
{
    const ax::AxByteData* body = ev.getMessageBody();
    if (functionId != 101 || !body)
        return std::nullopt;
    ax::AxDecodedPush out;
    out.pushType = 101;
    const int n = body->getDatalen() / kRecordSize;
    out.records.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const char* p = reinterpret_cast<const char*>(body->data()) + i * kRecordSize;
        auto q = std::make_shared<Quote>();
        std::memcpy(&q->price, p + 6, sizeof q->price);
        out.records.push_back({{0x1100, 0x1101, QString::fromLatin1(p, 6)}, std::move(q)});
    }
    return out;
}

class Page : public ax::AxAutoPushDelegate {
public:
    Page(int first, int* calls) : calls_(calls)
    {
        for (int i = 0; i < kCodesPerPage; ++i)
            codes.append(codeOf((first + i) % kRecords));
    }
    std::optional<QList<ax::AxPushCode>> getAutoPushDataWithPushType(int) override { return codes; }
    void onAutoPushDataArrived(const ax::AxPushRecords& records) override
    {
        records_ += records.size();
        ++*calls_;
    }
    QList<ax::AxPushCode> codes;
    size_t records_ = 0;

private:
    int* calls_;
};

class PlainListener : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        if (auto d = decode(e.getFunctionId(), e))
            records += d->records.size();
        ++calls;
        return true;
    }
    size_t records = 0;
    int calls = 0;
};

using axbench::serveUntil;

struct Link {
    axpeer::Peer peer;
    bool up = false;
    Link()
    {
        axp::Reachability::setFakeStatus(1);
        axpeer::Peer::Config c;
        if (!peer.start(c))
            return;
        ax::AxNetworkController::setAddress(ax::AxNetworkAddr::initWithString(
            QStringLiteral("127.0.0.1:0:%1:0:0:bench").arg(peer.tcpPort())));
        ax::AxNetworkController::connectTCP();
        serveUntil([] { return ax::AxNetworkController::isNetWorkAvailable(); });
        up = true;
    }
    ~Link()
    {
        ax::AxNetworkController::resetForTesting();
        peer.stop();
        axp::Reachability::setFakeStatus(std::nullopt);
    }
};

void BM_PushFanOutToPages(benchmark::State& state)
{
    Link link;
    if (!link.up) {
        state.SkipWithError("no link");
        return;
    }
    axpeer::Answer a;
    a.rawBody = pushBody();
    // The reference first, over the same link: one plain listener.
    double ref = 0;
    {
        PlainListener l;
        ax::AxNetworkController::addAutoPushListener(&l);
        ref = axbench::nsPerCall([&] {
            const int before = l.calls;
            link.peer.push(109, 101, a);
            serveUntil([&] { return l.calls > before; });
        }, 0.2);
        ax::AxNetworkController::removeAutoPushListener(&l);
    }
    ax::AxAutoPushManager::setPushDecoder(decode);
    int calls = 0;
    std::vector<std::unique_ptr<Page>> pages;
    for (int i = 0; i < kPages; ++i) {
        pages.push_back(std::make_unique<Page>(i * 6, &calls));
        ax::AxNetworkController::registerAutoPush(pages.back().get());
    }
    axbench::LoopTimer timer;
    for (auto _ : state) {
        calls = 0;
        link.peer.push(109, 101, a);
        serveUntil([&] { return calls == kPages; });
    }
    axbench::report(state, timer.nsPerIteration(state), ref);
    size_t delivered = 0;
    for (const auto& p : pages)
        delivered += p->records_;
    state.counters["records_per_push"] = static_cast<double>(delivered) / static_cast<double>(state.iterations());
    for (const auto& p : pages)
        ax::AxNetworkController::unregisterAutoPush(p.get());
    ax::AxAutoPushManager::setPushDecoder({});
}

void BM_PushToOnePlainListener(benchmark::State& state)
{
    Link link;
    if (!link.up) {
        state.SkipWithError("no link");
        return;
    }
    PlainListener l;
    ax::AxNetworkController::addAutoPushListener(&l);
    axpeer::Answer a;
    a.rawBody = pushBody();
    for (auto _ : state) {
        const int before = l.calls;
        link.peer.push(109, 101, a);
        serveUntil([&] { return l.calls > before; });
    }
    ax::AxNetworkController::removeAutoPushListener(&l);
}

// The floor of any per-page delivery: each page's list of the records it registered
// (10,000 entries a push), made as the manager makes them (positions into the shared
// push), then dropped, with no socket, matching or queue around it.
void BM_CopyRecordsIntoPageLists(benchmark::State& state)
{
    ax::AxPushRecords records;
    for (int i = 0; i < kRecords; ++i)
        records.push_back({codeOf(i), std::make_shared<Quote>()});
    for (auto _ : state) {
        std::vector<ax::AxPushRecords> lists(kPages);
        for (int p = 0; p < kPages; ++p) {
            std::vector<std::uint32_t> positions;
            positions.reserve(kCodesPerPage);
            for (int j = 0; j < kCodesPerPage; ++j)
                positions.push_back(static_cast<std::uint32_t>((p * 6 + j) % kRecords));
            lists[static_cast<size_t>(p)] = records.select(std::move(positions));
        }
        benchmark::DoNotOptimize(lists.data());
    }
    state.SetItemsProcessed(state.iterations() * kPages * kCodesPerPage);
}

BENCHMARK(BM_PushToOnePlainListener);
BENCHMARK(BM_PushFanOutToPages);
BENCHMARK(BM_CopyRecordsIntoPageLists);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
