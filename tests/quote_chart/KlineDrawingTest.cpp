// What the K-line chart and its lower pane show, read from the recording canvas.
#include "ChartFixture.h"
#include "ChartFrames.h"

#include "platform/NumberText.h"
#include "platform/ui/Render.h"
#include "quote/chart/AxKlineViews.h"
#include "quote/protocol/model/AxStockModel.h"

using namespace ax;
using namespace charttest;

namespace {

struct KlineDrawing : ChartTest {
    AxKlineDataPackHD store;
    AxRecordingCanvas canvas;

    std::vector<const AxCanvasOp*> bodies() const
    {
        std::vector<const AxCanvasOp*> out;
        for (const auto& op : canvas.ops)
            if (op.kind == AxCanvasOp::FillStroke && op.rects.size() == 1)
                out.push_back(&op);
        return out;
    }
    std::vector<const AxCanvasOp*> strokes() const
    {
        std::vector<const AxCanvasOp*> out;
        for (const auto& op : canvas.ops)
            if (op.kind == AxCanvasOp::Stroke)
                out.push_back(&op);
        return out;
    }
};

struct Host : AxKlineDelegate {
    const StockCompDayData* bar = nullptr;
    const StockCompDayData* previous = reinterpret_cast<const StockCompDayData*>(1);
    void updateKLineData(const StockCompDayData* b, const StockCompDayData* p) override
    {
        bar = b;
        previous = p;
    }
};

} // namespace

TEST_F(KlineDrawing, CandlesOfAFullFrame)
{
    auto bars = dayBars(0, 91);
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (i % 2)
            std::swap(bars[i].open, bars[i].close); // every other bar falls
    store.updateWithStockCompdayDatas(bars);
    store.prepareDrawPrice();
    store.drawDayDatasInRect(0, 0, 300, 200, canvas);
    const auto b = bodies();
    ASSERT_EQ(b.size(), 59u);
    for (std::size_t k = 0; k < b.size(); ++k) {
        const std::size_t i = std::size_t(store.firstIndex()) + k;
        const bool falling = i % 2 == 1;
        SCOPED_TRACE(i);
        EXPECT_EQ(b[k]->stroke, falling ? store.colors().fall : store.colors().rise);
        EXPECT_EQ(b[k]->fill.alpha(), falling ? 255 : 0) << "rising bars are hollow";
        EXPECT_EQ(b[k]->lineWidth, 0.5);
        EXPECT_EQ(b[k]->rects[0].width(), 3) << "pillar width less one";
    }
    // Bars are pillarWidth + 1 apart from the centring offset.
    EXPECT_EQ(b[0]->rects[0].x(), 3.5);
    EXPECT_EQ(b[1]->rects[0].x(), 8.5);
    EXPECT_EQ(strokes().size(), 59u) << "one wick path per candle";
}

TEST_F(KlineDrawing, FlatBarAndMissingHigh)
{
    store.updateWithStockCompdayDatas(std::vector<AxKlinePackedBar>{bar(20200101, 5000, 5000, 5000, 5000)});
    store.prepareDrawPrice();
    EXPECT_DOUBLE_EQ(store.upLimit(), 5500);
    EXPECT_DOUBLE_EQ(store.downLimit(), 4500);
    store.drawDayDatasInRect(0, 0, 300, 100, canvas);
    ASSERT_EQ(bodies().size(), 1u);
    EXPECT_EQ(bodies()[0]->rects[0].height(), 0);
    EXPECT_EQ(bodies()[0]->stroke, store.colors().rise);

    AxKlineDataPackHD s2;
    s2.updateWithStockCompdayDatas(std::vector<AxKlinePackedBar>{bar(20200101, 5000, 5200, 4800, 5100),
                                                                 bar(20200102, 5000, 0, 4800, 5100)});
    s2.klineDataArr()[1].m_lMaxPrice = 0; // as the zero corrections leave it when the open is 0 too
    s2.prepareDrawPrice();
    s2.drawDayDatasInRect(0, 0, 300, 100, canvas);
    EXPECT_EQ(s2.klineDataArr()[1].m_lMaxPrice, 5100);
}

