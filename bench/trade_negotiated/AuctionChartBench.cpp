// The auction price chart redrawn per tick: 10,000 points set and drawn (frame, nine
// labels rebuilt, the price line) into an image at scale 2, beside the same polyline
// stroked directly with QPainter as the lower bound.
#include "common/BenchReference.h"
#include "quote/chart/AxChartCanvas.h"
#include "trade/negotiated/AxBiddingTrendWidget.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

QList<ax::AxBiddingTrendModel> series(int n)
{
    QList<ax::AxBiddingTrendModel> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << ax::AxBiddingTrendModel{0, 1000 + 150 * std::sin(i / 300.0) + (i % 7), QStringLiteral("093000"),
                                       QStringLiteral("20261228")};
    return out;
}

void BM_AuctionChartRedraw(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QList<ax::AxBiddingTrendModel> points = series(n);
    ax::AxBiddingTrendWidget widget(axp::Rect(0, 0, 320, 234));
    const double W = 320, H = 234;
    double lo = 1e18, hi = -1e18;
    for (const auto& p : points) {
        lo = std::min(lo, p.value - 200);
        hi = std::max(hi, p.value + 200);
    }
    const double ref = axbench::nsPerCall([&] {
        QImage image(640, 468, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        QPainterPath path;
        for (int i = 0; i < n; ++i) {
            const QPointF pt(40 + (W - 52) * i / (n - 1), H - (H - 34) * (points[i].value - lo) / (hi - lo));
            i ? path.lineTo(pt) : path.moveTo(pt);
        }
        p.strokePath(path, QPen(Qt::red, 1));
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    });
    axbench::LoopTimer timer;
    for (auto _ : state) {
        widget.setData(points);
        ax::AxImageCanvas canvas(320, 234, 2);
        widget.drawInto(canvas);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    axbench::report(state, timer.nsPerIteration(state), ref);
    state.SetLabel("ours also rebuilds the nine labels and the series' models; the reference strokes the polyline alone");
}
BENCHMARK(BM_AuctionChartRedraw)->Arg(10000)->Unit(benchmark::kMillisecond);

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
