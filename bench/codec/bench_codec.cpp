// Decoding speed of answers, beside a plain copy of the same bytes as the limit.
#include "network/AxBusinessTable.h"
#include "network/AxEsbMessage.h"
#include "network/AxFrameCutter.h"
#include "network/AxNetEvent.h"

#include "../common/BenchReference.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <vector>

using namespace ax;

namespace {

// A dataset of `rows` x `cols` short text cells.
AxByteData dataset(int rows, int cols)
{
    AxBusinessTable t(103, 1);
    for (int c = 0; c < cols; ++c)
        t.addStringColumn(QStringLiteral("col_%1").arg(c));
    for (int r = 0; r < rows; ++r) {
        t.appendRow();
        for (int c = 0; c < cols; ++c)
            t.setStringValueForIndex(c, QString::number((r * 31 + c * 7) % 100000));
    }
    return *t.pack();
}

std::vector<std::uint8_t> answerFrame(const AxByteData& body)
{
    AxNetEvent ev;
    const char* texts[] = {"4", "5", "6", "7", "11", "12", "19", "20", "46", "71"};
    int i = 0;
    for (const char* t : texts)
        ev.jolvMessage().setIntegerTag(QString::fromLatin1(t), 100 + i++);
    ev.setToken(QStringLiteral("token-abcdef0123456789=="));
    ev.setMessageBody(&body);
    AxByteData f = ev.pack();
    return {f.data(), f.data() + f.getDatalen()};
}

int decodeAnswer(std::span<const std::uint8_t> frame)
{
    auto ev = AxNetEvent::initWithDataStream(frame, true);
    AxBusinessTable t(0, 0);
    t.unpack(0, ev->getMessageBody());
    return t.getRowCount();
}

// Typical answer: 10 text tags and a dataset of about 2 KiB.
void BM_DecodeTypicalAnswer(benchmark::State& state)
{
    const auto frame = answerFrame(dataset(36, 12));
    std::vector<std::uint8_t> dest(frame.size());
    const double ref = axbench::nsPerCall([&] {
        std::memcpy(dest.data(), frame.data(), frame.size());
        benchmark::ClobberMemory();
    });
    axbench::LoopTimer timer;
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAnswer(frame));
    axbench::report(state, timer.nsPerIteration(state), ref);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
    state.counters["frame_bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(BM_DecodeTypicalAnswer);

void BM_CopyTypicalAnswer(benchmark::State& state)
{
    const auto frame = answerFrame(dataset(36, 12));
    std::vector<std::uint8_t> dest(frame.size());
    for (auto _ : state) {
        std::memcpy(dest.data(), frame.data(), frame.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}
BENCHMARK(BM_CopyTypicalAnswer)->Iterations(100000);

// One large query answer: 10,000 rows of 40 columns.
void BM_DecodeLargeQueryAnswer(benchmark::State& state)
{
    const auto frame = answerFrame(dataset(10000, 40));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAnswer(frame));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
    state.counters["frame_bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(BM_DecodeLargeQueryAnswer)->Unit(benchmark::kMillisecond);

void BM_CopyLargeQueryAnswer(benchmark::State& state)
{
    const auto frame = answerFrame(dataset(10000, 40));
    std::vector<std::uint8_t> dest(frame.size());
    for (auto _ : state) {
        std::memcpy(dest.data(), frame.data(), frame.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}
BENCHMARK(BM_CopyLargeQueryAnswer)->Unit(benchmark::kMillisecond);

// Reading every cell of the large answer by column name, beside reading by index.
void BM_ReadLargeAnswerByName(benchmark::State& state)
{
    AxByteData body = dataset(10000, 40);
    AxBusinessTable t(0, 0);
    t.unpack(0, &body);
    QStringList names;
    for (int c = 0; c < t.getColumnCount(); ++c)
        names << t.getColumnName(c);
    for (auto _ : state) {
        std::int64_t sum = 0;
        t.beforeFirst();
        while (t.nextRow())
            for (const QString& n : names)
                sum += t.getInt(n);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10000 * 40);
}
BENCHMARK(BM_ReadLargeAnswerByName)->Unit(benchmark::kMillisecond);

void BM_ReadLargeAnswerByIndex(benchmark::State& state)
{
    AxByteData body = dataset(10000, 40);
    AxBusinessTable t(0, 0);
    t.unpack(0, &body);
    for (auto _ : state) {
        std::int64_t sum = 0;
        t.beforeFirst();
        while (t.nextRow())
            for (int c = 0; c < 40; ++c)
                sum += t.getIntWithIndex(c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10000 * 40);
}
BENCHMARK(BM_ReadLargeAnswerByIndex)->Unit(benchmark::kMillisecond);

// A compressed 1-MiB answer body, inflated with a size factor that is far too small
// and with a right one, beside one-shot uncompress into a buffer of the exact size.
QByteArray compressedPayload(const QByteArray& z, int factor)
{
    return QByteArray("43=1") + '\0' + "86=" + QByteArray::number(factor) + '\0' + "1=" +
           QByteArray::number(z.size()) + '\0' + "8=" + z + '\0';
}

struct Compressed {
    QByteArray plain;
    QByteArray z;
    Compressed()
    {
        AxByteData body = dataset(3000, 30);
        plain = QByteArray(reinterpret_cast<const char*>(body.data()), std::min(body.getDatalen(), 1 << 20));
        uLongf n = compressBound(static_cast<uLong>(plain.size()));
        z.resize(static_cast<qsizetype>(n));
        compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(plain.constData()),
                 static_cast<uLong>(plain.size()));
        z.resize(static_cast<qsizetype>(n));
    }
};

void BM_InflateBody(benchmark::State& state, bool rightGuess)
{
    static const Compressed c;
    const int factor = rightGuess ? static_cast<int>(c.plain.size() / c.z.size() + 1) : 1;
    const QByteArray payload = compressedPayload(c.z, factor);
    const auto* p = reinterpret_cast<const std::uint8_t*>(payload.constData());
    for (auto _ : state) {
        AxEsbMessage m;
        benchmark::DoNotOptimize(m.unpack(std::span<const std::uint8_t>(p, payload.size()), kAxCharSetUTF8));
    }
    state.SetBytesProcessed(state.iterations() * c.plain.size());
}
BENCHMARK_CAPTURE(BM_InflateBody, wrong_size_factor, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InflateBody, right_size_factor, true)->Unit(benchmark::kMillisecond);

void BM_UncompressExactSize(benchmark::State& state)
{
    static const Compressed c;
    std::vector<Bytef> out(static_cast<std::size_t>(c.plain.size()));
    for (auto _ : state) {
        uLongf n = static_cast<uLongf>(out.size());
        uncompress(out.data(), &n, reinterpret_cast<const Bytef*>(c.z.constData()), static_cast<uLong>(c.z.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * c.plain.size());
}
BENCHMARK(BM_UncompressExactSize)->Unit(benchmark::kMillisecond);

// A 3-MiB answer arriving in 1-KiB reads, cut by the frame cutter.
std::vector<std::uint8_t> bigFrame()
{
    const int payload = 3 * 1024 * 1024 - 64;
    std::vector<std::uint8_t> f(static_cast<std::size_t>(payload) + 4, 'x');
    AxNetEvent::writeFrameHead(f.data(), payload);
    return f;
}

void BM_AppendBigAnswerIn1KiBReads(benchmark::State& state)
{
    const auto f = bigFrame();
    for (auto _ : state) {
        AxFrameCutter cutter;
        std::span<const std::uint8_t> out;
        int frames = 0;
        for (std::size_t i = 0; i < f.size(); i += 1024) {
            cutter.append(f.data() + i, static_cast<int>(std::min<std::size_t>(1024, f.size() - i)));
            while (cutter.next(out) == AxFrameCutter::Result::Frame)
                ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.size()));
}
BENCHMARK(BM_AppendBigAnswerIn1KiBReads)->Unit(benchmark::kMillisecond);

void BM_CopyBigAnswerIn1KiBPieces(benchmark::State& state)
{
    const auto f = bigFrame();
    for (auto _ : state) {
        std::vector<std::uint8_t> dest(f.size());
        for (std::size_t i = 0; i < f.size(); i += 1024)
            std::memcpy(dest.data() + i, f.data() + i, std::min<std::size_t>(1024, f.size() - i));
        benchmark::DoNotOptimize(dest.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.size()));
}
BENCHMARK(BM_CopyBigAnswerIn1KiBPieces)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
