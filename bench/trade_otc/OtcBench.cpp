// 10,000 answers of the OPWA back office's code information (834007): one product row of
// its 59 columns with the channel's JSON object in "json_result", each judged by the one
// answer rule and decoded into the member with every getter read, beside the bare decode
// of the same dataset reading every cell once. "ratio" is the first over the second.
#include "network/AxNetEvent.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "trade/otc/AxOPWAOtcPackets.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kAnswers = 10000;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

const ax::AxByteData& answerBody()
{
    static const std::unique_ptr<ax::AxByteData> body = [] {
        ax::AxTablePacket p(14, 834007);
        QStringList names{QStringLiteral("json_result")}, row{QStringLiteral(R"({"error_no":0,"error_info":""})")};
        for (const ax::AxPacketColumnSpec& c : ax::AxOPWAOtcSecuCodeInfoQuery::packetSpec().answer) {
            names << QString::fromLatin1(c.column);
            row << QStringLiteral("%1-值").arg(QString::fromLatin1(c.column));
        }
        p.initTableColumn(names);
        p.addRowData(row);
        return p.pack();
    }();
    return *body;
}

void BM_OpwaAnswersJudgedAndDecodedBesideBareDataset(benchmark::State& state)
{
    const ax::AxByteData& body = answerBody();
    const ax::AxPacketSpec& spec = ax::AxOPWAOtcSecuCodeInfoQuery::packetSpec();
    double ours = 0, reference = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        qsizetype chars = 0;
        for (int i = 0; i < kAnswers; ++i) {
            const ax::AxNetEvent answer(14, 834007, &body);
            if (!ax::AxTradeAnswer::judge(answer).success)
                state.SkipWithError("answer judged a failure");
            ax::AxOPWAOtcSecuCodeInfoQuery p(ax::AxFromStream{}, body);
            for (const ax::AxPacketColumnSpec& c : spec.answer)
                chars += c.get(p).toString().size();
        }
        benchmark::DoNotOptimize(chars);
        const auto t1 = Clock::now();
        qsizetype bare = 0;
        for (int i = 0; i < kAnswers; ++i) {
            ax::AxTablePacket p(ax::AxFromStream{}, body);
            p.locateRow(1);
            for (int c = 0; c < p.getColumnCount(); ++c)
                bare += p.bizTable().getStringWithIndex(c).value_or(QString()).size();
        }
        benchmark::DoNotOptimize(bare);
        const auto t2 = Clock::now();
        ours += seconds(t1 - t0);
        reference += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    state.counters["ours_us"] = benchmark::Counter(ours * 1e6 / double(state.iterations()));
    state.counters["ref_us"] = benchmark::Counter(reference * 1e6 / double(state.iterations()));
    state.counters["ratio"] = reference > 0 ? ours / reference : 0;
    state.SetItemsProcessed(state.iterations() * kAnswers);
}
BENCHMARK(BM_OpwaAnswersJudgedAndDecodedBesideBareDataset)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
