#include "peer/quote/QuoteLists.h"

#include "peer/quote/QuoteWire.h"
#include "quote/protocol/frame/AxQuoteTypes.h"

#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace axpeer {

using namespace ax;

namespace {

// Little-endian writer of answer bytes.
struct Out {
    QByteArray b;
    template <typename T>
    void num(T v)
    {
        char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T)); // little-endian host, as the wire
        b.append(raw, sizeof(T));
    }
    // `bytes` cut or zero-padded to `width`.
    void fixed(const QByteArray& bytes, int width)
    {
        QByteArray f = bytes.left(width);
        f.append(QByteArray(width - f.size(), '\0'));
        b.append(f);
    }
    // The 8-byte security key: code type, then six code bytes, or for options the
    // code's number as i32 and two zero bytes.
    void key(const AxCodeInfo& c)
    {
        num(c.codeTypePattern());
        if (axMarketOf(c.codeTypePattern()) == AxMarket::Option) {
            num(static_cast<std::int32_t>(c.getCode().toLongLong()));
            num(std::uint16_t{0});
        } else {
            fixed(c.getCode().toUtf8(), 6);
        }
    }
    void head(std::uint16_t type = 0)
    {
        num(type);
        b.append(QByteArray(14, '\0'));
    }
};

// Bounds-checked reader of ask bytes.
struct In {
    const QByteArray& b;
    int at = 0;
    bool ok = true;
    template <typename T>
    T num()
    {
        T v{};
        if (at + static_cast<int>(sizeof(T)) > b.size()) {
            ok = false;
            return v;
        }
        std::memcpy(&v, b.constData() + at, sizeof(T));
        at += sizeof(T);
        return v;
    }
    AxCodeInfo key()
    {
        const auto type = num<std::uint16_t>();
        if (at + 6 > b.size()) {
            ok = false;
            return AxCodeInfo();
        }
        const char* p = b.constData() + at;
        at += 6;
        if (axMarketOf(type) == AxMarket::Option) {
            std::int32_t n;
            std::memcpy(&n, p, 4);
            return AxCodeInfo(QString::number(n), static_cast<std::int16_t>(type));
        }
        return AxCodeInfo(QString::fromUtf8(p, static_cast<int>(qstrnlen(p, 6))), static_cast<std::int16_t>(type));
    }
};

constexpr int kAskPrefix = 20; // data head, item count, field count

// The plain custom-sort item.
struct SortItem {
    std::uint16_t market = 0;
    int begin = 0, count = 0;
    bool largestFirst = true;
    int column = 0;
    std::vector<AxCodeInfo> codes;
    std::vector<int> ids;
};

std::optional<SortItem> parseSortItem(const QByteArray& ask)
{
    In in{ask, kAskPrefix};
    SortItem s;
    s.market = in.num<std::uint16_t>();
    s.begin = in.num<std::int16_t>();
    s.count = in.num<std::int16_t>();
    s.largestFirst = in.num<std::uint8_t>() != 0;
    in.at += 3;
    s.column = in.num<std::int32_t>();
    const auto n = in.num<std::uint16_t>();
    for (int i = 0; i < n && in.ok; ++i)
        s.codes.push_back(in.key());
    const auto m = in.num<std::uint16_t>();
    for (int i = 0; i < m && in.ok; ++i)
        s.ids.push_back(in.num<std::int8_t>());
    if (!in.ok)
        return std::nullopt;
    return s;
}

bool inMarket(std::uint16_t type, std::uint16_t market)
{
    if (market & 0x00FF)
        return type == market;
    if (market & 0x0F00)
        return axBourseOf(type) == market;
    return axMarketOf(type) == market;
}

