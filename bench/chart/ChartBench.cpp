// Chart engine hot paths, each beside a reference in the same run:
//  - all indicators over 240, 2,400 and 10,000 bars, beside the reference library's
//    functions of the same indicators on the same series (when tools/talib-ref/build.sh
//    has been run and the build reconfigured);
//  - merging 30 older pages of 90 bars, beside std::merge of the same records;
//  - a landscape K-line frame and a 571-point trend frame rendered to an image through
//    the canvas, beside one QPainter pass drawing the same candles and lines directly,
//    with the frame's grid, scales and texts at the places the frame puts them.
#include "quote_chart/ChartFrames.h"

#include "platform/ui/Text.h"
#include "quote/chart/AxChartColors.h"
#include "quote/chart/AxTrendViews.h"
#include "quote/protocol/model/AxStockModel.h"

#include <QGuiApplication>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

#ifdef AX_HAVE_TALIB_REF
#include "ta_libc.h"
#endif

using namespace ax;
using namespace charttest;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void report(benchmark::State& state, double ours, double ref, double perRun)
{
    state.counters["ours_us"] = ours / perRun * 1e6;
    if (ref > 0) {
        state.counters["ref_us"] = ref / perRun * 1e6;
        state.counters["ratio"] = ours / ref;
    }
}

#ifdef AX_HAVE_TALIB_REF
struct RefSeries {
    std::vector<double> o, h, l, c, cu, v;
    std::vector<double> out1, out2, out3;
    explicit RefSeries(const std::vector<AxKlinePackedBar>& bars)
    {
        for (const auto& b : bars) {
            o.push_back(double(b.open));
            h.push_back(double(b.high));
            l.push_back(double(b.low));
            c.push_back(double(b.close));
            cu.push_back(double(b.close) / 1000);
            v.push_back(double(b.total));
        }
        out1.resize(bars.size());
        out2.resize(bars.size());
        out3.resize(bars.size());
    }
    // The library's functions for every indicator of ours it has, at our default
    // parameters: all but PSY, ASI and VR, which it lacks (ours computes those besides).
    void run()
    {
        const int e = int(c.size()) - 1;
        int beg, nb;
        for (int p : {5, 10, 30})
            TA_SMA(0, e, c.data(), p, &beg, &nb, out1.data());
        TA_MACD(0, e, cu.data(), 12, 26, 9, &beg, &nb, out1.data(), out2.data(), out3.data());
        for (int p : {6, 12, 24})
            TA_RSI(0, e, c.data(), p, &beg, &nb, out1.data());
        for (int p : {14, 28})
            TA_WILLR(0, e, h.data(), l.data(), c.data(), p, &beg, &nb, out1.data());
        TA_STOCH(0, e, h.data(), l.data(), c.data(), 9, 5, TA_MAType_EMA, 5, TA_MAType_EMA, &beg, &nb, out1.data(),
                 out2.data());
        TA_OBV(0, e, c.data(), v.data(), &beg, &nb, out1.data());
        TA_BBANDS(0, e, c.data(), 20, 2, 2, TA_MAType_SMA, &beg, &nb, out1.data(), out2.data(), out3.data());
        for (int p : {6, 12, 24}) // BIAS: its averages
            TA_SMA(0, e, c.data(), p, &beg, &nb, out1.data());
        // DMA: the difference of two averages, and its average.
        TA_SMA(0, e, cu.data(), 10, &beg, &nb, out1.data());
        TA_SMA(0, e, cu.data(), 50, &beg, &nb, out2.data());
        for (int i = 0; i < nb; ++i)
            out3[size_t(i)] = out1[size_t(i + 40)] - out2[size_t(i)];
        TA_SMA(0, nb - 1, out3.data(), 10, &beg, &nb, out1.data());
        TA_PLUS_DI(0, e, h.data(), l.data(), c.data(), 14, &beg, &nb, out1.data());
        TA_MINUS_DI(0, e, h.data(), l.data(), c.data(), 14, &beg, &nb, out2.data());
        TA_ADXR(0, e, h.data(), l.data(), c.data(), 7, &beg, &nb, out3.data());
        for (int p : {5, 10}) // VOLHS
            TA_SMA(0, e, v.data(), p, &beg, &nb, out1.data());
        TA_CCI(0, e, h.data(), l.data(), c.data(), 14, &beg, &nb, out1.data());
        benchmark::DoNotOptimize(out1.data());
    }
};
#endif

