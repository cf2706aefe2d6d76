// The indicators against the reference table of the reference library, small
// hand-computed cases for those it has no equal of, and the parameter readers.
#include "ChartFixture.h"

#include "platform/NumberText.h"

#include <QFile>
#include <cmath>

using namespace ax;
using namespace charttest;

namespace {

struct RefRow {
    std::map<QString, double> v;
    double operator[](const char* k) const { return v.at(QString::fromLatin1(k)); }
};

std::vector<RefRow> readReference()
{
    QFile f(QStringLiteral(AX_SOURCE_DIR "/tests/quote_chart/data/talib_reference.csv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList head = lines.front().split(QLatin1Char(','));
    std::vector<RefRow> rows;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char(','));
        RefRow r;
        for (int k = 0; k < head.size() && k < cells.size(); ++k)
            r.v[head[k]] = cells[k] == QLatin1String("nan") ? NAN : axp::leadingDouble(cells[k]);
        rows.push_back(r);
    }
    return rows;
}

struct Indicators : ChartTest {
    AxKlineDataPackHD store;
    const AxIndicatorBuffers& buf() const { return store.indicators(); }
    void load(const std::vector<AxKlinePackedBar>& bars) { store.updateWithStockCompdayDatas(bars); }
    void setParam(const char* key, const char* value)
    {
        AxConfigration::writeConfigWithKey(QString::fromLatin1(key), QString::fromLatin1(value));
        store.readSysConfig();
    }
};

// First bar from which a smoothing of period N seeded differently has converged to
// `tolerance` of a value of magnitude `scale`.
std::size_t convergedFrom(double keep, double tolerance, double scale)
{
    return std::size_t(std::ceil(std::log(tolerance / scale) / std::log(keep)));
}

} // namespace

TEST_F(Indicators, MatchTheReferenceTable)
{
    const auto ref = readReference();
    ASSERT_EQ(ref.size(), 300u) << "tests/quote_chart/data/talib_reference.csv (tools/talib-ref/build.sh)";
    std::vector<AxKlinePackedBar> bars;
    for (const auto& r : ref)
        bars.push_back(bar(std::uint64_t(r["date"]), std::int64_t(r["open"]), std::int64_t(r["high"]),
                           std::int64_t(r["low"]), std::int64_t(r["close"]), std::int64_t(r["volume"])));
    load(bars);
    const auto& b = buf();
    const char* sma[3] = {"sma5", "sma10", "sma30"};
    const std::vector<float>* ma[3] = {&b.ma1, &b.ma2, &b.ma3};
    const char* rsi[3] = {"rsi6", "rsi12", "rsi24"};
    const int rsiN[3] = {6, 12, 24};
    for (std::size_t n = 0; n < ref.size(); ++n) {
        SCOPED_TRACE(n);
        const RefRow& r = ref[n];
        for (int k = 0; k < 3; ++k)
            if (!std::isnan(r[sma[k]])) {
                ASSERT_EQ((*ma[k])[n], float(r[sma[k]])) << sma[k];
            }
        ASSERT_EQ(b.obv[n], float(r["obv"]));
        if (!std::isnan(r["willr14"])) {
            ASSERT_FLOAT_EQ(b.wr[n * 2], float(-r["willr14"]));
        }
        if (!std::isnan(r["willr28"])) {
            ASSERT_FLOAT_EQ(b.wr[n * 2 + 1], float(-r["willr28"]));
        }
        for (int k = 0; k < 3; ++k)
            if (n >= convergedFrom(double(rsiN[k] - 1) / rsiN[k], 1e-4, 100)) {
                ASSERT_NEAR(b.rsi[n * 3 + size_t(k)], r[rsi[k]], 1e-3) << rsi[k];
            }
        if (n >= 150) {
            ASSERT_NEAR(b.macd[n * 3], r["macd"], 1e-3);
            ASSERT_NEAR(b.macd[n * 3 + 1], r["macdsignal"], 1e-3);
            ASSERT_NEAR(b.macd[n * 3 + 2], 2 * r["macdhist"], 2e-3) << "the bar is twice the histogram";
        }
        if (n >= 60) { // K and D are EMAs of period 5 where both definitions meet
            ASSERT_NEAR(b.kdj[n * 3], r["stochk"], 1e-3);
            ASSERT_NEAR(b.kdj[n * 3 + 1], r["stochd"], 1e-3);
        }
        if (!std::isnan(r["bbmiddle"])) {
            ASSERT_EQ(b.boll[n * 3], float(r["bbmiddle"])) << "the band's middle is the plain average";
        }
        ASSERT_GE(b.rsi[n * 3], 0);
        ASSERT_LE(b.rsi[n * 3], 100);
        ASSERT_GE(b.kdj[n * 3], 0);
        ASSERT_LE(b.kdj[n * 3], 100);
    }
    // Before the warm-up the values differ only by the seeds; where MA has no value it is 0.
    EXPECT_EQ(b.ma3[28], 0.f);
    EXPECT_NE(b.ma3[29], 0.f);
}

