// The T-quote of an underlying with 200 contracts: the model filled from the contract
// list (4 expiries of 25 strikes, call and put), beside the same entries appended to a
// plain vector; and one push of 200 new prices applied to the shown tab of 100 strikes,
// beside the reference: each price looked up by code in a hash and formatted as the
// cell shows it. One run measures both; "ratio" is the benchmark's time over its
// reference's, "cells_repainted" the shown cells a push repainted.
#include "platform/ui/Window.h"
#include "trade/derivatives/options_pages/AxTradeTReport.h"

#include <QApplication>
#include <QHash>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace ax;

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

constexpr std::int16_t kOptionType = 0x7200;

struct Entry {
    QString date, exePrice, type, name;
    AxCodeInfo code;
};

// `dates` expiries of `strikes` exercise prices, a call and a put at each.
std::vector<Entry> contracts(int dates, int strikes)
{
    std::vector<Entry> out;
    for (int d = 0; d < dates; ++d)
        for (int s = 0; s < strikes; ++s)
            for (int side = 0; side < 2; ++side) {
                const int n = static_cast<int>(out.size());
                out.push_back({QStringLiteral("2027%1").arg(1 + 3 * d, 2, 10, QLatin1Char('0')) + QStringLiteral("27"),
                               QString::number(2.0 + 0.05 * s, 'f', 3), side ? QStringLiteral("P") : QStringLiteral("C"),
                               QStringLiteral("50ETF%1%2").arg(side ? QStringLiteral("沽") : QStringLiteral("购")).arg(n),
                               AxCodeInfo(QString::number(10000000 + n), kOptionType)});
            }
    return out;
}

std::shared_ptr<TReportModel> modelOf(const std::vector<Entry>& entries)
{
    auto m = std::make_shared<TReportModel>();
    for (const Entry& e : entries)
        m->putDate(e.date, e.exePrice, e.type, e.name, e.code);
    return m;
}

void BM_TQuoteModelOf200Contracts(benchmark::State& state)
{
    const std::vector<Entry> entries = contracts(4, 25);
    double fill = 0, reference = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto m = modelOf(entries);
        benchmark::DoNotOptimize(m->getTabs().size());
        const auto t1 = Clock::now();
        std::vector<Entry> copy;
        copy.reserve(entries.size());
        for (const Entry& e : entries)
            copy.push_back(e);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        fill += seconds(t1 - t0);
        reference += seconds(t2 - t1);
    }
    state.counters["vector_copy_us"] = benchmark::Counter(reference * 1e6 / double(state.iterations()));
    state.counters["ratio"] = reference > 0 ? fill / reference : 0;
}
BENCHMARK(BM_TQuoteModelOf200Contracts)->Unit(benchmark::kMicrosecond);

void BM_TQuotePushOf200Prices(benchmark::State& state)
{
    const std::vector<Entry> entries = contracts(1, 100);
    axp::Window window;
    window.makeKeyAndVisible();
    auto* view = new AxTradeTReportTableView(axp::Rect(0, 20, 300, 300), &window);
    view->setTReportModel(modelOf(entries));
    QList<std::pair<AxCodeInfo, std::int64_t>> prices;
    QHash<QString, QString> shown;
    for (const Entry& e : entries)
        shown.insert(e.code.getCode(), QString());
    double apply = 0, reference = 0;
    std::int64_t round = 0;
    const std::int64_t before = view->repaintedCells();
    for (auto _ : state) {
        // New prices every round, so every side changes.
        prices.clear();
        ++round;
        for (std::size_t i = 0; i < entries.size(); ++i)
            prices.append({entries[i].code, 1000 + static_cast<std::int64_t>(i) + round});
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(view->applyPrices(prices));
        const auto t1 = Clock::now();
        for (const auto& [code, units] : prices) {
            auto it = shown.find(code.getCode());
            if (it != shown.end())
                *it = AxTradeTReportTableView::priceText(units, code.getCodeType());
        }
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        apply += seconds(t1 - t0);
        reference += seconds(t2 - t1);
    }
    state.counters["hash_and_format_us"] = benchmark::Counter(reference * 1e6 / double(state.iterations()));
    state.counters["cells_repainted"] = double(view->repaintedCells() - before) / double(state.iterations());
    state.counters["ratio"] = reference > 0 ? apply / reference : 0;
}
BENCHMARK(BM_TQuotePushOf200Prices)->Unit(benchmark::kMicrosecond);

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
