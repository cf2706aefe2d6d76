#include "peer/quote/QuoteFixture.h"

#include "peer/quote/QuoteWire.h"
#include "quote/protocol/frame/AxQuoteDatahead.h"
#include "quote/protocol/model/AxSimpleInit.h"
#include "quote/protocol/records/AxCapitalFlow.h"
#include "quote/protocol/records/AxRealtime.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace axpeer {

using namespace ax;

namespace {

QByteArray bytesOf(const AxByteData& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), b.getDatalen());
}

void appendHead(AxByteData& out, std::uint16_t type)
{
    AxQuoteDatahead h;
    h.setType(type);
    h.writeTo(out);
}

// A security at a real previous close and tick, held in its type's price unit.
QuoteFixture::Security sec(const char* code, std::uint16_t type, const char* name, double prev, double tick,
                           std::int32_t hand = 100)
{
    QuoteFixture::Security s;
    s.code = AxCodeInfo(QString::fromUtf8(code), static_cast<std::int16_t>(type));
    s.name = QString::fromUtf8(name);
    std::tie(s.unit, s.decimals) = QuoteFixture::priceUnitAndDecimals(type);
    s.prevClose = s.open = s.price = s.high = s.low = std::llround(prev * s.unit);
    s.hand = hand;
    s.tick = std::llround(tick * s.unit);
    s.shares = 100000;
    s.eps = 0.5f;
    return s;
}

// Prefixes of subscription codes by bourse.
const std::map<QString, std::uint16_t>& prefixes()
{
    static const std::map<QString, std::uint16_t> m = {
        {"SH", 0x1100}, {"SZ", 0x1200}, {"HM", 0x2100}, {"HI", 0x2300}, {"HE", 0x2200}, {"HS", 0x2600},
        {"F1", 0x4100}, {"F2", 0x4200}, {"F3", 0x4300}, {"F4", 0x4500}, {"CC", 0x3300}, {"OS", 0x7100},
        {"OZ", 0x7200},
    };
    return m;
}

