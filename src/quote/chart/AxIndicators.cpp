#include "quote/chart/AxIndicators.h"

#include "config/AxConfigration.h"
#include "platform/NumberText.h"
#include "platform/TextValues.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Working values reused by every pass on this thread; each pass writes an element
// before it reads it.
template <class T>
std::span<T> scratch(std::size_t which, std::size_t n)
{
    static thread_local std::array<std::vector<T>, 32> pool;
    auto& v = pool[which];
    if (v.size() < n)
        v.resize(n);
    return {v.data(), n};
}

// Highest high and lowest low of the last N bars at every bar. The bars are cut into
// blocks of N; a window spans at most two blocks, so its extreme is the one from its
// first bar to the end of that block joined with the one from the start of the next
// block to its last bar: three comparisons a bar, no branches. Lows of 0 never pull
// the low down; a window without a non-zero low holds noLow (shownLow() makes it 0).
// The prices as integers, or as doubles when every one is exact there (the extremes,
// their differences and so every quotient the same, the passes over them in vectors).
template <class T>
constexpr T noLow = std::is_floating_point_v<T> ? T(HUGE_VAL) : T(INT64_MAX);

template <class T>
inline T shownHigh(T hi) { return std::max<T>(0, hi); }
template <class T>
inline T shownLow(T lo) { return lo == noLow<T> ? T(0) : lo; }

// `high(t)` and `low(t)` the bar's high and its low (noLow for a low of 0); the working
// values in scratch slots `slot` to `slot + 3` (the windows kept in the next four).
template <class T, class High, class Low>
void windowExtremes(std::size_t count, High high, Low low, std::size_t window, std::span<T> hh, std::span<T> ll,
                    std::size_t slot)
{
    const std::size_t N = std::max<std::size_t>(window, 1);
    const std::span<T> hiFromStart = scratch<T>(slot, count), hiToEnd = scratch<T>(slot + 1, count);
    const std::span<T> loFromStart = scratch<T>(slot + 2, count), loToEnd = scratch<T>(slot + 3, count);
    for (std::size_t start = 0; start < count; start += N) {
        const std::size_t end = std::min(start + N, count);
        hiFromStart[start] = high(start);
        loFromStart[start] = low(start);
        for (std::size_t t = start + 1; t < end; ++t) {
            hiFromStart[t] = std::max(hiFromStart[t - 1], high(t));
            loFromStart[t] = std::min(loFromStart[t - 1], low(t));
        }
        hiToEnd[end - 1] = high(end - 1);
        loToEnd[end - 1] = low(end - 1);
        for (std::size_t t = end - 1; t-- > start;) {
            hiToEnd[t] = std::max(hiToEnd[t + 1], high(t));
            loToEnd[t] = std::min(loToEnd[t + 1], low(t));
        }
    }
    for (std::size_t t = 0; t < count; ++t) {
        T hi = hiFromStart[t], lo = loFromStart[t];
        if (t + 1 >= N) {
            hi = std::max(hi, hiToEnd[t + 1 - N]);
            lo = std::min(lo, loToEnd[t + 1 - N]);
        }
        hh[t] = hi;
        ll[t] = lo;
    }
}

// The extremes of a window of W + d bars from those of W bars, d <= W: the longer
// window is the shorter one ending at the bar joined with the one ending d bars
// before, which overlap; two comparisons a bar instead of the blocks' passes.
template <class T>
void widenExtremes(std::span<const T> hi, std::span<const T> lo, std::size_t d, std::span<T> hh, std::span<T> ll)
{
    const std::size_t count = hi.size(), head = std::min(d, count);
    for (std::size_t t = 0; t < head; ++t) {
        hh[t] = hi[t];
        ll[t] = lo[t];
    }
    for (std::size_t t = head; t < count; ++t) {
        hh[t] = std::max(hi[t], hi[t - d]);
        ll[t] = std::min(lo[t], lo[t - d]);
    }
}

// The windows of the chart's oscillators, each computed from a shorter one when one
// at least half as long is at hand, otherwise from the bars.
template <class T, class High, class Low>
class WindowExtremes {
public:
    WindowExtremes(std::size_t count, High high, Low low, std::size_t slot)
        : count_(count), high_(high), low_(low), slot_(slot),
          held_{Held{slot + 5, 0, {}, {}}, Held{slot + 7, 0, {}, {}}}
    {
    }
    // The extremes of the last `window` bars (at least 1) at every bar, in `hh` and
    // `ll`; kept as a source for later windows.
    void compute(std::size_t window, std::span<T>& hh, std::span<T>& ll)
    {
        const std::size_t W = std::max<std::size_t>(window, 1);
        Held* from = nullptr;
        for (Held& h : held_)
            if (h.window != 0 && h.window <= W && W - h.window <= h.window && (!from || h.window > from->window))
                from = &h;
        Held& to = held_[next_];
        next_ = (next_ + 1) % held_.size();
        if (&to == from) // never overwrite the source while reading it
            return compute(window, hh, ll);
        to.hi = scratch<T>(to.slot, count_);
        to.lo = scratch<T>(to.slot + 1, count_);
        if (from)
            widenExtremes<T>(from->hi, from->lo, W - from->window, to.hi, to.lo);
        else
            windowExtremes<T>(count_, high_, low_, W, to.hi, to.lo, slot_);
        to.window = W;
        hh = to.hi;
        ll = to.lo;
    }

private:
    struct Held {
        std::size_t slot;
        std::size_t window = 0;
        std::span<T> hi, lo;
    };
    std::size_t count_;
    High high_;
    Low low_;
    std::size_t slot_;
    std::array<Held, 2> held_;
    std::size_t next_ = 0;
};

