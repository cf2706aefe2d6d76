// The positions list's answer path: a titled 403 answer of 1,000 rows and 40 columns
// decoded and turned into the positions model (short columns, kept rows, key fields),
// beside the bare dataset decode of the same bytes.
#include "network/AxTablePacket.h"
#include "trade/entrust/AxPositionQueryModel.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000;
constexpr int kColumns = 40;

ax::AxByteData titledAnswer()
{
    static const char* const kKeys[] = {"stock_code", "stock_name", "exchange_type", "stock_account",
                                        "enable_amount", "income_balance", "current_amount", "cost_price"};
    QStringList names;
    for (int c = 0; c < kColumns; ++c)
        names << (c < 8 ? QString::fromLatin1(kKeys[c]) : QStringLiteral("col_%1").arg(c));
    ax::AxTablePacket p(103, 403);
    p.initTableColumn(names);
    QStringList full, shortTitles;
    for (int c = 0; c < kColumns; ++c) {
        full << QStringLiteral("标题%1").arg(c);
        shortTitles << (c < 8 ? QStringLiteral("短%1").arg(c) : QString());
    }
    p.addRowData(full);
    p.addRowData(shortTitles);
    for (int r = 0; r < kRows; ++r) {
        QStringList row;
        for (int c = 0; c < kColumns; ++c)
            row << QStringLiteral("%1.%2").arg(600000 + r).arg(c);
        p.addRowData(row);
    }
    return *p.pack();
}

void BM_PositionsModelFromAnswer(benchmark::State& state)
{
    const ax::AxByteData body = titledAnswer();
    for (auto _ : state) {
        auto answer = ax::AxTablePacket::initWithStream(body);
        ax::AxPositionQueryModel model;
        model.loadDataFromPacket(*answer, 403);
        benchmark::DoNotOptimize(model.count());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PositionsModelFromAnswer)->Unit(benchmark::kMillisecond);

void BM_BareDatasetDecode(benchmark::State& state)
{
    const ax::AxByteData body = titledAnswer();
    for (auto _ : state) {
        auto answer = ax::AxTablePacket::initWithStream(body);
        benchmark::DoNotOptimize(answer->getRowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareDatasetDecode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