// The value of field `id` for `s`, in the wire form of the peer's own table.
void appendFieldValue(const QuoteFixture::Security& s, int id, AxByteData& out)
{
    using quotewire::FieldWire;
    auto text = [&](const QByteArray& bytes) {
        const QByteArray b = bytes.left(255);
        out.writeValue(static_cast<std::uint8_t>(b.size()));
        out.write(b.constData(), static_cast<int>(b.size()));
    };
    // Bid level n (1..5): price n ticks below, volume n lots; ask level n: n ticks
    // above, n + 1 lots (as the realtime records).
    std::int64_t iv = 0;
    double fv = 0;
    QByteArray tv;
    if (id >= 52 && id <= 61) {
        const int n = (id - 52) / 2 + 1;
        iv = id % 2 == 0 ? (s.beforeOpen ? 0 : s.price - n * s.tick) : std::int64_t{n} * s.hand;
    } else if (id >= 62 && id <= 71) {
        const int n = (id - 62) / 2 + 1;
        iv = id % 2 == 0 ? (s.beforeOpen ? 0 : s.price + n * s.tick) : std::int64_t{n + 1} * s.hand;
    }
    switch (id) {
    case 1: tv = s.name.toUtf8(); break;
    case -17: tv = (s.name + QStringLiteral(" ") + s.code.getCode()).toUtf8(); break;
    case -18: tv = QStringLiteral("T%1").arg(s.code.codeTypePattern(), 4, 16, QLatin1Char('0')).toUtf8(); break;
    case 113: tv = QByteArrayLiteral("42 lots"); break;
    case 2: case 77: case -2: iv = s.prevClose; break;
    case 3: iv = s.volume / 5; break;
    case 4: fv = static_cast<double>(s.prevClose * 11 / 10); break;
    case 5: fv = static_cast<double>(s.prevClose * 9 / 10); break;
    case 6: iv = 20240331; break;
    case 7: fv = 4; break;
    case 8: fv = s.shares * 2; break;
    case 12: case 14: fv = s.shares; break;
    case 40: fv = s.eps; break;
    case 41: fv = 5.0; break;
    case 46: iv = s.beforeOpen ? 0 : s.open; break;
    case 47: iv = s.high; break;
    case 48: iv = s.low; break;
    case 49: case 78: case -1: iv = s.price; break;
    case 50: iv = s.volume; break;
    case 51: fv = s.amount; break;
    case 72: iv = s.hand; break;
    case 84: iv = 1200; break;
    case 93: iv = 570; break;
    case 94: iv = 30; break;
    case 95: iv = 20; break;
    case 96: iv = 50; break;
    case 98: iv = 1000; break;
    case 99: iv = s.hand; break;
    case 100: iv = s.volume / 2; break;
    case 101: iv = s.volume - s.volume / 2; break;
    case 106: fv = 25; break;
    // A connect Hong Kong stock's fundamentals: dividend, market value, P/E, yield.
    case 31: fv = s.code.codeTypePattern() == 0x2601 ? 1.2 : 0; break;
    case 17: fv = s.code.codeTypePattern() == 0x2601 ? s.shares * 3 : 0; break;
    case 44: fv = s.code.codeTypePattern() == 0x2601 ? 15.5 : 0; break;
    case 42: fv = s.code.codeTypePattern() == 0x2601 ? 2.4 : 0; break;
    case -3: iv = 10; break;
    case -5: iv = 20240603; break;
    case -16: iv = 7; break;
    case -22: iv = -1500; break; // a premium rate below zero
    default:
        // Skipped ids carry a few bytes the client passes over.
        if (quotewire::fieldWire(id) == FieldWire::Text && id != 1 && id != -17 && id != -18)
            tv = QByteArrayLiteral("skip");
        break;
    }
    switch (quotewire::fieldWire(id)) {
    case FieldWire::Text: text(tv); break;
    case FieldWire::I32: out.writeValue(static_cast<std::int32_t>(iv)); break;
    case FieldWire::U32: out.writeValue(static_cast<std::uint32_t>(iv)); break;
    case FieldWire::I16: out.writeValue(static_cast<std::int16_t>(iv)); break;
    case FieldWire::U8: out.writeValue(static_cast<std::uint8_t>(iv)); break;
    case FieldWire::I64: out.writeValue(static_cast<std::int64_t>(iv)); break;
    case FieldWire::F32: out.writeValue(static_cast<float>(fv)); break;
    case FieldWire::Code: s.code.writeTo(out); break;
    case FieldWire::Option: {
        QByteArray record;
        if (s.code.getMarket() == static_cast<std::int16_t>(AxMarket::Option)) {
            quotewire::OptionTerms o;
            o.exerciseDate = o.expireDate = o.endDate = 20240626;
            o.startDate = 20231026;
            o.optionType = QByteArrayLiteral("E");
            o.callPut = QByteArrayLiteral("C");
            o.securityName = QStringLiteral("50ETF");
            o.securityCode = QStringLiteral("510050");
            o.exercisePrice = 25000; // 2.5000 at the option's unit of 10000
            o.statusFlag = QStringLiteral("A");
            o.optionUnit = 10000;
            o.preClosePrice = static_cast<std::int32_t>(s.prevClose);
            o.hand = s.hand;
            record = quotewire::optionRecord(o);
        }
        out.writeValue(static_cast<std::uint16_t>(record.size()));
        out.write(record.constData(), static_cast<int>(record.size()));
        break;
    }
    }
}

