#include "peer/trade/ListedFundDesk.h"
#include "platform/ExchangeTime.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/trade/Counters.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/QueryCounter.h"
#include "peer/trade/RowActions.h"
#include "peer/trade/TradeCounter.h"
#include "platform/NumberText.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace axpeer {

namespace {

struct ListedCode {
    const char* code;
    const char* name;
    const char* exchange;
    std::uint16_t quoteType;
    double price;
    const char* stockType;
    const char* partA;
    const char* partB;
    const char* underlying;
    double strike;
};

// Shanghai (1) and Shenzhen (2) listed funds, two split funds and their parts, a warrant.
const ListedCode kListed[] = {
    {"501001", "戊上证LOF", "1", 0x1104, 1.234, "L", "", "", "", 0},
    {"502000", "辛上证分级", "1", 0x1104, 1.050, "L", "502001", "502002", "", 0},
    {"502001", "辛分级A", "1", 0x1104, 1.010, "L", "", "", "", 0},
    {"502002", "辛分级B", "1", 0x1104, 1.090, "L", "", "", "", 0},
    {"161005", "丁深证LOF", "2", 0x1204, 1.120, "L", "", "", "", 0},
    {"161022", "丙分级母基金", "2", 0x1204, 1.000, "L", "150001", "150002", "", 0},
    {"150001", "丙分级A", "2", 0x1204, 1.000, "L", "", "", "", 0},
    {"150002", "丙分级B", "2", 0x1204, 1.000, "L", "", "", "", 0},
    {"580001", "庚认购权证", "1", 0x1101, 0.520, "", "", "", "600000", 8.00},
};

// Fund account 1001's holdings: on its main Shanghai account and on its Shenzhen account.
const struct {
    const char* account;
    const char* seat;
    const char* exchange;
    const char* code;
    long long amount;
} kHoldings[] = {
    {"A0002", "S02", "1", "501001", 5000}, {"A0002", "S02", "1", "502000", 4000},
    {"A0002", "S02", "1", "502001", 1000}, {"A0002", "S02", "1", "502002", 1000},
    {"A0002", "S02", "1", "580001", 2000}, {"0100001", "S11", "2", "161005", 3000},
    {"0100001", "S11", "2", "161022", 6000}, {"0100001", "S11", "2", "150001", 2000},
    {"0100001", "S11", "2", "150002", 2000},
};

QString lfVal(const Request& r, const char* c) { return r.value(QString::fromLatin1(c)); }

Answer lfRefused(const QString& info) { return counterRefusal(OrderBook::kErrOrder, info); }

Answer lfRecord(const QStringList& columns, const QStringList& values)
{
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")} + columns;
    a.rows = {QStringList{QStringLiteral("0"), QString()} + values};
    return a;
}

const ListedCode* listedOf(const QString& code)
{
    for (const ListedCode& c : kListed)
        if (code == QLatin1String(c.code))
            return &c;
    return nullptr;
}

} // namespace

ListedFundDesk::ListedFundDesk(Peer& peer, TradeCounter& stock, RowActions& rowActions, QueryCounter* queries)
    : peer_(peer), stock_(stock), rowActions_(rowActions), queries_(queries)
{
    peer_.addHandler(103, 28900, [this](const Request& r) { return maximum(r); });
    peer_.addHandler(103, 28901, [this](const Request& r) { return order(r); });
    peer_.addHandler(103, 7800, [this](const Request& r) { return changeAmount(r, false); });
    peer_.addHandler(103, 7610, [this](const Request& r) { return changeAmount(r, true); });
    peer_.addHandler(103, 7604, [this](const Request& r) { return afterHours(r); });
    peer_.addHandler(103, 7603, [this](const Request& r) { return afterHours(r); });
}

ListedFundDesk::~ListedFundDesk()
{
    for (int f : {28900, 28901, 7800, 7610, 7604, 7603})
        peer_.removeHandler(103, f);
}

void ListedFundDesk::loadDefaultFixture(Counters* counters)
{
    OrderBook& book = stock_.orderBook();
    for (const ListedCode& c : kListed) {
        OrderBook::Security s;
        s.code = QString::fromLatin1(c.code);
        s.name = QString::fromUtf8(c.name);
        s.exchangeType = QString::fromLatin1(c.exchange);
        s.price = c.price;
        s.upPrice = std::round(c.price * 1100) / 1000;
        s.downPrice = std::round(c.price * 900) / 1000;
        s.stockType = QString::fromLatin1(c.stockType);
        s.underlying = QString::fromLatin1(c.underlying);
        s.strike = c.strike;
        if (*c.partA)
            s.parts = {QString::fromLatin1(c.partA), QString::fromLatin1(c.partB)};
        book.addSecurity(s);
    }
    for (const auto& h : kHoldings) {
        const ListedCode* c = listedOf(QString::fromLatin1(h.code));
        book.addPosition({QStringLiteral("1001"), QString::fromLatin1(h.exchange), QString::fromLatin1(h.account),
                          QString::fromLatin1(h.seat), QString::fromLatin1(h.code), h.amount, h.amount, c ? c->price : 1});
    }
    if (!counters)
        return;
    QList<QueryRow>& funds = counters->rows(103, 7413);
    for (const ListedCode& c : kListed) {
        if (!*c.stockType)
            continue;
        QueryRow row;
        row[QStringLiteral("fund_code")] = QString::fromLatin1(c.code);
        row[QStringLiteral("fund_name")] = QString::fromUtf8(c.name);
        row[QStringLiteral("fund_company")] = QStringLiteral("01");
        row[QStringLiteral("company_name")] = QStringLiteral("甲基金");
        row[QStringLiteral("nav")] = axp::fixedText(c.price, 4);
        row[QStringLiteral("status_name")] = QStringLiteral("正常开放");
        row[QStringLiteral("ofund_type")] = QStringLiteral("0");
        row[QStringLiteral("exchange_type")] = QString::fromLatin1(c.exchange);
        funds << row;
    }
}

