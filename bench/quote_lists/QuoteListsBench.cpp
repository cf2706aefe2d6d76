// A 10,000-row custom sort answer decoded beside a plain copy of the same bytes, and
// the code search per keystroke (1 to 4 characters) over a 20,000-security table
// beside the same query written by hand on SQLite with indexes. Each benchmark times
// its reference in the same run; "ratio" is the benchmark's time over the reference's.
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/codetable/AxQuoteConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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
    QString handPath = dir.filePath(QStringLiteral("hand.db"));
    std::unique_ptr<AxQuoteConfig> store;
    sqlite3* hand = nullptr;
    sqlite3_stmt* query = nullptr;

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
        store->saveSecuMarketData(m, pyjc);

        QFile::copy(storePath, handPath);
        sqlite3_open(handPath.toUtf8().constData(), &hand);
        sqlite3_exec(hand,
                     "CREATE INDEX code_nocase ON stockinfo (stockcode COLLATE NOCASE);"
                     "CREATE INDEX pinyin_nocase ON stockinfo (pinyin COLLATE NOCASE);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(hand,
                           "SELECT stockcode,stockname,kindcode,pinyin FROM ("
                           " SELECT * FROM (SELECT 1 AS part, stockcode AS k, stockcode, stockname, kindcode, pinyin"
                           "  FROM stockinfo WHERE stockcode LIKE ?1 ESCAPE '\\' ORDER BY stockcode LIMIT ?4)"
                           " UNION ALL SELECT * FROM (SELECT 2, stockcode, stockcode, stockname, kindcode, pinyin"
                           "  FROM stockinfo WHERE stockcode LIKE ?2 ESCAPE '\\' AND stockcode NOT LIKE ?1 ESCAPE '\\'"
                           "  ORDER BY stockcode LIMIT ?4)"
                           " UNION ALL SELECT * FROM (SELECT 3, pinyin, stockcode, stockname, kindcode, pinyin"
                           "  FROM stockinfo WHERE pinyin LIKE ?1 ESCAPE '\\' OR pinyin LIKE ?3 ESCAPE '\\'"
                           "  ORDER BY pinyin LIMIT ?4)"
                           " UNION ALL SELECT * FROM (SELECT 4, stockcode, stockcode, stockname, kindcode, pinyin"
                           "  FROM stockinfo WHERE pinyin LIKE ?2 ESCAPE '\\' ORDER BY stockcode LIMIT ?4)"
                           ") ORDER BY part, k",
                           -1, &query, nullptr);
    }
    ~SearchData()
    {
        sqlite3_finalize(query);
        sqlite3_close(hand);
    }

    int handSearch(const QByteArray& text, int count)
    {
        const QByteArray starts = text + '%', later = "_%" + text + '%', variant = "%," + text + '%';
        sqlite3_reset(query);
        sqlite3_bind_text(query, 1, starts.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(query, 2, later.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(query, 3, variant.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(query, 4, count);
        int rows = 0;
        while (sqlite3_step(query) == SQLITE_ROW && rows < count)
            ++rows;
        return rows;
    }
};

void BM_CodeSearchPerKeystroke(benchmark::State& state)
{
    static SearchData data;
    const QStringList typed = {QStringLiteral("6"), QStringLiteral("60"), QStringLiteral("600"), QStringLiteral("6001"),
                               QStringLiteral("z"), QStringLiteral("zg"), QStringLiteral("zgp"), QStringLiteral("zgpa")};
    double store = 0, reference = 0;
    for (auto _ : state) {
        double round = 0;
        for (const QString& t : typed) {
            auto t0 = Clock::now();
            benchmark::DoNotOptimize(data.store->search(t, 0, 20).size());
            auto t1 = Clock::now();
            benchmark::DoNotOptimize(data.handSearch(t.toUtf8(), 20));
            auto t2 = Clock::now();
            round += seconds(t1 - t0);
            reference += seconds(t2 - t1);
        }
        store += round;
        state.SetIterationTime(round);
    }
    state.counters["hand_sqlite_us"] = benchmark::Counter(reference * 1e6 / state.iterations() / typed.size());
    state.counters["ratio"] = reference > 0 ? store / reference : 0;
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