// The value of field `id` for a row, in the wire form the peer's table gives it.
void appendField(Out& o, const QuoteListServer::Row& r, int id, bool form64)
{
    using quotewire::FieldWire;
    std::int64_t iv = 0;
    double fv = 0;
    QByteArray tv;
    switch (id) {
    case 1: tv = r.name.toUtf8(); break;
    case 2: iv = r.prevClose; break;
    case 46: case 47: case 48: case 49: iv = r.price; break;
    case 50: iv = r.volume; break;
    case 51: iv = r.amount; fv = static_cast<double>(r.amount); break;
    // A block's weighted change (a ratio), its leading riser and faller.
    case 112: fv = r.prevClose > 0 ? static_cast<double>(r.price - r.prevClose) / static_cast<double>(r.prevClose) : 0; break;
    case 116: tv = r.riserName.toUtf8(); break;
    case 119: tv = r.fallerName.toUtf8(); break;
    case 110: iv = r.riserRange; break;
    case 111: iv = r.fallerRange; break;
    // The share-transfer lists' wide columns: derived figures that read as a market's
    // (five-day lots, report quarter, tradable shares in 10,000s, earnings and net assets
    // per share at the 1000 price unit, the lot and the minutes traded).
    case 3: iv = r.volume / 120; break;
    case 7: fv = 4; break;
    case 14: fv = static_cast<double>(r.volume) / 150.0; break;
    case 40: fv = static_cast<double>(r.prevClose) / 1000.0 / 20.0; break;
    case 41: fv = static_cast<double>(r.prevClose) / 1000.0 / 3.0; break;
    case 72: iv = 100; break;
    case 93: iv = 240; break;
    default:
        if (const auto it = r.listing.find(id); it != r.listing.end())
            iv = it->second;
        break;
    }
    if (id == 108 || id == 109) {
        o.key(id == 108 ? r.riser : r.faller);
        return;
    }
    switch (quotewire::fieldWire(id, form64)) {
    case FieldWire::Text: {
        const QByteArray t = tv.left(255);
        o.num(static_cast<std::uint8_t>(t.size()));
        o.b.append(t);
        break;
    }
    case FieldWire::I32: o.num(static_cast<std::int32_t>(iv)); break;
    case FieldWire::U32: o.num(static_cast<std::uint32_t>(iv)); break;
    case FieldWire::I16: o.num(static_cast<std::int16_t>(iv)); break;
    case FieldWire::U8: o.num(static_cast<std::uint8_t>(iv)); break;
    case FieldWire::I64: o.num(iv); break;
    case FieldWire::F32: o.num(static_cast<float>(fv)); break;
    case FieldWire::Code: o.key(r.code); break;
    case FieldWire::Option: o.num(std::uint16_t{0}); break;
    }
}

QuoteListServer::Row row(const char* code, std::uint16_t type, const QString& name, std::int64_t prev,
                         std::int64_t price, std::int64_t volume)
{
    QuoteListServer::Row r;
    r.code = AxCodeInfo(QString::fromUtf8(code), static_cast<std::int16_t>(type));
    r.name = name;
    r.prevClose = prev;
    r.price = price;
    r.volume = volume;
    r.amount = volume * price / 10;
    return r;
}

constexpr int kFunctions[] = {AxQuoteReqType::GeneralSort, AxQuoteReqType::CustomSort, AxQuoteReqType::BlockSort,
                              AxQuoteReqType::BlocksOfStock, AxQuoteReqType::CodesSort, AxQuoteReqType::OptionSeries,
                              AxQuoteReqType::CustomSortAH, AxQuoteReqType::CustomSortLayer, AxQuoteReqType::InitInfo,
                              AxQuoteReqType::InitData};

// The code type of the connect's Hong Kong stocks.
constexpr std::uint16_t kConnectType = 0x2601;

// A security of the fixture for a row of the list's own set, at its type's unit and tick.
QuoteFixture::Security securityOf(const QuoteListServer::Row& r)
{
    QuoteFixture::Security s;
    s.code = r.code;
    s.name = r.name;
    std::tie(s.unit, s.decimals) = QuoteFixture::priceUnitAndDecimals(r.code.codeTypePattern());
    s.prevClose = s.open = r.prevClose;
    s.price = r.price;
    s.high = std::max(r.prevClose, r.price);
    s.low = std::min(r.prevClose, r.price);
    s.volume = r.volume;
    s.amount = static_cast<double>(r.amount);
    const bool option = axMarketOf(r.code.codeTypePattern()) == AxMarket::Option;
    s.hand = option ? 10000 : 100;
    s.tick = option ? 1 : s.unit / 100;
    s.shares = 100000;
    s.eps = 0.5f;
    return s;
}

} // namespace