TEST_F(KlineDrawing, MovingAverageCurvesAndInfo)
{
    store.updateWithStockCompdayDatas(dayBars(0, 69)); // first visible bar 10
    ASSERT_EQ(store.firstIndex(), 10);
    store.prepareDrawPrice();
    store.drawMACurvesInRect(0, 0, 300, 200, canvas);
    const auto s = strokes();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[2]->stroke, store.colors().line[2]);
    EXPECT_EQ(s[2]->lines[0].size(), std::size_t(68 - 29 + 1)) << "MA30 starts at bar 29";
    EXPECT_EQ(s[0]->lines[0].size(), 59u);

    canvas.clearOps();
    store.setFocuseIndex(25);
    store.drawMAInfoInRect(0, 0, 300, 12, canvas);
    const QStringList t = canvas.texts();
    ASSERT_EQ(t.size(), 3);
    EXPECT_TRUE(t[0].startsWith("MA5:"));
    EXPECT_NE(t[0], "MA5:--");
    EXPECT_EQ(t[2], "MA30:--");
}

TEST_F(KlineDrawing, MovingAverageInfoFromItsFirstFullWindow)
{
    store.setParser(std::make_shared<AxStockBasicInfo>("测试", "600000", 0x1101));
    // Rows: bars held, focused bar (-1 none), whether MA30 has a value. dayBars closes
    // are 10000 + i: the average of bars 0 ... 29 is 10014.5.
    const struct { int bars; std::int64_t focus; bool value; } rows[] = {
        {20, -1, false}, // fewer bars than the period
        {29, -1, false},
        {30, -1, true},  // the newest bar is bar 29
        {40, 28, false},
        {40, 29, true},
    };
    const QString full = QStringLiteral("MA30:") + store.parser()->stringOfPurePrice(10014);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bars * 100 + r.focus);
        AxKlineDataPackHD s;
        s.setParser(store.parser());
        s.updateWithStockCompdayDatas(dayBars(0, r.bars));
        s.setFocuseIndex(r.focus);
        canvas.clearOps();
        s.drawMAInfoInRect(0, 0, 300, 12, canvas);
        ASSERT_EQ(canvas.texts().size(), 3);
        EXPECT_EQ(canvas.texts()[2], r.value ? full : QStringLiteral("MA30:--"));
    }
}

TEST_F(KlineDrawing, ScalesAndVolume)
{
    auto parser = std::make_shared<AxStockBasicInfo>("测试", "600000", 0x1101);
    store.setParser(parser);
    auto bars = dayBars(0, 100);
    bars.back().total = 999999; // the newest bar, scrolled out of view
    store.updateWithStockCompdayDatas(bars);
    store.setBaseIndex(70);
    store.prepareDrawVolume();
    EXPECT_EQ(store.upLimit(), 1000 + 70) << "the visible bars only: the newest is out of view";
    store.setBaseIndex(99);
    store.prepareDrawVolume();
    EXPECT_EQ(store.upLimit(), 999999);
    // In hands, as the bottom text says: 999999 shares over a hand of 100.
    parser->setHand(100);
    store.drawVolumeCalInRect(0, 0, 40, 60, 2, canvas);
    EXPECT_EQ(canvas.texts(), QStringList({"9999", "4999", "0(手)"}));
    AxKlineDataPackHD hk;
    hk.setParser(std::make_shared<AxStockBasicInfo>("棠星", "00700", 0x2100));
    hk.updateWithStockCompdayDatas(dayBars(0, 5));
    hk.prepareDrawVolume();
    canvas.clearOps();
    hk.drawVolumeCalInRect(0, 0, 40, 60, 2, canvas);
    EXPECT_EQ(canvas.texts().back(), "0(股)");

    canvas.clearOps();
    store.prepareDrawPrice();
    store.drawPriceCalInRect(300, 0, 40, 200, 4, canvas);
    ASSERT_EQ(canvas.texts().size(), 5);
    const auto& top = *canvas.findText(canvas.texts()[0]);
    EXPECT_EQ(top.box.y(), 0) << "the top text at the pane's top edge";
    const auto& bottom = canvas.ops.back();
    EXPECT_LT(bottom.box.center().y(), 200 - 4) << "the bottom one is lifted into the pane";
    EXPECT_EQ(top.box.right(), 340) << "right-aligned";
}

TEST_F(KlineDrawing, FocusReportsTheBarAndItsPredecessor)
{
    auto host = std::make_shared<Host>();
    store.setDelegate(host);
    store.updateWithStockCompdayDatas(dayBars(0, 30));
    store.setFocuseIndex(0);
    store.prepareDrawPrice();
    store.drawFocusPriceLineInRect(0, 0, 300, 260, canvas);
    EXPECT_EQ(host->bar, &store.klineDataArr()[0]);
    EXPECT_EQ(host->previous, nullptr);
    EXPECT_EQ(strokes().size(), 2u);
    EXPECT_EQ(strokes()[0]->stroke, QColor(0x67, 0x67, 0x69));

    canvas.clearOps();
    store.updateWithStockCompdayDatas(dayBars(30, 61));
    store.setFocuseIndex(90);
    store.drawFocusTimeInRect(0, 200, 300, 15, canvas);
    ASSERT_FALSE(canvas.ops.empty());
    EXPECT_DOUBLE_EQ(canvas.ops[0].rects[0].right(), 300 - 0.0) << "the box ends at the strip's right edge";
}

