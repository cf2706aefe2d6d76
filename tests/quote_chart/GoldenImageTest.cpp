// Landscape K-line and trend frames drawn by the shipped views into images and compared
// with the golden images in tests/quote_chart/data/golden. A frame may differ from its
// golden image in a few anti-aliased pixels (text rendering), not in what it shows.
// AX_UPDATE_GOLDEN=1 writes the golden images anew, for a deliberate change of the
// drawing; every run leaves the frame and a difference image in the artifacts folder.
#include "ChartFixture.h"
#include "ChartFrames.h"

#include "quote/chart/AxKlineViews.h"
#include "quote/chart/AxTrendViews.h"
#include "quote/protocol/model/AxStockModel.h"

#include <QDir>

using namespace ax;
using namespace charttest;

namespace {

const QColor kBackground(0x1B, 0x1E, 0x25);
constexpr int kChannel = 48;       // a channel further off than this makes a pixel differ
constexpr double kShare = 0.002;   // of all pixels

struct Golden : ChartTest {
    // Share of differing pixels; `diff` marks them in red.
    static double differing(const QImage& a, const QImage& b, QImage& diff)
    {
        diff = QImage(a.size(), QImage::Format_ARGB32);
        diff.fill(Qt::black);
        std::int64_t n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                if (d > kChannel) {
                    ++n;
                    diff.setPixel(x, y, qRgb(255, 0, 0));
                }
            }
        return double(n) / double(a.width() * a.height());
    }

    void compareWithGolden(const QImage& frame, const QString& name)
    {
        const QImage image = frame.convertToFormat(QImage::Format_ARGB32);
        const QDir artifacts(axtest::artifactsDir());
        image.save(artifacts.filePath(name + QStringLiteral(".png")));
        const QString golden = QStringLiteral(AX_SOURCE_DIR "/tests/quote_chart/data/golden/") + name + QStringLiteral(".png");
        if (qEnvironmentVariableIsSet("AX_UPDATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(golden).path());
            ASSERT_TRUE(image.save(golden));
            GTEST_SKIP() << "golden image written: " << golden.toStdString();
        }
        const QImage want = QImage(golden).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(want.isNull()) << golden.toStdString() << " is missing (AX_UPDATE_GOLDEN=1 writes it)";
        ASSERT_EQ(want.size(), image.size());
        QImage diff;
        const double share = differing(image, want, diff);
        diff.save(artifacts.filePath(name + QStringLiteral("_diff.png")));
        EXPECT_LE(share, kShare) << name.toStdString() << ": " << share * 100 << "% of the pixels differ";
    }

    static std::shared_ptr<AxKlineDataPackHD> klineStore(std::int64_t idxType)
    {
        auto store = std::make_shared<AxKlineDataPackHD>();
        auto stock = std::make_shared<AxStockBasicInfo>(QStringLiteral("测试"), QStringLiteral("600000"), 0x1101);
        stock->setHand(100);
        store->setParser(stock);
        store->setPeriod(kPeriodDay);
        store->updateWithStockCompdayDatas(walkBars(240));
        ChuQuan e;
        e.valueTime = std::int64_t(store->packedBars()[200].date);
        e.give = 0.5f;
        store->setChuQuanArr({e});
        store->chuQuanWithType(kChuQuanForward);
        store->setIdxType(idxType);
        store->setFocuseIndex(180);
        return store;
    }

    static QImage landscapeKline(const std::shared_ptr<AxKlineDataPackHD>& store)
    {
        AxKlineHorizontalView view(axp::Rect(0, 0, 568, 300));
        view.setKlineDataPack(store);
        AxImageCanvas canvas(568, 300, 2, kBackground);
        view.drawInto(canvas, 568, 300);
        return canvas.image();
    }
};

} // namespace

TEST_F(Golden, KlineFrameWithMacd)
{
    compareWithGolden(landscapeKline(klineStore(kIdxMACD)), QStringLiteral("chart_kline_landscape"));
}

TEST_F(Golden, KlineFrameWithVolumeAndBoll)
{
    compareWithGolden(landscapeKline(klineStore(kIdxVolume)), QStringLiteral("chart_kline_volume"));
    compareWithGolden(landscapeKline(klineStore(kIdxBOLL)), QStringLiteral("chart_kline_boll"));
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
    compareWithGolden(canvas.image(), QStringLiteral("chart_trend_landscape"));
}
