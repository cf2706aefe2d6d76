#include "peer/selfstock/SelfStockServer.h"

#include "peer/quote/QuoteFixture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

namespace axpeer {

namespace {

constexpr int kFunctions104[] = {200, 217, 232, 226, 227, 207, 208};

QString num(std::int64_t v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, qsizetype(r.ptr - buf));
}

std::int64_t toInt(const QString& text, std::int64_t fallback)
{
    const QByteArray b = text.trimmed().toLatin1();
    std::int64_t v = 0;
    const auto r = std::from_chars(b.constData(), b.constData() + b.size(), v);
    return r.ec == std::errc() && r.ptr != b.constData() ? v : fallback;
}

Answer table(const QStringList& columns, const QList<QStringList>& rows)
{
    Answer a;
    a.columns = columns;
    a.rows = rows;
    return a;
}

Answer errorAnswer(int no, const QString& info)
{
    Answer a = table({QStringLiteral("error_no"), QStringLiteral("error_info")}, {{num(no), info}});
    a.errorNo = no;
    a.errorInfo = info;
    return a;
}

QString exchangeTypeOf(std::int32_t type)
{
    switch (type & 0xFF00) {
    case 0x1100: return QStringLiteral("1");
    case 0x1200: return QStringLiteral("2");
    case 0x1C00: return QStringLiteral("9"); // the share-transfer system
    case 0x3200: return QStringLiteral("O1"); // the auction market of the OTC quote system
    case 0x3400: return QStringLiteral("W");  // the cultural exchange
    default: return QStringLiteral("0");
    }
}

// The repo quotes a rate (three decimals, steps of 0.005) and trades in hands of ten;
// the convertible bond quotes a price near its face value of 100, also by ten.
void addBondQuotes(QuoteFixture& fixture)
{
    const struct { const char* code; const char* name; double prev; double tick; double price; } bonds[] = {
        {"204001", "GC001", 2.000, 0.005, 2.150},
        {"110030", "戈澜转债", 120.00, 0.01, 120.50},
    };
    for (const auto& b : bonds) {
        const ax::AxCodeInfo code(QString::fromLatin1(b.code), 0x1103);
        if (fixture.find(code))
            continue;
        QuoteFixture::Security s;
        s.code = code;
        s.name = QString::fromUtf8(b.name);
        std::tie(s.unit, s.decimals) = QuoteFixture::priceUnitAndDecimals(0x1103);
        s.prevClose = s.open = s.low = std::llround(b.prev * s.unit);
        s.price = s.high = std::llround(b.price * s.unit);
        s.tick = std::llround(b.tick * s.unit);
        s.hand = 10;
        s.volume = 123450;
        s.amount = double(s.volume) * b.price;
        s.shares = 100000;
        fixture.addSecurity(s);
    }
}

// The cultural exchange's products on the quote side, at the prices its counter trades
// them, so that the order page fills its price and limits as for a stock.
void addCulturalQuotes(QuoteFixture& fixture)
{
    const struct { const char* code; const char* name; double price; } products[] = {
        {"800101", "青瓷壹号", 10.00},
        {"800205", "山水长卷", 12.00},
    };
    constexpr std::uint16_t kCulturalType = 0x3401;
    for (const auto& p : products) {
        const ax::AxCodeInfo code(QString::fromLatin1(p.code), static_cast<std::int16_t>(kCulturalType));
        if (fixture.find(code))
            continue;
        QuoteFixture::Security s;
        s.code = code;
        s.name = QString::fromUtf8(p.name);
        std::tie(s.unit, s.decimals) = QuoteFixture::priceUnitAndDecimals(kCulturalType);
        s.prevClose = s.open = s.low = s.high = s.price = std::llround(p.price * s.unit);
        s.tick = std::llround(0.01 * s.unit);
        s.hand = 100;
        s.volume = 3000;
        s.amount = double(s.volume) * p.price;
        s.shares = 10000;
        fixture.addSecurity(s);
    }
}

} // namespace

