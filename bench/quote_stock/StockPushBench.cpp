// A pushed realtime record of the shown security, from the pushed answer to the
// finished redraw of the composite head and its trend chart (decode, trend merge, head
// texts and grid, pixels), beside the decode of the same push alone (the reference).
#include "common/BenchReference.h"

#include "network/AxNetEvent.h"
#include "peer/quote/QuoteFixture.h"
#include "platform/ui/Screen.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/stock/AxCompositeHeadView.h"
#include "quote/stock/AxCompositeNetEvent.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace ax;

namespace {

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);

struct Pushes {
    Pushes()
    {
        axpeer::QuoteFixture market;
        for (int i = 0; i < 64; ++i) {
            market.step();
            const QByteArray b = market.realtimePush({kPf});
            bodies.push_back(AxByteData::initWith(b.constData(), int(b.size())));
        }
    }
    std::vector<AxByteData> bodies;
};

std::optional<AxDecodedPush> decode(const AxByteData& body)
{
    AxNetEvent ev(kAxQuoteSubSystemNo, AxQuotePushFunction::RealTime, &body);
    return AxQuotePushDecoders::decode(AxQuotePushFunction::RealTime, ev);
}

void BM_PushToHeadAndTrendPixels(benchmark::State& state)
{
    static Pushes pushes;
    auto basic = std::make_shared<AxStockBasicInfo>(QStringLiteral("鹏丰银行"), kPf.getCode(), kPf.getCodeType());
    basic->setPreviousPrice(10000);
    basic->setZuoshouPrice(10000);
    basic->setOpenPrice(10000);
    basic->setHand(100);
    AxStockStaticInfo info(basic, nullptr);
    auto trend = std::make_shared<AxTrendDataPackHD>();
    trend->setParser(basic);
    std::vector<AxTrendAnsItem> points;
    for (int i = 0; i < 120; ++i)
        points.push_back({std::uint32_t(10000 + (i % 7) * 10), std::uint32_t(1000 * (i + 1))});
    trend->updateWithAnsTrendDatas(points);
    trend->refreshData();
    AxCompositeHeadView head(axp::Rect(0, 0, 320, AxCompositeHeadView::height()));
    head.updateWithStaticInfo(info);
    head.setupTrendDataPacket(trend);
    QImage pixels(320 * 2, int(AxCompositeHeadView::height()) * 2, QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(2);

    auto decodeOnly = [&](std::size_t i) {
        auto d = decode(pushes.bodies[i % pushes.bodies.size()]);
        benchmark::DoNotOptimize(d);
    };
    std::size_t k = 0;
    const double refNs = axbench::nsPerCall([&] { decodeOnly(k++); });

    std::size_t i = 0;
    const auto t0 = axbench::Clock::now();
    for (auto _ : state) {
        auto d = decode(pushes.bodies[i++ % pushes.bodies.size()]);
        for (const AxPushRecord& rec : d->records) {
            const AxRealtimeItemRef item = AxQuotePushDecoders::realtimeOf(rec);
            if (!item || !item->getData())
                continue;
            // As the stock page: the head keeps a copy of the record.
            std::shared_ptr<const AxBaseRealtimeData> kept = item->getData().copy();
            AxTrendRealtime rt;
            rt.newPrice = kept->getNewPrice();
            rt.total = kept->getTotal();
            rt.time = std::int16_t(trend->pointNum() - 1);
            trend->updateWithRealTimeData(rt);
            head.updateWithRealtimeData(kept);
            head.refreshTrendView();
        }
        QPainter p(&pixels);
        head.render(&p);
        p.end();
        benchmark::DoNotOptimize(pixels.constBits());
    }
    const double oursNs = std::chrono::duration<double, std::nano>(axbench::Clock::now() - t0).count() /
                          double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["ours_us"] = oursNs / 1000;
    state.counters["decode_us"] = refNs / 1000;
    state.counters["ratio"] = refNs > 0 ? oursNs / refNs : 0;
}
BENCHMARK(BM_PushToHeadAndTrendPixels)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    axp::Screen::main().configure(axp::Size(320, 568), 2.0);
    AxQuotePushDecoders::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