TEST_F(Indicators, SingleFlatBarAndEqualCloses)
{
    load({bar(20200101, 5000, 5000, 5000, 5000)});
    EXPECT_EQ(buf().wr[0], 100.f);
    EXPECT_EQ(buf().kdj[0], 0.f);
    EXPECT_EQ(buf().kdj[1], 0.f);
    EXPECT_EQ(buf().kdj[2], 0.f);
    EXPECT_EQ(buf().rsi[0], 50.f);
    EXPECT_EQ(buf().vr[0], 100.f);

    AxKlineDataPackHD flat;
    flat.updateWithStockCompdayDatas(closes({8000, 8000, 8000, 8000, 8000}));
    for (std::size_t n = 0; n < 5; ++n) {
        EXPECT_EQ(flat.indicators().rsi[n * 3], 50.f);
        EXPECT_EQ(flat.indicators().bias[n * 3], 0.f);
        EXPECT_EQ(flat.indicators().macd[n * 3 + 2], 0.f);
        EXPECT_EQ(flat.indicators().cci[n], 0.f) << "a flat window has no deviation";
        EXPECT_TRUE(std::isfinite(flat.indicators().cci[n]));
    }
}

TEST_F(Indicators, HandComputedCases)
{
    // DMI over N = 2, M = 2.
    setParam("dmi_param", "2,2");
    load({bar(20200101, 9000, 10000, 8000, 9000), bar(20200102, 9000, 12000, 9000, 11000),
          bar(20200103, 11000, 11000, 7000, 8000)});
    const float* d1 = &buf().dmi[4];
    EXPECT_NEAR(d1[0], 66.6667, 1e-3);
    EXPECT_EQ(d1[1], 0.f);
    EXPECT_NEAR(d1[2], 50, 1e-4);
    EXPECT_NEAR(d1[3], 25, 1e-4);
    const float* d2 = &buf().dmi[8];
    EXPECT_NEAR(d2[0], 28.5714, 1e-3);
    EXPECT_NEAR(d2[1], 28.5714, 1e-3);
    EXPECT_NEAR(d2[2], 50, 1e-4);
    EXPECT_EQ(buf().dmiDi[8 + 2], 0.f) << "DX of equal PDI and MDI";

    // CCI: typical prices 10, 11, 12.
    AxKlineDataPackHD cci;
    cci.updateWithStockCompdayDatas(std::vector<AxKlinePackedBar>{
        bar(20200101, 10000, 10000, 10000, 10000), bar(20200102, 11000, 11000, 11000, 11000),
        bar(20200103, 12000, 12000, 12000, 12000)});
    EXPECT_NEAR(cci.indicators().cci[1], 66.6667, 1e-3);
    EXPECT_NEAR(cci.indicators().cci[2], 100, 1e-3);

    // BOLL: the spread over the bars before the current one.
    AxKlineDataPackHD boll;
    boll.updateWithStockCompdayDatas(closes({10000, 12000, 14000}));
    EXPECT_FLOAT_EQ(boll.indicators().boll[3], 11000);
    EXPECT_FLOAT_EQ(boll.indicators().boll[4], 13000);
    EXPECT_FLOAT_EQ(boll.indicators().boll[5], 9000);
    EXPECT_FLOAT_EQ(boll.indicators().boll[6], 12000);
    EXPECT_NEAR(boll.indicators().boll[7], 12000 + 2 * std::sqrt(2e6), 1e-2);

    // PSY (12, 6): up, down.
    AxKlineDataPackHD psy;
    psy.updateWithStockCompdayDatas(closes({10000, 11000, 10500}));
    EXPECT_FLOAT_EQ(psy.indicators().psy[2], 50);
    EXPECT_FLOAT_EQ(psy.indicators().psy[3], 25);
    EXPECT_NEAR(psy.indicators().psy[4], 33.3333, 1e-3);
    EXPECT_NEAR(psy.indicators().psy[5], 27.7778, 1e-3);

    // ASI: R falls to the last case (C largest).
    AxKlineDataPackHD asi;
    asi.updateWithStockCompdayDatas(std::vector<AxKlinePackedBar>{bar(20200101, 10000, 11000, 9000, 10000),
                                                                  bar(20200102, 10000, 12000, 10000, 11000)});
    EXPECT_FLOAT_EQ(asi.indicators().asi[2], 16);
    EXPECT_FLOAT_EQ(asi.indicators().asi[3], 16);

    // BIAS (6): the average of what there is.
    AxKlineDataPackHD bias;
    bias.updateWithStockCompdayDatas(closes({10000, 11000}));
    EXPECT_NEAR(bias.indicators().bias[3], 4.7619, 1e-3);

    // VR (24) and the volume averages (5, 10) in whole numbers.
    AxKlineDataPackHD vr;
    vr.updateWithStockCompdayDatas(closes({10000, 11000, 10000, 10000}, {100, 201, 300, 400}));
    EXPECT_NEAR(vr.indicators().vr[1], (201 + 50.0) / 50.0 * 100, 1e-3);
    EXPECT_NEAR(vr.indicators().vr[2], (201 + 50.0) / 350.0 * 100, 1e-3);
    EXPECT_NEAR(vr.indicators().vr[3], (201 + 250.0) / 550.0 * 100, 1e-3);
    EXPECT_EQ(vr.indicators().volhs[2], 150.f);

    // DMA (2, 3, 2).
    setParam("dma_param", "2,3,2");
    AxKlineDataPackHD dma;
    dma.updateWithStockCompdayDatas(closes({10000, 12000, 14000}));
    EXPECT_FLOAT_EQ(dma.indicators().dma[2], 0);
    EXPECT_FLOAT_EQ(dma.indicators().dma[4], 1);
    EXPECT_FLOAT_EQ(dma.indicators().dma[5], 0.5);
}