TEST_F(KlineDrawing, ExRightsMarksOnDayChartsOnly)
{
    store.setPeriod(kPeriodDay);
    store.updateWithStockCompdayDatas(dayBars(0, 40));
    ChuQuan e;
    e.valueTime = std::int64_t(store.packedBars()[20].date);
    store.setChuQuanArr({e});
    const auto marks = store.chuQuanMarksInRect(0, 0, 300, 200);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].index, 20);
    EXPECT_EQ(marks[0].y, 190);
    store.setPeriod(kPeriodMinute1);
    EXPECT_TRUE(store.chuQuanMarksInRect(0, 0, 300, 200).empty());
}

TEST_F(KlineDrawing, DayInfoStrip)
{
    store.updateWithStockCompdayDatas(std::vector<AxKlinePackedBar>{bar(20200101, 5000, 5200, 4800, 5000),
                                                                    bar(20200102, 5000, 5300, 4900, 5100)});
    store.setFocuseIndex(0);
    store.drawDayFullInfoDataInRect(0, 0, 320, 20, canvas);
    const auto* change = canvas.findText("--");
    ASSERT_NE(change, nullptr) << "no change on the first bar";
    for (const auto& op : canvas.ops) {
        if (op.kind == AxCanvasOp::Text && op.fill != store.colors().other && op.fill != store.colors().amount) {
            EXPECT_EQ(op.fill, store.colors().stable) << op.text.toStdString();
        }
    }
    canvas.clearOps();
    store.setFocuseIndex(-1);
    store.drawDayFullInfoDataInRect(0, 0, 320, 20, canvas);
    EXPECT_NE(canvas.findText("2.00%"), nullptr);
}

TEST_F(KlineDrawing, VolumeInHandsAndAmountInYuanInBothStrips)
{
    // A bar of 123456 shares and 4,000 thousand yuan: 1234 hands, 4,000,000 yuan.
    const std::vector<AxKlinePackedBar> b{bar(20200102, 5000, 5300, 4900, 5100, 123456, 4000)};
    auto stock = std::make_shared<AxStockBasicInfo>("测试", "600000", 0x1101);
    stock->setHand(100);
    store.setParser(stock);
    store.updateWithStockCompdayDatas(b);
    store.drawDayFullInfoDataInRect(0, 0, 320, 20, canvas);
    EXPECT_NE(canvas.findText("1234"), nullptr);
    EXPECT_NE(canvas.findText("400.00万"), nullptr);
    canvas.clearOps();
    store.drawDayInfoDataInRect(0, 0, 320, 20, canvas);
    EXPECT_NE(canvas.findText("1234"), nullptr) << "the six columns show the volume, in the same unit";

    // An index: its bars' money counts a thousand times coarser; the six columns show the
    // amount (4,000,000,000 yuan), both strips the same text.
    AxKlineDataPackHD index;
    auto i = std::make_shared<AxStockBasicInfo>("上证指数", "1A0001", 0x1100);
    i->setHand(100);
    index.setParser(i);
    index.updateWithStockCompdayDatas(b);
    canvas.clearOps();
    index.drawDayInfoDataInRect(0, 0, 320, 20, canvas);
    EXPECT_NE(canvas.findText("40.00亿"), nullptr);
    canvas.clearOps();
    index.drawDayFullInfoDataInRect(0, 0, 320, 20, canvas);
    EXPECT_NE(canvas.findText("40.00亿"), nullptr);

    // The deal-money pane's focus text and scale: the same amount.
    index.setFocuseIndex(0);
    index.prepareDrawDealMoney();
    canvas.clearOps();
    index.drawFocusDealMoneyInRect(0, 0, 300, 40, canvas);
    EXPECT_EQ(canvas.texts(), QStringList({"40.00亿"}));
}

