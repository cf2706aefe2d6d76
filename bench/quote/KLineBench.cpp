// Decoding a K-line answer of 10,000 bars beside a plain copy of the same bytes into a
// new buffer (the floor of any decoder that keeps what it read) in the same run;
// "ratio" is decode time over copy time. Limit: the ratio stays under 4 (the packet
// keeps the body it was made from, and the bars are kept as their wire bytes, so
// decoding is a bounds check and a copy per bar).
#include "quote/protocol/answers/AxKLine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

using namespace ax;

namespace {

constexpr int kBars = 10000;

AxByteData barsBody()
{
    AxByteData out;
    AxQuoteDatahead h;
    h.setType(AxQuoteReqType::KLine);
    h.writeTo(out);
    out.writeValue(static_cast<std::int32_t>(kBars));
    for (int i = 0; i < kBars; ++i) {
        const std::uint32_t bar[8] = {static_cast<std::uint32_t>(3406030930u + i), 10000u + i % 50, 10100, 9900, 10050,
                                      123456, 7800, 0};
        out.write(bar, sizeof bar);
    }
    return out;
}

using Clock = std::chrono::steady_clock;

void BM_DecodeKLine10000BesideCopy(benchmark::State& state)
{
    const AxByteData body = barsBody();
    Clock::duration decode{}, copy{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        AxQuoteKLine k(AxFromStream{}, body);
        benchmark::DoNotOptimize(k.getAnsDayData().back().getClosePrice());
        auto t1 = Clock::now();
        std::vector<std::uint8_t> copied(body.data(), body.data() + body.getDatalen());
        benchmark::DoNotOptimize(copied.data());
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        decode += t1 - t0;
        copy += t2 - t1;
    }
    const double d = std::chrono::duration<double>(decode).count(), c = std::chrono::duration<double>(copy).count();
    state.counters["ratio"] = c > 0 ? d / c : 0;
    state.counters["limit"] = 4;
    state.SetItemsProcessed(state.iterations() * kBars);
    state.SetBytesProcessed(state.iterations() * body.getDatalen());
}
BENCHMARK(BM_DecodeKLine10000BesideCopy);

} // namespace

BENCHMARK_MAIN();
