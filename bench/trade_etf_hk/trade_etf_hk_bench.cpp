// 10,000 price keystrokes of the connect order page: each judged by the price field's
// typing rule, then the tick of the new price chosen from the tick table in memory and
// the buyable-amount request built as the page sends it (7763), beside the typing rule
// alone. The tick table is the counter's Hong Kong table of eleven ranges.
#include "trade/etf_hk_vote/AxHKPackets.h"
#include "trade/etf_hk_vote/AxHKTickTable.h"
#include "platform/NumberText.h"
#include "widgets/form/AxTypingRule.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kKeystrokes = 10000;

const ax::AxHKTickTable& benchTicks()
{
    static const ax::AxHKTickTable t({{"0.010", "0.250", "", "0.001"},  {"0.250", "0.500", "", "0.005"},
                                      {"0.500", "10.000", "", "0.010"}, {"10.000", "20.000", "", "0.020"},
                                      {"20.000", "100.000", "", "0.050"}, {"100.000", "200.000", "", "0.100"},
                                      {"200.000", "500.000", "", "0.200"}, {"500.000", "1000.000", "", "0.500"},
                                      {"1000.000", "2000.000", "", "1.000"}, {"2000.000", "5000.000", "", "2.000"},
                                      {"5000.000", "9995.000", "9995.000", "5.000"}});
    return t;
}

// The keys of "380.200", typed again and again (a deletion clears the field).
QString nextText(const QString& text, int i, QString& key)
{
    static const QString typed = QStringLiteral("380.200");
    const int at = i % (typed.size() + 1);
    if (at == typed.size()) {
        key = QString();
        return QString();
    }
    key = typed.mid(at, 1);
    return text + key;
}

void BM_PriceKeystrokesFilterAlone(benchmark::State& state)
{
    const ax::AxTypingRule& rule = ax::AxTypingRule::of(ax::AxTypingKind::OrderDecimal);
    for (auto _ : state) {
        QString text, key;
        for (int i = 0; i < kKeystrokes; ++i) {
            const QString next = nextText(text, i, key);
            if (key.isEmpty()) {
                text.clear();
                continue;
            }
            if (std::optional<QString> judged = rule.judge(text, axp::TextRange{int(text.size()), 0}, key))
                text = *judged;
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeystrokes);
}
BENCHMARK(BM_PriceKeystrokesFilterAlone)->Unit(benchmark::kMillisecond);

void BM_PriceKeystrokesFilterTickAndRequest(benchmark::State& state)
{
    const ax::AxTypingRule& rule = ax::AxTypingRule::of(ax::AxTypingKind::OrderDecimal);
    const ax::AxHKTickTable& ticks = benchTicks();
    for (auto _ : state) {
        QString text, key, tick;
        for (int i = 0; i < kKeystrokes; ++i) {
            nextText(text, i, key);
            if (key.isEmpty()) {
                text.clear();
                continue;
            }
            if (std::optional<QString> judged = rule.judge(text, axp::TextRange{int(text.size()), 0}, key))
                text = *judged;
            tick = ticks.tickFor(axp::leadingDouble(text), tick);
            ax::AxHKAboutCanBuyPacket p;
            p.setStockCode(QStringLiteral("00700"));
            p.setStockAccount(QStringLiteral("G0001"));
            p.setEntrustProp(QStringLiteral("HGZX"));
            p.setEntrustPrice(text);
            p.setExchangeType(QStringLiteral("G"));
            benchmark::DoNotOptimize(tick);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeystrokes);
}
BENCHMARK(BM_PriceKeystrokesFilterTickAndRequest)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