void QuoteListServer::addBlocks(int count)
{
    // Further blocks, each falling more than every block before it and holding the first
    // Shanghai stocks, so that the block market runs to more pages.
    int n = 0;
    for (const Row& r : rows_)
        if (axBourseOf(r.code.codeTypePattern()) == kBlockMarket)
            ++n;
    for (int b = n; b < n + count; ++b) {
        const QByteArray code = QByteArray("BK") + QByteArray::number(1000 + b);
        Row r = row(code.constData(), static_cast<std::uint16_t>(kBlockMarket | 0x01), QStringLiteral("板块%1").arg(b),
                    10000, 9900 - b, 100000);
        for (int i = 0; i < 3; ++i)
            r.members.push_back(AxCodeInfo(QString::number(600100 + i), 0x1101));
        rows_.push_back(r);
        if (!fixture_.find(r.code))
            fixture_.addSecurity(securityOf(r));
    }
    refresh();
}

QuoteListServer::QuoteListServer(Peer& peer, QuoteFixture& fixture) : peer_(peer), fixture_(fixture)
{
    fixture.addShanghaiStocks();
    fixture.addFuturesContracts();
    for (const QuoteFixture::Security& s : fixture.securities()) {
        Row r;
        r.code = s.code;
        r.name = s.name;
        rows_.push_back(r);
    }
    const std::size_t own = rows_.size();
    // A/H pairs: the A shares in Shanghai, the H shares in Hong Kong.
    const struct { const char* a; const char* h; const char* name; std::int64_t pa, ph; } ah[] = {
        {"601398", "01398", "固盛银行", 5200, 4100},
        {"600028", "00386", "钟冠石化", 6100, 4400},
        {"601318", "02318", "卓冠沛安", 42000, 36000},
    };
    for (const auto& p : ah) {
        rows_.push_back(row(p.a, 0x1101, QString::fromUtf8(p.name), p.pa, p.pa + 10, 50000));
        rows_.push_back(row(p.h, 0x2100, QString::fromUtf8(p.name) + QStringLiteral("H"), p.ph, p.ph - 10, 30000));
        pairs_.push_back({rows_[rows_.size() - 2].code, rows_.back().code});
    }
    // Tiers of the layered market: volumes beyond 32 bits show the 64-bit widths. The
    // volumes fall as the changes rise, so a list ranked by the one is not ranked by the other.
    static const char* const layerNames[] = {"岳澜科技", "恒屿新材", "澄岭股份", "北沐智能", "嘉汀生物", "远禾电气"};
    for (int i = 0; i < 6; ++i) {
        const QByteArray code = QByteArray::number(830001 + i);
        Row r = row(code.constData(), static_cast<std::uint16_t>(kLayerTypeBase + i % 2), QString::fromUtf8(layerNames[i]),
                    5000, 5000 + 10 * (i + 1), 5000000000LL + (5 - i));
        r.amount = 70000000000LL + i;
        r.marker = 1 + i % 2;
        rows_.push_back(r);
    }
    // An option series: underlying 510050, expiries 202406 and 202409, three strikes.
    for (int e = 0; e < 2; ++e)
        for (int k = 0; k < 3; ++k) {
            const QByteArray code = QByteArray::number(10000101 + e * 3 + k);
            Row r = row(code.constData(), 0x7100, QStringLiteral("50ETF购%1-%2").arg(e).arg(k), 1500 + 100 * k,
                        1500 + 130 * k + 10 * e, 1000 * (k + 1));
            r.underlying = AxCodeInfo(QStringLiteral("510050"), static_cast<std::int16_t>(kOptionSeriesType));
            r.expiry = e == 0 ? 202406 : 202409;
            rows_.push_back(r);
        }
    // Blocks of the block market, each holding some of the Shanghai stocks.
    for (int b = 0; b < 4; ++b) {
        const QByteArray code = QByteArray("BK000") + QByteArray::number(b + 1);
        static const char* const blockNames[] = {"银行板块", "券商板块", "新能源", "半导体"};
        Row r = row(code.constData(), static_cast<std::uint16_t>(kBlockMarket | 0x01), QString::fromUtf8(blockNames[b]),
                    10000, 10000 + 50 * (b * 3 % 4) - 60, 100000 * (b + 1));
        for (int i = b; i < 50; i += 4)
            r.members.push_back(AxCodeInfo(QString::number(600100 + i), 0x1101));
        if (b == 0)
            r.members.push_back(AxCodeInfo(QStringLiteral("600000"), 0x1101));
        rows_.push_back(r);
    }
    // The list's own securities join the market.
    for (std::size_t i = own; i < rows_.size(); ++i)
        if (!fixture.find(rows_[i].code))
            fixture.addSecurity(securityOf(rows_[i]));
    // The connect's Hong Kong stocks (code type 0x2601): the main board's once more, at
    // the same prices, under the connect's type.
    const std::vector<QuoteFixture::Security> all = fixture.securities();
    for (const QuoteFixture::Security& s : all) {
        if (s.code.codeTypePattern() != 0x2100)
            continue;
        QuoteFixture::Security c = s;
        c.code = AxCodeInfo(s.code.getCode(), static_cast<std::int16_t>(kConnectType));
        if (fixture.find(c.code) || QuoteFixture::priceUnitAndDecimals(kConnectType) != QuoteFixture::priceUnitAndDecimals(0x2100))
            continue;
        fixture.addSecurity(c);
        Row r;
        r.code = c.code;
        r.name = c.name;
        rows_.push_back(r);
    }
    refresh();

    for (int f : kFunctions)
        peer_.addHandler(kAxQuoteSubSystemNo, f, [this, f](const Request& r) -> std::optional<Answer> {
            auto body = answerBody(f, r.body.value_or(QByteArray()));
            if (!body)
                return std::nullopt;
            Answer a;
            a.rawBody = *body;
            return a;
        });
    peer_.addHandler(kAxQuoteAHSubSystemNo, AxQuoteReqType::AHList, [this](const Request& r) -> std::optional<Answer> {
        Answer a;
        a.rawBody = answerBody(AxQuoteReqType::AHList, r.body.value_or(QByteArray())).value_or(QByteArray());
        return a;
    });
}

