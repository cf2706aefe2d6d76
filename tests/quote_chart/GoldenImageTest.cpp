// A landscape K-line frame and a landscape trend rendered to images for a person to
// look at (saved under the artifacts folder).
#include "ChartFixture.h"
#include "ChartFrames.h"

#include "quote/chart/AxTrendViews.h"
#include "quote/protocol/model/AxStockModel.h"

#include <QDir>

using namespace ax;
using namespace charttest;

namespace {
const QColor kBackground(0x1B, 0x1E, 0x25);
struct Golden : ChartTest {};
} // namespace

TEST_F(Golden, KlineFrame)
{
    AxKlineDataPackHD store;
    store.setParser(std::make_shared<AxStockBasicInfo>(QStringLiteral("测试"), QStringLiteral("600000"), 0x1101));
    store.setPeriod(kPeriodDay);
    auto bars = walkBars(240);
    store.updateWithStockCompdayDatas(bars);
    ChuQuan e;
    e.valueTime = std::int64_t(store.packedBars()[200].date);
    e.give = 0.5f;
    store.setChuQuanArr({e});
    store.chuQuanWithType(kChuQuanForward);
    store.generateIndicatrix();
    store.setIdxType(kIdxMACD);
    store.setFocuseIndex(180);
    AxImageCanvas canvas(568, 300, 2, kBackground);
    drawLandscapeKline(store, canvas);
    const QImage& image = canvas.image();
    EXPECT_EQ(image.width(), 1136);
    const QString path = QDir(axtest::artifactsDir()).filePath(QStringLiteral("chart_kline_landscape.png"));
    EXPECT_TRUE(image.save(path));
}

TEST_F(Golden, TrendFrame)
{
    AxTrendDataPackHD store;
    auto s = std::make_shared<AxStockBasicInfo>(QStringLiteral("测试"), QStringLiteral("600000"), 0x1101);
    s->setPreviousPrice(10000);
    s->setHand(100);
    store.setParser(s);
    store.updateWithAnsTrendDatas(walkMinutes(180));
    store.setFocuseIndex(150);
    QImage background(10, 10, QImage::Format_ARGB32_Premultiplied);
    background.fill(QColor(0x32, 0x8d, 0xeb, 60));
    AxImageCanvas canvas(568, 300, 2, kBackground);
    drawTrendHorizontalView(store, 568, 300, background, canvas);
    const QString path = QDir(axtest::artifactsDir()).filePath(QStringLiteral("chart_trend_landscape.png"));
    EXPECT_TRUE(canvas.image().save(path));
}