void BM_AllIndicators(benchmark::State& state)
{
    const int n = int(state.range(0));
    AxKlineDataPackHD store;
    const auto bars = walkBars(n);
    store.updateWithStockCompdayDatas(bars);
#ifdef AX_HAVE_TALIB_REF
    TA_Initialize();
    RefSeries ref(bars);
#else
    state.SetLabel("reference library not built: run tools/talib-ref/build.sh, then reconfigure");
#endif
    double ours = 0, theirs = 0, runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        store.generateIndicatrix();
        benchmark::DoNotOptimize(store.indicators().cci.data());
        const auto t1 = Clock::now();
#ifdef AX_HAVE_TALIB_REF
        ref.run();
#endif
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        theirs += seconds(t1, t2);
        runs += 1;
    }
#ifndef AX_HAVE_TALIB_REF
    theirs = 0; // no reference ran: no ratio to show
#endif
    report(state, ours, theirs, runs);
    state.counters["ours_ns_per_bar"] = ours / runs / n * 1e9;
}
BENCHMARK(BM_AllIndicators)->Arg(240)->Arg(2400)->Arg(10000);

void BM_MergeOlderPages(benchmark::State& state)
{
    const auto all = walkBars(31 * 90);
    double ours = 0, theirs = 0, runs = 0;
    // The floor's buffers live across runs: fresh ones of this size come from the kernel
    // a page at a time, and under load those page faults, not the merging, made the
    // floor swing from 0.1 to 5 ms.
    // So does ours: one store, started afresh at each run by a change of period, as a
    // chart switching period does.
    std::vector<AxKlinePackedBar> held, out;
    held.reserve(all.size());
    out.reserve(all.size());
    AxKlineDataPackHD store;
    std::int64_t period = kPeriodDay;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        period = period == kPeriodDay ? kPeriodWeek : kPeriodDay;
        store.setPeriod(period);
        store.updateWithStockCompdayDatas(std::span(all).subspan(30 * 90, 90));
        for (int page = 29; page >= 0; --page)
            store.updateWithStockCompdayDatas(std::span(all).subspan(size_t(page) * 90, 90));
        // What the chart then draws: the merged bars and their indicators.
        benchmark::DoNotOptimize(store.indicators().macd.data());
        benchmark::DoNotOptimize(store.pointNum());
        const auto t1 = Clock::now();
        // Floor: the same merges of the packed records alone.
        held.assign(all.end() - 90, all.end());
        for (int page = 29; page >= 0; --page) {
            out.clear();
            auto first = all.begin() + page * 90;
            std::merge(first, first + 90, held.begin(), held.end(), std::back_inserter(out),
                       [](const AxKlinePackedBar& a, const AxKlinePackedBar& b) { return a.date < b.date; });
            held.swap(out);
        }
        benchmark::DoNotOptimize(held.data());
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        theirs += seconds(t1, t2);
        runs += 1;
    }
    report(state, ours, theirs, runs);
    state.SetLabel("ours adds each page in front of the bars held, then computes the indicators once");
}
BENCHMARK(BM_MergeOlderPages);