QuoteListServer::~QuoteListServer()
{
    for (int f : kFunctions)
        peer_.removeHandler(kAxQuoteSubSystemNo, f);
    peer_.removeHandler(kAxQuoteAHSubSystemNo, AxQuoteReqType::AHList);
}

const QuoteListServer::Row* QuoteListServer::find(const AxCodeInfo& code) const
{
    for (const Row& r : rows_)
        if (r.code == code)
            return &r;
    return nullptr;
}

void QuoteListServer::refresh() const
{
    // Auction items other servers added to the fixture join the market with their listing.
    for (const QuoteFixture::Security& s : fixture_.securities())
        if (!s.listing.empty() && !find(s.code)) {
            Row r;
            r.code = s.code;
            r.name = s.name;
            rows_.push_back(r);
        }
    for (Row& r : rows_)
        if (const QuoteFixture::Security* s = fixture_.find(r.code)) {
            r.prevClose = s->prevClose;
            r.price = s->price;
            r.volume = s->volume;
            r.amount = std::llround(s->amount);
            r.listing = s->listing;
        }
    // The members' changes, in tenths of a percent, name each block's leaders; the block
    // moves as its members do together (weighted by their previous close), so that its
    // change lies between its faller's and its riser's.
    for (Row& b : rows_) {
        if (b.members.empty())
            continue;
        double before = 0, now = 0;
        for (const AxCodeInfo& m : b.members)
            if (const Row* r = find(m); r && r->prevClose > 0) {
                before += double(r->prevClose);
                now += double(r->price);
            }
        if (before > 0 && b.prevClose > 0) {
            b.price = std::llround(double(b.prevClose) * now / before);
            if (QuoteFixture::Security* s = fixture_.find(b.code)) {
                s->price = b.price;
                s->high = std::max(s->high, b.price);
                s->low = s->low > 0 ? std::min(s->low, b.price) : b.price;
            }
        }
        bool first = true;
        for (const AxCodeInfo& m : b.members) {
            const Row* r = find(m);
            if (!r || r->prevClose <= 0)
                continue;
            const auto change =
                static_cast<std::int32_t>(std::llround(double(r->price - r->prevClose) * 1000 / double(r->prevClose)));
            if (first || change > b.riserRange) {
                b.riser = r->code;
                b.riserName = r->name;
                b.riserRange = change;
            }
            if (first || change < b.fallerRange) {
                b.faller = r->code;
                b.fallerName = r->name;
                b.fallerRange = change;
            }
            first = false;
        }
    }
}