SelfStockServer::SelfStockServer(Peer& peer, QuoteFixture* fixture) : peer_(peer)
{
    // The named securities of the quote fixture, with their short spellings.
    const struct { const char* code; std::int32_t type; const char* name; const char* py; } named[] = {
        {"1A0001", 0x1100, "上证指数", "SZZS"}, {"600000", 0x1101, "鹏丰银行", "PFYH"},
        {"600036", 0x1101, "泽顺银行", "ZSYH"}, {"510050", 0x1104, "50ETF", "50ETF"},
        {"2A01", 0x1200, "深证成指", "SZCZ"},   {"000001", 0x1201, "沛安银行", "PAYH"},
        {"00700", 0x2100, "棠星控股", "TXKG"},  {"HSI", 0x2300, "恒生指数", "HSZS"},
        {"IF2406", 0x4501, "沪深300期指2406", "HS300"}, {"AAPL", 0x9101, "蓬果", "PG"},
        {"601398", 0x1101, "固盛银行", "GSYH"}, {"600028", 0x1101, "钟冠石化", "ZGSH"},
        {"601318", 0x1101, "卓冠沛安", "ZGPA"}, {"000002", 0x1201, "望坤A", "WKA"},
        {"600001", 0x3203, "测试特别类型", "CSTB"}, {"600009", 0x1101, "松湖机场", "SHJC"},
        // The trading counter's delisting-board stock, so a customer can find it to buy.
        {"600899", 0x1101, "退市测试", "TSCS"},
        // The counter's one-day reverse repo and convertible bond (Shanghai bonds).
        {"204001", 0x1103, "GC001", "GC001"},   {"110030", 0x1103, "戈澜转债", "GLZZ"},
        // A second Shanghai ETF, for forms that change one ETF for another.
        {"510180", 0x1104, "180ETF", "180ETF"},
        // The cultural exchange's products, whose holdings and costs the counters keep.
        {"800101", 0x3401, "青瓷壹号", "QCYH"}, {"800205", 0x3401, "山水长卷", "SSCJ"},
    };
    for (const auto& n : named)
        master_.push_back({QString::fromUtf8(n.code), n.type, QString::fromUtf8(n.name), QString::fromUtf8(n.py)});
    // The futures exchanges' contracts of the quote lists, found by their codes.
    for (const auto& c : QuoteFixture::futuresContracts())
        master_.push_back({QString::fromUtf8(c.code), c.type, QString::fromUtf8(c.name), QString::fromUtf8(c.code)});
    // The quote list server's fifty Shanghai stocks.
    for (int i = 0; i < 50; ++i)
        master_.push_back({num(600100 + i), 0x1101, QStringLiteral("沪股%1").arg(i), QStringLiteral("HG%1").arg(i)});
    // Rows the client must skip: an empty code, type 0 and type 0xA0000.
    master_.push_back({QString(), 0x1101, QStringLiteral("空代码"), QStringLiteral("KDM")});
    master_.push_back({QStringLiteral("600990"), 0, QStringLiteral("无类型"), QStringLiteral("WLX")});
    master_.push_back({QStringLiteral("600991"), 0xA0000, QStringLiteral("停用"), QStringLiteral("TY")});

    // The same fifty in the quote market, at the prices the lists show.
    if (fixture) {
        fixture->addShanghaiStocks();
        addBondQuotes(*fixture);
        addCulturalQuotes(*fixture);
    }

    // News of the two best-known stocks: 30 items, newest first by index number.
    for (int i = 0; i < 30; ++i) {
        News n;
        n.indexNo = 1000 + i;
        n.title = QStringLiteral("自选资讯%1").arg(i);
        n.group = QStringLiteral("1");
        n.filepath = QStringLiteral("/news/%1.txt").arg(1000 + i);
        n.date = num(20240601 + i % 28);
        n.time = num(93000 + i * 100);
        n.content = QStringLiteral("资讯正文%1").arg(i);
        n.codes = {i % 2 == 0 ? QStringLiteral("600000") : QStringLiteral("000001")};
        news_.push_back(n);
    }

    for (int fn : kFunctions104)
        peer_.addHandler(104, fn, [this, fn](const Request& r) { return handle(fn, r); });
    peer_.addHandler(100, 50891, [this](const Request& r) { return handle(50891, r); });
}

SelfStockServer::~SelfStockServer()
{
    for (int fn : kFunctions104)
        peer_.removeHandler(104, fn);
    peer_.removeHandler(100, 50891);
}

void SelfStockServer::generateMaster(int count)
{
    for (int i = 0; int(master_.size()) < count; ++i) {
        const bool sh = i % 2 == 0;
        const QString code = num((sh ? 601000 : 300000) + i / 2);
        master_.push_back({code, sh ? 0x1101 : 0x1201, QStringLiteral("生成%1").arg(i),
                           QStringLiteral("SC%1").arg(i)});
    }
}