// The frame's furniture (separators, grid, dashed time lines, scales, info lines) as the
// frame lays it out, recorded once: positions, colours and texts. The references paint it
// with plain QPainter calls beside the data they draw themselves, so that each reference
// paints what its frame shows and only the chart's own work is measured on top.
struct Furniture {
    std::vector<AxCanvasOp> ops;
    void paint(QPainter& p) const
    {
        for (const AxCanvasOp& op : ops) {
            if (op.kind == AxCanvasOp::Text) {
                p.setFont(font(op.fontSize));
                p.setPen(op.fill);
                p.drawText(QPointF(op.box.x(), op.box.y() + QFontMetricsF(p.font()).ascent()), op.text);
                continue;
            }
            if (op.kind == AxCanvasOp::Fill || op.kind == AxCanvasOp::FillStroke) {
                for (const QRectF& r : op.rects)
                    if (op.fill.alpha() > 0)
                        p.fillRect(r, op.fill);
            }
            if (op.kind == AxCanvasOp::Stroke || op.kind == AxCanvasOp::FillStroke) {
                QPen pen(op.stroke, op.lineWidth);
                pen.setCapStyle(Qt::FlatCap);
                pen.setJoinStyle(Qt::MiterJoin);
                if (!op.dash.empty()) {
                    QList<qreal> pattern;
                    for (double d : op.dash)
                        pattern << d / op.lineWidth;
                    pen.setDashPattern(pattern);
                }
                // One stroke of all the lines and boxes together.
                QPainterPath path;
                for (const auto& line : op.lines) {
                    path.moveTo(line.front());
                    for (std::size_t k = 1; k < line.size(); ++k)
                        path.lineTo(line[k]);
                }
                for (const QRectF& r : op.rects)
                    path.addRect(r);
                p.strokePath(path, pen);
            }
        }
    }
    static const QFont& font(double size)
    {
        static std::map<int, QFont> fonts;
        auto it = fonts.find(int(size * 100));
        if (it == fonts.end())
            it = fonts.emplace(int(size * 100), axp::Font::systemFont(size)).first;
        return it->second;
    }
};

Furniture klineFurniture(AxKlineDataPackHD& s)
{
    // The calls of drawLandscapeKline that draw no bar, curve or indicator value.
    const double chartW = 528, priceH = 190, lowerY = 205, lowerH = 95;
    AxRecordingCanvas c;
    AxKlineDataPackHD::drawSeperateLine(0, priceH + 0.5, chartW, priceH + 0.5, c);
    AxKlineDataPackHD::drawSeperateLine(0, lowerY + 0.5, chartW, lowerY + 0.5, c);
    s.prepareDrawPrice();
    s.drawPriceCalInRect(chartW, 12, 40, priceH - 12, 4, c);
    s.drawMAInfoInRect(0, 0, chartW, 12, c);
    s.drawTimeCalInRect(0, priceH, chartW, 15, c);
    s.prepareDrawIndex();
    s.drawIndexInfoInRect(0, lowerY, chartW, 10, c);
    s.drawIdxCalInRect(chartW, lowerY + 10, 40, lowerH - 10, 2, c);
    return {std::move(c.ops)};
}

Furniture trendFurniture(AxTrendDataPackHD& s, double w, double h)
{
    // The calls of drawTrendHorizontalView that draw neither the curves, the volumes nor
    // the ground under the curve.
    const double V = 40, K = w - 70, P = h - 20 - V;
    AxRecordingCanvas c;
    AxTrendDataPackHD::drawBoundsInRect(35, 0, K, P, 3, c);
    c.setStrokeColor(chart_color::hex(0xd6d6d7));
    c.setLineDash({1, 1});
    s.drawTimeLineInRect(35, 0, K, P, c);
    s.drawTimeLineInRect(35, P + 20, K, V, c);
    c.clearLineDash();
    s.drawPriceCalInRect(0, 0, 35, P, 4, c);
    s.drawPercentCalInRect(w - 35, 0, 35, P, 4, c);
    AxTrendDataPackHD::drawBoundsInRect(35, P + 20, K, V, 1, c);
    s.drawVolumeCalInRect(0, P + 20, 35, V, 2, c);
    s.drawOverlayInfoInRect(35, P + 3, K, 15, c);
    s.drawTimeCalInRect(35, P, K, 20, c);
    return {std::move(c.ops)};
}

