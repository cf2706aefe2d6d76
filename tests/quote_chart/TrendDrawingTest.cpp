// What the trend chart shows, read from the recording canvas.
#include "ChartFixture.h"
#include "ChartFrames.h"

#include "quote/chart/AxTrendViews.h"
#include "quote/protocol/model/AxStockModel.h"

using namespace ax;
using namespace charttest;

namespace {

struct TrendDrawing : ChartTest {
    AxTrendDataPackHD store;
    AxRecordingCanvas canvas;
    std::shared_ptr<AxStockBasicInfo> stock(const char* code = "600000", std::int64_t pre = 10000)
    {
        auto s = std::make_shared<AxStockBasicInfo>(QStringLiteral("鹏丰银行"), QString::fromLatin1(code), 0x1101);
        s->setPreviousPrice(pre);
        s->setHand(100);
        return s;
    }
    std::vector<const AxCanvasOp*> strokesIn(const QColor& c) const
    {
        std::vector<const AxCanvasOp*> out;
        for (const auto& op : canvas.ops)
            if (op.kind == AxCanvasOp::Stroke && op.stroke == c)
                out.push_back(&op);
        return out;
    }
    QStringList textsIn(const QColor& c) const
    {
        QStringList out;
        for (const auto& op : canvas.ops)
            if (op.kind == AxCanvasOp::Text && op.fill == c)
                out << op.text;
        return out;
    }
};

} // namespace

TEST_F(TrendDrawing, VolumeLinesOnePerPoint)
{
    store.setParser(stock());
    store.updateWithAnsTrendDatas(walkMinutes(241));
    ASSERT_EQ(store.pointNum(), 241);
    store.drawVolumeChartInRect(35, 200, 498, 40, canvas);
    std::size_t lines = 0;
    for (const auto& op : canvas.ops) {
        ASSERT_EQ(op.kind, AxCanvasOp::Stroke);
        ASSERT_TRUE(op.stroke == QColor(0xf9, 0x7b, 0x7b) || op.stroke == QColor(0x83, 0xd1, 0x7b));
        ++lines;
    }
    EXPECT_EQ(lines, 241u);
    EXPECT_EQ(canvas.ops[0].stroke, QColor(0xf9, 0x7b, 0x7b)) << "the first minute counts as not fallen";
}

TEST_F(TrendDrawing, PriceAndPercentLabels)
{
    store.setParser(stock());
    store.updateWithAnsTrendDatas(std::vector<AxTrendAnsItem>{{10500, 100}, {9500, 200}});
    ASSERT_NEAR(store.factor(), 0.05, 1e-9);
    store.drawPriceCalInRect(0, 0, 35, 200, 4, canvas);
    store.drawPercentCalInRect(533, 0, 35, 200, 4, canvas);
    EXPECT_EQ(canvas.texts(), QStringList({"10.50", "10.25", "10.00", "9.75", "9.50", "+5.00%", "+2.50%", "0.00%",
                                           "-2.50%", "-5.00%"}));
    EXPECT_EQ(textsIn(store.colors().rise), QStringList({"10.50", "10.25", "+5.00%", "+2.50%"}));
    EXPECT_EQ(textsIn(store.colors().stable), QStringList({"10.00", "0.00%"}));
    const auto* top = canvas.findText("+5.00%");
    EXPECT_EQ(top->box.right(), 568) << "percent labels are right-aligned";
}

TEST_F(TrendDrawing, EmptyStoreDrawsLabelsButNoCurve)
{
    store.setParser(stock());
    store.addPulsingHalo();
    store.drawPriceCalInRect(0, 0, 35, 200, 4, canvas);
    EXPECT_EQ(canvas.texts().size(), 5);
    canvas.clearOps();
    store.drawPriceCurvesInRect(35, 0, 498, 200, canvas);
    store.drawVolumeChartInRect(35, 220, 498, 40, canvas);
    EXPECT_TRUE(canvas.ops.empty());
    EXPECT_EQ(store.halo()->position, QPointF());
    store.drawPricesInfoInRect(35, 0, 498, 15, canvas);
    EXPECT_EQ(canvas.texts(), QStringList({"现价 ", "--", "均价", "--"}));
}

