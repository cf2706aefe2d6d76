// Rendering a full 320 x 568 page at scale 2 (status strip, navigation bar and a
// 20-row table) through the view tree, beside the reference: one QPainter filling
// the same rectangles and drawing the same texts straight into an image.
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace axp;

namespace {

QString rowText(int i) { return QStringLiteral("%1  鹏丰银行  600000  %2").arg(i + 1).arg(10.25 + i * 0.01, 0, 'f', 2); }

struct TwentyRows : TableViewDataSource {
    int tableViewNumberOfRowsInSection(TableView*, int) override { return 20; }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* t, const IndexPath& p) override {
        auto* c = t->dequeueReusableCellWithIdentifier(QStringLiteral("r"));
        if (!c) c = new TableViewCell(TableViewCellStyle::Default, QStringLiteral("r"));
        c->textLabel()->setText(rowText(p.row));
        c->textLabel()->setFont(Font::systemFont(15));
        return c;
    }
};

void BM_RenderPageThroughViews(benchmark::State& state) {
    Window window;
    auto* bar = new NavigationBar(Rect(0, 20, 320, 44), &window);
    bar->setBarTintColor(QColor(0xc8, 0x1e, 0x1e));
    bar->setTitleColor(Qt::white);
    NavigationItem item(QStringLiteral("自选股"));
    bar->pushNavigationItem(&item);
    TwentyRows rows;
    auto* table = new TableView(Rect(0, 64, 320, 504), TableViewStyle::Plain, &window);
    table->setRowHeight(504.0 / 20);
    table->setDataSource(&rows);
    table->reloadData();
    for (auto _ : state) {
        QImage img = renderToImage(&window, 2.0);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_RenderPageThroughViews)->Unit(benchmark::kMillisecond);

// Reference: the same picture painted directly.
void BM_ReferenceDirectPainter(benchmark::State& state) {
    const QFont title = Font::boldSystemFont(17), body = Font::systemFont(15);
    const qreal rowH = 504.0 / 20;
    for (auto _ : state) {
        QImage img(640, 1136, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(2.0);
        QPainter p(&img);
        p.fillRect(QRectF(0, 0, 320, 568), Qt::white);
        p.fillRect(QRectF(0, 20, 320, 44), QColor(0xc8, 0x1e, 0x1e));
        p.setFont(title);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 20, 320, 44), Qt::AlignCenter, QStringLiteral("自选股"));
        p.setFont(body);
        for (int i = 0; i < 20; ++i) {
            const QRectF r(0, 64 + i * rowH, 320, rowH);
            p.setPen(Qt::black);
            p.drawText(r.adjusted(15, 0, -15, 0), Qt::AlignVCenter | Qt::AlignLeft, rowText(i));
            p.fillRect(QRectF(15, r.bottom() - 0.5, 305, 0.5), QColor(200, 199, 204));
        }
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_ReferenceDirectPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
