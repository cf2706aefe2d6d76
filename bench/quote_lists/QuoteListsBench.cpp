// A 10,000-row custom sort answer decoded beside a plain copy of the same bytes, and
// the code search per keystroke (1 to 4 characters) over a 20,000-security table on its
// search index beside the same search as a LIKE scan of the table. Each benchmark times
// its reference in the same run; "ratio" is the benchmark's time over the reference's.
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/codetable/AxQuoteConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

using namespace ax;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A custom sort answer: 10,000 rows of name, five prices, volume, amount and eight
// bid/ask levels.
AxByteData customSortBody(int rows)
{
    const std::vector<int> ids = {1, 2, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 62, 63, 64, 65};
    AxByteData out;
    const std::uint8_t head[16] = {};
    out.write(head, 16);
    out.writeValue(static_cast<std::uint16_t>(rows));
    out.writeValue(std::uint16_t{0});
    out.writeValue(static_cast<std::int16_t>(ids.size()));
    for (int id : ids)
        out.writeValue(static_cast<std::int8_t>(id));
    for (int r = 0; r < rows; ++r) {
        AxCodeInfo(QString::number(600000 + r), 0x1101).writeTo(out);
        for (int id : ids) {
            switch (id) {
            case 1: {
                const QByteArray name = QStringLiteral("股票%1").arg(r).toUtf8();
                out.writeValue(static_cast<std::uint8_t>(name.size()));
                out.write(name.constData(), static_cast<int>(name.size()));
                break;
            }
            case 51: out.writeValue(static_cast<float>(r * 1000.5)); break;
            default: out.writeValue(static_cast<std::int32_t>(10000 + r + id)); break;
            }
        }
        out.writeValue(static_cast<std::int32_t>(r % 2000 - 1000));
    }
    return out;
}

void BM_CustomSortDecode10000(benchmark::State& state)
{
    const AxByteData body = customSortBody(10000);
    const auto n = static_cast<std::size_t>(body.getDatalen());
    std::vector<std::uint8_t> copy(n);
    double decode = 0, reference = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        AxByteData b = body;
        b.seek();
        AxAnsCustomSort ans(b, false);
        benchmark::DoNotOptimize(ans.getSortData()->back().sortValue);
        auto t1 = Clock::now();
        std::memcpy(copy.data(), body.data(), n);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        decode += seconds(t1 - t0);
        reference += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    state.counters["plain_copy_us"] = benchmark::Counter(reference * 1e6 / state.iterations());
    state.counters["ratio"] = reference > 0 ? decode / reference : 0;
    state.SetItemsProcessed(state.iterations() * 10000);
    state.SetBytesProcessed(state.iterations() * body.getDatalen());
}
BENCHMARK(BM_CustomSortDecode10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------
struct SearchData {
    QTemporaryDir dir;
    QString storePath = dir.filePath(QStringLiteral("quoteinitdata.db"));
    std::unique_ptr<AxQuoteConfig> store;
    double saveMs = 0;

    SearchData()
    {
        // 20,000 securities with names of four characters of a small common set.
        static const char16_t chars[] = u"卓冠沛安银行栖桐固盛泽顺鹏丰甲乙丙丁戊己庚辛壬癸子丑电力能源科技医药";
        SecuMarketData m;
        m.secuCRC = SecuritiesCRC(0x1100, 1);
        m.typeName = QStringLiteral("SH");
        m.count = 1;
        SecuType t;
        t.stockType = 0x1101;
        t.secuTypeTimeList = {{570, 690}, {780, 900}};
        for (int i = 0; i < 20000; ++i) {
            SecuInfo s;
            s.stockCode = QStringLiteral("%1").arg(i * 37 % 1000000, 6, 10, QLatin1Char('0'));
            for (int k = 0; k < 4; ++k)
                s.stockName += QChar(chars[(i * 7 + k * 13 + i / 7) % (std::size(chars) - 1)]);
            t.secuInfoList.push_back(s);
        }
        m.secuTypeList.push_back(t);
        store = std::make_unique<AxQuoteConfig>(storePath, QString());
        AxPyjcMap pyjc;
        const char* letters = "ZGPAYHGSJSNYZSPFXYMSJTGDHXDLNYKJYY";
        for (std::size_t i = 0; i + 1 < std::size(chars); ++i)
            pyjc.insert(QString::number(chars[i], 16), QString(QLatin1Char(letters[i % std::strlen(letters)])));
        const auto t0 = Clock::now();
        store->saveSecuMarketData(m, pyjc);
        saveMs = seconds(Clock::now() - t0) * 1e3;
    }
};

// Each keystroke of "6 … 6001" and "z … zgpa" searched on the file's index, beside the same
// search as a LIKE scan of the whole table (the search before the index: the same rows in the
// same order) in the same run. "slowest_us" is the slowest keystroke's mean.
void BM_CodeSearchPerKeystroke(benchmark::State& state)
{
    static SearchData data;
    const QStringList typed = {QStringLiteral("6"), QStringLiteral("60"), QStringLiteral("600"), QStringLiteral("6001"),
                               QStringLiteral("z"), QStringLiteral("zg"), QStringLiteral("zgp"), QStringLiteral("zgpa")};
    if (!data.store->hasSearchIndex()) {
        state.SkipWithError("the code table has no search index");
        return;
    }
    std::vector<double> each(typed.size());
    double store = 0, reference = 0;
    for (auto _ : state) {
        double round = 0;
        for (qsizetype n = 0; n < typed.size(); ++n) {
            auto t0 = Clock::now();
            benchmark::DoNotOptimize(data.store->search(typed[n], 0, 20).size());
            auto t1 = Clock::now();
            benchmark::DoNotOptimize(data.store->scanSearch(typed[n], 0, 20).size());
            auto t2 = Clock::now();
            round += seconds(t1 - t0);
            each[n] += seconds(t1 - t0);
            reference += seconds(t2 - t1);
        }
        store += round;
        state.SetIterationTime(round);
    }
    const double keys = static_cast<double>(state.iterations()) * typed.size();
    state.counters["ours_us"] = store * 1e6 / keys;
    state.counters["ref_us"] = reference * 1e6 / keys;
    state.counters["slowest_us"] = *std::max_element(each.begin(), each.end()) * 1e6 / state.iterations();
    state.counters["ratio"] = reference > 0 ? store / reference : 0;
    state.counters["table_save_ms"] = data.saveMs;
    state.SetItemsProcessed(state.iterations() * typed.size());
}
BENCHMARK(BM_CodeSearchPerKeystroke)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