TEST_F(TrendDrawing, CurvesAndHalo)
{
    store.setParser(stock());
    store.updateWithAnsTrendDatas(walkMinutes(120));
    store.addPulsingHalo();
    store.drawPriceCurvesInRect(35, 0, 498, 200, canvas);
    const auto price = strokesIn(QColor(0x32, 0x8d, 0xeb));
    const auto average = strokesIn(QColor(0xff, 0xbf, 0x00));
    ASSERT_EQ(price.size(), 1u);
    ASSERT_EQ(average.size(), 1u);
    EXPECT_EQ(price[0]->lines[0].size(), 120u);
    const QPointF last = price[0]->lines[0].back();
    EXPECT_NEAR(store.halo()->position.x(), last.x(), 1e-9);
    EXPECT_NEAR(store.halo()->position.y(), last.y(), 1.0);
    for (const QPointF& p : price[0]->lines[0]) {
        EXPECT_GE(p.y(), 1);
        EXPECT_LE(p.y(), 200);
    }
}

TEST_F(TrendDrawing, LeadIndexAndOtherIndexes)
{
    store.setParser(stock("1A0001", 3000000));
    store.updateWithLeadTrendDatas(std::vector<AxTrendLeadItem>{{3010000, 10, 20, 900, 100}, {3020000, 20, 30, 100, 900}});
    store.drawPricesInfoInRect(35, 0, 498, 15, canvas);
    EXPECT_TRUE(canvas.texts().contains("领先"));
    canvas.clearOps();
    store.drawTrendChartInRect(35, 0, 498, 200, canvas);
    ASSERT_EQ(canvas.ops.size(), 2u);
    EXPECT_EQ(canvas.ops[0].stroke, store.colors().rise);
    EXPECT_EQ(canvas.ops[1].stroke, store.colors().fall);
}

TEST_F(TrendDrawing, OverlayLegendAndFocus)
{
    store.setParser(stock());
    store.updateWithAnsTrendDatas(walkMinutes(100));
    AxStockBasicInfo unnamed(QString(), QStringLiteral("399001"), 0x1200);
    unnamed.setPreviousPrice(1000000);
    store.updateOverlayWithLeadTrendDatas(std::vector<AxTrendLeadItem>{{1010000, 0, 0, 0, 0}}, unnamed);
    store.drawOverlayInfoInRect(35, 0, 498, 15, canvas);
    EXPECT_EQ(canvas.texts(), QStringList({"─ --"}));

    canvas.clearOps();
    store.setFocuseIndex(0);
    store.drawFocusTimeInRect(35, 200, 498, 20, canvas);
    ASSERT_EQ(canvas.ops.size(), 2u);
    EXPECT_LT(canvas.ops[0].rects[0].x(), 35) << "centred on the left edge";
    EXPECT_EQ(canvas.ops[1].text, "09:30");
}

TEST_F(TrendDrawing, TimeAxisOfTheUsualDay)
{
    store.setParser(stock());
    store.drawTimeCalInRect(35, 200, 498, 20, canvas);
    EXPECT_EQ(canvas.texts(), QStringList({"9:30", "11:30|13:00", "15:00"}));
    EXPECT_NEAR(canvas.findText("15:00")->box.right(), 35 + 498 * 240.0 / 241, 1.0) << "the last label ends at the day's end";
}

TEST_F(TrendDrawing, HorizontalViewLayout)
{
    store.setParser(stock());
    store.updateWithAnsTrendDatas(walkMinutes(241));
    store.setFocuseIndex(100);
    drawTrendHorizontalView(store, 568, 300, QImage(), canvas);
    EXPECT_TRUE(canvas.texts().contains("0(手)"));
    // The unit label stays in its column, left of the chart's frame at x 35.
    EXPECT_LE(canvas.findText("0(手)")->box.right(), 35.0);
    EXPECT_TRUE(canvas.texts().contains(store.timeOfIndex(100)));
    int volumeLines = 0;
    for (const auto& op : canvas.ops)
        if (op.kind == AxCanvasOp::Stroke && (op.stroke == QColor(0xf9, 0x7b, 0x7b) || op.stroke == QColor(0x83, 0xd1, 0x7b)))
            ++volumeLines;
    EXPECT_EQ(volumeLines, 241);
    const auto hd = trendHDLayout(AxTrendScreen{320, 460, 480});
    EXPECT_DOUBLE_EQ(hd.A, 293);
    EXPECT_DOUBLE_EQ(hd.P, 179.8);
    EXPECT_DOUBLE_EQ(hd.T, 215.8);
    EXPECT_NEAR(hd.Q, 59.2, 1e-9);
}

