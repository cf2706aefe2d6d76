// Decoding realtime bodies and field answers, and formatting prices and amounts.
// References beside each: a plain copy of the same bytes (the floor of any decoder)
// and snprintf of the same numbers (what the texts are built on).
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxQuoteAutoPush.h"

#include "../common/BenchReference.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace ax;

namespace {

// The plain copy of a body, the reference of its decoders.
double copyReference(const AxByteData& body)
{
    std::vector<std::uint8_t> dest(static_cast<std::size_t>(body.getDatalen()));
    return axbench::nsPerCall([&] {
        std::memcpy(dest.data(), body.data(), dest.size());
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    });
}

const std::int16_t kTypes[] = {0x1101, 0x1100, 0x2100, 0x4101, static_cast<std::int16_t>(0x9101),
                               0x7100, 0x6100, 0x6200, static_cast<std::int16_t>(0x8100)};

void appendItem(AxByteData& out, int i)
{
    std::int16_t t = kTypes[i % std::size(kTypes)];
    AxCodeInfo(QString::number(600000 + i), t).writeTo(out);
    out.addDatalen(0);
    std::uint8_t other[24] = {};
    out.write(other, 24);
    const AxRecordLayout* l = AxBaseRealtimeData::layoutForCodeType(t, false);
    AxRecordValues v(*l);
    for (const AxWireField& f : l->fields())
        v.set(f.slot, 1000 + i);
    l->append(v, out);
}

AxByteData pushBody(int items)
{
    AxByteData out;
    out.writeValue(std::int16_t{101});
    out.writeValue(std::uint16_t{0});
    out.writeValue(static_cast<std::uint16_t>(items));
    for (int i = 0; i < items; ++i)
        appendItem(out, i);
    return out;
}

AxByteData snapshotBody(int codes)
{
    AxByteData out;
    AxQuoteDatahead h;
    h.setType(0x0201);
    h.writeTo(out);
    out.writeValue(static_cast<std::uint16_t>(codes));
    out.writeValue(std::uint16_t{0});
    for (int i = 0; i < codes; ++i)
        appendItem(out, i);
    return out;
}

void BM_DecodeMixedPush500(benchmark::State& state)
{
    AxByteData body = pushBody(500);
    const double ref = copyReference(body);
    axbench::LoopTimer timer;
    for (auto _ : state) {
        AxQuoteAutoPush p(AxFromStream{}, body);
        benchmark::DoNotOptimize(p.getAutoPushData().size());
    }
    const double ns = timer.nsPerIteration(state);
    axbench::report(state, ns, ref);
    state.counters["ns_per_record"] = ns / 500;
    state.SetItemsProcessed(state.iterations() * 500);
    state.SetBytesProcessed(state.iterations() * body.getDatalen());
}
BENCHMARK(BM_DecodeMixedPush500);

void BM_DecodeSnapshot1000(benchmark::State& state)
{
    AxByteData body = snapshotBody(1000);
    const double ref = copyReference(body);
    axbench::LoopTimer timer;
    for (auto _ : state) {
        body.seek();
        AxAnswerRealtime a(body);
        benchmark::DoNotOptimize(a.getRealTimeDatas().size());
    }
    axbench::report(state, timer.nsPerIteration(state), ref);
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetBytesProcessed(state.iterations() * body.getDatalen());
}
BENCHMARK(BM_DecodeSnapshot1000);

// Reference: copying the same push bytes once (the lower bound of any decoder).
void BM_PlainCopyOfPush500(benchmark::State& state)
{
    AxByteData body = pushBody(500);
    std::vector<std::uint8_t> dest(body.getDatalen());
    for (auto _ : state) {
        std::memcpy(dest.data(), body.data(), dest.size());
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 500);
    state.SetBytesProcessed(state.iterations() * body.getDatalen());
}
BENCHMARK(BM_PlainCopyOfPush500);

// A field answer of 5000 codes, each with a name, twelve numbers and a skipped id.
AxByteData fieldBody()
{
    const int ids[] = {1, 2, 46, 47, 48, 49, 50, 51, 52, 53, 62, 63, 72, 30};
    AxByteData out;
    AxQuoteDatahead h;
    h.setType(0x040F);
    h.writeTo(out);
    out.writeValue(static_cast<std::int16_t>(std::size(ids)));
    for (int id : ids)
        out.writeValue(static_cast<std::int8_t>(id));
    for (int i = 0; i < 5000; ++i) {
        AxCodeInfo(QString::number(600000 + i), 0x1101).writeTo(out);
        out.writeValue(std::uint8_t{8});
        out.write("ABCDEFGH", 8);
        for (int n = 0; n < 12; ++n)
            out.writeValue(static_cast<std::int32_t>(10000 + i + n));
        out.writeValue(std::uint8_t{4});
        out.write("skip", 4);
    }
    return out;
}

void BM_DecodeFieldAnswer5000(benchmark::State& state)
{
    AxByteData body = fieldBody();
    const AxCodeInfo last(QString::number(604999), 0x1101);
    for (auto _ : state) {
        body.seek();
        AxQuoteFieldAnsData a(body);
        benchmark::DoNotOptimize(a.getNewPriceWithCodeEx(last));
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    state.SetBytesProcessed(state.iterations() * body.getDatalen());
}
BENCHMARK(BM_DecodeFieldAnswer5000);

// Reference: copying the same field answer bytes once.
void BM_PlainCopyOfFieldAnswer5000(benchmark::State& state)
{
    AxByteData body = fieldBody();
    std::vector<std::uint8_t> dest(body.getDatalen());
    for (auto _ : state) {
        std::memcpy(dest.data(), body.data(), dest.size());
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    state.SetBytesProcessed(state.iterations() * body.getDatalen());
}
BENCHMARK(BM_PlainCopyOfFieldAnswer5000);

// snprintf of the same prices into a stack buffer, no text object.
void snprintfMillionPrices()
{
    char buf[64];
    for (int i = 0; i < 1000000; ++i) {
        std::snprintf(buf, sizeof buf, "%.2Lf", static_cast<long double>(9000 + i % 2000) / 1000);
        benchmark::DoNotOptimize(buf);
    }
}

void BM_FormatMillionPrices(benchmark::State& state)
{
    AxStockBasicInfo b(QStringLiteral("鹏丰银行"), QStringLiteral("600000"), 0x1101);
    b.setPreviousPrice(10000);
    const double ref = axbench::nsPerCall(snprintfMillionPrices, 0.3);
    axbench::LoopTimer timer;
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i) {
            QString t = b.stringOfPrice(9000 + i % 2000);
            benchmark::DoNotOptimize(t);
        }
    }
    axbench::report(state, timer.nsPerIteration(state), ref);
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_FormatMillionPrices)->Unit(benchmark::kMillisecond);

void BM_FormatMillionAmounts(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i) {
            QString t = stringWithAmountUnit(12345.0 * (i % 100000));
            benchmark::DoNotOptimize(t);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_FormatMillionAmounts)->Unit(benchmark::kMillisecond);

// The reference alone.
void BM_SnprintfMillionPrices(benchmark::State& state)
{
    for (auto _ : state)
        snprintfMillionPrices();
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_SnprintfMillionPrices)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