// body(n, std::false_type()) for each bar from 1 before `full`, body(n, std::true_type())
// for the bars from it: a body may take its windows as full in the second loop, which then
// runs without the tests and the look-ups of a window still filling.
template <class Body>
void fillingThenFull(std::size_t count, std::size_t full, Body body)
{
    std::size_t n = 1;
    for (const std::size_t end = std::min(std::max<std::size_t>(full, 1), count); n < end; ++n)
        body(n, std::false_type());
    for (; n < count; ++n)
        body(n, std::true_type());
}

// `one(n)` for each bar from 1 before `full` and for the last few; `eight(n)` for each
// run of eight bars n .. n + 7 between.
template <class One, class Eight>
void byEights(std::size_t count, std::size_t full, One one, Eight eight)
{
    std::size_t n = 1;
    for (; n < count && n < full; ++n)
        one(n);
    for (; n + 8 <= count; n += 8)
        eight(n);
    for (; n < count; ++n)
        one(n);
}

// a / b, whole: through double while a is exact there (the rounded quotient is never
// below the true one and at most one above it once truncated, which the check takes
// back), so that the pass does not wait on an integer divider; otherwise the division.
inline std::uint64_t wholeQuotient(std::uint64_t a, std::uint64_t b, double inverseOfB)
{
    if (a >= (std::uint64_t(1) << 52) || b == 0)
        return a / b;
    // Converted as signed values, which they fit: the unsigned conversions take a test
    // and a jump each. The product with 1 / b is within a unit of the quotient either
    // way once truncated; the checks take it back to the whole quotient.
    auto q = std::uint64_t(std::int64_t(double(std::int64_t(a)) * inverseOfB));
    q -= q * b > a;
    q += (q + 1) * b <= a;
    return q;
}

// Two doubles computed lane by lane, each lane exactly as the same scalar expression
// (the vector operations round as the scalar ones): half the instructions, and half
// the divisions on the chains that wait for them.
typedef double Pair __attribute__((vector_size(16)));
// Four doubles, for the sums over a window of four bars side by side: one register in the
// encoding of AVX2, two otherwise. Used only inside a function, never passed: a vector of
// this size passed by value would change the calls' convention with AVX and without.
typedef double Quad __attribute__((vector_size(32)));
typedef float FloatQuad __attribute__((vector_size(16)));
typedef std::uint64_t QuadBits __attribute__((vector_size(32)));

inline Pair load(const double* p)
{
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The square root of each lane, as std::sqrt of it.
inline Pair squareRoot(Pair v)
{
#ifdef __SSE2__
    return _mm_sqrt_pd(v);
#else
    return Pair{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

// `a` when `c`, else `b`, picked through bit masks: the compiler makes a jump of a
// choice between doubles, and a jump on the direction of prices misses about every
// other bar.
inline double pick(bool c, double a, double b)
{
    const std::uint64_t m = -std::uint64_t(c);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & m) | (std::bit_cast<std::uint64_t>(b) & ~m));
}

inline double divisor(std::size_t n, int period) { return double(n < std::size_t(period) ? n + 1 : std::size_t(period)); }

// 1 / k for the windows' lengths, so that the averages over a window multiply instead
// of dividing: within a unit in the last place of the double, which the float each
// value is kept in takes up.
class Inverses {
public:
    explicit Inverses(std::size_t largest) : table_(scratch<double>(3, std::min<std::size_t>(largest, 1024) + 1))
    {
        for (std::size_t k = 0; k < table_.size(); ++k)
            table_[k] = 1.0 / double(k);
    }
    double of(std::size_t k) const { return k < table_.size() ? table_[k] : 1.0 / double(k); }
    // 1 / divisor(n, period).
    double ofWindow(std::size_t n, int period) const
    {
        return of(n < std::size_t(period) ? n + 1 : std::size_t(period));
    }

private:
    std::span<double> table_;
};

// v[n] /= divisor(n, period) for n from 1: the divisions off the running chain, in
// one loop over the full windows that the compiler runs two at a time.
void divideByWindow(std::span<double> v, int period)
{
    // A period below 0 never fills its window (see divisor()).
    const std::size_t count = v.size();
    const std::size_t full = period < 0 ? count : std::clamp<std::size_t>(std::size_t(period), 1, count);
    for (std::size_t n = 1; n < full; ++n)
        v[n] /= double(n + 1);
    const double p = double(period);
    for (std::size_t n = std::max<std::size_t>(full, 1); n < count; ++n)
        v[n] /= p;
}

} // namespace