TEST_F(KlineDrawing, MacdPaneOfAFlatSeries)
{
    store.updateWithStockCompdayDatas(closes({8000, 8000, 8000, 8000, 8000, 8000}));
    store.setIdxType(kIdxMACD);
    store.prepareDrawIndex();
    EXPECT_EQ(store.upLimit(), 10);
    EXPECT_EQ(store.downLimit(), -10);
    store.drawIndexDataInRect(0, 0, 300, 103, canvas);
    const auto s = strokes();
    ASSERT_EQ(s.size(), 2u + 6u + 1u);
    for (std::size_t i = 2; i < 8; ++i) {
        EXPECT_EQ(s[i]->stroke, store.colors().stable);
        EXPECT_EQ(s[i]->lines[0][0].y(), s[i]->lines[0][1].y()) << "height 0";
    }
    const auto* zero = s.back();
    EXPECT_EQ(zero->lines[0][0].y(), 51.5) << "the zero line in the middle of the pane";
    EXPECT_EQ(zero->lines[0][0].x(), 1);
    EXPECT_EQ(zero->lines[0][1].x(), 298);
}

TEST_F(KlineDrawing, IndicatorPanes)
{
    store.updateWithStockCompdayDatas(closes({8000, 8000, 8000}));
    store.setIdxType(kIdxRSI);
    store.prepareDrawIndex();
    EXPECT_EQ(store.upLimit(), 100);
    EXPECT_EQ(store.downLimit(), 0);
    store.drawIndexDataInRect(0, 0, 300, 103, canvas);
    ASSERT_EQ(strokes().size(), 3u);
    for (const auto* s : strokes())
        EXPECT_EQ(s->lines[0][0].y(), 51.5) << "RSI 50 at the middle";

    AxKlineDataPackHD dmi;
    dmi.updateWithStockCompdayDatas(walkBars(80));
    dmi.setIdxType(kIdxDMI);
    canvas.clearOps();
    dmi.prepareDrawIndex();
    dmi.drawIndexDataInRect(0, 0, 300, 100, canvas);
    ASSERT_EQ(strokes().size(), 4u);
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(strokes()[size_t(m)]->stroke, dmi.colors().line[size_t(m)]);
    canvas.clearOps();
    dmi.drawIndexInfoInRect(0, 0, 300, 10, canvas);
    const QStringList t = canvas.texts();
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[0], "DMI(14,7)");
    EXPECT_TRUE(t[1].startsWith("PDI:") && t[2].startsWith("MDI:") && t[3].startsWith("ADX:") && t[4].startsWith("ADXR:"));

    AxKlineDataPackHD empty;
    empty.setIdxType(kIdxMACD);
    canvas.clearOps();
    empty.drawIndexInfoInRect(0, 0, 300, 10, canvas);
    EXPECT_EQ(canvas.texts(), QStringList({"MACD(12,26,9)", "DIFF:--", "DEA:--", "MACD:--"}));
}

TEST_F(KlineDrawing, BollPaneShowsPricesOnItsScale)
{
    auto shared = std::make_shared<AxKlineDataPackHD>();
    shared->setParser(std::make_shared<AxStockBasicInfo>("测试", "600000", 0x1101));
    shared->updateWithStockCompdayDatas(walkBars(60));
    shared->setIdxType(kIdxBOLL);
    AxKlineHorizontalView view(axp::Rect(0, 0, 568, 300));
    view.setKlineDataPack(shared);
    view.drawInto(canvas, 568, 300);
    // The landscape view's indicator scale: three texts right-aligned in x 10 ... 40 of
    // the lower pane (y 260 ... 300).
    QStringList scale;
    for (const auto& op : canvas.ops)
        if (op.kind == AxCanvasOp::Text && op.box.right() <= 40.5 && op.box.top() >= 250)
            scale << op.text;
    ASSERT_EQ(scale.size(), 3) << scale.join(" | ").toStdString();
    // walkBars stays around 10.000 yuan: the scale reads yuan, not thousandths.
    double low = 1e9, high = 0;
    for (const auto& bar : shared->klineDataArr()) {
        low = std::min(low, double(bar.m_lMinPrice) / 1000);
        high = std::max(high, double(bar.m_lMaxPrice) / 1000);
    }
    for (const QString& t : scale) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        ASSERT_TRUE(ok) << t.toStdString();
        EXPECT_GT(v, low * 0.8) << t.toStdString();
        EXPECT_LT(v, high * 1.2) << t.toStdString();
    }
}

TEST_F(KlineDrawing, VolPaneProjectsTheNewestDayBar)
{
    store.setPeriod(kPeriodDay);
    store.updateWithStockCompdayDatas(walkBars(30));
    store.setIdxType(kIdxVOL);
    store.prepareDrawIndex();
    store.drawIndexDataInRect(0, 0, 300, 100, canvas);
    const auto b = bodies();
    ASSERT_EQ(b.size(), 31u);
    EXPECT_EQ(b[0]->stroke, QColor(255, 255, 0)) << "the projected bar first, in yellow";
    EXPECT_TRUE(b[0]->dash.empty()) << "solid while the projection equals the bar";
    const auto s = strokes();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0]->dash.empty());
}