TEST_F(TrendDrawing, SmallChartsAndMarketKinds)
{
    // Hong Kong index: no volume band, the price area takes all but the time band.
    auto hkIndex = std::make_shared<AxStockBasicInfo>(QStringLiteral("恒生指数"), QStringLiteral("HSI"), 0x2300);
    hkIndex->setPreviousPrice(20000000);
    store.setParser(hkIndex);
    store.updateWithAnsTrendDatas(walkMinutes(100, 20000000));
    drawSimpleTrendView(store, 0, 320, 120, 120, QImage(), Qt::white, AxTrendScreen{}, canvas);
    for (const auto& op : canvas.ops) {
        if (op.kind == AxCanvasOp::Stroke && op.stroke == QColor(0xf9, 0x7b, 0x7b)) {
            ASSERT_EQ(op.lines[0][0], op.lines[0][1]) << "no volume band, no bar height";
        }
    }
    const auto* preLine = [&]() -> const AxCanvasOp* {
        for (const auto& op : canvas.ops)
            if (op.kind == AxCanvasOp::Stroke && op.stroke == QColor(0xcc, 0x8c, 0x8c))
                return &op;
        return nullptr;
    }();
    ASSERT_NE(preLine, nullptr);
    EXPECT_EQ(preLine->lines[0][0].y(), 52) << "the pre-close line at the middle of a 105-point price area";

    // Order pages on a 667-point screen: the chart is 100 points shorter than the frame.
    AxTrendDataPackHD trade;
    trade.setParser(stock());
    canvas.clearOps();
    drawSimpleTrendView(trade, 1, 375, 300, 300, QImage(), Qt::gray, AxTrendScreen{375, 647, 667}, canvas);
    ASSERT_FALSE(canvas.ops.empty());
    EXPECT_EQ(canvas.ops[0].kind, AxCanvasOp::Image);
    EXPECT_EQ(canvas.ops[0].box, QRectF(34, 4, 375.0 / 320 * 276, 300 - 100 - 5));

    // Hong Kong shares count volume in shares; futures default to a longer day.
    AxTrendDataPackHD hk;
    auto hkStock = std::make_shared<AxStockBasicInfo>(QStringLiteral("棠星"), QStringLiteral("00700"), 0x2100);
    hkStock->setPreviousPrice(300000);
    hk.setParser(hkStock);
    canvas.clearOps();
    hk.drawVolumeCalInRect(0, 0, 35, 40, 2, canvas);
    EXPECT_EQ(canvas.texts().back(), "0(股)");
    AxTrendDataPackHD future;
    future.setParser(std::make_shared<AxStockBasicInfo>(QStringLiteral("期货"), QStringLiteral("IF01"), 0x4001));
    EXPECT_EQ(future.totalTime(), 256);
    EXPECT_EQ(future.timeOfIndex(0), "09:15");
}

// The head chart of the stock page (type 2, a 168-point view on a 568-point screen):
// its price labels, the lowest too, keep their figures inside the view, which clips.
TEST_F(TrendDrawing, HeadChartLabelsStayInsideTheView)
{
    store.setParser(stock());
    store.updateWithAnsTrendDatas(walkMinutes(120));
    const double h = 168;
    drawSimpleTrendView(store, 2, 210, h, h, QImage(), Qt::gray, AxTrendScreen{320, 548, 568}, canvas);
    int labels = 0;
    for (const auto& op : canvas.ops) {
        if (op.kind != AxCanvasOp::Text || op.box.left() >= 34)
            continue;
        ++labels;
        const double glyphBottom = op.box.bottom() - (op.box.height() - op.fontSize) / 2;
        EXPECT_LE(glyphBottom, h) << op.text.toStdString();
        EXPECT_GE(op.box.top() + (op.box.height() - op.fontSize) / 2, 0.0) << op.text.toStdString();
    }
    EXPECT_EQ(labels, 5);
}
