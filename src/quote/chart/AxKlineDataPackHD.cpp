#include "quote/chart/AxKlineDataPackHD.h"

#include "config/AxConfigration.h"
#include "platform/NumberText.h"
#include "quote/protocol/model/AxStockModel.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace ax {

namespace {
QString num2(std::int64_t v) { return v < 10 && v >= 0 ? QLatin1Char('0') + QString::number(v) : QString::number(v); }
} // namespace

AxKlineDataPackHD::AxKlineDataPackHD()
{
    readSysConfig();
    colors_ = AxChartColors::fromStyleSheet();
}

AxKlineDataPackHD::~AxKlineDataPackHD() = default;

void AxKlineDataPackHD::setPeriod(std::int64_t period)
{
    if (period == period_)
        return;
    period_ = period;
    // The old period's bars go now: a pan or pinch before the answer must find nothing
    // to set the window from, and the answer then starts the store afresh.
    packed_.clear();
    bars_.clear();
    memPointNum_ = 0;
    baseIndex_ = -1;
}

std::int64_t AxKlineDataPackHD::combineNewData(std::span<const AxKlinePackedBar> fresh,
                                               std::span<const AxKlinePackedBar> old,
                                               std::vector<AxKlinePackedBar>& out)
{
    out.clear();
    out.reserve(fresh.size() + old.size());
    std::size_t j = 0, k = 0;
    bool consumed = false;
    std::uint64_t lastNew = 0;
    // A bar dated 0 (what a cut answer leaves) or a repeated date is never taken.
    auto skip = [&](const AxKlinePackedBar& w) { return w.date == 0 || (consumed && w.date == lastNew); };
    auto take = [&](const AxKlinePackedBar& w) {
        out.push_back(w);
        consumed = true;
        lastNew = w.date;
    };
    while (j < old.size() && k < fresh.size()) {
        const AxKlinePackedBar& w = fresh[k];
        if (skip(w)) {
            ++k;
            continue;
        }
        if (w.date < old[j].date) {
            take(w);
            ++k;
        } else if (w.date == old[j].date) {
            take(w);
            ++j;
            ++k;
        } else {
            out.push_back(old[j]);
            ++j;
        }
    }
    for (; j < old.size(); ++j)
        out.push_back(old[j]);
    for (; k < fresh.size(); ++k) {
        const AxKlinePackedBar& w = fresh[k];
        // Past the old bars only dates later than the last one written keep the order.
        if (skip(w) || (!out.empty() && w.date <= out.back().date))
            continue;
        take(w);
    }
    return std::int64_t(out.size());
}

bool AxKlineDataPackHD::mergeAtAnEnd(std::span<const AxKlinePackedBar> fresh)
{
    if (packed_.empty() || fresh.empty() || fresh.front().date == 0)
        return false;
    for (std::size_t k = 1; k < fresh.size(); ++k)
        if (fresh[k].date <= fresh[k - 1].date)
            return false;
    const bool older = fresh.back().date < packed_.front().date;
    if (!older && fresh.front().date <= packed_.back().date)
        return false; // overlapping or interleaved: the full merge
    // Wholly before or after the bars held: the merge keeps both runs as they are, so
    // the bars held stay where they are, and only the new ones are made.
    const auto at = older ? std::ptrdiff_t(0) : std::ptrdiff_t(packed_.size());
    packed_.insert(packed_.begin() + at, fresh.begin(), fresh.end());
    bars_.insert(bars_.begin() + at, fresh.size(), StockCompDayData());
    for (std::size_t k = 0; k < fresh.size(); ++k)
        bars_[size_t(at) + k] = StockCompDayData::fromPacked(fresh[k]);
    return true;
}

