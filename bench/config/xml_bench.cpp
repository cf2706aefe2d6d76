// Loading a 1,000-entry component registry (all siblings share one element
// name, the case the chained child keys make quadratic when built eagerly),
// plain and encoded. Reference: QXmlStreamReader alone over the same text,
// reading every attribute - the lower bound of any tree built on it.
#include "config/AxFileCoder.h"
#include "config/AxXmlNode.h"
#include "../common/BenchReference.h"

#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

namespace {
const QByteArray kKey = "rKVeHuR8nZxqyGVAtVS4ehhZFeiCA1SG";

QByteArray registry(int n) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<components>\n";
    for (int i = 0; i < n; ++i)
        xml += "  <item name=\"page" + QByteArray::number(i) + "\" class=\"AxTestPage\" selector=\"createFillPage:\"/>\n";
    xml += "</components>\n";
    return xml;
}

qsizetype readerOnly(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    qsizetype total = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            // A const copy: walking a shared list must not detach it.
            const QXmlStreamAttributes attrs = reader.attributes();
            for (const auto& a : attrs) total += a.value().size();
        }
    }
    return total;
}

void BM_RegistryTree_Plain(benchmark::State& state) {
    const QByteArray xml = registry(int(state.range(0)));
    const double ref = axbench::nsPerCall([&] { benchmark::DoNotOptimize(readerOnly(xml)); });
    axbench::LoopTimer timer;
    for (auto _ : state) {
        auto root = ax::AxXmlNode::rootNodeWithData(xml);
        benchmark::DoNotOptimize(root.get());
    }
    axbench::report(state, timer.nsPerIteration(state), ref);
    state.SetBytesProcessed(state.iterations() * xml.size());
}

void BM_RegistryTree_Encoded(benchmark::State& state) {
    const QByteArray encoded = ax::AxFileCoder::encode(registry(int(state.range(0))), kKey);
    for (auto _ : state) {
        auto root = ax::AxXmlNode::rootNodeWithData(*ax::AxFileCoder::decode(encoded, kKey));
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(state.iterations() * encoded.size());
}

// What the component registry does after loading: walk every child, read three attributes.
void BM_RegistryTree_LoadAndWalk(benchmark::State& state) {
    const QByteArray xml = registry(int(state.range(0)));
    for (auto _ : state) {
        auto root = ax::AxXmlNode::rootNodeWithData(xml);
        int found = 0;
        for (ax::AxXmlNode* node : root->getALLNodes())
            found += node->getAttributeValueWithName("name").has_value() +
                     node->getAttributeValueWithName("class").has_value() +
                     node->getAttributeValueWithName("selector").has_value();
        benchmark::DoNotOptimize(found);
    }
}

void BM_Reference_QXmlStreamReaderOnly(benchmark::State& state) {
    const QByteArray xml = registry(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readerOnly(xml));
    state.SetBytesProcessed(state.iterations() * xml.size());
}
} // namespace

BENCHMARK(BM_RegistryTree_Plain)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegistryTree_Encoded)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegistryTree_LoadAndWalk)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_QXmlStreamReaderOnly)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