std::int64_t QuoteListServer::valueOf(const Row& r, int column)
{
    switch (column) {
    case kColChangePercent: return r.prevClose > 0 ? (r.price - r.prevClose) * 10000 / r.prevClose : 0;
    case kColPrice: return r.price;
    case kColVolume: return r.volume;
    case kColAmount: return r.amount;
    default: return 0;
    }
}

std::vector<const QuoteListServer::Row*> QuoteListServer::rank(std::uint16_t marketType,
                                                                const std::vector<AxCodeInfo>& codes, int column,
                                                                bool largestFirst, int begin, int count) const
{
    refresh();
    std::vector<const Row*> all;
    if (!codes.empty()) {
        for (const AxCodeInfo& c : codes)
            if (const Row* r = find(c))
                all.push_back(r);
    } else {
        for (const Row& r : rows_)
            if (inMarket(r.code.codeTypePattern(), marketType))
                all.push_back(&r);
    }
    // Ties go by code, so pages never overlap.
    std::stable_sort(all.begin(), all.end(), [&](const Row* a, const Row* b) {
        const std::int64_t va = valueOf(*a, column), vb = valueOf(*b, column);
        if (va != vb)
            return largestFirst ? va > vb : va < vb;
        return a->code.getCode() < b->code.getCode();
    });
    std::vector<const Row*> page;
    for (int i = std::max(begin, 0); i < static_cast<int>(all.size()) && static_cast<int>(page.size()) < count; ++i)
        page.push_back(all[static_cast<std::size_t>(i)]);
    return page;
}

std::optional<QByteArray> QuoteListServer::answerBody(int function, const QByteArray& ask) const
{
    refresh();
    switch (function) {
    case AxQuoteReqType::GeneralSort: return generalSort(ask);
    case AxQuoteReqType::CustomSort:
    case AxQuoteReqType::BlockSort:
    case AxQuoteReqType::BlocksOfStock:
    case AxQuoteReqType::CodesSort:
    case AxQuoteReqType::OptionSeries: return customSort(function, ask);
    case AxQuoteReqType::CustomSortAH: return ahSort(ask);
    case AxQuoteReqType::CustomSortLayer: return layerSort(ask);
    case AxQuoteReqType::AHList: return simpleAH(ask);
    case AxQuoteReqType::InitInfo: return initInfo(ask);
    case AxQuoteReqType::InitData: return initData(ask);
    default: return std::nullopt;
    }
}

QByteArray QuoteListServer::generalSort(const QByteArray& ask) const
{
    In in{ask, kAskPrefix};
    const auto market = in.num<std::uint16_t>();
    const auto signedColumn = in.num<std::int16_t>();
    const auto begin = in.num<std::int16_t>();
    const auto count = in.num<std::int16_t>();
    const int column = signedColumn < 0 ? -signedColumn : signedColumn;
    const auto page = rank(market, {}, column, signedColumn >= 0, begin, count);
    Out o;
    o.head();
    o.num(static_cast<std::uint16_t>(page.size()));
    o.num(std::uint16_t{0});
    for (const Row* r : page) {
        o.fixed(r->name.toUtf8(), 24);
        o.key(r->code);
        o.num(static_cast<std::int32_t>(r->prevClose));
        o.num(static_cast<std::int32_t>(r->price));
        o.num(static_cast<std::int32_t>(valueOf(*r, column)));
    }
    if (generalSortCut_)
        o.b.append("xyz", 3);
    return o.b;
}