TEST_F(Indicators, ZeroLowsDoNotPullTheWindowDown)
{
    load({bar(20200101, 10000, 10500, 0, 10000), bar(20200102, 10000, 11000, 9500, 10000)});
    // Lowest low 9500 (not 0): WR = (11000 - 10000) * 100 / 1500.
    EXPECT_NEAR(buf().wr[2], 66.6667, 1e-3);
}

// Prices beyond what a double holds exactly keep their integer differences: the windows'
// extremes, the moves and the ranges are those of the integers.
TEST_F(Indicators, PricesBeyondADoublesIntegersKeepTheirDifferences)
{
    const std::int64_t big = std::int64_t(1) << 53; // big + 1 and big + 7 are no doubles
    load({bar(20200101, big + 1, big + 1, big - 5, big + 1), bar(20200102, big + 1, big + 7, big - 3, big + 1)});
    const auto& b = buf();
    EXPECT_FLOAT_EQ(b.wr[2], 50.f) << "(highest 7 - close 1) * 100 / (7 + 5)";
    EXPECT_EQ(b.dmiDi[4], 6.f) << "+DM: high 7 less high 1";
    EXPECT_EQ(b.dmiDi[4 + 3], 10.f) << "TR: high 7 less low -3";
}

TEST_F(Indicators, ObvAccumulatesVolumeWithoutLosingShares)
{
    auto bars = closes({10000, 11000, 10000}, {5, 6, 7});
    for (auto& b : bars)
        b.money = 2;
    AxKlineDataPackHD plain;
    plain.updateWithStockCompdayDatas(bars);
    EXPECT_EQ(plain.indicators().obv[2], 5 + 6 - 7);
    AxKlineDataPackHD big;
    auto bigBars = closes({10000, 11000}, {1000000000, 1});
    big.updateWithStockCompdayDatas(bigBars);
    EXPECT_EQ(big.indicators().obv[1], float(1000000001.0));
}