std::vector<const SelfStockServer::Security*> SelfStockServer::search(const QString& text, std::int64_t market) const
{
    std::vector<const Security*> out;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return out;
    for (const Security& s : master_) {
        // A market group (0x1000, 0x2000, ...) filters, and so does kind 1, the futures
        // contracts the futures order page searches; the search-kind masks the client
        // sends otherwise (0x40004 and the like) and 256 ask for every kind.
        const std::int64_t wanted = market == 1 ? 0x4000 : market;
        const bool group = wanted > 0 && wanted <= 0xF000 && (wanted & 0x0FFF) == 0;
        if (group && (s.type & 0xF000) != wanted)
            continue;
        if (s.code.startsWith(t, Qt::CaseInsensitive) || s.pinyin.startsWith(t, Qt::CaseInsensitive))
            out.push_back(&s);
    }
    return out;
}

std::vector<SelfStockServer::Upload> SelfStockServer::storedList(const QString& customer) const
{
    const auto it = lists_.find(customer);
    return it == lists_.end() ? std::vector<Upload>() : it->second;
}

bool SelfStockServer::releaseHeld(int index)
{
    if (index < 0 || index >= int(held_.size()))
        return false;
    const Request r = held_[std::size_t(index)];
    held_.erase(held_.begin() + index);
    return peer_.reply(r, codeQuery(r, r.function == 217));
}