void AxKlineDataPackHD::updateWithStockCompdayDatas(std::span<const AxKlinePackedBar> fresh)
{
    const bool reset = baseIndex_ == -1;
    if (reset) {
        packed_.clear();
        memPointNum_ = 0;
    }
    const std::int64_t old = pointNum();
    // The bars held are as received unless ex-rights events adjust them (every change of
    // the events or the mode restores them first).
    const bool asReceived = chuQuan_.empty() && bars_.size() == packed_.size();
    if (!(asReceived && mergeAtAnEnd(fresh))) {
        if (packed_.empty()) {
            combineNewData(fresh, {}, packed_); // into the buffer the last bars left
        } else {
            combineNewData(fresh, packed_, mergeBuffer_);
            packed_.swap(mergeBuffer_);
        }
        bars_.resize(packed_.size());
        for (std::size_t i = 0; i < packed_.size(); ++i)
            bars_[i] = StockCompDayData::fromPacked(packed_[i]);
        // The rebuilt bars are as received: the chosen adjustment applies to them again.
        applyChuQuan();
    }
    if (pointNum() > memPointNum_)
        memPointNum_ = pointNum();
    if (reset) {
        baseIndex_ = pointNum() - 1;
        recomputeWidths();
    } else {
        baseIndex_ += pointNum() - old;
    }
    indicatorsStale_ = true;
    upLimit_ = 1.0;
    downLimit_ = 0;
}

namespace {

// Whether two bar dates (YYYYMMDD) fall in the same bar of a day, week (ISO) or month chart.
bool samePeriodBar(std::int64_t period, std::uint64_t a, std::uint64_t b)
{
    if (period == kPeriodDay)
        return a == b;
    if (period == kPeriodMonth)
        return a / 100 == b / 100;
    const QDate da(int(a / 10000), int(a / 100 % 100), int(a % 100)), db(int(b / 10000), int(b / 100 % 100), int(b % 100));
    if (!da.isValid() || !db.isValid())
        return false;
    int ya = 0, yb = 0;
    const int wa = da.weekNumber(&ya), wb = db.weekNumber(&yb);
    return ya == yb && wa == wb;
}

} // namespace

bool AxKlineDataPackHD::updateWithToday(const AxKlineToday& t)
{
    if ((period_ != kPeriodDay && period_ != kPeriodWeek && period_ != kPeriodMonth) || packed_.empty() ||
        t.close <= 0 || t.date == 0)
        return false;
    // Deal money is kept as the wire carries it: thousands of the currency unit, an
    // index's a thousand times coarser again.
    const double unit = parser_ && parser_->index() ? 1e6 : 1e3;
    auto stored = [unit](double amount) {
        const double v = amount / unit;
        return std::isfinite(v) && std::abs(v) < 9e18 ? std::int64_t(std::llround(v)) : std::int64_t(0);
    };
    const std::int64_t high = std::max(t.high, t.close);
    const std::int64_t low = t.low > 0 ? std::min(t.low, t.close) : t.close;
    AxKlinePackedBar& last = packed_.back();
    AxKlinePackedBar b = last;
    const bool same = samePeriodBar(period_, last.date, t.date);
    if (same && period_ == kPeriodDay) {
        b.open = t.open > 0 ? t.open : b.open;
        b.high = high;
        b.low = low;
        b.close = t.close;
        b.total = t.total;
        b.money = stored(t.amount);
    } else if (same) {
        // What the bar holds of today already: the figures it came with or took last;
        // a later day of the period starts from nothing, and unknown figures count as held.
        AxKlineToday base = todayIncluded_.value_or(t);
        if (base.date != t.date) {
            base.total = 0;
            base.amount = 0;
        }
        b.date = std::max(b.date, t.date); // a week's or month's bar is dated by its last day
        b.high = std::max(b.high, high);
        b.low = b.low > 0 ? std::min(b.low, low) : low;
        b.close = t.close;
        b.total += std::max<std::int64_t>(0, t.total - base.total);
        b.money += std::max<std::int64_t>(0, stored(t.amount) - stored(base.amount));
    } else if (last.date < t.date) {
        b = AxKlinePackedBar{t.date, t.open > 0 ? t.open : t.close, high, low, t.close, stored(t.amount), t.total, 0};
    } else {
        return false; // the bars held end after today
    }
    todayIncluded_ = t;
    const bool append = !same;
    if (!append && b.date == last.date && b.open == last.open && b.high == last.high && b.low == last.low &&
        b.close == last.close && b.total == last.total && b.money == last.money)
        return false;
    const bool showsNewest = baseIndex_ == pointNum() - 1;
    if (append) {
        packed_.push_back(b);
        bars_.push_back(StockCompDayData::fromPacked(b));
        memPointNum_ = std::max(memPointNum_, pointNum());
        if (showsNewest)
            baseIndex_ = pointNum() - 1;
    } else {
        last = b;
        if (!bars_.empty())
            bars_.back() = StockCompDayData::fromPacked(b);
    }
    // The adjustment in force applies to the bar as it is now.
    applyChuQuan();
    indicatorsStale_ = true;
    upLimit_ = 1.0;
    downLimit_ = 0;
    return true;
}

