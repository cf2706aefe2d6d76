#include "peer/quote/QuoteHistory.h"

#include "quote/protocol/frame/AxQuoteTypes.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxRecordLayouts.h"
#include "platform/Clock.h"

#include <QDataStream>
#include <QIODevice>
#include <QDateTime>
#include <QTimeZone>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace axpeer {

using namespace ax;

namespace {

// Little-endian writer of the peer's own bodies.
struct Out {
    QByteArray b;
    template <typename T>
    Out& le(T v)
    {
        char buf[sizeof(T)];
        qToLittleEndian(v, buf);
        b.append(buf, sizeof(T));
        return *this;
    }
    Out& f32(float v)
    {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        return le(u);
    }
    Out& code(const AxCodeInfo& c)
    {
        // Code type, then six bytes of the code (an option's code as a 32-bit number).
        le(c.codeTypePattern());
        char six[6] = {};
        if ((c.codeTypePattern() & 0xF000) == 0x7000) {
            qToLittleEndian(static_cast<std::int32_t>(c.getCode().toLongLong()), six);
        } else {
            const QByteArray u = c.getCode().toUtf8().left(6);
            std::memcpy(six, u.constData(), static_cast<std::size_t>(u.size()));
        }
        b.append(six, 6);
        return *this;
    }
    Out& zeros(int n)
    {
        b.append(QByteArray(n, '\0'));
        return *this;
    }
    // The 16-byte data head: type, index 0, operate 0, key 0, code info (or zeros).
    Out& head(std::uint16_t type, const std::optional<AxCodeInfo>& c = std::nullopt)
    {
        le(type).le(std::uint8_t{0}).le(std::uint8_t{0}).le(std::int32_t{0});
        return c ? code(*c) : zeros(8);
    }
};

// Reads little-endian values of an ask at fixed offsets.
struct In {
    const QByteArray& a;
    bool has(int offset, int n) const { return offset >= 0 && offset + n <= a.size(); }
    template <typename T>
    T at(int offset) const
    {
        return qFromLittleEndian<T>(a.constData() + offset);
    }
    std::optional<AxCodeInfo> codeAt(int offset) const
    {
        if (!has(offset, 8))
            return std::nullopt;
        const auto type = at<std::uint16_t>(offset);
        QString text;
        if ((type & 0xF000) == 0x7000) {
            text = QString::number(at<std::int32_t>(offset + 2));
        } else {
            int n = 0;
            while (n < 6 && a[offset + 2 + n] != '\0')
                ++n;
            text = QString::fromUtf8(a.constData() + offset + 2, n);
        }
        return AxCodeInfo(text, static_cast<std::int16_t>(type));
    }
};

constexpr int kAskItems = 20; // data head, item count, field count

// Minutes of a period; 0 for day, week and month.
int periodMinutes(std::uint16_t period)
{
    switch (period) {
    case 0x00C0: return 1;
    case 0x0030: return 5;
    case 0x0040: return 15;
    case 0x0050: return 30;
    case 0x0060: return 60;
    case 0x0070: return 120;
    default: return 0;
    }
}

QDate previousWeekday(QDate d)
{
    do
        d = d.addDays(-1);
    while (d.dayOfWeek() > 5);
    return d;
}

} // namespace

QuoteHistory::QuoteHistory(const QuoteFixture& fixture) : fixture_(fixture) {}

void QuoteHistory::advanceMinutes(int n)
{
    minute_ = std::clamp(minute_ + n, 0, kMinutesPerDay - 1);
}

QByteArray QuoteHistory::saveDay() const
{
    QByteArray out;
    QDataStream d(&out, QIODevice::WriteOnly);
    d << qint32(minute_) << qint32(trades_) << quint32(ticks_.size());
    for (const auto& [code, list] : ticks_) {
        d << code.getCode() << quint16(code.getCodeType()) << quint32(list.size());
        for (const Tick& t : list)
            d << qint16(t.minute) << quint8(t.direction) << quint8(t.second) << quint32(t.price) << quint32(t.volume)
              << quint32(t.bid) << quint32(t.ask) << quint32(t.openInterest);
    }
    return out;
}