void ListedFundDesk::addToQuotes(QuoteFixture& quotes)
{
    for (const ListedCode& c : kListed) {
        const ax::AxCodeInfo code(QString::fromLatin1(c.code), static_cast<std::int16_t>(c.quoteType));
        if (quotes.find(code))
            continue;
        QuoteFixture::Security s;
        s.code = code;
        s.name = QString::fromUtf8(c.name);
        std::tie(s.unit, s.decimals) = QuoteFixture::priceUnitAndDecimals(c.quoteType);
        s.prevClose = s.open = s.low = s.price = s.high = std::llround(c.price * s.unit);
        s.tick = std::max<std::int64_t>(1, std::llround(0.001 * s.unit));
        s.hand = 100;
        s.shares = 100000;
        quotes.addSecurity(s);
    }
}

void ListedFundDesk::addToCodeSearch(SelfStockServer& search)
{
    for (const ListedCode& c : kListed)
        search.addSecurity({QString::fromLatin1(c.code), c.quoteType, QString::fromUtf8(c.name), QString::fromLatin1(c.code)});
}

int ListedFundDesk::afterHoursOrders(int function) const
{
    return int(std::count_if(accepted_.cbegin(), accepted_.cend(), [&](const auto& a) { return a.first == function; }));
}

std::optional<Answer> ListedFundDesk::maximum(const Request& r)
{
    TradeCounter::Account a;
    if (auto refusal = stock_.admit(r, &a))
        return refusal;
    OrderBook& book = stock_.orderBook();
    const QString code = lfVal(r, "stock_code"), prop = lfVal(r, "entrust_prop"), account = lfVal(r, "stock_account");
    const OrderBook::Security* s = book.security(code);
    if (!s)
        return lfRefused(QStringLiteral("证券代码不存在"));
    long long high = 0;
    if (prop == QLatin1String("LFC") || prop == QLatin1String("LFS")) {
        const std::optional<TradeCounter::Capital> c = stock_.capitalOf(a.fundAccount, QStringLiteral("0"));
        const double enable = c ? axp::leadingDouble(c->enable) : 0;
        // At the market's price, the one the order page fills in (the request names none).
        const double price = book.lastPrice(code);
        high = price > 0 ? static_cast<long long>(std::floor(enable / price + 1e-9)) : 0;
    } else if (prop == QLatin1String("LFM")) {
        long long least = s->parts.isEmpty() ? 0 : -1;
        for (const QString& part : s->parts) {
            const long long n = book.sellableOf(a.fundAccount, account, part);
            least = least < 0 ? n : std::min(least, n);
        }
        high = 2 * std::max(0LL, least);
    } else {
        high = book.sellableOf(a.fundAccount, account, code);
    }
    return lfRecord({QStringLiteral("stock_code"), QStringLiteral("high_amount"), QStringLiteral("enable_amount")},
                    {code, QString::number(high), QString::number(high)});
}

std::optional<Answer> ListedFundDesk::order(const Request& r)
{
    const QString prop = lfVal(r, "entrust_prop");
    if (!OrderBook::isListedProp(prop) || prop == QLatin1String("L") || prop == QLatin1String("3") || prop == QLatin1String("P"))
        return lfRefused(QStringLiteral("业务类型错误"));
    // The order book's order, in the direction of the business.
    Request placed = r;
    const bool buys = prop == QLatin1String("LFC") || prop == QLatin1String("LFS");
    placed.columns << QStringLiteral("entrust_bs");
    if (placed.rows.isEmpty())
        placed.rows << QStringList(r.columns.size());
    placed.rows[0] << (buys ? QStringLiteral("1") : QStringLiteral("2"));
    std::optional<Answer> answer = stock_.orderBook().place(placed);
    if (!answer || answer->errorNo != 0 || answer->returnCode != 0 || !queries_)
        return answer;
    const OrderBook::Security* s = stock_.orderBook().security(lfVal(r, "stock_code"));
    const QString number = answer->rows.value(0).value(answer->columns.indexOf(QStringLiteral("entrust_no")));
    QueryRow row;
    row[QStringLiteral("entrust_date")] = axp::exchangeNow().toString(QStringLiteral("yyyyMMdd"));
    row[QStringLiteral("stock_name")] = s ? s->name : QString();
    row[QStringLiteral("bs_name")] = buys ? QStringLiteral("买入") : QStringLiteral("卖出");
    row[QStringLiteral("entrust_price")] = lfVal(r, "entrust_price");
    row[QStringLiteral("entrust_amount")] = lfVal(r, "entrust_amount");
    row[QStringLiteral("status_name")] = QStringLiteral("已报");
    row[QStringLiteral("stock_code")] = lfVal(r, "stock_code");
    row[QStringLiteral("entrust_no")] = number;
    row[QStringLiteral("entrust_bs")] = buys ? QStringLiteral("1") : QStringLiteral("2");
    row[QStringLiteral("exchange_type")] = lfVal(r, "exchange_type");
    queries_->rows(421).prepend(row);
    return answer;
}