TEST_F(KlineDrawing, VolPaneInfoLineCountsHandsLikeItsScale)
{
    // Ten bars of 100,000 ... 190,000 shares, a hand of 100: 1000 ... 1900 hands.
    std::vector<AxKlinePackedBar> bars;
    for (int i = 0; i < 10; ++i)
        bars.push_back(bar(20200102 + std::uint64_t(i), 5000, 5100, 4900, 5050, 100000 + i * 10000));
    auto shared = std::make_shared<AxKlineDataPackHD>();
    auto stock = std::make_shared<AxStockBasicInfo>("测试", "600000", 0x1101);
    stock->setHand(100);
    shared->setParser(stock);
    shared->setPeriod(kPeriodDay);
    shared->updateWithStockCompdayDatas(bars);
    shared->setIdxType(kIdxVOL);
    AxKlineHorizontalView view(axp::Rect(0, 0, 568, 300));
    view.setKlineDataPack(shared);
    auto infoLine = [&] {
        canvas.clearOps();
        view.drawInto(canvas, 568, 300);
        QStringList line;
        for (const auto& op : canvas.ops)
            if (op.kind == AxCanvasOp::Text && op.box.top() >= 260 && op.box.left() >= AxKlineHorizontalView::kScaleWidth)
                line << op.text;
        return line;
    };
    // The newest bar: 190,000 shares; MA5 of bars 5 ... 9 = 170,000; MA10 = 145,000.
    EXPECT_EQ(infoLine(), QStringList({"VOL:1900", "MA5:1700", "MA10:1450"}));
    // A focused bar: bar 4 with 140,000 shares; both averages over the five bars held
    // up to it, 120,000.
    shared->setFocuseIndex(4);
    EXPECT_EQ(infoLine(), QStringList({"VOL:1400", "MA5:1200", "MA10:1200"}));
    // A Hong Kong stock counts in shares, on its info line as on its scale.
    auto hk = std::make_shared<AxStockBasicInfo>("棠星", "00700", 0x2100);
    hk->setHand(100);
    shared->setParser(hk);
    shared->setFocuseIndex(-1);
    EXPECT_EQ(infoLine(), QStringList({"VOL:19.00万", "MA5:17.00万", "MA10:14.50万"}));
}

// The compact chart's volume scale stands over the newest bars, at the strip's right end:
// the box behind each figure is faint (white at 0.4), so that today's bars show through
// it and are never blanked out by the scale.
TEST_F(KlineDrawing, TheCompactChartsVolumeScaleLetsTheNewestBarsShowThrough)
{
    auto parser = std::make_shared<AxStockBasicInfo>("测试", "600000", 0x1101);
    parser->setHand(100);
    auto bars = dayBars(0, 60);
    for (auto& b : bars)
        std::swap(b.open, b.close); // falling: filled bars
    // The newest days the busiest: their bars reach the scale's top figure.
    for (std::size_t i = bars.size() - 8; i < bars.size(); ++i)
        bars[i].total = 900000;
    auto pack = std::make_shared<AxKlineDataPackHD>();
    pack->setParser(parser);
    pack->updateWithStockCompdayDatas(bars);
    pack->setIdxType(kIdxVolume);
    AxKlineHDView view(axp::Rect(0, 0, 300, 200));
    view.setKlineDataPack(pack);
    const QImage drawn = axp::renderToImage(&view, 1);
    // Within the scale's strip (the right 30 points of the lowest 30), the pixels of a bar's
    // colour: under a near-opaque box they wash out to white.
    int coloured = 0, under = 0;
    AxRecordingCanvas scale;
    pack->prepareDrawVolume();
    pack->drawVolumeCalInRect(300 - 30, 200 - 30, 30, 30, 1, scale, true);
    const AxCanvasOp* top = scale.findText(scale.texts().value(0));
    ASSERT_NE(top, nullptr);
    for (int x = int(top->box.left()); x < int(top->box.right()); ++x)
        for (int y = int(top->box.top()); y < int(top->box.bottom()); ++y) {
            const QColor c = drawn.pixelColor(x, y);
            ++under;
            if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60)
                ++coloured;
        }
    ASSERT_GT(under, 0);
    EXPECT_GT(coloured, under / 10) << "today's bars are hidden behind the scale's box";
}
