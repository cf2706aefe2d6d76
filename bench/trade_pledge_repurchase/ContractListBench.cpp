// A titled contract answer (7786) of 2000 rows, as the cover list and the contract choice
// take it: split by the query operation, every row made a contract record, the records
// grouped into the risk sections and into runs of one repurchase date; beside the bare
// decode of the same dataset reading every cell once. "per_row" is the time per contract.
#include "network/AxByteData.h"
#include "network/AxTablePacket.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"
#include "trade/query/AxPledgeRecord.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/query/AxTradeQueryPacket.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 2000;
const char* const kColumns[] = {"stock_name", "back_balance", "date_back", "entrust_balance", "contract_id", "status_name",
                                "real_date_back", "av_margin_ratio", "margin_alert_ratio", "re_market_value",
                                "entrust_amount", "stock_code", "entrust_date", "expire_year_rate", "risk_type",
                                "exchange_type", "srp_kind", "srp_apply_type", "join_contract_id", "funder_no",
                                "papercont_id", "real_back_balance"};
constexpr int kColumnCount = int(std::size(kColumns));

const ax::AxByteData& contractAnswer()
{
    static const std::unique_ptr<ax::AxByteData> body = [] {
        ax::AxTablePacket p(103, 7786);
        QStringList names, full, shortTitles;
        for (int c = 0; c < kColumnCount; ++c) {
            names << QString::fromLatin1(kColumns[c]);
            full << QStringLiteral("标题%1").arg(c);
            shortTitles << (c < 6 ? QStringLiteral("简%1").arg(c) : QString());
        }
        p.initTableColumn(names);
        p.addRowData(full);
        p.addRowData(shortTitles);
        const char* const risks[] = {"0", "1", "0H", ""};
        for (int r = 0; r < kRows; ++r) {
            QStringList row;
            for (int c = 0; c < kColumnCount; ++c)
                row << QStringLiteral("%1.%2").arg(r).arg(c);
            row[2] = QStringLiteral("2027%1").arg(100 + r / 7, 4, 10, QLatin1Char('0')); // runs of seven dates
            row[4] = QStringLiteral("C%1").arg(r, 5, 10, QLatin1Char('0'));
            row[14] = QString::fromLatin1(risks[r % 4]);
            p.addRowData(row);
        }
        return p.pack();
    }();
    return *body;
}

void perRow(benchmark::State& state)
{
    state.counters["per_row"] =
        benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BareContractDecode(benchmark::State& state)
{
    const ax::AxByteData& body = contractAnswer();
    for (auto _ : state) {
        ax::AxTablePacket p(ax::AxFromStream{}, body);
        qsizetype chars = 0;
        for (int r = 3; r < p.getRowCount(); ++r) {
            p.locateRow(r);
            for (int c = 0; c < kColumnCount; ++c)
                chars += p.bizTable().getStringWithIndex(c).value_or(QString()).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    perRow(state);
}
BENCHMARK(BM_BareContractDecode)->Unit(benchmark::kMillisecond);

void BM_ContractRecordsAndSections(benchmark::State& state)
{
    const ax::AxByteData& body = contractAnswer();
    for (auto _ : state) {
        std::unique_ptr<ax::AxTradeQueryPacket> answer = ax::AxTradeQueryPacket::initWithStream(&body);
        ax::AxTradeQueryOperation op;
        op.setShowTitleCount(6);
        op.splitAnswer(*answer);
        QList<QVariantMap> records;
        int inSections = 0;
        for (int i = 0; i < answer->contentRowCount(); ++i) {
            records << ax::AxPledgeRecord::fromRow(ax::AxPledgeRecordKind::ContractToCover,
                                                   [&](const QString& column) { return answer->contentAtRow(i, column); });
            inSections += ax::gpzy::riskSection(records.last().value(QStringLiteral("risk_type")).toString()) >= 0;
        }
        const QList<int> dates = ax::gpzy::dateSections(records, ax::pledge::AxDateBackKey);
        benchmark::DoNotOptimize(inSections + dates.size() + op.showDataArray().size());
    }
    perRow(state);
}
BENCHMARK(BM_ContractRecordsAndSections)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