bool QuoteHistory::restoreDay(const QByteArray& data)
{
    QDataStream d(data);
    qint32 minute = 0, trades = 0;
    quint32 codes = 0;
    d >> minute >> trades >> codes;
    std::map<ax::AxCodeInfo, std::vector<Tick>> ticks;
    for (quint32 i = 0; i < codes && d.status() == QDataStream::Ok; ++i) {
        QString code;
        quint16 type = 0;
        quint32 n = 0;
        d >> code >> type >> n;
        // A count is believed only as far as the bytes left can hold its ticks.
        if (d.status() != QDataStream::Ok || n > static_cast<quint32>(data.size() / 22))
            return false;
        std::vector<Tick>& list = ticks[ax::AxCodeInfo(code, type)];
        list.resize(n);
        for (Tick& t : list) {
            qint16 m = 0;
            quint8 dir = 0, sec = 0;
            d >> m >> dir >> sec >> t.price >> t.volume >> t.bid >> t.ask >> t.openInterest;
            t.minute = m;
            t.direction = dir;
            t.second = sec;
        }
    }
    if (d.status() != QDataStream::Ok || minute < 0 || minute >= kMinutesPerDay)
        return false;
    minute_ = minute;
    trades_ = trades;
    ticks_ = std::move(ticks);
    return true;
}

void QuoteHistory::startDay()
{
    minute_ = 0;
    trades_ = 0;
    ticks_.clear();
}

int QuoteHistory::clockOfMinute(int m)
{
    const int fromMidnight = m <= 120 ? 9 * 60 + 30 + m : 13 * 60 + (m - 120);
    return fromMidnight / 60 * 100 + fromMidnight % 60;
}

