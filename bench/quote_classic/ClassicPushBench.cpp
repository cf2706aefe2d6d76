// 100 pushed realtime records a second into an open classic composite page for 10 s
// of virtual time: each push decoded, merged into the trend store, the value pane and
// tick column updated, and the trend pane redrawn. The reference is the decoding of
// the same pushes alone (each item into its block, as a push is); "ratio" is page time over decode time, "dropped" the pushes
// the page did not take.
#include "peer/quote/QuoteFixture.h"
#include "platform/Clock.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/protocol/records/AxRealtimeBlock.h"
#include "quote/stock/classic/AxCompositePage.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kPushesPerSecond = 100;
constexpr int kSeconds = 10;
constexpr int kPushes = kPushesPerSecond * kSeconds;

// The bodies of the pushed items, volume rising with each trade.
std::vector<QByteArray> pushBodies()
{
    axpeer::QuoteFixture f;
    axpeer::QuoteFixture::Security s = *f.find(ax::AxCodeInfo(QStringLiteral("600000"), 0x1101));
    std::vector<QByteArray> out;
    for (int i = 0; i < kPushes; ++i) {
        s.volume += 100;
        s.price += (i % 3) - 1;
        ax::AxByteData b;
        axpeer::QuoteFixture::appendRealtimeItem(s, false, b);
        out.emplace_back(reinterpret_cast<const char*>(b.bytes().data()), static_cast<int>(b.bytes().size()));
    }
    return out;
}

// A body's item as a push's block reads it.
std::span<const std::uint8_t> itemBytes(const QByteArray& q)
{
    return {reinterpret_cast<const std::uint8_t*>(q.constData()), static_cast<std::size_t>(q.size())};
}

double decodeOnce(const std::vector<QByteArray>& bodies)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (const QByteArray& q : bodies) {
        ax::AxRealtimeBlock block;
        block.read(itemBytes(q), 1, false);
        benchmark::DoNotOptimize(block.size());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ClassicPagePushes(benchmark::State& state)
{
    const std::vector<QByteArray> bodies = pushBodies();
    axp::ScopedVirtualClock clock;
    double pageSeconds = 0, decodeSeconds = 0;
    std::int64_t dropped = 0, pushes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ax::AxCompositePage page(axp::Rect(0, 0, 320, 548));
        auto b = ax::AxStockBasicInfo::initWithCode(QStringLiteral("600000"), 0x1101);
        b->setPreviousPrice(10000);
        b->setZuoshouPrice(10000);
        b->setHand(100);
        page.setBasicInfo(b);
        std::vector<ax::AxTrendAnsItem> day(120, ax::AxTrendAnsItem{10000, 1000});
        for (std::size_t i = 0; i < day.size(); ++i)
            day[i].total = static_cast<std::uint32_t>(1000 + i);
        page.trendDataPack().updateWithAnsTrendDatas(day);
        page.trendDataPack().refreshData();
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        for (const QByteArray& q : bodies) {
            clock.clock.advance(1000 / kPushesPerSecond);
            ax::AxRealtimeBlock block;
            if (!block.read(itemBytes(q), 1, false)) {
                ++dropped;
                continue;
            }
            const std::int64_t before = page.trendDataPack().pointNum();
            page.applyRealtime(block[0]);
            if (page.trendDataPack().pointNum() < before)
                ++dropped;
            ax::AxImageCanvas c(320, 120, 2.0);
            page.redrawPanes(c);
            benchmark::DoNotOptimize(c.image());
            ++pushes;
        }
        pageSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        decodeSeconds += decodeOnce(bodies);
        state.ResumeTiming();
    }
    state.counters["us_per_push"] = pushes ? pageSeconds * 1e6 / static_cast<double>(pushes) : 0;
    state.counters["decode_us_per_push"] = pushes ? decodeSeconds * 1e6 / static_cast<double>(pushes) : 0;
    state.counters["ratio"] = decodeSeconds > 0 ? pageSeconds / decodeSeconds : 0;
    state.counters["dropped"] = static_cast<double>(dropped);
}
BENCHMARK(BM_ClassicPagePushes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
