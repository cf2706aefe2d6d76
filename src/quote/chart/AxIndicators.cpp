#include "quote/chart/AxIndicators.h"

#include "config/AxConfigration.h"
#include "platform/NumberText.h"
#include "platform/TextValues.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace indicator_specs {
const AxIndicatorParamSpec ma{"ma_param", 3, {5, 10, 30}, {2, 2, 2}, {250, 250, 250}};
const AxIndicatorParamSpec macd{"macd_param", 3, {12, 26, 9}, {2, 2, 2}, {200, 200, 200}};
const AxIndicatorParamSpec kdj{"kdj_param", 3, {9, 3, 3}, {2, 2, 2}, {90, 30, 30}};
const AxIndicatorParamSpec rsi{"rsi_param", 3, {6, 12, 24}, {2, 2, 2}, {100, 100, 100}};
const AxIndicatorParamSpec wr{"wr_param", 2, {14, 28, 0}, {2, 2, 0}, {100, 100, 0}};
const AxIndicatorParamSpec psy{"psy_param", 2, {12, 6, 0}, {2, 2, 0}, {100, 100, 0}};
const AxIndicatorParamSpec bias{"bias_param", 3, {6, 12, 24}, {2, 2, 2}, {100, 100, 100}};
const AxIndicatorParamSpec vr{"vr_param", 1, {24, 0, 0}, {2, 0, 0}, {100, 0, 0}};
const AxIndicatorParamSpec boll{"boll_param", 2, {20, 2, 0}, {2, 2, 0}, {90, 10, 0}};
const AxIndicatorParamSpec dma{"dma_param", 3, {10, 50, 10}, {2, 2, 2}, {90, 90, 90}};
const AxIndicatorParamSpec dmi{"dmi_param", 2, {14, 7, 0}, {2, 2, 0}, {90, 90, 0}};
const AxIndicatorParamSpec volhs{"volhs_param", 2, {5, 10, 0}, {2, 2, 0}, {90, 90, 0}};
const AxIndicatorParamSpec cci{"cci_param", 1, {14, 0, 0}, {2, 0, 0}, {100, 0, 0}};
} // namespace indicator_specs

namespace {
QString joinValues(const std::array<int, 3>& v, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << axp::fixedText(double(v[size_t(i)]), 0);
    return parts.join(QLatin1Char(','));
}
} // namespace

std::array<int, 3> readIndicatorParam(const AxIndicatorParamSpec& spec)
{
    const QString text = axp::stringValue(AxConfigration::readConfigWithKey(QString::fromLatin1(spec.key)));
    const QStringList parts = text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
    if (parts.size() < spec.count) {
        AxConfigration::writeConfigWithKey(QString::fromLatin1(spec.key), joinValues(spec.defaults, spec.count));
        return spec.defaults;
    }
    std::array<int, 3> v{0, 0, 0};
    bool clamped = false;
    for (int i = 0; i < spec.count; ++i) {
        const auto raw = std::clamp<std::int64_t>(axp::leadingInteger(parts[i].trimmed()), INT32_MIN, INT32_MAX);
        const int c = std::clamp(int(raw), spec.lo[size_t(i)], spec.hi[size_t(i)]);
        clamped = clamped || c != raw;
        v[size_t(i)] = c;
    }
    if (clamped)
        AxConfigration::writeConfigWithKey(QString::fromLatin1(spec.key), joinValues(v, spec.count));
    return v;
}

AxSharedIndicatorParams& AxSharedIndicatorParams::shared()
{
    static AxSharedIndicatorParams p;
    return p;
}

void AxIndicatorBuffers::resize(std::size_t n)
{
    for (auto* b : {&ma1, &ma2, &ma3, &ma4, &vr, &obv, &cci})
        b->assign(n, 0.f);
    for (auto* b : {&wr, &psy, &asi, &dma, &volhs})
        b->assign(n * 2, 0.f);
    for (auto* b : {&macd, &rsi, &kdj, &boll, &bias})
        b->assign(n * 3, 0.f);
    for (auto* b : {&dmi, &dmiDi, &cciTemp})
        b->assign(n * 4, 0.f);
}