std::optional<std::uint32_t> QuoteHistory::minuteDate(const QDate& d, int hhmm)
{
    const std::uint64_t v = static_cast<std::uint64_t>(d.year() - 1990) * 100000000ull +
                            static_cast<std::uint64_t>(d.month()) * 1000000ull +
                            static_cast<std::uint64_t>(d.day()) * 10000ull + static_cast<std::uint64_t>(hhmm);
    if (d.year() < 1990 || v > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

void QuoteHistory::record()
{
    ++trades_;
    for (const QuoteFixture::Security& s : fixture_.securities()) {
        Tick t;
        t.minute = static_cast<std::int16_t>(minute_);
        auto& list = ticks_[s.code];
        t.second = static_cast<std::uint8_t>((list.empty() || list.back().minute != minute_) ? 0
                                                                                            : (list.back().second + 7) % 60);
        t.price = static_cast<std::uint32_t>(s.price);
        t.volume = static_cast<std::uint32_t>(s.volume);
        t.bid = static_cast<std::uint32_t>(s.price - s.tick);
        t.ask = static_cast<std::uint32_t>(s.price + s.tick);
        // Every third trade takes the bid; the others lift the ask.
        t.direction = trades_ % 3 == 0 ? 'S' : 'B';
        t.openInterest = static_cast<std::uint32_t>(1000 + trades_);
        list.push_back(t);
    }
}

const std::vector<QuoteHistory::Tick>& QuoteHistory::ticksOf(const AxCodeInfo& code) const
{
    static const std::vector<Tick> none;
    const QuoteFixture::Security* s = fixture_.find(code);
    auto it = s ? ticks_.find(s->code) : ticks_.end();
    return it == ticks_.end() ? none : it->second;
}

namespace {

// A bar's deal money goes out in thousands of the currency unit, an index's a thousand
// times coarser again: the client multiplies by 1000, and by 1000 more for an index.
std::uint32_t barMoney(const QuoteFixture::Security& s, double yuan)
{
    const bool index = ax::AxStockBasicInfo(QString(), s.code.getCode(), static_cast<std::uint16_t>(s.code.getCodeType())).index();
    return static_cast<std::uint32_t>(std::llround(yuan / (index ? 1e6 : 1e3)));
}

} // namespace

QDate QuoteHistory::tradeDate()
{
    return axp::Clock::current().wallNow().toOffsetFromUtc(8 * 3600).date();
}

QDate QuoteHistory::tradingDaysFrom(const QDate& d, int n)
{
    QDate day = d;
    const int step = n < 0 ? 1 : -1;
    for (int left = std::abs(n); left > 0;) {
        day = day.addDays(step);
        if (day.dayOfWeek() <= 5)
            --left;
    }
    return day;
}

namespace {

std::uint32_t ymd(const QDate& d) { return static_cast<std::uint32_t>(d.year() * 10000 + d.month() * 100 + d.day()); }

// A pattern position that stays in range for the days before the newest 300.
int wrapped(int i, int n) { return ((i % n) + n) % n; }

} // namespace

std::vector<QuoteHistory::Bar> QuoteHistory::dayBars(const QuoteFixture::Security& s, int count) const
{
    std::vector<Bar> bars(static_cast<std::size_t>(std::max(0, count)));
    QDate day = tradeDate();
    for (int k = 0; k < count; ++k) {
        // Position i of the newest 300 days keeps the figures of the pattern; today's is 299.
        const int i = kBarsPerPeriod - 1 - k;
        Bar& b = bars[static_cast<std::size_t>(count - 1 - k)];
        b.date = ymd(day);
        const std::int64_t close = s.prevClose + (wrapped(i * 37, 21) - 10) * s.tick;
        const std::int64_t open = close - (wrapped(i, 3) - 1) * s.tick;
        b.close = static_cast<std::uint32_t>(close);
        b.open = static_cast<std::uint32_t>(open);
        b.high = static_cast<std::uint32_t>(std::max(open, close) + s.tick);
        b.low = static_cast<std::uint32_t>(std::min(open, close) - s.tick);
        b.volume = static_cast<std::uint32_t>((1000 + wrapped(i, kBarsPerPeriod) * 10) * s.hand);
        b.money = barMoney(s, static_cast<double>(b.volume) * static_cast<double>(close) / s.unit);
        b.extra = static_cast<std::uint32_t>(wrapped(i, kBarsPerPeriod));
        day = previousWeekday(day);
    }
    if (count > 0) {
        // Today's bar follows the trading day.
        Bar& t = bars.back();
        t.open = static_cast<std::uint32_t>(s.open);
        t.high = static_cast<std::uint32_t>(s.high);
        t.low = static_cast<std::uint32_t>(s.low);
        t.close = static_cast<std::uint32_t>(s.price);
        t.volume = static_cast<std::uint32_t>(s.volume);
        t.money = barMoney(s, s.amount);
    }
    return bars;
}

std::vector<QuoteHistory::Bar> QuoteHistory::barsOf(const AxCodeInfo& code, std::uint16_t period) const
{
    std::vector<Bar> bars;
    const QuoteFixture::Security* s = fixture_.find(code);
    if (!s)
        return bars;
    if (period == 0x0010)
        return dayBars(*s, kBarsPerPeriod);
    if (period == 0x0080 || period == 0x0090) {
        // Weeks (ISO) or months of day bars, newest first, each dated by its last day.
        const bool week = period == 0x0080;
        const std::vector<Bar> days = dayBars(*s, kBarsPerPeriod * (week ? 5 : 23) + 23);
        auto key = [week](std::uint32_t date) {
            const QDate d(int(date / 10000), int(date / 100 % 100), int(date % 100));
            int year = d.year();
            const int n = week ? d.weekNumber(&year) : d.month();
            return year * 100 + n;
        };
        int currentKey = -1;
        for (auto it = days.rbegin(); it != days.rend(); ++it) {
            const int k = key(it->date);
            if (k != currentKey) {
                if (static_cast<int>(bars.size()) == kBarsPerPeriod)
                    break;
                currentKey = k;
                bars.push_back(*it);
                continue;
            }
            // An earlier day of the same period: it opened the period.
            Bar& b = bars.back();
            b.open = it->open;
            b.high = std::max(b.high, it->high);
            b.low = std::min(b.low, it->low);
            b.volume += it->volume;
            b.money += it->money;
        }
        std::reverse(bars.begin(), bars.end());
        for (std::size_t i = 0; i < bars.size(); ++i)
            bars[i].extra = static_cast<std::uint32_t>(i);
        return bars;
    }
    const int step = periodMinutes(period);
    if (step == 0)
        return bars;
    // Today's bars are made of the day's trades, one per `step` minutes up to the minute
    // traded now (the last one still forming), as the trend is; the days before end at
    // their close, a pattern around the previous close.
    std::vector<Bar> today;
    const QDate date = tradeDate();
    const auto& ticks = ticksOf(code);
    std::uint32_t volumeBefore = 0;
    auto tick = ticks.begin();
    for (int from = 0; from <= minute_ && from < kMinutesPerDay; from += step) {
        Bar b;
        bool traded = false;
        std::uint32_t volume = volumeBefore;
        for (; tick != ticks.end() && tick->minute < from + step && tick->minute <= minute_; ++tick) {
            if (tick->minute < from)
                continue;
            if (!traded) {
                b.open = b.high = b.low = tick->price;
                traded = true;
            }
            b.high = std::max(b.high, tick->price);
            b.low = std::min(b.low, tick->price);
            b.close = tick->price;
            volume = tick->volume;
        }
        if (!traded)
            continue;
        b.date = minuteDate(date, clockOfMinute(std::min(from + step, kMinutesPerDay))).value_or(0);
        b.volume = volume - volumeBefore;
        volumeBefore = volume;
        b.money = barMoney(*s, static_cast<double>(b.volume) * static_cast<double>(b.close) / s->unit);
        today.push_back(b);
    }
    const int earlier = kBarsPerPeriod - static_cast<int>(today.size());
    std::vector<std::uint32_t> dates;
    QDate day = previousWeekday(date);
    int endMinute = kMinutesPerDay;
    for (int i = 0; i < earlier; ++i) {
        dates.push_back(minuteDate(day, clockOfMinute(endMinute)).value_or(0));
        endMinute -= step;
        if (endMinute <= 0) {
            endMinute = kMinutesPerDay;
            day = previousWeekday(day);
        }
    }
    std::reverse(dates.begin(), dates.end());
    for (int i = 0; i < earlier; ++i) {
        Bar b;
        b.date = dates[static_cast<std::size_t>(i)];
        // The last bar before today closes at the previous close.
        const int k = earlier - 1 - i;
        const std::int64_t close = k == 0 ? s->prevClose : s->prevClose + ((k * 37) % 21 - 10) * s->tick;
        const std::int64_t open = close - ((k % 3) - 1) * s->tick;
        b.close = static_cast<std::uint32_t>(close);
        b.open = static_cast<std::uint32_t>(open);
        b.high = static_cast<std::uint32_t>(std::max(open, close) + s->tick);
        b.low = static_cast<std::uint32_t>(std::min(open, close) - s->tick);
        b.volume = static_cast<std::uint32_t>((1000 + i * 10) * s->hand);
        b.money = barMoney(*s, static_cast<double>(b.volume) * static_cast<double>(close) / s->unit);
        bars.push_back(b);
    }
    bars.insert(bars.end(), today.begin(), today.end());
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i].extra = static_cast<std::uint32_t>(i);
    return bars;
}

std::vector<std::pair<std::int32_t, std::uint32_t>> QuoteHistory::trendOf(const AxCodeInfo& code) const
{
    std::vector<std::pair<std::int32_t, std::uint32_t>> points(static_cast<std::size_t>(minute_ + 1), {0, 0});
    std::uint32_t volume = 0;
    const auto& ticks = ticksOf(code);
    auto it = ticks.begin();
    for (int m = 0; m <= minute_; ++m) {
        std::int32_t price = 0;
        for (; it != ticks.end() && it->minute == m; ++it) {
            price = static_cast<std::int32_t>(it->price);
            volume = it->volume;
        }
        points[static_cast<std::size_t>(m)] = {price, volume};
    }
    return points;
}

std::optional<QByteArray> QuoteHistory::klineAnswer(const QByteArray& ask) const
{
    // Item: periodNum i16, size i16, beginPosition i32, day i16, period u16, code 8.
    In in{ask};
    if (!in.has(kAskItems, 20))
        return std::nullopt;
    const auto begin = std::max<std::int64_t>(0, in.at<std::int32_t>(kAskItems + 4));
    const auto count = std::max<std::int64_t>(0, in.at<std::int16_t>(kAskItems + 8));
    const auto period = in.at<std::uint16_t>(kAskItems + 10);
    const auto code = in.codeAt(kAskItems + 12);
    const std::vector<Bar> all = barsOf(*code, period);
    // `begin` newest bars are passed over; the run ends there.
    const std::int64_t end = std::max<std::int64_t>(0, static_cast<std::int64_t>(all.size()) - begin);
    const std::int64_t first = std::max<std::int64_t>(0, end - count);
    Out out;
    out.head(AxQuoteReqType::KLine, code);
    out.le(static_cast<std::int32_t>(end - first));
    for (std::int64_t i = first; i < end; ++i) {
        const Bar& b = all[static_cast<std::size_t>(i)];
        out.le(b.date).le(b.open).le(b.high).le(b.low).le(b.close).le(b.money).le(b.volume).le(b.extra);
    }
    return out.b;
}

} // namespace axpeer