// Each indicator is its own pass over the bars: a pass keeps its running values in
// registers, and its divisions off the running chain are independent across bars, so
// they overlap instead of queueing behind fifteen indicators' worth of work per bar.
namespace {
[[gnu::always_inline]] inline void indicatorPasses(std::span<const StockCompDayData> bars,
                                                   const AxStoreIndicatorParams& own, const AxSharedIndicatorParams& sp,
                                                   int layoutType, AxIndicatorBuffers& o)
{
    const std::size_t count = bars.size();
    if (count < 1)
        return;
    if (o.ma1.size() < count)
        o.resize(count);
    const StockCompDayData& b0 = bars[0];
    // The closes gathered once, as integers and as doubles: the passes over them read
    // 8 bytes a bar instead of a bar's whole record, and those dividing them run on
    // plain arrays.
    const std::span<std::int64_t> closeValues = scratch<std::int64_t>(6, count);
    const std::span<double> closes = scratch<double>(6, count);
    // The highs and lows too (a low of 0 as noLow), for the oscillators' windows, while
    // every price is exact in a double with room for their differences.
    const std::span<double> highs = scratch<double>(16, count), lows = scratch<double>(17, count),
                            opens = scratch<double>(27, count);
    std::uint64_t outside = 0;
    constexpr std::int64_t exactLimit = std::int64_t(1) << 51;
    for (std::size_t n = 0; n < count; ++n) {
        const StockCompDayData& b = bars[n];
        closeValues[n] = b.m_lClosePrice;
        closes[n] = double(closeValues[n]);
        highs[n] = double(b.m_lMaxPrice);
        opens[n] = double(b.m_lOpenPrice);
        lows[n] = b.m_lMinPrice == 0 ? noLow<double> : double(b.m_lMinPrice);
        // The bits of each price's magnitude (less one for a negative one), all at once.
        for (const std::int64_t v : {b.m_lClosePrice, b.m_lMaxPrice, b.m_lMinPrice, b.m_lOpenPrice})
            outside |= std::uint64_t(v ^ (v >> 63));
    }
    const bool pricesExact = outside < std::uint64_t(exactLimit);
    auto cl = [&](std::size_t t) { return closeValues[t]; };
    std::size_t longest = 6; // ASI's average
    for (const int p : {sp.psy[0], sp.psy[1], sp.dma[0], sp.dma[1], sp.dma[2], sp.dmi[1], sp.volhs[0], sp.volhs[1],
                        sp.cci, sp.boll[0], sp.bias[0], sp.bias[1], sp.bias[2]})
        longest = std::max<std::size_t>(longest, std::size_t(std::max(p, 0)) + 1);
    const Inverses inverse(longest);

    // The running sums of the closes over the windows of MA, BIAS and BOLL, each as
    // its own pass would keep it (the first close, then at each bar the close coming in
    // less the one leaving), in one pass: the eight chains of additions overlap instead
    // of each pass waiting on its own.
    std::array<std::span<double>, 8> closeSums;
    {
        const std::array<std::size_t, 8> P{std::size_t(int(own.ma[0])), std::size_t(int(own.ma[1])),
                                           std::size_t(int(own.ma[2])), std::size_t(int(own.ma[3])),
                                           std::size_t(sp.bias[0]),     std::size_t(sp.bias[1]),
                                           std::size_t(sp.bias[2]),     std::size_t(sp.boll[0])};
        std::array<double, 8> sum;
        for (std::size_t k = 0; k < 8; ++k) {
            closeSums[k] = scratch<double>(8 + k, count);
            sum[k] = double(cl(0));
        }
        // Until the longest window is full a close may have none leaving; after, each has.
        const std::size_t filled = std::min(count, std::max<std::size_t>(1, *std::max_element(P.begin(), P.end())));
        for (std::size_t n = 1; n < filled; ++n)
            for (std::size_t k = 0; k < 8; ++k) {
                sum[k] += double(cl(n) - (n >= P[k] ? cl(n - P[k]) : 0));
                closeSums[k][n] = sum[k];
            }
        for (std::size_t n = filled; n < count; ++n)
            for (std::size_t k = 0; k < 8; ++k) {
                sum[k] += double(cl(n) - cl(n - P[k]));
                closeSums[k][n] = sum[k];
            }
    }

    // 1. moving averages
    {
        std::vector<float>* maBuf[4] = {&o.ma1, &o.ma2, &o.ma3, &o.ma4};
        for (int k = 0; k < 4; ++k) {
            const std::span<double> sums = closeSums[size_t(k)];
            float* out = maBuf[k]->data();
            out[0] = 0;
            const int P = int(own.ma[size_t(k)]);
            if (k == 3 && P < 1) {
                std::fill(out + 1, out + count, 0.f);
                continue;
            }
            // Bars before the first full window show 0 (a period below 1 has none).
            const std::size_t first = P > 0 ? std::size_t(P) - 1 : P == 0 ? 0 : count;
            const double period = P;
            std::fill(out + 1, out + std::max<std::size_t>(1, std::min(first, count)), 0.f);
            for (std::size_t n = std::max<std::size_t>(1, first); n < count; ++n)
                out[n] = float(sums[n] / period);
        }
    }

    // 2. KDJ's raw stochastic values, and 5. WR's values, over windows of the highs and
    //    lows: in doubles, the same values, whenever the prices allow.
    const std::span<double> rsvs = scratch<double>(2, count);
    auto oscillators = [&](auto& extremes, auto closeAt) {
        using T = std::remove_cvref_t<decltype(closeAt(0))>;
        {
            std::span<T> hhs, lls;
            extremes.compute(std::size_t(std::max<std::int64_t>(own.kdjR, 1)), hhs, lls);
            // A quotient over a flat window is not kept (its divisor 0 makes it anything).
            for (std::size_t n = 1; n < count; ++n) {
                const T hh = shownHigh(hhs[n]), ll = shownLow(lls[n]);
                const double q = double(closeAt(n) - ll) * 100.0 / double(hh - ll);
                rsvs[n] = hh == ll ? 0.0 : q;
            }
        }
        const std::int64_t range = b0.m_lMaxPrice - b0.m_lMinPrice;
        o.wr[0] = o.wr[1] =
            range == 0 ? 100.f : float(double(b0.m_lMaxPrice - b0.m_lClosePrice) * 100.0 / double(range));
        for (std::size_t i = 0; i < 2; ++i) {
            std::span<T> hhs, lls;
            extremes.compute(std::size_t(sp.wr[i]), hhs, lls);
            for (std::size_t n = 1; n < count; ++n) {
                const T hh = shownHigh(hhs[n]), ll = shownLow(lls[n]);
                const double q = double(hh - closeAt(n)) * 100.0 / double(hh - ll);
                o.wr[n * 2 + i] = hh - ll < 1 ? 100.f : float(q);
            }
        }
    };
    if (pricesExact) {
        auto high = [&](std::size_t t) { return highs[t]; };
        auto low = [&](std::size_t t) { return lows[t]; };
        WindowExtremes<double, decltype(high), decltype(low)> extremes(count, high, low, 18);
        oscillators(extremes, [&](std::size_t t) { return closes[t]; });
    } else {
        auto high = [&](std::size_t t) { return bars[t].m_lMaxPrice; };
        auto low = [&](std::size_t t) { return bars[t].m_lMinPrice == 0 ? noLow<std::int64_t> : bars[t].m_lMinPrice; };
        WindowExtremes<std::int64_t, decltype(high), decltype(low)> extremes(count, high, low, 2);
        oscillators(extremes, [&](std::size_t t) { return closeValues[t]; });
    }

    // 3. MACD and KDJ: their running averages share one loop, so that the two chains
    //    of dependent divisions overlap.
    {
        const double S = double(own.macdS), L = double(own.macdL), A = double(own.macdA);
        float* m = o.macd.data();
        std::fill_n(m, 3, 0.f);
        float* kdj = o.kdj.data();
        const std::int64_t range = b0.m_lMaxPrice - b0.m_lMinPrice;
        const float k0 = range == 0 ? 0.f : float(double(b0.m_lClosePrice - b0.m_lMinPrice) * 100.0 / double(range));
        kdj[0] = kdj[1] = k0;
        kdj[2] = 3 * k0 - 2 * k0;
        const double kdjK = double(own.kdjK), kdjD = double(own.kdjD);
        float K = k0, D = k0;
        // The short and the long average as the two lanes of one vector, and DEA's two
        // terms, which share their divisor, as another: fewer divisions for the divider,
        // which this loop waits on. The bar's shares divide here too, between the
        // divisions of the chains of K and D, instead of in a pass of their own.
        // Each average steps toward the bar by its weight, a multiplication on the chain
        // instead of a division (within a unit in the last place a step, well inside the
        // reference table's tolerance); a flat run stays exactly flat.
        const Pair weightSL = Pair{2, 2} / Pair{S + 1, L + 1};
        const double weightA = 2.0 / (A + 1), weightK = 1.0 / kdjK, weightD = 1.0 / kdjD;
        Pair ema = Pair{1, 1} * (double(cl(0)) * 0.001);
        double dea = 0;
        for (std::size_t n = 1; n < count; ++n) {
            ema += (Pair{1, 1} * (closes[n] * 0.001) - ema) * weightSL;
            const double dif = ema[0] - ema[1];
            dea += (dif - dea) * weightA;
            m[n * 3] = float(dif);
            m[n * 3 + 1] = float(dea);
            m[n * 3 + 2] = 2.0f * (m[n * 3] - m[n * 3 + 1]);
            K = float(double(K) + (rsvs[n] - double(K)) * weightK);
            D = float(double(D) + (double(K) - double(D)) * weightD);
            kdj[n * 3] = K;
            kdj[n * 3 + 1] = D;
            kdj[n * 3 + 2] = 3 * K - 2 * D;
        }
    }

    // 4. RSI: the averages of the three periods in one run over the bars, then their
    //    ratios in a run of their own (in vectors).
    {
        float* r = o.rsi.data();
        std::fill_n(r, 3, 50.f);
        // The rising and the whole average of one period share its formula, so they
        // run as the two lanes of one vector. Each average steps toward the bar's move by
        // 1 / N: a multiplication on the chain.
        Pair weight[3], avg[3] = {};
        for (int i = 0; i < 3; ++i)
            weight[i] = Pair{1, 1} / (Pair{1, 1} * double(sp.rsi[size_t(i)]));
        std::span<double> rising[3], whole[3];
        for (std::size_t i = 0; i < 3; ++i) {
            rising[i] = scratch<double>(18 + 2 * i, count);
            whole[i] = scratch<double>(19 + 2 * i, count);
        }
        for (std::size_t n = 1; n < count; ++n) {
            const double d = double(cl(n) - cl(n - 1));
            // Without branches: the averages never go below +0, so adding a rise of 0
            // changes nothing.
            const Pair moves{d > 0 ? d : 0.0, std::fabs(d)};
            for (std::size_t i = 0; i < 3; ++i) {
                avg[i] += (moves - avg[i]) * weight[i];
                rising[i][n] = avg[i][0];
                whole[i][n] = avg[i][1];
            }
        }
        for (std::size_t n = 1; n < count; ++n)
            for (std::size_t i = 0; i < 3; ++i) {
                const double u = rising[i][n], t = whole[i][n], q = u / (t == 0 ? 1.0 : t) * 100.0;
                r[n * 3 + i] = t == 0 ? (u == 0 ? 50.f : 100.f) : float(q);
            }
    }

    // 6. PSY
    {
        const std::size_t N = std::size_t(sp.psy[0]), M = std::size_t(sp.psy[1]);
        const std::span<double> psyV = scratch<double>(0, count);
        psyV[0] = 0;
        o.psy[0] = o.psy[1] = 0;
        int psyCount = 0;
        double psySum = 0;
        const double ofN = inverse.of(N), ofM = inverse.of(M);
        fillingThenFull(count, std::max(N + 1, M), [&](std::size_t n, auto full) {
            psyCount += cl(n) > cl(n - 1);
            double psy;
            if (!full && n <= N) {
                psy = psyCount * 100.0 * inverse.of(n + 1);
            } else {
                psyCount -= cl(n - N) > cl(n - N - 1);
                psy = psyCount * 100.0 * ofN;
            }
            psyV[n] = psy;
            psySum += psy - (full || n >= M ? psyV[n - M] : 0.0);
            o.psy[n * 2] = float(psy);
            o.psy[n * 2 + 1] = float(psySum * (full ? ofM : inverse.ofWindow(n, int(M))));
        });
    }

    // 7. DMA
    {
        const int Sd = sp.dma[0], Ld = sp.dma[1], M = sp.dma[2];
        const std::span<double> ddd = scratch<double>(0, count), price = scratch<double>(1, count);
        for (std::size_t n = 0; n < count; ++n)
            price[n] = closes[n] / 1000.0;
        ddd[0] = 0;
        o.dma[0] = o.dma[1] = 0;
        double dmaS = price[0], dmaL = dmaS, amaSum = 0;
        const std::size_t S = std::size_t(std::max(Sd, 0)), L = std::size_t(std::max(Ld, 0)),
                          A = std::size_t(std::max(M, 0));
        const Pair ofSL{inverse.of(S), inverse.of(L)};
        const double ofA = inverse.of(A);
        // Periods below 1 never fill their windows (see divisor()).
        const std::size_t full = std::min({Sd, Ld, M}) < 1 ? count : std::max({S, L, A});
        fillingThenFull(count, full, [&](std::size_t n, auto filled) {
            dmaS += price[n] - (filled || n >= S ? price[n - S] : 0.0);
            dmaL += price[n] - (filled || n >= L ? price[n - L] : 0.0);
            const Pair avgs =
                Pair{dmaS, dmaL} * (filled ? ofSL : Pair{inverse.ofWindow(n, Sd), inverse.ofWindow(n, Ld)});
            ddd[n] = avgs[0] - avgs[1];
            amaSum += ddd[n] - (filled || n >= A ? ddd[n - A] : 0.0);
            o.dma[n * 2] = float(ddd[n]);
            o.dma[n * 2 + 1] = float(amaSum * (filled ? ofA : inverse.ofWindow(n, M)));
        });
    }

    // 8. DMI, in four runs over the bars: each bar's moves (in vectors, in doubles when
    //    the prices allow), the running sums over the window, the bar's indicators from
    //    them (in vectors), and ADX's running average. The same operations in the same
    //    order as one run doing everything at each bar, so the same values.
    {
        const std::size_t N = std::size_t(sp.dmi[0]), M = std::size_t(sp.dmi[1]);
        const std::span<double> dx = scratch<double>(0, count);
        const std::span<double> up = scratch<double>(18, count), down = scratch<double>(19, count),
                                range = scratch<double>(20, count);
        const std::span<double> upSum = scratch<double>(21, count), downSum = scratch<double>(22, count),
                                rangeSum = scratch<double>(23, count);
        dx[0] = 0;
        std::fill_n(o.dmi.begin(), 4, 0.f);
        std::fill_n(o.dmiDi.begin(), 4, 0.f);
        float* const di = o.dmiDi.data();
        auto moves = [&](auto high, auto low, auto close) {
            for (std::size_t n = 1; n < count; ++n) {
                const auto pdm = std::max<decltype(high(n))>(high(n) - high(n - 1), 0);
                const auto mdm = std::max<decltype(high(n))>(low(n - 1) - low(n), 0);
                // Only the larger move counts, neither on a tie; picked without branches.
                const auto u = pdm > mdm ? pdm : 0, d = mdm > pdm ? mdm : 0;
                const auto pc = close(n - 1);
                const auto tr = std::max(std::max(std::abs(high(n) - low(n)), std::abs(high(n) - pc)),
                                         std::abs(low(n) - pc));
                di[n * 4] = float(u);
                di[n * 4 + 1] = float(d);
                di[n * 4 + 3] = float(tr);
                up[n] = double(u);
                down[n] = double(d);
                range[n] = double(tr);
            }
        };
        if (pricesExact)
            moves([&](std::size_t t) { return highs[t]; }, [&](std::size_t t) { return shownLow(lows[t]); },
                  [&](std::size_t t) { return closes[t]; });
        else
            moves([&](std::size_t t) { return bars[t].m_lMaxPrice; },
                  [&](std::size_t t) { return bars[t].m_lMinPrice; }, [&](std::size_t t) { return closeValues[t]; });
        // The sums take off the kept floats of the bar leaving.
        double dmSumP = 0, dmSumM = 0, trSum = 0;
        for (std::size_t n = 1; n < count; ++n) {
            dmSumP += up[n];
            dmSumM += down[n];
            trSum += range[n];
            if (n >= N) {
                const float* old = &di[(n - N) * 4];
                dmSumP -= old[0];
                dmSumM -= old[1];
                trSum -= old[3];
            }
            upSum[n] = dmSumP;
            downSum[n] = dmSumM;
            rangeSum[n] = trSum;
        }
        // DX as the difference of the sums over their total (which is what the
        // indicators' difference over their sum comes to).
        for (std::size_t n = 1; n < count; ++n) {
            const double p = upSum[n], m = downSum[n], t = rangeSum[n], both = p + m;
            const double r0 = 100.0 / (t == 0 ? 1.0 : t), r1 = 100.0 / (both == 0 ? 1.0 : both);
            const double x = t == 0 || both == 0 ? 0.0 : double(float(std::fabs(p - m) * r1));
            dx[n] = x;
            di[n * 4 + 2] = float(x);
            o.dmi[n * 4] = float(t == 0 ? 0 : p * r0);
            o.dmi[n * 4 + 1] = float(t == 0 ? 0 : m * r0);
        }
        double adxSum = 0;
        for (std::size_t n = 1; n < count; ++n) {
            adxSum += dx[n] - (n >= M ? dx[n - M] : 0.0);
            float* dm = &o.dmi[n * 4];
            dm[2] = float(adxSum * inverse.ofWindow(n, int(M)));
            const std::size_t back = n < M ? n - 1 : n - M;
            dm[3] = (dm[2] + o.dmi[back * 4 + 2]) * 0.5f;
        }
    }

    // 9. volume averages, whole numbers: both running sums in one pass over the bars,
    //    then their quotients, in doubles (exact below 2^52, the check of the truncated
    //    quotient taking it to the whole one) and by integer division beyond.
    o.volhs[0] = o.volhs[1] = float(b0.m_lTotal);
    {
        const std::size_t N[2] = {std::size_t(sp.volhs[0]), std::size_t(sp.volhs[1])};
        const std::span<std::uint64_t> sums[2] = {scratch<std::uint64_t>(0, count), scratch<std::uint64_t>(1, count)};
        const std::span<double> sumsExact[2] = {scratch<double>(18, count), scratch<double>(19, count)};
        std::uint64_t volSum[2] = {std::uint64_t(b0.m_lTotal), std::uint64_t(b0.m_lTotal)};
        constexpr std::uint64_t exactSum = std::uint64_t(1) << 52;
        bool beyond = N[0] == 0 || N[1] == 0;
        for (std::size_t n = 1; n < count; ++n)
            for (std::size_t i = 0; i < 2; ++i) {
                if (n >= N[i])
                    volSum[i] -= std::uint64_t(bars[n - N[i]].m_lTotal);
                volSum[i] += std::uint64_t(bars[n].m_lTotal);
                sums[i][n] = volSum[i];
                sumsExact[i][n] = double(std::int64_t(volSum[i] & (exactSum - 1)));
                beyond |= volSum[i] >= exactSum;
            }
        for (std::size_t i = 0; i < 2; ++i) {
            const std::size_t full = std::min(std::max<std::size_t>(N[i], 1), count);
            for (std::size_t n = 1; n < full; ++n)
                o.volhs[n * 2 + i] = float(wholeQuotient(sums[i][n], n + 1, inverse.of(n + 1)));
            const double d = double(N[i]), inv = inverse.of(N[i]);
            for (std::size_t n = full; n < count; ++n) {
                const double a = sumsExact[i][n];
                double q = std::trunc(a * inv);
                q -= q * d > a ? 1.0 : 0.0;
                q += (q + 1) * d <= a ? 1.0 : 0.0;
                o.volhs[n * 2 + i] = float(q);
            }
            if (beyond)
                for (std::size_t n = full; n < count; ++n)
                    if (sums[i][n] >= exactSum || N[i] == 0)
                        o.volhs[n * 2 + i] = float(sums[i][n] / std::uint64_t(N[i]));
        }
    }

    // 10. CCI: the average seeded with the first bar; the mean deviation measured
    //     from the current average over the window; 0 on a flat window. The sums of
    //     deviations of eight bars run side by side, each in the order of its window.
    {
        const std::size_t N = std::size_t(sp.cci);
        const std::span<double> tp = scratch<double>(0, count), avg = scratch<double>(1, count);
        const double thirdOfAThousandth = 1.0 / 3000.0;
        tp[0] = double(b0.m_lMaxPrice + b0.m_lMinPrice + b0.m_lClosePrice) * thirdOfAThousandth;
        double tpSum = tp[0];
        o.cci[0] = 0;
        std::fill_n(o.cciTemp.begin(), 4, 0.f);
        for (std::size_t n = 1; n < count; ++n) {
            const StockCompDayData& b = bars[n];
            tp[n] = double(b.m_lMaxPrice + b.m_lMinPrice + b.m_lClosePrice) * thirdOfAThousandth;
        }
        for (std::size_t n = 1; n < count; ++n) {
            tpSum += tp[n] - (n >= N ? tp[n - N] : 0.0);
            avg[n] = tpSum * inverse.ofWindow(n, int(N));
        }
        auto finish = [&](std::size_t n, double absSum) {
            const double dev = tp[n] - avg[n], md = absSum * (0.015 * inverse.ofWindow(n, int(N)));
            o.cciTemp[n * 4] = float(tp[n]);
            o.cciTemp[n * 4 + 1] = float(dev);
            o.cciTemp[n * 4 + 2] = float(std::fabs(dev));
            o.cci[n] = md > 1e-12 ? float(dev / md) : 0.f;
        };
        auto one = [&](std::size_t n) {
            const std::size_t m = std::size_t(divisor(n, int(N)));
            double absSum = 0;
            for (std::size_t t = n + 1 - m; t <= n; ++t)
                absSum += std::fabs(tp[t] - avg[n]);
            finish(n, absSum);
        };
        byEights(count, N, one, [&](std::size_t first) {
            // Two runs of four bars, their sums as two chains that overlap.
            Quad a[2], s[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
            std::memcpy(&a, &avg[first], sizeof a);
            const QuadBits magnitude = ~(QuadBits{1, 1, 1, 1} << 63);
            for (std::size_t k = 0; k < N; ++k)
                for (std::size_t r = 0; r < 2; ++r) {
                    Quad t;
                    std::memcpy(&t, &tp[first + 4 * r + 1 - N + k], sizeof t);
                    t -= a[r];
                    QuadBits bits;
                    std::memcpy(&bits, &t, sizeof bits);
                    bits &= magnitude;
                    std::memcpy(&t, &bits, sizeof t);
                    s[r] += t;
                }
            for (std::size_t r = 0; r < 2; ++r) {
                const std::size_t n = first + 4 * r;
                const Pair a01 = load(&avg[n]), a23 = load(&avg[n + 2]);
                const Pair s01{s[r][0], s[r][1]}, s23{s[r][2], s[r][3]};
                // finish() for the four bars, their divisions two at a time.
                const Pair m = Pair{1, 1} * (0.015 * inverse.of(N));
                const Pair pairs[2][2] = {{s01, a01}, {s23, a23}};
                for (std::size_t h = 0; h < 2; ++h) {
                    const std::size_t at = n + 2 * h;
                    const Pair md = pairs[h][0] * m, dev = load(&tp[at]) - pairs[h][1], q = dev / md;
                    for (std::size_t j = 0; j < 2; ++j) {
                        o.cciTemp[(at + j) * 4] = float(tp[at + j]);
                        o.cciTemp[(at + j) * 4 + 1] = float(dev[j]);
                        o.cciTemp[(at + j) * 4 + 2] = float(std::fabs(dev[j]));
                        o.cci[at + j] = md[j] > 1e-12 ? float(q[j]) : 0.f;
                    }
                }
            }
        });
    }

    // 11. BOLL: the squares of eight bars summed side by side, each in its window's order.
    {
        const std::size_t N = std::size_t(sp.boll[0]);
        const double w = sp.boll[1];
        const std::span<double> close = closes, mid = closeSums[7];
        o.boll[0] = o.boll[1] = o.boll[2] = float(cl(0));
        divideByWindow(mid.first(count), int(N));
        auto finish = [&](std::size_t n, double sq) {
            const double sd = std::sqrt(sq * inverse.of(n < N ? n : N));
            o.boll[n * 3] = float(mid[n]);
            o.boll[n * 3 + 1] = float(mid[n] + w * sd);
            o.boll[n * 3 + 2] = float(mid[n] - w * sd);
        };
        auto one = [&](std::size_t n) {
            const std::size_t m = n < N ? n : N;
            double sq = 0;
            for (std::size_t t = n - m; t < n; ++t) {
                const float diff = float(close[t] - mid[n]);
                sq += double(diff) * double(diff);
            }
            finish(n, sq);
        };
        byEights(count, N, one, [&](std::size_t first) {
            // Two runs of four bars, their sums as two chains that overlap.
            Quad m4[2], s[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
            std::memcpy(&m4, &mid[first], sizeof m4);
            for (std::size_t k = 0; k < N; ++k)
                for (std::size_t r = 0; r < 2; ++r) {
                    Quad d;
                    std::memcpy(&d, &close[first + 4 * r - N + k], sizeof d);
                    d = __builtin_convertvector(__builtin_convertvector(d - m4[r], FloatQuad), Quad);
                    s[r] += d * d;
                }
            for (std::size_t r = 0; r < 2; ++r) {
                const std::size_t n = first + 4 * r;
                const Pair s01{s[r][0], s[r][1]}, s23{s[r][2], s[r][3]};
                // finish() for the four bars, the divisions and roots two at a time.
                const Pair m = Pair{1, 1} * inverse.of(N);
                const Pair sds[2] = {squareRoot(s01 * m), squareRoot(s23 * m)};
                for (std::size_t j = 0; j < 4; ++j) {
                    const double sd = sds[j / 2][j % 2];
                    o.boll[(n + j) * 3] = float(mid[n + j]);
                    o.boll[(n + j) * 3 + 1] = float(mid[n + j] + w * sd);
                    o.boll[(n + j) * 3 + 2] = float(mid[n + j] - w * sd);
                }
            }
        });
    }

    // 12. OBV: one quantity throughout, accumulated in double.
    {
        auto quantity = [&](std::size_t t) {
            return layoutType == 3 ? double(bars[t].m_lMoney()) : double(bars[t].m_lTotal);
        };
        double obv = quantity(0);
        o.obv[0] = float(obv);
        // Without branches: the quantity times 1, -1 or 0; the sum is never -0, so adding
        // 0 on a flat bar changes nothing.
        for (std::size_t n = 1; n < count; ++n) {
            const double q = quantity(n);
            obv += q * double(int(cl(n) > cl(n - 1)) - int(cl(n) < cl(n - 1)));
            o.obv[n] = float(obv);
        }
    }

    // 13. BIAS: the reciprocals of a bar's three averages from one division of their
    //     product (within a few units in the last place of the double; the averages lie
    //     between 1e-4 and 1e19, their product far from the double's limits), in vectors;
    //     a last bar left over from pairs of bars divides by its averages.
    {
        std::fill_n(o.bias.begin(), 3, 0.f);
        auto clampAverage = [](double ma) { return ma > -1e-08 && ma < 1e-08 ? 0.0001 : ma; };
        // Before a full window the average is over the bars so far.
        auto average = [&](std::size_t n, std::size_t i) {
            return clampAverage(closeSums[4 + i][n] * inverse.ofWindow(n, sp.bias[i]));
        };
        auto biasAt = [&](std::size_t n, double ma0, double ma1, double ma2) {
            const double ma01 = ma0 * ma1, all = 1.0 / (ma01 * ma2);
            const double reciprocal[3] = {ma1 * ma2 * all, ma0 * ma2 * all, ma01 * all};
            const double ma[3] = {ma0, ma1, ma2};
            for (std::size_t i = 0; i < 3; ++i)
                o.bias[n * 3 + i] = float((closes[n] - ma[i]) * reciprocal[i] * 100.0);
        };
        const std::size_t paired = 1 + (count - 1) / 2 * 2;
        const std::size_t longest = std::size_t(std::max({sp.bias[0], sp.bias[1], sp.bias[2], 1}));
        const std::size_t head = std::min(paired, longest);
        std::size_t n = 1;
        for (; n < head; ++n)
            biasAt(n, average(n, 0), average(n, 1), average(n, 2));
        const double inv[3] = {inverse.of(std::size_t(sp.bias[0])), inverse.of(std::size_t(sp.bias[1])),
                               inverse.of(std::size_t(sp.bias[2]))};
        const double* sums[3] = {closeSums[4].data(), closeSums[5].data(), closeSums[6].data()};
        for (; n < paired; ++n)
            biasAt(n, clampAverage(sums[0][n] * inv[0]), clampAverage(sums[1][n] * inv[1]),
                   clampAverage(sums[2][n] * inv[2]));
        for (; n < count; ++n)
            for (std::size_t i = 0; i < 3; ++i) {
                const double ma = average(n, i);
                o.bias[n * 3 + i] = float((closes[n] - ma) / ma * 100.0);
            }
    }

    // 14. ASI: each bar's step first (in vectors, in doubles when the prices allow), then
    //     their running sum and its average.
    {
        const std::span<double> asiV = scratch<double>(0, count), steps = scratch<double>(18, count);
        asiV[0] = 0;
        o.asi[0] = o.asi[1] = 0;
        auto stepsFrom = [&](auto high, auto low, auto close, auto open) {
            for (std::size_t n = 1; n < count; ++n) {
                const auto c = close(n), pc = close(n - 1);
                const double Av = double(std::abs(high(n) - pc));
                const double Bv = double(std::abs(low(n) - pc));
                const double Cv = double(std::abs(high(n) - low(n - 1)));
                // The bar before's close less its open.
                const double G = double(pc - open(n - 1)), Dv = std::fabs(G);
                // All three candidates computed and one picked: which one wins follows the
                // prices, so a branch on it would miss about every other bar.
                const double rA = Av + Bv / 2 + Dv / 4, rB = Bv + Av / 2 + Dv / 4, rC = Cv + Dv / 4;
                const bool aWins = (Av > Bv) & (Av > Cv), bWins = (Bv > Av) & (Bv > Cv);
                const double R = pick(aWins, rA, pick(bWins, rB, rC));
                const double E = double(c - pc), F = double(c - open(n)), K = std::max(Av, Bv);
                const double swing = K * (E + F / 2 + G) * 0.016;
                const double q = swing / (R == 0 ? 1.0 : R);
                steps[n] = R == 0 ? K * 0.016 : q;
            }
        };
        if (pricesExact)
            stepsFrom([&](std::size_t t) { return highs[t]; }, [&](std::size_t t) { return shownLow(lows[t]); },
                      [&](std::size_t t) { return closes[t]; }, [&](std::size_t t) { return opens[t]; });
        else
            stepsFrom([&](std::size_t t) { return bars[t].m_lMaxPrice; },
                      [&](std::size_t t) { return bars[t].m_lMinPrice; }, [&](std::size_t t) { return closeValues[t]; },
                      [&](std::size_t t) { return bars[t].m_lOpenPrice; });
        double asi = 0, asiSum = 0;
        for (std::size_t n = 1; n < count; ++n) {
            asi += steps[n];
            asiV[n] = asi;
            asiSum += asi;
            if (n >= 7)
                asiSum -= asiV[n - 6];
            o.asi[n * 2] = float(asi);
            o.asi[n * 2 + 1] = float(asiSum * inverse.of(n <= 5 ? n : 6));
        }
    }

    // 15. VR: each bar's volume split by its direction first, in a pass of its own; the
    //     sums then add the bar's parts and take off those of the bar leaving.
    {
        const std::size_t N = std::size_t(sp.vr);
        o.vr[0] = 100;
        const std::span<double> upV = scratch<double>(4, count), downV = scratch<double>(5, count),
                                flatV = scratch<double>(7, count);
        upV[0] = downV[0] = 0;
        flatV[0] = double(b0.m_lTotal);
        // Without branches: a volume times 0 or 1; no sum is ever -0, so adding or taking
        // off 0 changes nothing.
        for (std::size_t n = 1; n < count; ++n) {
            const std::int64_t c = cl(n), pc = cl(n - 1);
            const double v = double(bars[n].m_lTotal);
            upV[n] = v * double(c > pc);
            downV[n] = v * double(c < pc);
            flatV[n] = v * double(c == pc);
        }
        // The sums, then their quotients in a run of their own (in vectors).
        const std::span<double> upSide = scratch<double>(18, count), downSide = scratch<double>(19, count);
        double vrUp = 0, vrDown = 0, vrFlat = flatV[0];
        for (std::size_t n = 1; n < count; ++n) {
            vrUp += upV[n];
            vrDown += downV[n];
            vrFlat += flatV[n];
            if (n >= N) {
                vrUp -= upV[n - N];
                vrDown -= downV[n - N];
                vrFlat -= flatV[n - N];
            }
            const double half = vrFlat / 2;
            upSide[n] = vrUp + half;
            downSide[n] = vrDown + half;
        }
        for (std::size_t n = 1; n < count; ++n) {
            const double down = downSide[n], q = upSide[n] / (down == 0 ? 1.0 : down);
            o.vr[n] = std::fabs(down) < 1e-08 ? 100.f : float(q * 100.0);
        }
    }
}


#if defined(__x86_64__) && defined(__clang__)
// The same passes in the encoding of AVX2 (three operands, wider simple loops), where the
// processor has it: the same operations, so the same values; not FMA, which would round
// a product and a sum once instead of twice.
[[gnu::target("avx2")]] void indicatorPassesAvx2(std::span<const StockCompDayData> bars,
                                                 const AxStoreIndicatorParams& own, const AxSharedIndicatorParams& sp,
                                                 int layoutType, AxIndicatorBuffers& o)
{
    indicatorPasses(bars, own, sp, layoutType, o);
}
#endif
} // namespace

void generateIndicators(std::span<const StockCompDayData> bars, const AxStoreIndicatorParams& own,
                        const AxSharedIndicatorParams& sp, int layoutType, AxIndicatorBuffers& o)
{
#if defined(__x86_64__) && defined(__clang__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return indicatorPassesAvx2(bars, own, sp, layoutType, o);
#endif
    indicatorPasses(bars, own, sp, layoutType, o);
}

} // namespace ax