void AxKlineDataPackHD::setBaseIndex(std::int64_t a)
{
    if (pointNum() < 1) {
        baseIndex_ = -1;
        return;
    }
    if (a - pillarNum_ + 1 < hideNum_)
        a = std::min(pillarNum_ + hideNum_, pointNum()) - 1;
    // Clamped here so that no caller can make the drawing read past the bars.
    baseIndex_ = std::min(a, pointNum() - 1);
}

std::int64_t AxKlineDataPackHD::firstIndex() const { return std::max(baseIndex_ - pillarNum_ + 1, hideNum_); }

void AxKlineDataPackHD::recomputeWidths()
{
    pillarNum_ = (totalWidth_ - 1) / (pillarWidth_ + 1);
    leftOffset_ = (totalWidth_ - pillarNum_ * (pillarWidth_ + 1) + 1) / 2;
}

void AxKlineDataPackHD::setPillarWidth(std::int64_t w)
{
    if (w == pillarWidth_ || w < 0)
        return;
    pillarWidth_ = w;
    recomputeWidths();
    if (baseIndex_ < pillarNum_ - 1)
        baseIndex_ = std::min(pointNum(), pillarNum_) - 1;
}

void AxKlineDataPackHD::setTotalWidth(std::int64_t w)
{
    if (w == totalWidth_)
        return;
    totalWidth_ = w;
    recomputeWidths();
    if (baseIndex_ < pillarNum_ - 1)
        baseIndex_ = std::min(pointNum(), pillarNum_) - 1;
}

void AxKlineDataPackHD::setFocuseIndex(std::int64_t f)
{
    if (f == focusIndex_)
        return;
    focusIndex_ = f > 0 ? std::max(f, hideNum_) : f;
}

bool AxKlineDataPackHD::isMinutePeriod() const
{
    switch (period_) {
    case kPeriodMinute1: case kPeriodMinute5: case kPeriodMinute15: case kPeriodMinute30:
    case kPeriodMinute60: case kPeriodMinuteOther:
        return true;
    default:
        return false;
    }
}

QString AxKlineDataPackHD::timeOfDate(std::uint64_t date) const
{
    const auto d = std::int64_t(date);
    if (period_ == kPeriodDay || period_ == kPeriodWeek || period_ == kPeriodMonth)
        // As every date of the client reads: "2026-10-09".
        return QString::number((d / 10000) % 10000) + QLatin1Char('-') + num2((d / 100) % 100) + QLatin1Char('-') + num2(d % 100);
    if (isMinutePeriod())
        return num2((d / 1000000) % 100) + QLatin1Char('-') + num2((d / 10000) % 100) + QLatin1Char(' ') +
               num2((d / 100) % 100) + QLatin1Char(':') + num2(d % 100);
    return QString::number(d);
}

QString AxKlineDataPackHD::timeOfIndex(std::int64_t i) const
{
    if (i < 0 || i >= pointNum())
        return QString();
    return timeOfDate(packed_[size_t(i)].date);
}

std::optional<QStringList> AxKlineDataPackHD::dateList() const
{
    if (packed_.empty())
        return std::nullopt;
    QStringList out;
    for (const auto& b : packed_)
        out << QString::number(std::int64_t(b.date));
    return out;
}

std::optional<std::int64_t> AxKlineDataPackHD::preCloseOfIndex(std::int64_t n) const
{
    if (bars_.empty())
        return std::nullopt;
    if (n <= 0)
        return bars_.front().m_lOpenPrice;
    const auto i = std::min<std::size_t>(size_t(n - 1), bars_.size() - 1);
    return bars_[i].m_lClosePrice;
}

// --- indicators ------------------------------------------------------------------------