TEST_F(Indicators, ParameterReadersClampAndWriteBack)
{
    struct Case {
        const char* key;
        const char* stored; // nullptr: missing
        const char* written;
    };
    const Case cases[] = {
        {"rsi_param", "1,12,300", "2,12,100"},
        {"cci_param", "0", "2"},
        {"vr_param", nullptr, "24"},
        {"ma_param", "5,10", "5,10,30"},
        {"kdj_param", "100,1,31", "90,2,30"},
        {"boll_param", "abc,11", "2,10"},
        {"macd_param", "12,26,9", "12,26,9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        AxConfigration::resetForTesting();
        AxConfigration::sharedManager().loadConfigData();
        if (c.stored)
            AxConfigration::writeConfigWithKey(QString::fromLatin1(c.key), QString::fromLatin1(c.stored));
        const QString before = setting("psy_param");
        AxKlineDataPackHD s;
        EXPECT_EQ(setting(c.key), QString::fromLatin1(c.written));
        EXPECT_EQ(setting("psy_param"), before.isEmpty() ? QStringLiteral("12,6") : before);
    }
    AxConfigration::writeConfigWithKey(QStringLiteral("rsi_param"), QStringLiteral("1,12,300"));
    AxKlineDataPackHD s;
    EXPECT_EQ(AxSharedIndicatorParams::shared().rsi, (std::array<int, 3>{2, 12, 100}));
    AxConfigration::writeConfigWithKey(QStringLiteral("cci_param"), QStringLiteral("0"));
    const QString dmiBefore = setting("dmi_param");
    EXPECT_EQ(readIndicatorParam(indicator_specs::cci)[0], 2);
    EXPECT_EQ(setting("dmi_param"), dmiBefore) << "a reader writes only its own key";
}

TEST_F(Indicators, DmaAverageOverItsOwnPeriod)
{
    setParam("dma_param", "10,50,5");
    std::vector<AxKlinePackedBar> bars;
    for (int i = 0; i < 80; ++i)
        bars.push_back(bar(20200101 + std::uint64_t(i), 10000, 10000 + 30 * (i % 7), 9000, 9000 + 17 * ((i * 13) % 11)));
    load(bars);
    double sum = 0;
    for (int n = 75; n < 80; ++n)
        sum += buf().dma[size_t(n) * 2];
    EXPECT_NEAR(buf().dma[79 * 2 + 1], sum / 5, 1e-4);
}

// The volume averages are whole quotients of the window's sum at every bar, also where
// the window's reciprocal falls just short (a sum of 49 over 49 bars).
TEST_F(Indicators, VolumeAveragesAreWholeQuotients)
{
    struct Case {
        const char* periods;
        std::uint64_t seed; // 0: every volume 1
    };
    const Case cases[] = {{"49,90", 0}, {"49,7", 12345}, {"5,10", 99}, {"3,89", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periods);
        setParam("volhs_param", c.periods);
        const std::array<int, 2> N = AxSharedIndicatorParams::shared().volhs;
        std::vector<std::int64_t> vol;
        std::vector<AxKlinePackedBar> bars;
        std::uint64_t x = c.seed;
        for (int i = 0; i < 300; ++i) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            vol.push_back(c.seed == 0 ? 1 : std::int64_t(x >> 40));
            const std::int64_t close = 10000 + std::int64_t(i % 7) * 10;
            bars.push_back(bar(20200101 + std::uint64_t(i), close, close + 5, close - 5, close, vol.back()));
        }
        AxKlineDataPackHD s;
        s.updateWithStockCompdayDatas(bars);
        for (std::size_t k = 0; k < 2; ++k)
            for (std::size_t n = 0; n < bars.size(); ++n) {
                const std::size_t d = std::min<std::size_t>(n + 1, std::size_t(N[k]));
                std::int64_t sum = 0;
                for (std::size_t t = n + 1 - d; t <= n; ++t)
                    sum += vol[t];
                ASSERT_EQ(s.indicators().volhs[n * 2 + k], float(sum / std::int64_t(d))) << n << " " << N[k];
            }
    }
}
