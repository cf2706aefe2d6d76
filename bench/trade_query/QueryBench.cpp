// A titled answer of 10,000 rows of 30 columns (the two title records first) taken into
// the query data model and split by the query operation, beside the bare decode of the
// same dataset reading every cell once. "per_cell" is the time per content cell.
#include "network/AxByteData.h"
#include "network/AxTablePacket.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/query/AxTradeQueryPacket.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 30;

const ax::AxByteData& answerBody()
{
    static const std::unique_ptr<ax::AxByteData> body = [] {
        ax::AxTablePacket p(103, 401);
        QStringList names, full, shortTitles;
        for (int c = 0; c < kColumns; ++c) {
            names << QStringLiteral("column_%1").arg(c);
            full << QStringLiteral("全称%1").arg(c);
            shortTitles << (c % 3 == 0 ? QStringLiteral("简称%1").arg(c) : QString());
        }
        p.initTableColumn(names);
        p.addRowData(full);
        p.addRowData(shortTitles);
        for (int r = 0; r < kRows; ++r) {
            QStringList row;
            for (int c = 0; c < kColumns; ++c)
                row << QStringLiteral(" %1.%2 ").arg(r).arg(c);
            p.addRowData(row);
        }
        return p.pack();
    }();
    return *body;
}

void report(benchmark::State& state)
{
    state.counters["per_cell"] = benchmark::Counter(double(kRows) * kColumns,
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_BareDatasetDecode(benchmark::State& state)
{
    const ax::AxByteData& body = answerBody();
    for (auto _ : state) {
        ax::AxTablePacket p(ax::AxFromStream{}, body);
        qsizetype chars = 0;
        for (int r = 3; r < p.getRowCount(); ++r) {
            p.locateRow(r);
            for (int c = 0; c < kColumns; ++c)
                chars += p.bizTable().getStringWithIndex(c).value_or(QString()).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    report(state);
}
BENCHMARK(BM_BareDatasetDecode)->Unit(benchmark::kMillisecond);

void BM_QueryDataModel(benchmark::State& state)
{
    const ax::AxByteData& body = answerBody();
    for (auto _ : state) {
        std::shared_ptr<ax::AxTradeQueryPacket> answer(ax::AxTradeQueryPacket::initWithStream(&body).release());
        ax::AxTradeQueryDataModel model(answer);
        benchmark::DoNotOptimize(model.dataTable().size());
    }
    report(state);
}
BENCHMARK(BM_QueryDataModel)->Unit(benchmark::kMillisecond);

void BM_QueryOperationSplit(benchmark::State& state)
{
    const ax::AxByteData& body = answerBody();
    for (auto _ : state) {
        auto answer = ax::AxTradeQueryPacket::initWithStream(&body);
        ax::AxTradeQueryOperation op;
        op.setShowTitleCount(8);
        op.splitAnswer(*answer);
        benchmark::DoNotOptimize(op.showDataArray().size());
    }
    report(state);
}
BENCHMARK(BM_QueryOperationSplit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