void AxKlineDataPackHD::readSysConfig()
{
    namespace s = indicator_specs;
    const auto ma = readIndicatorParam(s::ma);
    params_.ma = {ma[0], ma[1], ma[2], params_.ma[3]};
    const auto macd = readIndicatorParam(s::macd);
    params_.macdS = macd[0];
    params_.macdL = macd[1];
    params_.macdA = macd[2];
    auto& sh = AxSharedIndicatorParams::shared();
    sh.rsi = readIndicatorParam(s::rsi);
    const auto wr = readIndicatorParam(s::wr);
    sh.wr = {wr[0], wr[1]};
    const auto kdj = readIndicatorParam(s::kdj);
    params_.kdjR = kdj[0];
    params_.kdjK = kdj[1];
    params_.kdjD = kdj[2];
    const auto psy = readIndicatorParam(s::psy);
    sh.psy = {psy[0], psy[1]};
    sh.bias = readIndicatorParam(s::bias);
    sh.vr = readIndicatorParam(s::vr)[0];
    const auto boll = readIndicatorParam(s::boll);
    sh.boll = {boll[0], boll[1]};
    sh.dma = readIndicatorParam(s::dma);
    const auto dmi = readIndicatorParam(s::dmi);
    sh.dmi = {dmi[0], dmi[1]};
    const auto volhs = readIndicatorParam(s::volhs);
    sh.volhs = {volhs[0], volhs[1]};
    sh.cci = readIndicatorParam(s::cci)[0];
}

void AxKlineDataPackHD::generateIndicatrix() { refreshIndicators(); }

void AxKlineDataPackHD::refreshIndicators() const
{
    indicatorsStale_ = false;
    if (bars_.empty())
        return;
    generateIndicators(bars_, params_, AxSharedIndicatorParams::shared(), parser_ ? parser_->layoutType() : 0, buf_);
}

void AxKlineDataPackHD::setMAParam(const QString& text)
{
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(','));
    for (int i = 0; i < 4; ++i)
        params_.ma[size_t(i)] = i < parts.size() ? axp::leadingInteger(parts[i]) : 0;
}

const std::vector<float>* AxKlineDataPackHD::getMAData(int n) const
{
    const AxIndicatorBuffers& buf = indicators();
    const std::vector<float>* bufs[4] = {&buf.ma1, &buf.ma2, &buf.ma3, &buf.ma4};
    for (int i = 0; i < 4; ++i)
        if (params_.ma[size_t(i)] == n)
            return bufs[i];
    return nullptr;
}

void AxKlineDataPackHD::updateMACurvesWithParams(std::span<const int> periods)
{
    const int defaults[4] = {5, 10, 30, 60};
    QStringList parts;
    for (std::size_t i = 0; i < 4; ++i) {
        params_.ma[i] = i < periods.size() ? periods[i] : defaults[i];
        parts << QString::number(params_.ma[i]);
    }
    AxConfigration::writeConfigWithKey(QStringLiteral("ma_param"), parts.join(QLatin1Char(',')));
}

// --- ex-rights ---------------------------------------------------------------------------

void AxKlineDataPackHD::setChuQuanArr(std::vector<ChuQuan> events)
{
    // Locating and the cumulative order both assume events in date order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ChuQuan& a, const ChuQuan& b) { return a.valueTime < b.valueTime; });
    chuQuan_ = std::move(events);
    if (!bars_.empty() && chuQuanType_ >= 0) {
        applyChuQuan();
        generateIndicatrix();
    }
}

std::int64_t AxKlineDataPackHD::dayOfBarDate(std::uint64_t date) const
{
    const auto d = std::int64_t(date);
    if (isMinutePeriod() && d > 100000000)
        return (d / 100000000) * 10000 + (d % 100000000) / 10000 + 19900000;
    return d;
}

void AxKlineDataPackHD::resetChuQuanDate()
{
    const std::size_t n = std::min(bars_.size(), packed_.size());
    for (std::size_t i = 0; i < n; ++i)
        bars_[i].restorePrices(packed_[i]);
}

void AxKlineDataPackHD::prepareChuQuan()
{
    std::int64_t pos = std::int64_t(bars_.size()) - 1;
    for (auto it = chuQuan_.rbegin(); it != chuQuan_.rend(); ++it) {
        ChuQuan& e = *it;
        e.index = -1;
        for (std::int64_t i = pos; i >= 0; --i) {
            const std::int64_t day = dayOfBarDate(bars_[size_t(i)].m_lDate);
            if (day < e.valueTime) {
                e.index = i + 1;
                pos = i;
                break;
            }
            if (day == e.valueTime && (i == 0 || dayOfBarDate(bars_[size_t(i - 1)].m_lDate) < day)) {
                e.index = i;
                pos = i;
                break;
            }
        }
    }
}