namespace axpeer {

namespace {

// Other data: time, second, current, outside, inside, data1, data2.
void appendOther(Out& out, const QuoteFixture::Security& s, int minute)
{
    out.le(static_cast<std::int16_t>(minute)).le(std::uint16_t{0});
    out.le(static_cast<std::uint32_t>(s.hand)).le(static_cast<std::uint32_t>(s.volume / 2))
        .le(static_cast<std::uint32_t>(s.volume - s.volume / 2)).le(std::int32_t{0}).le(std::int32_t{0});
}

void appendSlot(Out& out, const QuoteFixture::Security& s, int slotSize)
{
    QByteArray slot(slotSize, '\0');
    if (const AxRecordLayout* l = QuoteHistory::slotRecord(s.code.codeTypePattern(), slotSize)) {
        AxRecordValues v(*l);
        QuoteFixture::fillRecord(s, v);
        l->encode(v, reinterpret_cast<std::uint8_t*>(slot.data()));
    }
    out.b.append(slot);
}

void appendTick(Out& out, const QuoteHistory::Tick& t)
{
    out.le(t.minute).le(t.direction).le(t.second).le(t.price).le(t.volume).le(t.bid).le(t.ask).le(t.openInterest);
}

} // namespace

const AxRecordLayout* QuoteHistory::slotRecord(std::uint16_t t, int slotSize)
{
    const bool ext = slotSize > 112;
    const std::uint16_t market = t & 0xF000, bourse = t & 0xFF00, kind = t & 0x00FF;
    const AxRecordLayout* l = nullptr;
    switch (market) {
    case 0x1000:
    case 0x3000:
        if (ext)
            l = kind == 0 ? &axIndexRealtimeExtLayout() : &axStockRealtimeExtLayout();
        else
            l = kind == 0 ? &axIndexRealtimeLayout() : &axStockRealtimeLayout();
        break;
    case 0x2000: l = ext ? &axHongKongRealtimeExtLayout() : &axHongKongRealtimeLayout(); break;
    case 0x9000: l = ext ? nullptr : &axUsStockRealtimeLayout(); break;
    case 0x4000: l = &axFuturesRealtimeLayout(); break;
    case 0x8000: l = &axForexRealtimeLayout(); break;
    case 0x6000: l = ext ? (bourse == 0x6100 ? &axSpotRealtimeLayout() : &axCommoditiesRealtimeLayout()) : nullptr; break;
    case 0x5000:
        if (bourse == 0x5100)
            l = ext ? &axIndexRealtimeExtLayout() : &axIndexRealtimeLayout();
        else if (bourse == 0x5300 || bourse == 0x5400)
            l = &axFuturesRealtimeLayout();
        break;
    case 0x7000: l = &axOptionRealtimeLayout(); break;
    default: break;
    }
    return l && l->length() <= slotSize ? l : nullptr;
}

std::optional<QByteArray> QuoteHistory::trendAnswer(const QByteArray& ask, bool ext) const
{
    In in{ask};
    const auto code = in.codeAt(kAskItems);
    const QuoteFixture::Security* s = code ? fixture_.find(*code) : nullptr;
    if (!s)
        return std::nullopt;
    const auto points = trendOf(s->code);
    Out out;
    out.head(ext ? AxQuoteReqType::TrendExt : AxQuoteReqType::Trend, s->code);
    out.le(static_cast<std::uint16_t>(points.size())).le(std::uint16_t{0});
    appendOther(out, *s, minute_);
    appendSlot(out, *s, ext ? 136 : 112);
    for (const auto& [price, volume] : points) {
        if (ext)
            out.le(std::int16_t{20}).le(std::int16_t{1});
        out.le(price).le(volume);
        if (ext)
            out.le(std::uint32_t{0}).le(std::uint32_t{0});
    }
    return out.b;
}

std::optional<QByteArray> QuoteHistory::leadAnswer(const QByteArray& ask) const
{
    In in{ask};
    const auto code = in.codeAt(kAskItems);
    const QuoteFixture::Security* s = code ? fixture_.find(*code) : nullptr;
    if (!s)
        return std::nullopt;
    const auto points = trendOf(s->code);
    Out out;
    out.head(AxQuoteReqType::Lead, s->code);
    QByteArray index(80, '\0');
    AxRecordValues v(axIndexRealtimeLayout());
    QuoteFixture::fillRecord(*s, v);
    axIndexRealtimeLayout().encode(v, reinterpret_cast<std::uint8_t*>(index.data()));
    out.b.append(index);
    out.le(static_cast<std::int16_t>(points.size())).le(std::uint16_t{0});
    // A minute without a trade keeps the lead of the last price traded.
    std::int64_t last = s->prevClose;
    for (const auto& [price, volume] : points) {
        if (price != 0)
            last = price;
        const QuoteFixture::Lead l = QuoteFixture::leadOf(*s, last);
        out.le(price).le(static_cast<std::int32_t>(volume)).le(l.lead).le(l.riseTrend).le(l.fallTrend).le(std::uint16_t{0});
    }
    return out.b;
}

std::optional<QByteArray> QuoteHistory::latestTicksAnswer(const QByteArray& ask) const
{
    In in{ask};
    if (!in.has(kAskItems, 12))
        return std::nullopt;
    const auto code = in.codeAt(kAskItems);
    const auto count = std::max<std::int64_t>(0, in.at<std::int16_t>(kAskItems + 8));
    const auto& ticks = ticksOf(*code);
    const std::int64_t n = std::min<std::int64_t>(count, static_cast<std::int64_t>(ticks.size()));
    Out out;
    out.head(AxQuoteReqType::LimitTick, code);
    out.le(static_cast<std::uint16_t>(n));
    if (n)
        out.le(std::uint16_t{0});
    for (auto it = ticks.end() - n; it != ticks.end(); ++it)
        appendTick(out, *it);
    return out.b;
}

std::optional<QByteArray> QuoteHistory::minutePageAnswer(const QByteArray& ask) const
{
    In in{ask};
    if (!in.has(kAskItems, 16))
        return std::nullopt;
    const auto code = in.codeAt(kAskItems);
    const int from = in.at<std::int16_t>(kAskItems + 8) - 1;
    const auto skip = std::max<std::int64_t>(0, in.at<std::int16_t>(kAskItems + 10));
    const auto count = std::max<std::int64_t>(0, in.at<std::int16_t>(kAskItems + 12));
    std::vector<Tick> page;
    for (const Tick& t : ticksOf(*code))
        if (t.minute >= from)
            page.push_back(t);
    const auto total = static_cast<std::uint32_t>(page.size());
    const std::int64_t first = std::min<std::int64_t>(skip, static_cast<std::int64_t>(page.size()));
    const std::int64_t last = std::min<std::int64_t>(first + count, static_cast<std::int64_t>(page.size()));
    Out out;
    out.head(AxQuoteReqType::MinutePageTick, code);
    out.le(total).le(static_cast<std::uint32_t>(last - first));
    for (std::int64_t i = last - 1; i >= first; --i)
        appendTick(out, page[static_cast<std::size_t>(i)]);
    return out.b;
}

} // namespace axpeer