// The candles, MA curves, MACD curves and bars drawn straight with QPainter.
void drawKlineDirect(const AxKlineDataPackHD& s, QPainter& p)
{
    const auto& bars = s.klineDataArr();
    const auto& ind = s.indicators();
    double up = 0, down = 1e18;
    for (std::int64_t i = s.firstIndex(); i <= s.baseIndex(); ++i) {
        up = std::max(up, double(bars[size_t(i)].m_lMaxPrice));
        down = std::min(down, double(bars[size_t(i)].m_lMinPrice));
    }
    const double h = 178, y = 12, pw = double(s.pillarWidth());
    auto row = [&](double v) { return y + h * (up - v) / (up - down); };
    for (std::int64_t i = s.firstIndex(); i <= s.baseIndex(); ++i) {
        const auto& b = bars[size_t(i)];
        const double x = s.barLeft(i, 0);
        const bool falling = b.m_lOpenPrice > b.m_lClosePrice;
        p.setPen(QPen(falling ? s.colors().fall : s.colors().rise, 0.5));
        p.drawLine(QPointF(x + pw / 2, row(double(b.m_lMaxPrice))), QPointF(x + pw / 2, row(double(b.m_lMinPrice))));
        const QRectF body(x + 0.5, row(double(std::max(b.m_lOpenPrice, b.m_lClosePrice))), pw - 1,
                          std::fabs(row(double(b.m_lOpenPrice)) - row(double(b.m_lClosePrice))));
        if (falling)
            p.fillRect(body, s.colors().fall);
        p.drawRect(body);
    }
    const std::vector<float>* lines[3] = {&ind.ma1, &ind.ma2, &ind.ma3};
    for (int k = 0; k < 3; ++k) {
        QPainterPath path;
        for (std::int64_t i = s.firstIndex(); i <= s.baseIndex(); ++i) {
            const QPointF pt(s.barLeft(i, 0) + pw / 2, row((*lines[k])[size_t(i)]));
            i == s.firstIndex() ? path.moveTo(pt) : path.lineTo(pt);
        }
        p.strokePath(path, QPen(s.colors().line[size_t(k)], 0.5));
    }
    double mu = 0, md = 0;
    for (std::int64_t i = s.firstIndex(); i <= s.baseIndex(); ++i)
        for (int m = 0; m < 3; ++m) {
            mu = std::max(mu, double(ind.macd[size_t(i) * 3 + size_t(m)]));
            md = std::min(md, double(ind.macd[size_t(i) * 3 + size_t(m)]));
        }
    auto mrow = [&](double v) { return 215 + 82 * (mu - v) / (mu - md); };
    for (int m = 0; m < 2; ++m) {
        QPainterPath path;
        for (std::int64_t i = s.firstIndex(); i <= s.baseIndex(); ++i) {
            const QPointF pt(s.barLeft(i, 0) + pw / 2, mrow(ind.macd[size_t(i) * 3 + size_t(m)]));
            i == s.firstIndex() ? path.moveTo(pt) : path.lineTo(pt);
        }
        p.strokePath(path, QPen(s.colors().line[size_t(m)], 0.5));
    }
    for (std::int64_t i = s.firstIndex(); i <= s.baseIndex(); ++i) {
        const float v = ind.macd[size_t(i) * 3 + 2];
        p.setPen(QPen(v > 0 ? s.colors().rise : s.colors().fall, 0.5));
        p.drawLine(QPointF(s.barLeft(i, 0) + pw / 2, mrow(0)), QPointF(s.barLeft(i, 0) + pw / 2, mrow(v)));
    }
}

