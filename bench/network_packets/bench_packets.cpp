// Reading a large answer through a family's generated getters (by column name, with
// the cursor step of every getter) against the reference of reading the same cells
// straight from the dataset by column index. The getters should stay within a small
// factor of the reference: they add a name lookup per cell and nothing per row.
#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxBusinessTable.h"

#include <benchmark/benchmark.h>

using namespace ax;

namespace {

constexpr int kRows = 10000;

// An F10 index answer of kRows rows with its eight columns.
const AxByteData& f10Answer()
{
    static const AxByteData body = [] {
        AxTablePacket p(104, 501);
        p.initTableColumn({"l_index_no", "vc_title", "vc_filepath", "l_offset", "l_length",
                           "vc_datetime", "vc_author", "vc_info_type"});
        for (int r = 0; r < kRows; ++r) {
            const QString n = QString::number(r);
            p.addRowData({n, "公司概况" + n, "f10/600000/" + n + ".txt", QString::number(r * 4096),
                          "4096", "2026-01-01 09:30", "资讯中心", "1"});
        }
        return *p.pack();
    }();
    return body;
}

void BM_ReadAnswerThroughGetters(benchmark::State& state)
{
    const AxByteData& body = f10Answer();
    for (auto _ : state) {
        auto answer = AxQurnInfoF10IndexPacket::initWithStream(body);
        std::int64_t sum = 0;
        qsizetype chars = 0;
        do {
            sum += answer->getIndexNo() + answer->getOffset() + answer->getLength();
            chars += answer->getTitle()->size() + answer->getFilePath()->size()
                     + answer->getDatetime()->size() + answer->getAuthor()->size()
                     + answer->getInfoType()->size();
        } while (answer->nextRow());
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadAnswerThroughGetters)->Unit(benchmark::kMillisecond);

// Reference: the same decode and the same cells by index on the dataset itself.
void BM_ReadAnswerByIndexReference(benchmark::State& state)
{
    const AxByteData& body = f10Answer();
    for (auto _ : state) {
        AxBusinessTable t(104, 501);
        t.unpack(501, &body);
        std::int64_t sum = 0;
        qsizetype chars = 0;
        while (t.nextRow()) {
            sum += t.getLongWithIndex(0) + t.getLongWithIndex(3) + t.getLongWithIndex(4);
            chars += t.getStringWithIndex(1)->size() + t.getStringWithIndex(2)->size()
                     + t.getStringWithIndex(5)->size() + t.getStringWithIndex(6)->size()
                     + t.getStringWithIndex(7)->size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadAnswerByIndexReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