QByteArray QuoteListServer::customSort(int function, const QByteArray& ask) const
{
    auto item = parseSortItem(ask);
    Out o;
    o.head();
    if (!item) {
        o.num(std::uint16_t{0});
        o.num(std::uint16_t{0});
        o.num(std::int16_t{0});
        return o.b;
    }
    std::vector<const Row*> page;
    std::vector<AxCodeInfo> codes = item->codes;
    std::uint16_t market = item->market;
    if (function == AxQuoteReqType::BlocksOfStock || function == AxQuoteReqType::BlockSort) {
        // Blocks: of the block market, or the blocks that hold the given security.
        std::vector<AxCodeInfo> blocks;
        for (const Row& r : rows_) {
            if (axBourseOf(r.code.codeTypePattern()) != kBlockMarket)
                continue;
            const bool holds = !codes.empty() && std::find(r.members.begin(), r.members.end(), codes[0]) != r.members.end();
            if (function == AxQuoteReqType::BlockSort || holds)
                blocks.push_back(r.code);
        }
        codes = blocks;
        if (codes.empty())
            market = 0xFFFF; // nothing matches
    } else if (function == AxQuoteReqType::CustomSort && codes.size() == 1 &&
               axBourseOf(codes[0].codeTypePattern()) == kBlockMarket) {
        // One block named alone: its member securities.
        const Row* block = find(codes[0]);
        codes = block ? block->members : std::vector<AxCodeInfo>{};
        if (codes.empty())
            market = 0xFFFF;
    } else if (function == AxQuoteReqType::OptionSeries) {
        // The series of one underlying and expiry, both given as option-market codes.
        std::vector<AxCodeInfo> series;
        if (codes.size() >= 2)
            for (const Row& r : rows_)
                if (r.expiry != 0 && r.underlying == codes[0] && QString::number(r.expiry) == codes[1].getCode())
                    series.push_back(r.code);
        codes = series;
        if (codes.empty())
            market = 0xFFFF;
    }
    if (function == AxQuoteReqType::CodesSort && item->column == 0) {
        for (const AxCodeInfo& c : codes)
            if (const Row* r = find(c))
                page.push_back(r);
    } else {
        page = rank(market, codes, item->column, item->largestFirst, item->begin, item->count);
    }
    o.num(static_cast<std::uint16_t>(page.size()));
    o.num(std::uint16_t{0});
    o.num(static_cast<std::int16_t>(item->ids.size()));
    for (int id : item->ids)
        o.num(static_cast<std::int8_t>(id));
    for (const Row* r : page) {
        o.key(r->code);
        for (int id : item->ids)
            appendField(o, *r, id, false);
        o.num(static_cast<std::int32_t>(valueOf(*r, item->column)));
    }
    return o.b;
}

QByteArray QuoteListServer::layerSort(const QByteArray& ask) const
{
    In in{ask, kAskPrefix};
    std::vector<int> ids;
    const auto m = in.num<std::uint16_t>();
    for (int i = 0; i < m && in.ok; ++i)
        ids.push_back(in.num<std::int8_t>());
    in.num<std::int16_t>();
    const auto column = in.num<std::int32_t>();
    const auto begin = in.num<std::int16_t>();
    const auto count = in.num<std::int16_t>();
    const bool largestFirst = in.num<std::uint8_t>() != 0;
    in.num<std::uint8_t>();
    const auto k = in.num<std::uint16_t>();
    const auto marker = in.num<std::int64_t>();
    std::vector<AxCodeInfo> codes;
    for (int i = 0; i < k && in.ok; ++i) {
        const auto type = in.num<std::uint16_t>();
        for (const Row& r : rows_)
            if (r.marker != 0 && r.marker == marker && r.code.codeTypePattern() == type)
                codes.push_back(r.code);
    }
    const auto page = codes.empty() ? std::vector<const Row*>() : rank(0, codes, column, largestFirst, begin, count);
    Out o;
    o.head();
    o.num(static_cast<std::uint16_t>(page.size()));
    o.num(std::uint16_t{0});
    o.num(static_cast<std::int16_t>(ids.size()));
    for (int id : ids)
        o.num(static_cast<std::int8_t>(id));
    for (const Row* r : page) {
        o.key(r->code);
        for (int id : ids)
            appendField(o, *r, id, true);
        o.num(valueOf(*r, column));
    }
    return o.b;
}