void BM_KlineFrame(benchmark::State& state)
{
    AxKlineDataPackHD store;
    store.setParser(std::make_shared<AxStockBasicInfo>(QStringLiteral("测试"), QStringLiteral("600000"), 0x1101));
    store.setPeriod(kPeriodDay);
    store.updateWithStockCompdayDatas(walkBars(240));
    store.setTotalWidth(528);
    store.setPillarWidth(1);
    store.setIdxType(kIdxMACD);
    const Furniture furniture = klineFurniture(store);
    double ours = 0, theirs = 0, runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            AxImageCanvas canvas(568, 300, 2, QColor(0x1B, 0x1E, 0x25));
            drawLandscapeKline(store, canvas);
            benchmark::DoNotOptimize(canvas.image().constBits());
        }
        const auto t1 = Clock::now();
        {
            QImage image(1136, 600, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(0x1B, 0x1E, 0x25));
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(2, 2);
            drawKlineDirect(store, p);
            furniture.paint(p);
            p.end();
            benchmark::DoNotOptimize(image.constBits());
        }
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        theirs += seconds(t1, t2);
        runs += 1;
    }
    report(state, ours, theirs, runs);
    state.SetLabel("240 bars, MACD pane, 568x300 at scale 2; the reference paints the same grid, scales and texts");
}
BENCHMARK(BM_KlineFrame)->Unit(benchmark::kMillisecond);

void BM_TrendFrame(benchmark::State& state)
{
    AxTrendDataPackHD store;
    auto s = std::make_shared<AxStockBasicInfo>(QStringLiteral("测试"), QStringLiteral("600000"), 0x1101);
    s->setPreviousPrice(10000);
    s->setHand(100);
    store.setParser(s);
    // A long day: four segments spanning 570 minutes, so all 571 points lie on the chart.
    store.setLimitTime({TypeTime{540, 690}, TypeTime{690, 840}, TypeTime{840, 990}, TypeTime{990, 1110}}, 571);
    store.updateWithAnsTrendDatas(walkMinutes(571));
    QImage background(8, 8, QImage::Format_ARGB32_Premultiplied);
    background.fill(QColor(0x32, 0x8d, 0xeb, 60));
    const Furniture furniture = trendFurniture(store, 568, 300);
    double ours = 0, theirs = 0, runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            AxImageCanvas canvas(568, 300, 2, QColor(0x1B, 0x1E, 0x25));
            drawTrendHorizontalView(store, 568, 300, background, canvas);
            benchmark::DoNotOptimize(canvas.image().constBits());
        }
        const auto t1 = Clock::now();
        {
            QImage image(1136, 600, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(0x1B, 0x1E, 0x25));
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(2, 2);
            const double w = 498, P = 240, pre = 10000, f = store.factor();
            QPainterPath price, avg;
            for (std::int64_t i = 0; i < store.pointNum(); ++i) {
                const auto& t = store.point(i);
                const double x = 35 + w * double(i) / 571;
                const QPointF a(x, P / 2 - P / 2 * (double(t.M_lNewPrice) - pre) / pre / f);
                const QPointF b(x, P / 2 - P / 2 * (t.M_dAvgPrice - pre) / pre / f);
                i ? price.lineTo(a) : price.moveTo(a);
                i ? avg.lineTo(b) : avg.moveTo(b);
                p.setPen(QColor(0xf9, 0x7b, 0x7b));
                p.drawLine(QPointF(x, 299), QPointF(x, 299 - 38 * double(t.M_lVolume) / double(store.maxVolume())));
            }
            // The tinted ground shows under the price curve only: the picture, then the
            // ground painted back above the curve.
            p.drawImage(QRectF(35, 0, w, P), background);
            QPainterPath above = price;
            above.lineTo(35 + w, 0);
            above.lineTo(35, 0);
            above.closeSubpath();
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillPath(above, QColor(0x1B, 0x1E, 0x25));
            p.restore();
            furniture.paint(p);
            p.strokePath(avg, QPen(QColor(0xff, 0xbf, 0x00), 1));
            p.strokePath(price, QPen(QColor(0x32, 0x8d, 0xeb), 1));
            p.end();
            benchmark::DoNotOptimize(image.constBits());
        }
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        theirs += seconds(t1, t2);
        runs += 1;
    }
    report(state, ours, theirs, runs);
    state.SetLabel("571 points, 568x300 at scale 2; the reference paints the same ground, grid, scales and texts");
}
BENCHMARK(BM_TrendFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