namespace {
// The mainland formulas with the rights term on the rights shares alone; computed in
// double and rounded to the nearest thousandth once.
double forwardMainland(double p, const ChuQuan& e)
{
    return (p - double(e.give) * 1000.0 + double(e.pg) * double(e.pgPrice)) / (1.0 + double(e.sg) + double(e.pg));
}
double backwardMainland(double p, const ChuQuan& e)
{
    return p * (1.0 + double(e.sg) + double(e.pg)) - double(e.pg) * double(e.pgPrice) + double(e.give) * 1000.0;
}
std::int64_t rounded(double v) { return std::isfinite(v) ? std::llround(v) : 0; }

template <class F>
void eachPrice(StockCompDayData& b, F f)
{
    b.m_lOpenPrice = rounded(f(double(b.m_lOpenPrice)));
    b.m_lClosePrice = rounded(f(double(b.m_lClosePrice)));
    b.m_lMaxPrice = rounded(f(double(b.m_lMaxPrice)));
    b.m_lMinPrice = rounded(f(double(b.m_lMinPrice)));
}
} // namespace

void AxKlineDataPackHD::fowardChuQuanMake(const ChuQuan& e)
{
    if (e.index <= 0)
        return;
    const std::size_t end = std::min<std::size_t>(size_t(e.index), bars_.size());
    if (e.type == 1) {
        const ChuQuan* before = getLastChuQuan(e);
        const double a = before ? before->factorOrOne() : 1.0, b = e.factorOrOne();
        for (std::size_t i = 0; i < end; ++i)
            eachPrice(bars_[i], [&](double p) { return a * p / b; });
        return;
    }
    for (std::size_t i = 0; i < end; ++i)
        eachPrice(bars_[i], [&](double p) { return forwardMainland(p, e); });
}

void AxKlineDataPackHD::backwardChuQuanMake(const ChuQuan& e)
{
    // An event older than every held bar (index -1) applies to all of them: what a bar
    // reads does not depend on how much history is loaded.
    const std::int64_t from = std::max<std::int64_t>(e.index, 0);
    if (from >= std::int64_t(bars_.size()))
        return;
    for (std::size_t i = size_t(from); i < bars_.size(); ++i) {
        if (e.type == 1)
            eachPrice(bars_[i], [&](double p) { return double(e.factorOrOne()) * p; });
        else
            eachPrice(bars_[i], [&](double p) { return backwardMainland(p, e); });
    }
}

void AxKlineDataPackHD::applyChuQuan()
{
    resetChuQuanDate();
    indicatorsStale_ = true; // the prices they follow may change here
    if (chuQuan_.empty())
        return;
    prepareChuQuan();
    const int mode = chuQuanType_;
    if (mode == kChuQuanFixed) {
        if (pickedChuQuan_)
            fixedChuQuanMake(locatedPick());
    } else if (pickedOnly_ && pickedChuQuan_) {
        if (mode == kChuQuanBackward)
            backwardChuQuanMake(locatedPick());
        else if (mode == kChuQuanForward)
            fowardChuQuanMake(locatedPick());
    } else if (mode == kChuQuanBackward) {
        for (auto it = chuQuan_.rbegin(); it != chuQuan_.rend(); ++it)
            backwardChuQuanMake(*it);
    } else if (mode == kChuQuanForward) {
        for (const auto& e : chuQuan_)
            fowardChuQuanMake(e);
    }
}

ChuQuan AxKlineDataPackHD::locatedPick() const
{
    // The picked event as located among the bars held now.
    const ChuQuan* held = getChuQuanData(pickedChuQuan_->valueTime);
    return held ? *held : *pickedChuQuan_;
}

void AxKlineDataPackHD::notifyChuQuan()
{
    if (auto d = delegate_.lock())
        d->refreshKlineSetting();
}

void AxKlineDataPackHD::chuQuanWithType(int mode)
{
    chuQuanType_ = mode;
    pickedOnly_ = false;
    applyChuQuan();
    notifyChuQuan();
}