// Sessions of a type, with the time-zone segment second to last and, for a type with
// a decimals marker, the marker last.
std::vector<AxSecuTimeType> segmentsOf(std::uint16_t type, int decimals)
{
    std::vector<AxSecuTimeType> sessions;
    AxSecuTimeType zone(800, 0);
    switch (type & 0xF000) {
    case 0x2000: sessions = {{570, 720}, {780, 960}}; break;
    case 0x9000:
        sessions = {{570, 960}};
        zone = AxSecuTimeType(-500, 0);
        break;
    case 0x4000: sessions = {{555, 690}, {780, 900}}; break;
    case 0x8000: return {{0, 1440}}; // one session, no zone
    default: sessions = {{570, 690}, {780, 900}}; break;
    }
    std::vector<AxSecuTimeType> segs = sessions;
    if (decimals >= 0) {
        segs.push_back(zone);
        segs.emplace_back(0, static_cast<std::int16_t>(decimals));
    } else {
        segs.insert(segs.end() - 1, zone);
    }
    return segs;
}

} // namespace

std::pair<std::int32_t, int> QuoteFixture::priceUnitAndDecimals(std::uint16_t type)
{
    // Futures tick 0.2 (one decimal), options 0.0001 (four decimals at unit 10000);
    // a global index shows two decimals. Foreign exchange counts in units of 10000.
    switch (type) {
    case 0x4101: return {1000, 1};
    case 0x4501: return {1000, 1}; // index futures alike
    case 0x7100: return {10000, 4};
    case 0x7200: return {10000, 4}; // Shenzhen options alike
    case 0x2300: return {1000, 2};
    default: return {(type & 0xF000) == 0x8000 ? 10000 : 1000, -1};
    }
}

QuoteFixture::QuoteFixture()
{
    securities_ = {
        sec("1A0001", 0x1100, "上证指数", 3200.00, 1.00),
        sec("600000", 0x1101, "鹏丰银行", 10.00, 0.01),
        sec("600036", 0x1101, "泽顺银行", 35.00, 0.01),
        sec("510050", 0x1104, "50ETF", 2.500, 0.001),
        sec("2A01", 0x1200, "深证成指", 11000.00, 3.00),
        sec("000001", 0x1201, "沛安银行", 12.00, 0.01),
        sec("00700", 0x2100, "棠星控股", 380.0, 0.2),
        sec("HSI", 0x2300, "恒生指数", 18000.00, 0.01),
        sec("IF2406", 0x4501, "沪深300期指2406", 3600.0, 0.2, 1),
        sec("10000001", 0x7100, "50ETF购6月2500", 0.1500, 0.0001, 10000),
        sec("AU9999", 0x6100, "黄金9999", 450.00, 0.01),
        sec("CL", 0x6200, "原油", 80.00, 0.01),
        sec("USDCNY", 0x8100, "美元人民币", 7.2000, 0.0001, 1),
        sec("AAPL", 0x9101, "蓬果", 190.00, 0.01, 1),
        sec("DJI", 0x5100, "道琼斯", 39000.00, 0.01),
    };
}