std::optional<Answer> ListedFundDesk::changeAmount(const Request& r, bool disk)
{
    TradeCounter::Account a;
    if (auto refusal = stock_.admit(r, &a))
        return refusal;
    OrderBook& book = stock_.orderBook();
    const QString code = lfVal(r, "stock_code"), account = lfVal(r, "stock_account");
    const OrderBook::Security* s = book.security(code);
    if (!s)
        return lfRefused(QStringLiteral("证券代码不存在"));
    // An account the request leaves out is the customer's account on the fund's exchange.
    QString holder = account;
    if (holder.isEmpty())
        for (const TradeCounter::Holder& h : stock_.holdersOf(a.fundAccount))
            if (h.exchangeType == s->exchangeType && (holder.isEmpty() || h.mainFlag == QLatin1String("1")))
                holder = h.stockAccount;
    const long long split = s->parts.size() == 2 ? book.sellableOf(a.fundAccount, holder, code) : 0;
    long long merge = 0;
    if (s->parts.size() == 2)
        merge = 2 * std::min(book.sellableOf(a.fundAccount, holder, s->parts[0]), book.sellableOf(a.fundAccount, holder, s->parts[1]));
    if (disk)
        return lfRecord({QStringLiteral("partition_amount"), QStringLiteral("merge_amount")},
                        {QString::number(split), QString::number(merge)});
    return lfRecord({QStringLiteral("merge_amount"), QStringLiteral("split_amount"), QStringLiteral("enable_amount")},
                    {QString::number(merge), QString::number(split), QString::number(book.sellableOf(a.fundAccount, holder, code))});
}

std::optional<Answer> ListedFundDesk::afterHours(const Request& r)
{
    TradeCounter::Account a;
    if (auto refusal = stock_.admit(r, &a))
        return refusal;
    OrderBook& book = stock_.orderBook();
    const QString code = lfVal(r, "stock_code"), amountText = lfVal(r, "amount");
    const OrderBook::Security* s = book.security(code);
    if (!s || s->parts.size() != 2)
        return lfRefused(QStringLiteral("该基金不能拆分合并"));
    if (!axp::exactDecimal(amountText, 0) || axp::leadingInteger(amountText) <= 0)
        return lfRefused(QStringLiteral("委托数量错误"));
    const long long amount = axp::leadingInteger(amountText);
    QString holder = lfVal(r, "stock_account");
    if (holder.isEmpty())
        for (const TradeCounter::Holder& h : stock_.holdersOf(a.fundAccount))
            if (h.exchangeType == s->exchangeType && (holder.isEmpty() || h.mainFlag == QLatin1String("1")))
                holder = h.stockAccount;
    const bool split = r.function == 7604;
    const long long can = split ? book.sellableOf(a.fundAccount, holder, code)
                                : 2 * std::min(book.sellableOf(a.fundAccount, holder, s->parts[0]),
                                               book.sellableOf(a.fundAccount, holder, s->parts[1]));
    if (amount > can)
        return lfRefused(split ? QStringLiteral("可拆分数量不足") : QStringLiteral("可合并数量不足"));
    const QString number = QString::number(next_++);
    accepted_.emplace_back(r.function, number.toInt());
    QueryRow row;
    row[QStringLiteral("stock_name")] = s->name + (split ? QStringLiteral("(拆分)") : QStringLiteral("(合并)"));
    row[QStringLiteral("stock_code")] = code;
    row[QStringLiteral("entrust_amount")] = QString::number(amount);
    row[QStringLiteral("status_name")] = QStringLiteral("已报");
    row[QStringLiteral("entrust_no")] = number;
    row[QStringLiteral("exchange_type")] = s->exchangeType;
    row[QStringLiteral("cancel_flag")] = QStringLiteral("1");
    row[QStringLiteral("entrust_date")] = axp::exchangeToday().toString(QStringLiteral("yyyyMMdd"));
    rowActions_.listRows(103, 7630).prepend(row);
    return lfRecord({QStringLiteral("entrust_no")}, {number});
}

} // namespace axpeer