std::optional<Answer> SelfStockServer::handle(int function, const Request& r)
{
    if (auto d = drop_.find(function); d != drop_.end() && d->second) {
        d->second = false;
        return std::nullopt;
    }
    if (auto f = failNext_.find(function); f != failNext_.end()) {
        const auto [no, info] = f->second;
        failNext_.erase(f);
        return errorAnswer(no, info);
    }
    if (auto f = refuseNext_.find(function); f != refuseNext_.end()) {
        const auto [no, info] = f->second;
        refuseNext_.erase(f);
        return table({QStringLiteral("error_no"), QStringLiteral("error_info"), QStringLiteral("vc_code"),
                      QStringLiteral("vc_exchange_type")},
                     {{no, info, QString(), QString()}});
    }
    switch (function) {
    case 200:
        queries_.append(r.value(QStringLiteral("code")));
        if (hold_) {
            held_.push_back(r);
            return std::nullopt;
        }
        return codeQuery(r, false);
    case 217:
        queries_.append(r.value(QStringLiteral("code")));
        if (hold_) {
            held_.push_back(r);
            return std::nullopt;
        }
        return codeQuery(r, true);
    case 232:
        return table({QStringLiteral("site_name")}, {{r.tls ? siteTls_ : siteTcp_}});
    case 226: {
        std::vector<Upload> list;
        for (const QString& pair : r.value(QStringLiteral("vc_code")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const qsizetype dash = pair.indexOf(QLatin1Char('-'), 1);
            if (dash > 0)
                list.push_back({pair.mid(dash + 1), pair.left(dash)});
        }
        lists_[r.value(QStringLiteral("vc_customer_no"))] = list;
        return table({QStringLiteral("error_no"), QStringLiteral("error_info")}, {{QStringLiteral("0"), QString()}});
    }
    case 227: {
        const std::vector<Upload> list = storedList(r.value(QStringLiteral("vc_customer_no")));
        QList<QStringList> rows;
        for (std::size_t i = 0; i < list.size(); ++i)
            rows.append({list[i].code, list[i].type, num(std::int64_t(i)), num(std::int64_t(list.size()))});
        return table({QStringLiteral("vc_code"), QStringLiteral("vc_exchange_type"), QStringLiteral("vc_code_sort"),
                      QStringLiteral("l_total_count")},
                     rows);
    }
    case 207:
        return stockNews(r);
    case 208: {
        const qint64 serial = toInt(r.value(QStringLiteral("l_serial_no")), -1);
        for (const News& n : news_)
            if (n.indexNo == serial)
                return table({QStringLiteral("vc_content")}, {{n.content}});
        return table({QStringLiteral("vc_content")}, {});
    }
    case 50891:
        return selfNews(r);
    default:
        return std::nullopt;
    }
}

Answer SelfStockServer::codeQuery(const Request& r, bool extended) const
{
    std::vector<const Security*> found;
    // A list of codes ("600000,000001,", the holdings page's) asks for each code itself.
    if (const QString code = r.value(QStringLiteral("code")); code.contains(QLatin1Char(',')) && !extended) {
        for (const QString& one : code.split(QLatin1Char(','), Qt::SkipEmptyParts))
            for (const Security* s : search(one, toInt(r.value(QStringLiteral("type")), 0)))
                if (s->code == one)
                    found.push_back(s);
    } else {
        found = search(code, toInt(r.value(QStringLiteral("type")), 0));
    }
    const std::int64_t start = std::max<std::int64_t>(toInt(r.value(QStringLiteral("start_index")), 1), 1) - 1;
    const std::int64_t count = std::clamp<std::int64_t>(toInt(r.value(QStringLiteral("count")), 10), 0, 1000);
    QList<QStringList> rows;
    for (std::int64_t i = start; i < std::int64_t(found.size()) && rows.size() < count; ++i) {
        const Security& s = *found[std::size_t(i)];
        if (extended)
            rows.append({s.name, s.code, num(s.type), exchangeTypeOf(s.type), s.pinyin, s.code});
        else
            rows.append({s.name, s.code, num(s.type), s.pinyin, s.code});
    }
    if (extended)
        return table({QStringLiteral("stock_name"), QStringLiteral("stock_code"), QStringLiteral("stock_type"),
                      QStringLiteral("exchange_type"), QStringLiteral("stock_py"), QStringLiteral("stock_key")},
                     rows);
    return table({QStringLiteral("stock_name"), QStringLiteral("stock_code"), QStringLiteral("stock_type"),
                  QStringLiteral("stock_py"), QStringLiteral("stock_key")},
                 rows);
}

Answer SelfStockServer::stockNews(const Request& r) const
{
    const QString code = r.value(QStringLiteral("vc_code"));
    const std::int64_t begin = std::max<std::int64_t>(toInt(r.value(QStringLiteral("vc_position_str")), 0), 0);
    const std::int64_t count = std::clamp<std::int64_t>(toInt(r.value(QStringLiteral("l_request_num")), 50), 0, 500);
    QList<QStringList> rows;
    std::int64_t seen = 0;
    for (auto it = news_.rbegin(); it != news_.rend() && rows.size() < count; ++it) {
        if (!it->codes.contains(code))
            continue;
        if (seen++ < begin)
            continue;
        rows.append({it->title, it->group, it->filepath, num(it->indexNo), it->date, it->time, QString()});
    }
    return table({QStringLiteral("vc_title"), QStringLiteral("c_group"), QStringLiteral("vc_filepath"),
                  QStringLiteral("l_serial_no"), QStringLiteral("l_send_date"), QStringLiteral("l_send_time"),
                  QStringLiteral("error_info")},
                 rows);
}

Answer SelfStockServer::selfNews(const Request& r) const
{
    const QStringList codes = r.value(QStringLiteral("vc_code_str")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const std::int64_t begin = std::max<std::int64_t>(toInt(r.value(QStringLiteral("vc_position_str")), 0), 0);
    const std::int64_t count = std::clamp<std::int64_t>(toInt(r.value(QStringLiteral("l_request_num")), 20), 0, 500);
    std::vector<const News*> matching;
    for (auto it = news_.rbegin(); it != news_.rend(); ++it)
        for (const QString& c : it->codes)
            if (codes.contains(c)) {
                matching.push_back(&*it);
                break;
            }
    QList<QStringList> rows;
    for (std::int64_t i = begin; i < std::int64_t(matching.size()) && rows.size() < count; ++i) {
        const News& n = *matching[std::size_t(i)];
        rows.append({n.title, n.group, n.filepath, num(n.indexNo), n.date, n.time, n.codes.join(QLatin1Char(',')),
                     num(std::int64_t(matching.size())), num(i), QStringLiteral("0"), QString()});
    }
    return table({QStringLiteral("vc_title"), QStringLiteral("c_group"), QStringLiteral("vc_filepath"),
                  QStringLiteral("l_index_no"), QStringLiteral("l_send_date"), QStringLiteral("l_send_time"),
                  QStringLiteral("vc_codes"), QStringLiteral("l_total_count"), QStringLiteral("vc_position_str"),
                  QStringLiteral("error_no"), QStringLiteral("error_info")},
                 rows);
}

} // namespace axpeer