bool AxKlineDataPackHD::chuQuanWithType(int mode, const ChuQuan& event)
{
    pickedChuQuan_ = event;
    if (mode == kChuQuanFixed)
        return true; // the date comes next; the prices stay as they are until then
    chuQuanType_ = mode;
    pickedOnly_ = true;
    applyChuQuan();
    notifyChuQuan();
    return false;
}

bool AxKlineDataPackHD::setSelectedDate(std::int64_t date)
{
    const bool held = std::any_of(bars_.begin(), bars_.end(),
                                  [&](const StockCompDayData& b) { return dayOfBarDate(b.m_lDate) == date; });
    if (!held || !pickedChuQuan_)
        return false; // nothing changes: the previous mode stays, and the host says so
    selectedChuQuanDate_ = date;
    chuQuanType_ = kChuQuanFixed;
    pickedOnly_ = true;
    applyChuQuan();
    notifyChuQuan();
    return true;
}

void AxKlineDataPackHD::fixedChuQuanMake(const ChuQuan& p)
{
    // Split at the event nearest the chosen date (events located first); only the
    // picked event counts, computed from the prices as received.
    const std::int64_t i = findClosedChuQuanDate(selectedChuQuanDate_);
    const ChuQuan* before = getLastChuQuan(p);
    const double a = before ? before->factorOrOne() : 1.0, b = p.factorOrOne();
    for (std::size_t k = 0; k < bars_.size() && k < packed_.size(); ++k) {
        bars_[k].restorePrices(packed_[k]);
        const bool forward = std::int64_t(k) < i;
        eachPrice(bars_[k], [&](double v) {
            if (p.type == 1)
                return forward ? a * v / b : b * v;
            return forward ? forwardMainland(v, p) : backwardMainland(v, p);
        });
    }
}

const ChuQuan* AxKlineDataPackHD::getLastChuQuan(const ChuQuan& e) const
{
    const ChuQuan* best = nullptr;
    for (const auto& c : chuQuan_)
        if (c.valueTime < e.valueTime && (!best || c.valueTime > best->valueTime))
            best = &c;
    return best;
}

const ChuQuan* AxKlineDataPackHD::getChuQuanData(std::int64_t day) const
{
    for (const auto& c : chuQuan_)
        if (c.valueTime == day)
            return &c;
    return nullptr;
}

std::int64_t AxKlineDataPackHD::findClosedChuQuanDate(std::int64_t date) const
{
    std::int64_t best = 99999999, index = -1;
    for (const auto& c : chuQuan_) {
        const std::int64_t d = std::llabs(c.valueTime - date);
        if (d < best) {
            best = d;
            index = c.index;
        }
    }
    return index;
}

std::int64_t AxKlineDataPackHD::findClosedChuQuanDateFromToday() const
{
    std::int64_t best = -1;
    for (const auto& c : chuQuan_)
        best = std::max(best, c.valueTime);
    return best;
}

std::int64_t AxKlineDataPackHD::getClosedChuQuanIndexFromDate() const
{
    if (bars_.empty())
        return -1;
    const std::int64_t latest = findClosedChuQuanDateFromToday();
    if (latest < 0)
        return std::int64_t(bars_.size());
    for (std::int64_t i = std::int64_t(bars_.size()) - 1; i >= 0; --i) {
        const std::int64_t day = dayOfBarDate(bars_[size_t(i)].m_lDate);
        if (day == latest)
            return i;
        if (day < latest)
            return i + 1;
    }
    return -1;
}

std::int64_t AxKlineDataPackHD::beChuQuan(std::int64_t n) const
{
    if (n < 0 || n >= std::int64_t(bars_.size()))
        return 0;
    const std::int64_t day = dayOfBarDate(bars_[size_t(n)].m_lDate);
    const bool newest = n + 1 >= std::int64_t(bars_.size());
    const std::int64_t next = newest ? 0 : dayOfBarDate(bars_[size_t(n + 1)].m_lDate);
    for (const auto& c : chuQuan_) {
        if (c.valueTime == day)
            return day;
        if (!newest && c.valueTime > day && c.valueTime < next)
            return c.valueTime;
    }
    return 0;
}

} // namespace ax