namespace {

// Highest high and lowest low of the last N bars, kept as the bars arrive (monotonic
// queues, so each bar is looked at a constant number of times). Lows of 0 never pull
// the low down; a window without a non-zero low reports 0.
class WindowExtremes {
public:
    WindowExtremes(std::size_t window, std::size_t bars) : n_(std::max<std::size_t>(window, 1))
    {
        hi_.reserve(bars);
        lo_.reserve(bars);
    }
    void push(std::span<const StockCompDayData> bars, std::size_t t)
    {
        while (hi_.size() > hiHead_ && bars[hi_.back()].m_lMaxPrice <= bars[t].m_lMaxPrice)
            hi_.pop_back();
        hi_.push_back(t);
        if (bars[t].m_lMinPrice != 0) {
            while (lo_.size() > loHead_ && bars[lo_.back()].m_lMinPrice >= bars[t].m_lMinPrice)
                lo_.pop_back();
            lo_.push_back(t);
        }
        const std::size_t from = t + 1 >= n_ ? t + 1 - n_ : 0;
        while (hi_[hiHead_] < from)
            ++hiHead_;
        while (loHead_ < lo_.size() && lo_[loHead_] < from)
            ++loHead_;
        hh = std::max<std::int64_t>(0, bars[hi_[hiHead_]].m_lMaxPrice);
        ll = loHead_ < lo_.size() ? bars[lo_[loHead_]].m_lMinPrice : 0;
    }
    std::int64_t hh = 0, ll = 0;

private:
    std::size_t n_;
    std::vector<std::size_t> hi_, lo_;
    std::size_t hiHead_ = 0, loHead_ = 0;
};

inline double divisor(std::size_t n, int period) { return double(n < std::size_t(period) ? n + 1 : std::size_t(period)); }

} // namespace

