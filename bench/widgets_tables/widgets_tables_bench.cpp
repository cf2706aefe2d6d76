// A paged table of 10,000 rows scrolled by one screen (440 points, ten rows)
// per frame for 200 frames, each frame laid out and rendered at scale 2 through
// the view tree, beside the reference: the same ten rows of each frame (texts
// and separator lines) painted straight into an image with QPainter. One run
// measures both; "ratio" is table time over direct time, "cells_made" the cells
// the table made over the whole scroll (reuse keeps it near a screenful).
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "widgets/table/AxTableViewOne.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace axp;

namespace {

constexpr int kRows = 10000;
constexpr int kFrames = 200;
constexpr qreal kRow = 44, kScreen = 440;
QString rowText(int i) { return QStringLiteral("第%1行 600%2").arg(i).arg(i % 1000); }

struct Rows : ax::AxTableViewOneDelegate {
    ax::AxTableViewOne* table = nullptr;
    std::optional<std::int64_t> rowCount() override { return kRows; }
    std::optional<double> rowHeight() override { return kRow; }
    TableViewCell* getCellForRowAtIndexPath(const IndexPath& p) override {
        auto* c = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!c) c = new TableViewCell(TableViewCellStyle::Default, QStringLiteral("row"));
        c->textLabel()->setText(rowText(p.row));
        return c;
    }
};

void paintRows(int firstRow) {
    QImage img(640, 880, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(2.0);
    QPainter p(&img);
    p.fillRect(QRectF(0, 0, 320, kScreen), Qt::white);
    p.setFont(Font::systemFont(18));
    for (int i = 0; i < 10; ++i) {
        const QRectF r(0, i * kRow, 320, kRow);
        p.setPen(Qt::black);
        p.drawText(r.adjusted(15, 0, -15, 0), Qt::AlignVCenter | Qt::AlignLeft, rowText(firstRow + i));
        p.setPen(QPen(QColor(200, 199, 204), 0.5));
        p.drawLine(QPointF(15, r.bottom() - 0.25), QPointF(320, r.bottom() - 0.25));
    }
    p.end();
    benchmark::DoNotOptimize(img.constBits());
}

void BM_ScrollTenThousandRows(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double table = 0, direct = 0;
    int made = 0;
    for (auto _ : state) {
        Window window;
        window.makeKeyAndVisible();
        Rows rows;
        auto* t = new ax::AxTableViewOne(Rect(0, 20, 320, kScreen), &window);
        rows.table = t;
        t->setAxDelegate(&rows);
        t->reloadData();
        const auto t0 = Clock::now();
        for (int f = 0; f < kFrames; ++f) {
            t->setContentOffset(Point(0, f * kScreen));
            QImage img = renderToImage(t, 2.0);
            benchmark::DoNotOptimize(img.constBits());
        }
        const auto t1 = Clock::now();
        for (int f = 0; f < kFrames; ++f) paintRows(f * 10);
        const auto t2 = Clock::now();
        table += std::chrono::duration<double, std::milli>(t1 - t0).count();
        direct += std::chrono::duration<double, std::milli>(t2 - t1).count();
        made = t->cellsCreated();
    }
    const double n = double(state.iterations()) * kFrames;
    state.counters["frame_ms"] = table / n;
    state.counters["direct_frame_ms"] = direct / n;
    state.counters["cells_made"] = made;
    state.counters["ratio"] = direct > 0 ? table / direct : 0;
}
BENCHMARK(BM_ScrollTenThousandRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