QByteArray QuoteListServer::ahSort(const QByteArray& ask) const
{
    auto item = parseSortItem(ask);
    struct P { const Row* a; const Row* h; std::int64_t premium, rate; };
    std::vector<P> all;
    for (const Pair& p : pairs_) {
        const Row* a = find(p.a);
        const Row* h = find(p.h);
        // H prices in Hong Kong dollars at 0.92 yuan; premium in price units, rate in 1/10000.
        const std::int64_t hYuan = h->price * 92 / 100;
        all.push_back({a, h, a->price - hYuan, hYuan > 0 ? (a->price - hYuan) * 10000 / hYuan : 0});
    }
    const bool largestFirst = !item || item->largestFirst;
    std::stable_sort(all.begin(), all.end(),
                     [&](const P& x, const P& y) { return largestFirst ? x.rate > y.rate : x.rate < y.rate; });
    const int begin = item ? std::max(item->begin, 0) : 0;
    const int count = item ? item->count : 0;
    Out o;
    o.head();
    std::vector<P> page;
    for (int i = begin; i < static_cast<int>(all.size()) && static_cast<int>(page.size()) < count; ++i)
        page.push_back(all[static_cast<std::size_t>(i)]);
    o.num(static_cast<std::uint16_t>(page.size()));
    o.num(std::uint16_t{0});
    for (const P& p : page) {
        for (const Row* r : {p.a, p.h}) {
            o.key(r->code);
            o.fixed(r->name.toUtf8(), 24);
            o.num(r->prevClose);
            o.num(r->price);
            o.num(valueOf(*r, kColChangePercent));
            o.num(r->volume * 10000 / 1000000); // turnover in 1/10000 of a million shares
        }
        o.num(p.a->amount + p.h->amount);
        o.num(p.premium);
        o.num(p.rate);
    }
    return o.b;
}

QByteArray QuoteListServer::simpleAH(const QByteArray& ask) const
{
    In in{ask, kAskPrefix};
    const int begin = std::max<int>(in.num<std::int16_t>(), 0);
    const int count = in.num<std::int16_t>();
    Out o;
    o.head();
    std::vector<const Pair*> page;
    for (int i = begin; i < static_cast<int>(pairs_.size()) && static_cast<int>(page.size()) < count; ++i)
        page.push_back(&pairs_[static_cast<std::size_t>(i)]);
    o.num(static_cast<std::int16_t>(page.size()));
    o.num(std::uint16_t{0});
    for (const Pair* p : page) {
        const Row* a = find(p->a);
        const Row* h = find(p->h);
        for (const Row* r : {a, h}) {
            o.key(r->code);
            o.fixed(r->name.toUtf8(), 24);
            o.num(static_cast<std::int32_t>(r->prevClose));
            o.num(static_cast<std::int32_t>(r->price));
        }
        o.num(static_cast<std::int32_t>(a->price - h->price * 92 / 100));
    }
    return o.b;
}

namespace {

// Securities of a requested market, grouped by code type in code-type order.
std::map<std::uint16_t, std::vector<const QuoteListServer::Row*>> typesOf(const std::vector<QuoteListServer::Row>& rows,
                                                                          std::uint16_t market)
{
    std::map<std::uint16_t, std::vector<const QuoteListServer::Row*>> out;
    for (const auto& r : rows)
        if (inMarket(r.code.codeTypePattern(), market) && axMarketOf(r.code.codeTypePattern()) != AxMarket::Option)
            out[r.code.codeTypePattern()].push_back(&r);
    return out;
}

} // namespace