void generateIndicators(std::span<const StockCompDayData> bars, const AxStoreIndicatorParams& own,
                        const AxSharedIndicatorParams& sp, int layoutType, AxIndicatorBuffers& o)
{
    const std::size_t count = bars.size();
    if (count < 1)
        return;
    if (o.ma1.size() < count)
        o.resize(count);
    auto cl = [&](std::size_t t) { return bars[t].m_lClosePrice; };
    const StockCompDayData& b0 = bars[0];

    // --- bar 0 --------------------------------------------------------------------
    std::vector<float>* maBuf[4] = {&o.ma1, &o.ma2, &o.ma3, &o.ma4};
    double maSum[4];
    for (int k = 0; k < 4; ++k) {
        (*maBuf[k])[0] = 0;
        maSum[k] = double(cl(0));
    }
    std::fill_n(o.macd.begin(), 3, 0.f);
    std::fill_n(o.rsi.begin(), 3, 50.f);
    {
        const std::int64_t range = b0.m_lMaxPrice - b0.m_lMinPrice;
        const float wr = range == 0 ? 100.f : float(double(b0.m_lMaxPrice - b0.m_lClosePrice) * 100.0 / double(range));
        o.wr[0] = o.wr[1] = wr;
        const float k = range == 0 ? 0.f : float(double(b0.m_lClosePrice - b0.m_lMinPrice) * 100.0 / double(range));
        o.kdj[0] = o.kdj[1] = k;
        o.kdj[2] = 3 * k - 2 * k;
    }
    o.psy[0] = o.psy[1] = 0;
    o.boll[0] = o.boll[1] = o.boll[2] = float(cl(0));
    std::fill_n(o.bias.begin(), 3, 0.f);
    o.asi[0] = o.asi[1] = 0;
    o.vr[0] = 100;
    // One quantity throughout, accumulated in double.
    auto obvQuantity = [&](std::size_t t) { return layoutType == 3 ? double(bars[t].m_lMoney()) : double(bars[t].m_lTotal); };
    double obv = obvQuantity(0);
    o.obv[0] = float(obv);
    o.dma[0] = o.dma[1] = 0;
    std::fill_n(o.dmi.begin(), 4, 0.f);
    std::fill_n(o.dmiDi.begin(), 4, 0.f);
    o.volhs[0] = o.volhs[1] = float(b0.m_lTotal);
    o.cci[0] = 0;
    std::fill_n(o.cciTemp.begin(), 4, 0.f);

    double emaS = double(cl(0)) / 1000.0, emaL = emaS, dea = 0;
    double rsiU[3] = {0, 0, 0}, rsiT[3] = {0, 0, 0};
    int psyCount = 0;
    double psySum = 0;
    double dmaS = double(cl(0)) / 1000.0, dmaL = dmaS, amaSum = 0;
    double dmSumP = 0, dmSumM = 0, trSum = 0, adxSum = 0;
    std::uint64_t volSum[2] = {std::uint64_t(b0.m_lTotal), std::uint64_t(b0.m_lTotal)};
    const double tp0 = double(b0.m_lMaxPrice + b0.m_lMinPrice + b0.m_lClosePrice) / 3000.0;
    double tpSum = tp0;
    double bollSum = double(cl(0));
    double biasSum[3] = {double(cl(0)), double(cl(0)), double(cl(0))};
    double asi = 0, asiSum = 0;
    double vrUp = 0, vrDown = 0, vrFlat = double(b0.m_lTotal);

    // Working values the pass subtracts later, in double so that sums do not drift.
    static thread_local std::vector<double> tp, asiV, dx, ddd, psyV;
    for (auto* v : {&tp, &asiV, &dx, &ddd, &psyV})
        v->assign(count, 0.0);
    tp[0] = tp0;

    const int maP[4] = {int(own.ma[0]), int(own.ma[1]), int(own.ma[2]), int(own.ma[3])};
    const double S = double(own.macdS), L = double(own.macdL), A = double(own.macdA);
    const std::size_t kdjR = std::size_t(std::max<std::int64_t>(own.kdjR, 1));
    WindowExtremes wrWindow[2] = {{std::size_t(sp.wr[0]), count}, {std::size_t(sp.wr[1]), count}};
    WindowExtremes kdjWindow(kdjR, count);
    for (auto* w : {&wrWindow[0], &wrWindow[1], &kdjWindow})
        w->push(bars, 0);
    const double kdjK = double(own.kdjK), kdjD = double(own.kdjD);

    for (std::size_t n = 1; n < count; ++n) {
        const StockCompDayData& b = bars[n];
        const StockCompDayData& p = bars[n - 1];
        const std::int64_t c = b.m_lClosePrice;

        // 1. moving averages
        for (int k = 0; k < 4; ++k) {
            const int P = maP[k];
            if (k == 3 && P < 1) {
                (*maBuf[k])[n] = 0;
                continue;
            }
            maSum[k] += double(c - (n >= std::size_t(P) ? cl(n - std::size_t(P)) : 0));
            (*maBuf[k])[n] = n + 1 < std::size_t(P) ? 0.f : float(maSum[k] / P);
        }

        // 2. MACD
        emaS = 2.0 * double(c) / (S + 1) / 1000.0 + emaS * (S - 1) / (S + 1);
        emaL = 2.0 * double(c) / (L + 1) / 1000.0 + emaL * (L - 1) / (L + 1);
        const double dif = emaS - emaL;
        dea = 2.0 * dif / (A + 1) + dea * (A - 1) / (A + 1);
        o.macd[n * 3] = float(dif);
        o.macd[n * 3 + 1] = float(dea);
        o.macd[n * 3 + 2] = 2.0f * (o.macd[n * 3] - o.macd[n * 3 + 1]);

        // 3. RSI
        const double d = double(c - p.m_lClosePrice);
        for (int i = 0; i < 3; ++i) {
            const double N = sp.rsi[size_t(i)];
            if (d > 0) {
                rsiU[i] = (d + (N - 1) * rsiU[i]) / N;
                rsiT[i] = (d + (N - 1) * rsiT[i]) / N;
            } else {
                rsiU[i] = (N - 1) * rsiU[i] / N;
                rsiT[i] = (-d + (N - 1) * rsiT[i]) / N;
            }
            o.rsi[n * 3 + size_t(i)] = rsiT[i] == 0 ? (rsiU[i] == 0 ? 50.f : 100.f) : float(rsiU[i] / rsiT[i] * 100.0);
        }

        // 4. WR
        for (int i = 0; i < 2; ++i) {
            wrWindow[i].push(bars, n);
            const std::int64_t hh = wrWindow[i].hh, ll = wrWindow[i].ll;
            o.wr[n * 2 + size_t(i)] = hh - ll < 1 ? 100.f : float(double(hh - c) * 100.0 / double(hh - ll));
        }

        // 5. KDJ
        {
            kdjWindow.push(bars, n);
            const std::int64_t hh = kdjWindow.hh, ll = kdjWindow.ll;
            const double rsv = hh == ll ? 0.0 : double(c - ll) * 100.0 / double(hh - ll);
            const float K = float((rsv + double(o.kdj[(n - 1) * 3]) * (kdjK - 1)) / kdjK);
            const float D = float((double(K) + double(o.kdj[(n - 1) * 3 + 1]) * (kdjD - 1)) / kdjD);
            o.kdj[n * 3] = K;
            o.kdj[n * 3 + 1] = D;
            o.kdj[n * 3 + 2] = 3 * K - 2 * D;
        }

        // 6. PSY
        {
            const std::size_t N = std::size_t(sp.psy[0]), M = std::size_t(sp.psy[1]);
            if (c > p.m_lClosePrice)
                ++psyCount;
            double psy;
            if (n <= N) {
                psy = psyCount * 100.0 / double(n + 1);
            } else {
                if (cl(n - N) > cl(n - N - 1))
                    --psyCount;
                psy = psyCount * 100.0 / double(N);
            }
            psyV[n] = psy;
            psySum += psy - (n >= M ? psyV[n - M] : 0.0);
            o.psy[n * 2] = float(psy);
            o.psy[n * 2 + 1] = float(psySum / divisor(n, int(M)));
        }

        // 7. DMA
        {
            const int Sd = sp.dma[0], Ld = sp.dma[1], M = sp.dma[2];
            dmaS += double(c) / 1000.0 - (n >= std::size_t(Sd) ? double(cl(n - std::size_t(Sd))) / 1000.0 : 0.0);
            dmaL += double(c) / 1000.0 - (n >= std::size_t(Ld) ? double(cl(n - std::size_t(Ld))) / 1000.0 : 0.0);
            ddd[n] = dmaS / divisor(n, Sd) - dmaL / divisor(n, Ld);
            amaSum += ddd[n] - (n >= std::size_t(M) ? ddd[n - std::size_t(M)] : 0.0);
            o.dma[n * 2] = float(ddd[n]);
            o.dma[n * 2 + 1] = float(amaSum / divisor(n, M));
        }

        // 8. DMI
        {
            const std::size_t N = std::size_t(sp.dmi[0]), M = std::size_t(sp.dmi[1]);
            std::int64_t pdm = std::max<std::int64_t>(b.m_lMaxPrice - p.m_lMaxPrice, 0);
            std::int64_t mdm = std::max<std::int64_t>(p.m_lMinPrice - b.m_lMinPrice, 0);
            if (pdm < mdm)
                pdm = 0;
            else if (mdm < pdm)
                mdm = 0;
            else
                pdm = mdm = 0;
            const std::int64_t pc = p.m_lClosePrice;
            const std::int64_t tr = std::max({std::llabs(b.m_lMaxPrice - b.m_lMinPrice), std::llabs(b.m_lMaxPrice - pc),
                                              std::llabs(b.m_lMinPrice - pc)});
            float* di = &o.dmiDi[n * 4];
            di[0] = float(pdm);
            di[1] = float(mdm);
            di[3] = float(tr);
            dmSumP += double(pdm);
            dmSumM += double(mdm);
            trSum += double(tr);
            if (n >= N) {
                const float* old = &o.dmiDi[(n - N) * 4];
                dmSumP -= old[0];
                dmSumM -= old[1];
                trSum -= old[3];
            }
            const double pdi = trSum == 0 ? 0 : dmSumP / trSum * 100.0;
            const double mdi = trSum == 0 ? 0 : dmSumM / trSum * 100.0;
            dx[n] = pdi + mdi == 0 ? 0.0 : double(float(std::fabs(pdi - mdi) / (pdi + mdi) * 100.0));
            di[2] = float(dx[n]);
            adxSum += dx[n] - (n >= M ? dx[n - M] : 0.0);
            float* dm = &o.dmi[n * 4];
            dm[0] = float(pdi);
            dm[1] = float(mdi);
            dm[2] = float(adxSum / divisor(n, int(M)));
            const std::size_t back = n < M ? n - 1 : n - M;
            dm[3] = (dm[2] + o.dmi[back * 4 + 2]) * 0.5f;
        }

        // 9. volume averages, whole numbers
        for (int i = 0; i < 2; ++i) {
            const std::size_t N = std::size_t(sp.volhs[size_t(i)]);
            if (n >= N)
                volSum[i] -= std::uint64_t(bars[n - N].m_lTotal);
            volSum[i] += std::uint64_t(b.m_lTotal);
            o.volhs[n * 2 + size_t(i)] = float(volSum[i] / std::uint64_t(n < N ? n + 1 : N));
        }

        // 10. CCI: the average seeded with the first bar; the mean deviation measured
        //     from the current average over the window; 0 on a flat window.
        {
            const std::size_t N = std::size_t(sp.cci);
            tp[n] = double(b.m_lMaxPrice + b.m_lMinPrice + c) / 3000.0;
            tpSum += tp[n] - (n >= N ? tp[n - N] : 0.0);
            const double m = divisor(n, int(N));
            const double ma = tpSum / m;
            const double dev = tp[n] - ma;
            double absSum = 0;
            for (std::size_t t = n + 1 - std::size_t(m); t <= n; ++t)
                absSum += std::fabs(tp[t] - ma);
            const double md = absSum * 0.015 / m;
            o.cciTemp[n * 4] = float(tp[n]);
            o.cciTemp[n * 4 + 1] = float(dev);
            o.cciTemp[n * 4 + 2] = float(std::fabs(dev));
            o.cci[n] = md > 1e-12 ? float(dev / md) : 0.f;
        }

        // 11. BOLL
        {
            const std::size_t N = std::size_t(sp.boll[0]);
            const double w = sp.boll[1];
            bollSum += double(c - (n >= N ? cl(n - N) : 0));
            const double mid = bollSum / divisor(n, int(N));
            const std::size_t m = n < N ? n : N;
            double sq = 0;
            for (std::size_t t = n - m; t < n; ++t) {
                const float diff = float(double(cl(t)) - mid);
                sq += double(diff) * double(diff);
            }
            const double sd = std::sqrt(sq / double(m));
            o.boll[n * 3] = float(mid);
            o.boll[n * 3 + 1] = float(mid + w * sd);
            o.boll[n * 3 + 2] = float(mid - w * sd);
        }

        // 12. OBV
        if (c > p.m_lClosePrice)
            obv += obvQuantity(n);
        else if (c < p.m_lClosePrice)
            obv -= obvQuantity(n);
        o.obv[n] = float(obv);

        // 13. BIAS
        for (int i = 0; i < 3; ++i) {
            const std::size_t N = std::size_t(sp.bias[size_t(i)]);
            biasSum[i] += double(c - (n >= N ? cl(n - N) : 0));
            double ma = biasSum[i] / divisor(n, int(N));
            if (ma > -1e-08 && ma < 1e-08)
                ma = 0.0001;
            o.bias[n * 3 + size_t(i)] = float((double(c) - ma) / ma * 100.0);
        }

        // 14. ASI
        {
            const double Av = double(std::llabs(b.m_lMaxPrice - p.m_lClosePrice));
            const double Bv = double(std::llabs(b.m_lMinPrice - p.m_lClosePrice));
            const double Cv = double(std::llabs(b.m_lMaxPrice - p.m_lMinPrice));
            const double Dv = double(std::llabs(p.m_lClosePrice - p.m_lOpenPrice));
            double R;
            if (Av > Bv && Av > Cv)
                R = Av + Bv / 2 + Dv / 4;
            else if (Bv > Av && Bv > Cv)
                R = Bv + Av / 2 + Dv / 4;
            else
                R = Cv + Dv / 4;
            const double E = double(c - p.m_lClosePrice), F = double(c - b.m_lOpenPrice);
            const double G = double(p.m_lClosePrice - p.m_lOpenPrice), K = std::max(Av, Bv);
            const double si = R == 0 ? K * 0.016 : K * (E + F / 2 + G) * 0.016 / R;
            asi += si;
            asiV[n] = asi;
            asiSum += asi;
            if (n >= 7)
                asiSum -= asiV[n - 6];
            o.asi[n * 2] = float(asi);
            o.asi[n * 2 + 1] = float(asiSum / double(n <= 5 ? n : 6));
        }

        // 15. VR
        {
            const std::size_t N = std::size_t(sp.vr);
            const double v = double(b.m_lTotal);
            if (c > p.m_lClosePrice)
                vrUp += v;
            else if (c < p.m_lClosePrice)
                vrDown += v;
            else
                vrFlat += v;
            if (n == N) {
                vrFlat -= double(b0.m_lTotal);
            } else if (n > N) {
                const std::size_t t = n - N;
                const double ov = double(bars[t].m_lTotal);
                if (cl(t) > cl(t - 1))
                    vrUp -= ov;
                else if (cl(t) < cl(t - 1))
                    vrDown -= ov;
                else
                    vrFlat -= ov;
            }
            const double half = vrFlat / 2;
            o.vr[n] = std::fabs(vrDown + half) < 1e-08 ? 100.f : float((vrUp + half) / (vrDown + half) * 100.0);
        }
    }
}

} // namespace ax