const QuoteFixture::Security* QuoteFixture::find(const AxCodeInfo& code) const
{
    for (const Security& s : securities_)
        if (s.code.getCodeType() == code.getCodeType() &&
            s.code.getCode().compare(code.getCode(), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QuoteFixture::Security* QuoteFixture::find(const AxCodeInfo& code)
{
    return const_cast<Security*>(std::as_const(*this).find(code));
}

void QuoteFixture::step()
{
    static constexpr int pattern[] = {1, 1, -1, 2, -3, 1, -1, 0};
    ++steps_;
    for (Security& s : securities_) {
        // An auction item's price moves only with its bids.
        if (!s.listing.empty())
            continue;
        int ticks = pattern[(steps_ + s.phase) % 8];
        std::int64_t lots = 100;
        if (walk_) {
            // xorshift32: the same seed replays the same day.
            auto next = [this] {
                walk_ ^= walk_ << 13;
                walk_ ^= walk_ >> 17;
                walk_ ^= walk_ << 5;
                return walk_;
            };
            ticks = static_cast<int>(next() % 5) - 2;
            const std::int64_t band = s.prevClose * 9 / 100;
            if (s.price + ticks * s.tick > s.prevClose + band)
                ticks = -1;
            else if (s.price + ticks * s.tick < s.prevClose - band)
                ticks = 1;
            lots = 1 + static_cast<std::int64_t>(next() % 40);
        }
        s.price = std::max<std::int64_t>(s.tick, s.price + ticks * s.tick);
        s.high = std::max(s.high, s.price);
        s.low = std::min(s.low, s.price);
        s.volume += lots * s.hand;
        s.amount += static_cast<double>(s.price) / s.unit * static_cast<double>(lots * s.hand);
    }
}

void QuoteFixture::startDay()
{
    for (Security& s : securities_) {
        s.open = s.price = s.high = s.low = s.prevClose;
        s.volume = 0;
        s.amount = 0;
    }
}

QByteArray QuoteFixture::saveDay() const
{
    QByteArray out;
    QDataStream d(&out, QIODevice::WriteOnly);
    d << quint32(steps_) << quint32(walk_) << quint32(securities_.size());
    for (const Security& s : securities_)
        d << s.code.getCode() << quint16(s.code.getCodeType()) << qint64(s.open) << qint64(s.price) << qint64(s.high)
          << qint64(s.low) << qint64(s.volume) << s.amount;
    return out;
}

bool QuoteFixture::restoreDay(const QByteArray& data)
{
    QDataStream d(data);
    quint32 steps = 0, walk = 0, n = 0;
    d >> steps >> walk >> n;
    struct Moving {
        qint64 open, price, high, low, volume;
        double amount;
    };
    std::map<std::pair<QString, quint16>, Moving> read;
    for (quint32 i = 0; i < n && d.status() == QDataStream::Ok; ++i) {
        QString code;
        quint16 type = 0;
        Moving m{};
        d >> code >> type >> m.open >> m.price >> m.high >> m.low >> m.volume >> m.amount;
        read[{code, type}] = m;
    }
    if (d.status() != QDataStream::Ok)
        return false;
    steps_ = static_cast<int>(steps);
    if (walk_ && walk)
        walk_ = walk;
    for (Security& s : securities_) {
        const auto it = read.find({s.code.getCode(), quint16(s.code.getCodeType())});
        if (it == read.end())
            continue;
        s.open = it->second.open;
        s.price = it->second.price;
        s.high = it->second.high;
        s.low = it->second.low;
        s.volume = it->second.volume;
        s.amount = it->second.amount;
    }
    return true;
}

void QuoteFixture::addShanghaiStocks()
{
    for (int i = 0; i < 50; ++i) {
        const AxCodeInfo code(QString::number(600100 + i), 0x1101);
        if (find(code))
            continue;
        Security s = sec("600100", 0x1101, "", 10.00, 0.01);
        s.code = code;
        s.name = QStringLiteral("沪股%1").arg(i);
        s.prevClose = s.open = (10000 + 370 * i) * s.unit / 1000;
        const int permille = (i * 17) % 41 - 20;
        s.price = s.prevClose + s.prevClose * permille / 1000;
        s.high = std::max(s.prevClose, s.price);
        s.low = std::min(s.prevClose, s.price);
        s.volume = 12345LL * (i + 1);
        s.amount = static_cast<double>(s.volume * s.price / 10);
        s.phase = i;
        securities_.push_back(s);
    }
}

std::span<const QuoteFixture::FuturesContract> QuoteFixture::futuresContracts()
{
    static constexpr FuturesContract contracts[] = {
        {"M2409", 0x4201, "豆粕2409", 3400, 1},       {"Y2409", 0x4201, "豆油2409", 7800, 2},
        {"C2409", 0x4201, "玉米2409", 2450, 1},       {"SR2409", 0x4101, "白糖2409", 6100, 1},
        {"CF2409", 0x4101, "棉花2409", 15500, 5},     {"CU2407", 0x4301, "沪铜2407", 78000, 10},
        {"AL2407", 0x4301, "沪铝2407", 20000, 5},     {"RB2410", 0x4301, "螺纹钢2410", 3600, 1},
        {"IF2407", 0x4501, "沪深300期指2407", 3610, 0.2}, {"IH2407", 0x4501, "上证50期指2407", 2450, 0.2},
        {"IC2407", 0x4501, "中证500期指2407", 5400, 0.2},
    };
    return contracts;
}

void QuoteFixture::addFuturesContracts()
{
    const auto contracts = futuresContracts();
    int phase = 0;
    for (const auto& c : contracts) {
        Security s = sec(c.code, c.type, c.name, c.prev, c.tick, 1);
        if (find(s.code))
            continue;
        s.phase = ++phase;
        // A few ticks off the previous settlement, so the ranking by change has an order.
        s.price = s.prevClose + (phase % 5 - 2) * s.tick * (phase % 3 + 1);
        s.high = std::max(s.prevClose, s.price);
        s.low = std::min(s.prevClose, s.price);
        s.volume = 1000LL * phase;
        s.amount = static_cast<double>(s.price) / s.unit * static_cast<double>(s.volume);
        securities_.push_back(s);
    }
}

void QuoteFixture::addIndexSections()
{
    const struct {
        const char* code;
        std::uint16_t type;
        const char* name;
        double prev;
    } sections[] = {
        {"1A0002", 0x1100, "A股指数", 3350.00}, {"1A0003", 0x1100, "B股指数", 260.00},
        {"1B0012", 0x1100, "国债指数", 205.00}, {"1B0011", 0x1100, "基金指数", 6400.00},
        {"2C02", 0x1200, "深成A指", 11500.00},  {"2C03", 0x1200, "深成B指", 5800.00},
        {"399005", 0x1200, "中小板指", 6700.00}, {"399006", 0x1200, "创业板指", 1800.00},
    };
    int i = 0;
    for (const auto& c : sections) {
        Security s = sec(c.code, c.type, c.name, c.prev, 0.01);
        ++i;
        if (find(s.code))
            continue;
        // Volumes apart from one another and from the market indexes.
        s.volume = 1234500LL * i;
        s.amount = static_cast<double>(s.volume) * c.prev;
        s.phase = i;
        securities_.push_back(s);
    }
}

std::vector<QuoteFixture::Level> QuoteFixture::book(const Security& s, bool asks)
{
    std::vector<Level> levels;
    if (s.beforeOpen)
        return levels;
    for (int n = 1; n <= 5; ++n)
        levels.push_back(asks ? Level{s.price + n * s.tick, std::int64_t{n + 1} * s.hand}
                              : Level{s.price - n * s.tick, std::int64_t{n} * s.hand});
    return levels;
}

void QuoteFixture::fillRecord(const Security& s, AxRecordValues& v)
{
    static constexpr AxSlot bp[] = {AxSlot::BuyPrice1, AxSlot::BuyPrice2, AxSlot::BuyPrice3, AxSlot::BuyPrice4, AxSlot::BuyPrice5};
    static constexpr AxSlot bc[] = {AxSlot::BuyCount1, AxSlot::BuyCount2, AxSlot::BuyCount3, AxSlot::BuyCount4, AxSlot::BuyCount5};
    static constexpr AxSlot sp[] = {AxSlot::SellPrice1, AxSlot::SellPrice2, AxSlot::SellPrice3, AxSlot::SellPrice4, AxSlot::SellPrice5};
    static constexpr AxSlot sc[] = {AxSlot::SellCount1, AxSlot::SellCount2, AxSlot::SellCount3, AxSlot::SellCount4, AxSlot::SellCount5};
    static constexpr AxSlot ob[] = {AxSlot::OptBuyCount1, AxSlot::OptBuyCount2, AxSlot::OptBuyCount3, AxSlot::OptBuyCount4, AxSlot::OptBuyCount5};
    static constexpr AxSlot os[] = {AxSlot::OptSellCount1, AxSlot::OptSellCount2, AxSlot::OptSellCount3, AxSlot::OptSellCount4, AxSlot::OptSellCount5};
    v.set(AxSlot::Open, s.open);
    v.set(AxSlot::MaxPrice, s.high);
    v.set(AxSlot::MinPrice, s.low);
    v.set(AxSlot::NewPrice, s.price);
    v.set(AxSlot::Total, s.volume);
    v.setFloat(AxSlot::TotalAmount, static_cast<float>(s.amount));
    v.set(AxSlot::Hand, s.hand);
    for (int i = 0; i < 5; ++i) {
        v.set(bp[i], s.price - (i + 1) * s.tick);
        v.set(sp[i], s.price + (i + 1) * s.tick);
        v.set(bc[i], (i + 1) * s.hand);
        v.set(sc[i], (i + 2) * s.hand);
        v.setFloat(ob[i], static_cast<float>((i + 1) * s.hand));
        v.setFloat(os[i], static_cast<float>((i + 2) * s.hand));
    }
    // Hong Kong sends level 1 and the spreads; the other levels are derived.
    v.set(AxSlot::BuySpread, s.tick);
    v.set(AxSlot::SellSpread, s.tick);
    v.set(AxSlot::BuyPrice1, s.price - s.tick);
    v.set(AxSlot::SellPrice1, s.price + s.tick);
    v.setFloat(AxSlot::OptTotal, static_cast<float>(s.volume));
    if (s.beforeOpen) {
        v.set(AxSlot::Open, 0);
        for (int i = 0; i < 5; ++i) {
            v.set(bp[i], 0);
            v.set(sp[i], 0);
        }
    }
    v.set(AxSlot::PreSettlingPrice, s.prevClose);
    // Futures: the day's limits of the field answer, and positions that grow with the trades.
    v.set(AxSlot::RaisingLimit, s.prevClose * 11 / 10);
    v.set(AxSlot::LimitDown, s.prevClose * 9 / 10);
    v.set(AxSlot::PreOpenInterest, 1000);
    v.set(AxSlot::OpenInterest, 1000 + s.volume / std::max<std::int64_t>(1, s.hand) / 10);
    v.set(AxSlot::PreJieSuanPrice, s.prevClose);
    v.set(AxSlot::PreCloseingPrice, s.prevClose);
    v.set(AxSlot::UsRise, s.price - s.prevClose);
    v.set(AxSlot::UsRiseRatio, s.prevClose ? (s.price - s.prevClose) * 10000 / s.prevClose : 0);
    v.set(AxSlot::UsVolume, s.volume);
    v.set(AxSlot::TotalStock, 50);
    v.set(AxSlot::RiseCount, 30);
    v.set(AxSlot::FallCount, 20);
    const Lead l = leadOf(s, s.price);
    v.set(AxSlot::Lead, l.lead);
    v.set(AxSlot::RiseTrend, l.riseTrend);
    v.set(AxSlot::FallTrend, l.fallTrend);
}

QuoteFixture::Lead QuoteFixture::leadOf(const Security& s, std::int64_t price)
{
    if (s.prevClose <= 0 || price <= 0)
        return {};
    const double bp = static_cast<double>(price - s.prevClose) * 10000.0 / static_cast<double>(s.prevClose);
    Lead l;
    l.lead = static_cast<std::int16_t>(std::clamp<long long>(std::llround(bp * 1.2), -10000, 10000));
    const long long lean = std::clamp<long long>(std::llround(bp * 2), -5000, 5000);
    l.riseTrend = static_cast<std::uint16_t>(5000 + std::max(lean, 0LL));
    l.fallTrend = static_cast<std::uint16_t>(5000 + std::max(-lean, 0LL));
    return l;
}

void QuoteFixture::appendRealtimeItem(const Security& s, bool ext, AxByteData& out, int minute)
{
    const AxRecordLayout* layout = AxBaseRealtimeData::layoutForCodeType(s.code.getCodeType(), ext);
    if (ext) {
        out.writeValue(static_cast<std::uint16_t>(quotewire::extendedItemLength(s.code.codeTypePattern())));
        out.writeValue(static_cast<std::uint16_t>(1));
    }
    s.code.writeTo(out);
    AxRecordValues other(axStockOtherDataLayout());
    other.set(AxSlot::OdTime, minute);
    other.set(AxSlot::OdCurrent, s.hand);
    other.set(AxSlot::OdOutside, s.volume / 2);
    other.set(AxSlot::OdInside, s.volume - s.volume / 2);
    axStockOtherDataLayout().append(other, out);
    if (layout) {
        AxRecordValues v(*layout);
        fillRecord(s, v);
        layout->append(v, out);
    }
}

std::vector<AxCodeInfo> QuoteFixture::codesOfAsk(const QByteArray& ask, std::vector<int>* fieldIds)
{
    std::vector<AxCodeInfo> codes;
    AxByteData b = AxByteData::initWith(ask.constData(), static_cast<int>(ask.size()));
    std::uint16_t n = 0, fields = 0;
    b.MoveOffset(16);
    if (!b.readValue(n) || !b.readValue(fields))
        return codes;
    std::uint16_t type = 0;
    std::memcpy(&type, ask.constData(), std::min<qsizetype>(2, ask.size()));
    // The field request counts its codes; the others count 8-byte units.
    for (int i = 0; i < n; ++i) {
        auto c = AxCodeInfo::readFrom(b);
        if (!c)
            break;
        codes.push_back(*c);
    }
    if (fieldIds)
        for (int i = 0; i < fields; ++i) {
            std::int8_t id;
            if (!b.readValue(id))
                break;
            fieldIds->push_back(id);
        }
    return codes;
}

QByteArray QuoteFixture::realtimeAnswer(const QByteArray& ask, bool ext) const
{
    std::vector<const Security*> found;
    for (const AxCodeInfo& c : codesOfAsk(ask))
        if (const Security* s = find(c))
            found.push_back(s);
    AxByteData out;
    appendHead(out, ext ? AxQuoteReqType::RealTimeExt : AxQuoteReqType::RealTime);
    out.writeValue(static_cast<std::uint16_t>(found.size()));
    out.writeValue(static_cast<std::uint16_t>(0));
    for (const Security* s : found)
        appendRealtimeItem(*s, ext, out, minute_);
    return bytesOf(out);
}

QByteArray QuoteFixture::realtimePush(const std::vector<AxCodeInfo>& codes) const
{
    std::vector<const Security*> found;
    for (const AxCodeInfo& c : codes)
        if (const Security* s = find(c))
            found.push_back(s);
    AxByteData out;
    out.writeValue(AxQuotePushBodyType::RealTime);
    out.writeValue(static_cast<std::uint16_t>(0));
    out.writeValue(static_cast<std::uint16_t>(found.size()));
    for (const Security* s : found)
        appendRealtimeItem(*s, false, out, minute_);
    return bytesOf(out);
}

QByteArray QuoteFixture::capitalFlowPush(const std::vector<AxCodeInfo>& codes) const
{
    std::vector<const Security*> found;
    for (const AxCodeInfo& c : codes)
        if (const Security* s = find(c))
            found.push_back(s);
    AxByteData out;
    appendHead(out, 0);
    out.writeValue(static_cast<std::int16_t>(found.size()));
    out.writeValue(static_cast<std::int16_t>(0));
    for (const Security* s : found) {
        AxCapitalFlowStruct r;
        r.setStockCode(s->code);
        r.values().set(AxSlot::CfStartDate, 20240603);
        r.values().set(AxSlot::CfStartTime, 93000);
        r.values().set(AxSlot::CfEndDate, 20240603);
        r.values().set(AxSlot::CfEndTime, 93000 + steps_ * 100);
        r.values().set(AxSlot::CfFreq, 'D');
        for (int i = 0; i < AxCapitalFlowStruct::kBlocks; ++i) {
            AxRecordValues& d = r.block(i).values();
            d.setFloat(AxSlot::CfAmountIn, static_cast<float>(s->amount / (i + 2)));
            d.setFloat(AxSlot::CfAmountOut, static_cast<float>(s->amount / (i + 3)));
            d.set(AxSlot::CfVolumeIn, s->volume / (i + 2));
            d.set(AxSlot::CfVolumeOut, s->volume / (i + 3));
            d.set(AxSlot::CfNetVolume, s->volume / (i + 2) - s->volume / (i + 3));
        }
        r.appendTo(out);
    }
    return bytesOf(out);
}

QByteArray QuoteFixture::fieldAnswer(const QByteArray& ask) const
{
    std::vector<int> ids;
    std::vector<AxCodeInfo> codes = codesOfAsk(ask, &ids);
    AxByteData out;
    appendHead(out, AxQuoteReqType::Field);
    out.writeValue(static_cast<std::int16_t>(ids.size()));
    for (int id : ids)
        out.writeValue(static_cast<std::int8_t>(id));
    for (const AxCodeInfo& c : codes) {
        const Security* s = find(c);
        if (!s)
            continue;
        s->code.writeTo(out);
        for (int id : ids)
            appendFieldValue(*s, id, out);
    }
    return bytesOf(out);
}

QByteArray QuoteFixture::simpleInitAnswer() const
{
    // Markets by bourse, each with a kind-0 type record (the store's fallback by
    // bourse) and the types of the fixture's securities.
    std::map<std::uint16_t, std::vector<std::uint16_t>> markets;
    for (const Security& s : securities_) {
        const std::uint16_t t = s.code.codeTypePattern(), bourse = t & 0xFF00;
        auto& types = markets[bourse];
        if (types.empty())
            types.push_back(bourse);
        if (std::find(types.begin(), types.end(), t) == types.end())
            types.push_back(t);
    }
    AxByteData out;
    appendHead(out, AxQuoteReqType::SimpleInit);
    out.writeValue(static_cast<std::int16_t>(markets.size()));
    out.writeValue(static_cast<std::int16_t>(0));
    for (const auto& [bourse, types] : markets) {
        AxRecordValues m(axSecuMarketLayout());
        m.set(AxSlot::MkType, static_cast<std::int16_t>(bourse));
        m.set(AxSlot::MkCount, static_cast<std::int64_t>(types.size()));
        AxSimpleSecuMarketData::appendHead(out, QStringLiteral("M%1").arg(bourse, 4, 16, QLatin1Char('0')), m);
        for (std::uint16_t t : types) {
            const auto [unit, decimals] = priceUnitAndDecimals(t);
            AxRecordValues v(axSecuTypeLayout());
            v.set(AxSlot::StType, static_cast<std::int16_t>(t));
            v.set(AxSlot::StTotal, 1);
            v.set(AxSlot::StPriceUnit, unit);
            v.set(AxSlot::StCodeLength, 6);
            v.set(AxSlot::StNameLength, 16);
            AxSimpleSecuType::append(out, QStringLiteral("T%1").arg(t, 4, 16, QLatin1Char('0')), v,
                                     segmentsOf(t, decimals));
        }
    }
    return bytesOf(out);
}

std::vector<AxCodeInfo> QuoteFixture::codesOfSubscription(const QString& text) const
{
    std::vector<AxCodeInfo> out;
    QString body = text.section(QLatin1Char('-'), 1);
    body.remove(QLatin1Char('#'));
    for (const QString& item : body.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        auto it = prefixes().find(item.left(2).toUpper());
        if (it == prefixes().end())
            continue;
        QString code = item.mid(2);
        for (const Security& s : securities_)
            if ((s.code.codeTypePattern() & 0xFF00) == it->second &&
                s.code.getCode().compare(code, Qt::CaseInsensitive) == 0)
                out.push_back(s.code);
    }
    return out;
}

} // namespace axpeer
