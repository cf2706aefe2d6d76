// Paging a mall list 100 pages of 10 rows as the list pages page it: each page's rows
// read into records and cards, the whole row list handed to the sectioned table again,
// shown, and the screenful at the list's end laid out and drawn at scale 2 (the cards are
// never reused: the table keeps every row's cell). Beside it, in the same run, the
// reference: one page of 10 rows laid out alone in a fresh table and drawn. Counters:
// "page_ms" (the mean page of the 100), "last_page_ms" (the last tenth's mean),
// "alone_ms" (the lone page), "ratio" (page over alone) and "rss_mb_per_100_pages" (the
// resident memory the 100 pages add).
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "trade/otc/mall/AxMallPage.h"
#include "trade/otc/mall/AxTableViewFour.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPages = 100, kRows = 10;

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The cards of one answer page, read as the fund list reads its rows.
QList<ax::AxMarketCardCell*> page(int number)
{
    QList<ax::AxMarketCardCell*> cells;
    const ax::AxMallRow rule(ax::AxMallRow::List::Fund);
    for (int i = 0; i < kRows; ++i) {
        const int n = number * kRows + i;
        const QMap<QString, QString> row{{"prod_code", QStringLiteral("F%1").arg(n, 5, 10, QLatin1Char('0'))},
                                         {"prod_abbrname", QStringLiteral("股票精选%1号").arg(n)},
                                         {"prod_profit_mode", "0"},
                                         {"prod_nav", QString::number(0.9 + 0.001 * n, 'f', 4)},
                                         {"prod_nav_total", QString::number(1.5 + 0.002 * n, 'f', 4)},
                                         {"prod_risk_level", QString::number(n % 5 + 1)}};
        cells << ax::AxMallPage::fundCell(rule.read([&](const char* c) { return row.value(QString::fromLatin1(c)); }), 320, 88);
    }
    return cells;
}

ax::AxTableViewFour* table(axp::Window& window)
{
    auto* t = new ax::AxTableViewFour(axp::Rect(0, 20, 320, 440), &window);
    t->setTableViewHeaderHeight(0);
    t->setTableViewCellHeight(87);
    t->setNeedRefreshHeader(true);
    t->setNeedRefreshFooter(true);
    return t;
}

void show(ax::AxTableViewFour* t, const QList<ax::AxMarketCardCell*>& rows)
{
    t->addCellArray(rows, QString());
    t->showView();
    t->doneLoadingTableViewData();
    axp::TableView* inner = t->tableView();
    inner->setContentOffset(axp::Point(0, std::max(0.0, inner->contentSize().height() - inner->height())));
    QImage img = axp::renderToImage(t, 2.0);
    benchmark::DoNotOptimize(img.constBits());
}

void BM_PageAHundredPagesOfTenRows(benchmark::State& state)
{
    double paged = 0, last = 0, alone = 0, rss = 0;
    for (auto _ : state) {
        // (The lone page is laid out after a first, unmeasured one: fonts and styles warm.)
        for (int k = 0; k < 2; ++k) {
            axp::Window window;
            window.makeKeyAndVisible();
            const auto t0 = Clock::now();
            show(table(window), page(0));
            if (k == 1)
                alone += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
        axp::Window window;
        window.makeKeyAndVisible();
        ax::AxTableViewFour* t = table(window);
        QList<ax::AxMarketCardCell*> rows;
        const double before = residentMb();
        const auto t0 = Clock::now();
        auto tenth = t0;
        for (int p = 0; p < kPages; ++p) {
            if (p == kPages - kPages / 10)
                tenth = Clock::now();
            rows += page(p);
            show(t, rows);
        }
        const auto t1 = Clock::now();
        paged += std::chrono::duration<double, std::milli>(t1 - t0).count();
        last += std::chrono::duration<double, std::milli>(t1 - tenth).count();
        rss += residentMb() - before;
    }
    const double n = double(state.iterations());
    state.counters["page_ms"] = paged / n / kPages;
    state.counters["last_page_ms"] = last / n / (kPages / 10);
    state.counters["alone_ms"] = alone / n;
    state.counters["ratio"] = alone > 0 ? (paged / kPages) / alone : 0;
    state.counters["rss_mb_per_100_pages"] = rss / n;
}
BENCHMARK(BM_PageAHundredPagesOfTenRows)->Unit(benchmark::kMillisecond);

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