namespace axpeer {

namespace {

qint64 exchangeMidnight(const QDate& d)
{
    return QDateTime(d, QTime(0, 0), QTimeZone(8 * 3600)).toSecsSinceEpoch();
}

std::vector<AxCodeInfo> codesOf(const QByteArray& ask)
{
    std::vector<AxCodeInfo> codes;
    In in{ask};
    for (int at = kAskItems; in.has(at, 8); at += 8)
        codes.push_back(*in.codeAt(at));
    return codes;
}

} // namespace

std::vector<QuoteHistory::XREvent> QuoteHistory::exRightsOf(const AxCodeInfo& code)
{
    // Trading days before today (negative: after): one event beyond the day bars a
    // first page holds, one inside it, and one still to come.
    const QDate today = tradeDate();
    if (code.getCode() == QLatin1String("600000"))
        return {{tradingDaysFrom(today, 227), 0.3f, 0, 0, 0.41f}, {tradingDaysFrom(today, 2), 0, 0.1f, 8.5f, 0.2f}};
    if (code.getCode() == QLatin1String("000001"))
        return {{tradingDaysFrom(today, -9), 0, 0, 0, 0.719f}};
    return {};
}

std::vector<QuoteHistory::XREventHK> QuoteHistory::exRightsHKOf(const AxCodeInfo& code)
{
    if (code.getCode() == QLatin1String("00700"))
        return {{static_cast<std::int32_t>(ymd(tradingDaysFrom(tradeDate(), 272))), 2.4f, 0.9937f},
                {static_cast<std::int32_t>(ymd(tradingDaysFrom(tradeDate(), 11))), 3.4f, 0.9911f}};
    return {};
}

std::optional<QByteArray> QuoteHistory::exRightsAnswer(const QByteArray& ask, bool hongKong) const
{
    std::vector<const QuoteFixture::Security*> found;
    for (const AxCodeInfo& c : codesOf(ask))
        if (const QuoteFixture::Security* s = fixture_.find(c))
            found.push_back(s);
    Out out;
    out.head(hongKong ? AxQuoteReqType::SimpleXRHK : AxQuoteReqType::SimpleXR);
    out.le(static_cast<std::uint16_t>(found.size()));
    if (!hongKong)
        out.le(std::uint8_t{1});
    out.le(static_cast<std::int16_t>(found.size()));
    for (const QuoteFixture::Security* s : found) {
        out.code(s->code);
        if (hongKong) {
            const auto events = exRightsHKOf(s->code);
            out.le(static_cast<std::uint16_t>(events.size())).le(std::uint16_t{0});
            for (const XREventHK& e : events)
                out.f32(0).f32(0).f32(e.cashDividend).le(e.exDate).le(e.exDate - 1).le(e.exDate + 20).le(std::int32_t{0})
                    .f32(e.factor);
        } else {
            const auto events = exRightsOf(s->code);
            out.le(static_cast<std::uint16_t>(events.size())).le(std::uint16_t{0});
            for (const XREvent& e : events)
                // The rights price in thousandths, the scale of the bars' prices; the
                // dividend in currency units.
                out.le(static_cast<std::int32_t>(exchangeMidnight(e.day))).f32(e.bonus).f32(e.rights)
                    .f32(e.rightsPrice * 1000.f).f32(e.dividend);
        }
    }
    return out.b;
}

const AxRecordLayout* QuoteHistory::hisSlotRecord(std::uint16_t t)
{
    const std::uint16_t kind = t & 0x00FF;
    switch (t & 0xF000) {
    case 0x1000:
    case 0x3000:
        if (kind == 0)
            return &axIndexRealtimeLayout();
        if ((kind >= 1 && kind <= 10) || kind == 13 || kind == 17)
            return &axStockRealtimeLayout();
        return nullptr;
    case 0x4000:
    case 0x5000: return &axFuturesRealtimeLayout();
    case 0x2000: return &axHongKongRealtimeLayout();
    case 0x8000: return &axForexRealtimeLayout();
    default: return nullptr; // the option record (132 bytes) does not fit the slot
    }
}

std::optional<QByteArray> QuoteHistory::hisTrendAnswer(const QByteArray& ask) const
{
    In in{ask};
    if (!in.has(kAskItems, 12))
        return std::nullopt;
    const auto code = in.codeAt(kAskItems);
    const QuoteFixture::Security* s = fixture_.find(*code);
    if (!s)
        return std::nullopt;
    const auto day = in.at<std::uint32_t>(kAskItems + 8);
    Out out;
    out.head(AxQuoteReqType::HisTrend, s->code);
    out.le(day).le(static_cast<std::uint32_t>(s->prevClose));
    QByteArray slot(112, '\0');
    if (const AxRecordLayout* l = hisSlotRecord(s->code.codeTypePattern())) {
        AxRecordValues v(*l);
        QuoteFixture::fillRecord(*s, v);
        l->encode(v, reinterpret_cast<std::uint8_t*>(slot.data()));
    }
    out.b.append(slot);
    out.le(static_cast<std::int16_t>(kMinutesPerDay)).le(std::uint16_t{0});
    for (int m = 0; m < kMinutesPerDay; ++m) {
        const auto price = static_cast<std::uint32_t>(s->prevClose + ((m * 13 + static_cast<int>(day % 7)) % 9 - 4) * s->tick);
        out.le(price).le(static_cast<std::uint32_t>((m + 1) * 100 * s->hand)).f32(static_cast<float>(price))
            .le(static_cast<std::uint32_t>(m)).le(static_cast<std::uint32_t>(2 * m));
    }
    return out.b;
}

std::vector<std::tuple<std::uint32_t, std::uint32_t, std::int64_t>> QuoteHistory::auctionOf(const AxCodeInfo& code) const
{
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::int64_t>> steps;
    const QuoteFixture::Security* s = fixture_.find(code);
    if (!s)
        return steps;
    // An auction item's own bids, as they came.
    if (!s->listing.empty())
        return s->bids;
    const QDate d = tradeDate();
    for (int i = 0; i < kAuctionSteps; ++i) {
        const QTime t = QTime(9, 15).addSecs(10 * i);
        steps.emplace_back(static_cast<std::uint32_t>(d.year() * 10000 + d.month() * 100 + d.day()),
                           static_cast<std::uint32_t>(t.hour() * 10000 + t.minute() * 100 + t.second()),
                           s->prevClose + (i % 5 - 2) * s->tick);
    }
    return steps;
}

std::optional<QByteArray> QuoteHistory::auctionAnswer(const QByteArray& ask) const
{
    In in{ask};
    if (!in.has(kAskItems, 12))
        return std::nullopt;
    const auto code = in.codeAt(kAskItems);
    const auto offset = in.at<std::uint16_t>(kAskItems + 8);
    const auto count = in.at<std::uint16_t>(kAskItems + 10);
    const auto steps = auctionOf(*code);
    const std::size_t first = std::min<std::size_t>(offset, steps.size());
    const std::size_t last = std::min<std::size_t>(first + count, steps.size());
    Out out;
    out.head(AxQuoteReqType::DynAuctionTick, code);
    out.le(static_cast<std::uint16_t>(last - first)).le(std::uint16_t{0});
    for (std::size_t i = first; i < last; ++i) {
        const auto& [d, t, p] = steps[i];
        out.le(d).le(t).le(p);
    }
    return out.b;
}

std::optional<QByteArray> QuoteHistory::ddxAnswer(const QByteArray& ask) const
{
    In in{ask};
    const auto code = in.codeAt(kAskItems);
    if (!code || !fixture_.find(*code))
        return std::nullopt;
    Out out;
    out.head(0);
    out.le(std::int16_t{1}).le(std::uint16_t{0}).code(*code).f32(0.5f).f32(-1.25f).f32(3.0f);
    return out.b;
}

std::optional<QByteArray> QuoteHistory::investAnswer(const QByteArray& ask) const
{
    // Code info (when set), period, begin, count, cycle: the cycle ends the item.
    In in{ask};
    if (!in.has(kAskItems, 8))
        return std::nullopt;
    const int end = static_cast<int>(ask.size());
    const int months = std::clamp<int>(in.at<std::int16_t>(end - 2), 0, 120);
    const std::optional<AxCodeInfo> code = end - kAskItems >= 16 ? in.codeAt(kAskItems) : std::nullopt;
    const QuoteFixture::Security* s = code ? fixture_.find(*code) : nullptr;
    if (!s)
        s = fixture_.find(AxCodeInfo(QStringLiteral("1A0001"), 0x1100));
    std::vector<QDate> days;
    for (QDate d = tradeDate().addMonths(-months).addDays(1); d <= tradeDate(); d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            days.push_back(d);
    Out out;
    out.head(0);
    out.le(static_cast<std::uint16_t>(days.size())).le(std::uint16_t{0});
    int i = 0;
    for (const QDate& d : days) {
        const auto close = static_cast<std::uint32_t>(s->prevClose + (i % 7 - 3) * s->tick);
        const auto tick = static_cast<std::uint32_t>(s->tick);
        // Rising and falling days in turn: the open a tick under or over the close.
        const std::uint32_t open = i % 2 == 0 ? close - tick : close + tick;
        out.le(static_cast<std::uint32_t>(d.year() * 10000 + d.month() * 100 + d.day()))
            .le(open).le(close + tick).le(close - tick)
            .le(close).le(static_cast<std::uint32_t>(1000 + i)).le(static_cast<std::uint32_t>(100 + i)).le(std::uint32_t{0});
        out.le(static_cast<std::uint8_t>(i % 3)).le(std::int32_t{0xFF0000});
        out.le(std::uint8_t{1}).le(std::int32_t{0x00FF00});
        out.le(std::uint8_t{2}).le(std::int32_t{0x0000FF});
        out.le(std::uint8_t{3}).le(static_cast<std::int32_t>(0x7F123456));
        ++i;
    }
    return out.b;
}

} // namespace axpeer