QByteArray QuoteListServer::initInfo(const QByteArray& ask) const
{
    In in{ask, kAskPrefix};
    std::vector<std::uint16_t> markets;
    while (in.at + 6 <= ask.size()) {
        markets.push_back(in.num<std::uint16_t>());
        in.num<std::int32_t>();
    }
    Out o;
    o.head(AxQuoteReqType::InitInfo);
    o.num(static_cast<std::int16_t>(markets.size()));
    o.num(std::uint8_t{0});
    o.num(static_cast<std::int16_t>(markets.size()));
    for (std::uint16_t m : markets) {
        o.num(m);
        o.num(kTableCrc);
    }
    constexpr int kRecord = 22; // code 6, name 16 (GB18030)
    QStringEncoder gb("GB18030");
    for (std::uint16_t m : markets) {
        std::vector<const Row*> list;
        for (const auto& [type, rows] : typesOf(rows_, m))
            list.insert(list.end(), rows.begin(), rows.end());
        o.num(m);
        o.num(static_cast<std::int32_t>(list.size()));
        o.num(static_cast<std::uint8_t>(kRecord));
        for (const Row* r : list) {
            o.fixed(r->code.getCode().toUtf8(), 6);
            o.fixed(QByteArray(gb.encode(r->name)), kRecord - 6);
        }
    }
    return o.b;
}

QByteArray QuoteListServer::initData(const QByteArray& ask) const
{
    In in{ask, kAskPrefix};
    in.num<std::int16_t>(); // character set
    const auto n = in.num<std::int16_t>();
    std::vector<std::pair<std::uint16_t, std::int32_t>> markets;
    for (int i = 0; i < n && in.ok; ++i) {
        const auto m = in.num<std::uint16_t>();
        const auto crc = in.num<std::int32_t>();
        if (in.ok)
            markets.emplace_back(m, crc);
    }
    constexpr int kCode = 6, kName = 16;
    Out o;
    o.head(AxQuoteReqType::InitData);
    o.num(static_cast<std::int16_t>(markets.size()));
    o.num(std::int16_t{0});
    for (const auto& [market, crc] : markets) {
        const bool update = crc == kTableCrc;
        // Full table: every type and security; update: the changed securities by type.
        std::map<std::uint16_t, std::vector<std::pair<QString, std::pair<QString, std::uint8_t>>>> types;
        if (update) {
            for (const CodeChange& c : changes_)
                if (inMarket(c.code.codeTypePattern(), market))
                    types[c.code.codeTypePattern()].push_back({c.code.getCode(), {c.name, c.flag}});
        } else {
            for (const auto& [type, rows] : typesOf(rows_, market))
                for (const Row* r : rows)
                    types[type].push_back({r->code.getCode(), {r->name, 0}});
        }
        o.num(market);
        o.num(kTableCrc + (update ? 1 : 0));
        o.fixed(QStringLiteral("M%1").arg(market, 4, 16, QLatin1Char('0')).toUtf8(), 20);
        o.num(static_cast<std::int16_t>(update ? 1 : 0));
        o.num(std::int16_t{0});
        o.num(static_cast<std::int32_t>(types.size()));
        std::int16_t offset = 0;
        for (const auto& [type, secs] : types) {
            o.fixed(QStringLiteral("T%1").arg(type, 4, 16, QLatin1Char('0')).toUtf8(), 20);
            o.num(type);
            o.num(static_cast<std::int16_t>(secs.size()));
            o.num(offset);
            o.num(std::int16_t{1000});
            o.num(std::int16_t{240});
            o.num(static_cast<std::uint8_t>(kCode));
            o.num(static_cast<std::uint8_t>(kName));
            o.num(std::int16_t{0});
            o.num(std::int16_t{2});
            for (std::int16_t t : {570, 690, 780, 900})
                o.num(t);
            o.num(static_cast<std::int16_t>(secs.size()));
            for (const auto& [code, nameFlag] : secs) {
                if (update)
                    o.num(nameFlag.second);
                o.fixed(code.toUtf8(), kCode);
                o.fixed(nameFlag.first.toUtf8(), kName);
            }
            offset = static_cast<std::int16_t>(offset + secs.size());
        }
    }
    return o.b;
}

} // namespace axpeer
