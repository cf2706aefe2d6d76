#include "peer/trade/FuturesDesk.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/trade/Counters.h"
#include "platform/NumberText.h"

#include "platform/ExchangeTime.h"

#include <algorithm>
#include <iterator>

namespace axpeer {

void addQuotedFuturesContracts(Counters& counters)
{
    QueryRow c;
    const std::pair<const char*, const char*> cells[] = {
        {"contract_code", "IF2406"}, {"contract_name", "沪深300期指2406"}, {"futu_exch_type", "F4"},
        {"exchange_name", "中金所"},  {"amount_per_hand", "300"},          {"futu_price_step", "0.2"},
        {"open_bail_ratio", "0.12"}, {"drop_bail_ratio", "0.12"},          {"stop_flag", "0"}};
    for (const auto& [k, v] : cells)
        c[QString::fromLatin1(k)] = QString::fromUtf8(v);
    counters.rows(111, 1510) << c;

    // The four exchanges' contracts of the quote lists, each with a trading code of its
    // exchange, so that a contract a customer finds in a list can be ordered.
    struct Exchange {
        std::uint16_t type;
        const char *exchType, *name, *account, *seat;
    };
    static constexpr Exchange exchanges[] = {{0x4301, "F1", "上期所", "F0001", "S101"},
                                             {0x4201, "F2", "大商所", "F0003", "S102"},
                                             {0x4101, "F3", "郑商所", "F0004", "S103"},
                                             {0x4501, "F4", "中金所", "F0002", "S104"}};
    QList<QueryRow>& seats = counters.rows(111, 1500);
    for (const Exchange& e : exchanges) {
        const bool held = std::any_of(seats.begin(), seats.end(), [&](const QueryRow& r) {
            const auto it = r.find(QStringLiteral("futu_exch_type"));
            return it != r.end() && it->second == QLatin1String(e.exchType);
        });
        if (!held)
            seats << QueryRow{{QStringLiteral("futures_account"), QString::fromLatin1(e.account)},
                              {QStringLiteral("futu_exch_type"), QString::fromLatin1(e.exchType)},
                              {QStringLiteral("seat_no"), QString::fromLatin1(e.seat)},
                              {QStringLiteral("main_flag"), QStringLiteral("0")}};
    }
    for (const auto& q : QuoteFixture::futuresContracts()) {
        const Exchange* e = std::find_if(std::begin(exchanges), std::end(exchanges), [&](const Exchange& x) { return x.type == q.type; });
        if (e == std::end(exchanges))
            continue;
        const bool index = q.type >> 8 == 0x45;
        counters.rows(111, 1510) << QueryRow{
            {QStringLiteral("contract_code"), QString::fromLatin1(q.code)},
            {QStringLiteral("contract_name"), QString::fromUtf8(q.name)},
            {QStringLiteral("futu_exch_type"), QString::fromLatin1(e->exchType)},
            {QStringLiteral("exchange_name"), QString::fromUtf8(e->name)},
            {QStringLiteral("amount_per_hand"), index ? QStringLiteral("300") : QStringLiteral("10")},
            {QStringLiteral("futu_price_step"), QString::number(q.tick, 'g', 6)},
            {QStringLiteral("open_bail_ratio"), QStringLiteral("0.12")},
            {QStringLiteral("drop_bail_ratio"), QStringLiteral("0.12")},
            {QStringLiteral("stop_flag"), QStringLiteral("0")}};
    }
}

} // namespace axpeer

namespace axpeer {

namespace {

QString at(const QueryRow& r, const char* column)
{
    const auto it = r.find(QString::fromLatin1(column));
    return it == r.end() ? QString() : it->second;
}

double num(const QueryRow& r, const char* column) { return axp::leadingDouble(at(r, column)); }
void put(QueryRow& r, const char* column, double value) { r[QString::fromLatin1(column)] = axp::fixedText(value, 2); }

// The margin a holding took (none of any answer's columns).
const QString kHoldingBail = QStringLiteral("_bail");
// What an order holds while it rests: an open's margin, a close's lots (none of any
// answer's columns).
const QString kOrderHeld = QStringLiteral("_held");
const QString kOrderLots = QStringLiteral("_lots");

// The margin ratio and the units of a lot of a contract (0 when the table has none).
std::pair<double, double> marginTerms(Counters& counters, const QString& code)
{
    for (const QueryRow& c : counters.rows(111, 1510))
        if (at(c, "contract_code") == code)
            return {axp::leadingDouble(at(c, "open_bail_ratio")), axp::leadingDouble(at(c, "amount_per_hand"))};
    return {0, 0};
}

// A contract row without its margin terms costs a fixed margin a lot.
double marginOf(double ratio, double perHand, double price, int lots)
{
    return ratio > 0 && perHand > 0 ? ratio * price * perHand * lots : 1000.0 * lots;
}

// Only a plain open or close of a buy or a sell moves the book; any other order (a close of
// today's lots among them) stands reported as the counter took it.
bool plainOrder(const QueryRow& order)
{
    const QString direction = at(order, "futures_direction"), bs = at(order, "entrust_bs");
    return (direction == QLatin1String("1") || direction == QLatin1String("2")) &&
           (bs == QLatin1String("1") || bs == QLatin1String("2"));
}
bool opens(const QueryRow& order) { return at(order, "futures_direction") == QLatin1String("1"); }

// The held side of an order: an open buys long or sells short; a close sells the long or
// buys the short back.
QString sideOf(const QueryRow& order)
{
    const bool buy = at(order, "entrust_bs") == QLatin1String("1");
    return opens(order) == buy ? QStringLiteral("1") : QStringLiteral("2");
}

QueryRow* holdingOf(Counters& counters, const QString& code, const QString& side)
{
    for (QueryRow& h : counters.rows(111, 1503))
        if (at(h, "contract_code") == code && at(h, "entrust_bs") == side)
            return &h;
    return nullptr;
}

QueryRow* capitalOf(Counters& counters)
{
    QList<QueryRow>& rows = counters.rows(111, 1508);
    return rows.isEmpty() ? nullptr : &rows[0];
}

// The margin a holding holds. One the book did not open (a fixture's without its figure)
// takes its own margin at its average price the first time it is asked, no more than the
// account's margin that no other holding holds.
double holdingBail(Counters& counters, QueryRow& holding)
{
    if (holding.count(kHoldingBail))
        return num(holding, "_bail");
    const auto [ratio, perHand] = marginTerms(counters, at(holding, "contract_code"));
    const double own = marginOf(ratio, perHand, num(holding, "futu_average_price"), at(holding, "real_amount").toInt());
    double unassigned = 0;
    if (const QueryRow* capital = capitalOf(counters)) {
        unassigned = num(*capital, "bail_balance");
        for (const QueryRow& h : counters.rows(111, 1503))
            if (&h != &holding && h.count(kHoldingBail))
                unassigned -= num(h, "_bail");
    }
    put(holding, "_bail", std::clamp(unassigned, 0.0, own));
    return num(holding, "_bail");
}

// Today's deal of a fill.
void recordDeal(Counters& counters, const QueryRow& order, double price, int lots)
{
    QList<QueryRow>& deals = counters.rows(111, 1506);
    const QString no = QString::number(deals.size() + 1);
    QueryRow d;
    for (const char* c : {"entrust_no", "futures_account", "futu_exch_type", "contract_code", "entrust_bs", "futures_direction",
                          "hedge_type"})
        d[QString::fromLatin1(c)] = at(order, c);
    for (const QueryRow& c : counters.rows(111, 1510))
        if (at(c, "contract_code") == at(order, "contract_code")) {
            d[QStringLiteral("exchange_name")] = at(c, "exchange_name");
            d[QStringLiteral("contract_name")] = at(c, "contract_name");
            d[QStringLiteral("amount_per_hand")] = at(c, "amount_per_hand");
            break;
        }
    d[QStringLiteral("serial_no")] = no;
    d[QStringLiteral("futu_business_no")] = no;
    d[QStringLiteral("business_time")] = axp::formatExchange(axp::exchangeNow(), QStringLiteral("HHmmss"));
    d[QStringLiteral("futu_business_price")] = axp::fixedText(price, 2);
    d[QStringLiteral("business_amount")] = QString::number(lots);
    d[QStringLiteral("money_type")] = QStringLiteral("0");
    deals << d;
}

} // namespace

std::optional<QString> holdFuturesOrder(Counters& counters, QueryRow& order)
{
    if (!plainOrder(order))
        return std::nullopt;
    const int lots = at(order, "entrust_amount").toInt();
    if (!opens(order)) {
        // A close holds its lots off what may be closed until it fills or is cancelled.
        QueryRow* held = holdingOf(counters, at(order, "contract_code"), sideOf(order));
        const int free = held ? at(*held, "enable_amount").toInt() : 0;
        if (lots <= 0 || lots > free)
            return QStringLiteral("可平仓数量不足");
        (*held)[QStringLiteral("enable_amount")] = QString::number(free - lots);
        order[kOrderLots] = QString::number(lots);
        return std::nullopt;
    }
    const auto [ratio, perHand] = marginTerms(counters, at(order, "contract_code"));
    const double margin = marginOf(ratio, perHand, num(order, "futu_entrust_price"), lots);
    QueryRow* capital = capitalOf(counters);
    if (!capital || margin > num(*capital, "enable_balance") + 0.005)
        return QStringLiteral("可用资金不足");
    put(order, "_held", margin);
    put(*capital, "frozen_balance", num(*capital, "frozen_balance") + margin);
    settleFuturesCapital(*capital);
    return std::nullopt;
}

void releaseFuturesOrder(Counters& counters, QueryRow& order)
{
    if (order.count(kOrderLots)) {
        if (QueryRow* held = holdingOf(counters, at(order, "contract_code"), sideOf(order)))
            (*held)[QStringLiteral("enable_amount")] = QString::number(at(*held, "enable_amount").toInt() + at(order, "_lots").toInt());
        order.erase(kOrderLots);
    }
    const double held = num(order, "_held");
    order.erase(kOrderHeld);
    QueryRow* capital = capitalOf(counters);
    if (!capital || held <= 0)
        return;
    put(*capital, "frozen_balance", std::max(0.0, num(*capital, "frozen_balance") - held));
    settleFuturesCapital(*capital);
}

void settleFuturesCapital(QueryRow& c)
{
    const double current = num(c, "current_balance"), bail = num(c, "bail_balance"), frozen = num(c, "frozen_balance");
    const double floating = num(c, "hold_profit");
    put(c, "rights_balance", current + floating);
    // A floating loss lowers what may be used; a floating profit is not money yet.
    const double enable = current - bail - frozen + std::min(0.0, floating);
    put(c, "enable_balance", enable);
    put(c, "fetch_balance", std::max(0.0, enable));
    // The share of the rights the margin takes.
    const double rights = current + floating;
    c[QStringLiteral("client_risk")] = axp::fixedText(rights > 0 ? (bail + frozen) * 100.0 / rights : 0.0, 2) + QLatin1Char('%');
}

bool futuresOrderReaches(const QueryRow& order, double last)
{
    const double limit = num(order, "futu_entrust_price");
    return last > 0 && (at(order, "entrust_bs") == QLatin1String("1") ? last <= limit + 1e-9 : last >= limit - 1e-9);
}

bool futuresOrderRests(const QueryRow& order)
{
    return plainOrder(order) && at(order, "entrust_status") == QLatin1String("2");
}

void fillFuturesOrder(Counters& counters, QueryRow& order, double price)
{
    if (!futuresOrderRests(order))
        return;
    // What the order held goes back; the fill takes what it costs at its price.
    releaseFuturesOrder(counters, order);
    const QString code = at(order, "contract_code"), side = sideOf(order);
    const int lots = at(order, "entrust_amount").toInt();
    const auto [ratio, perHand] = marginTerms(counters, code);
    QList<QueryRow>& holdings = counters.rows(111, 1503);
    QueryRow* capital = capitalOf(counters);
    QueryRow* held = holdingOf(counters, code, side);
    if (opens(order)) {
        if (!held) {
            QueryRow h;
            for (const char* c : {"futures_account", "futu_exch_type", "contract_code", "hedge_type"})
                h[QString::fromLatin1(c)] = at(order, c);
            for (const QueryRow& c : counters.rows(111, 1510))
                if (at(c, "contract_code") == code) {
                    h[QStringLiteral("exchange_name")] = at(c, "exchange_name");
                    h[QStringLiteral("contract_name")] = at(c, "contract_name");
                    break;
                }
            h[QStringLiteral("entrust_bs")] = side;
            h[QStringLiteral("real_amount")] = QStringLiteral("0");
            h[QStringLiteral("enable_amount")] = QStringLiteral("0");
            h[QStringLiteral("futu_average_price")] = axp::fixedText(price, 2);
            h[QStringLiteral("hold_profit")] = QStringLiteral("0.00");
            put(h, "_bail", 0);
            holdings << h;
            held = &holdings.last();
        }
        const int before = at(*held, "real_amount").toInt();
        const double margin = marginOf(ratio, perHand, price, lots);
        // The margin leaves what may be used for the holding; the average price takes the fill.
        put(*held, "_bail", holdingBail(counters, *held) + margin);
        (*held)[QStringLiteral("futu_average_price")] =
            axp::fixedText((num(*held, "futu_average_price") * before + price * lots) / double(before + lots), 2);
        (*held)[QStringLiteral("real_amount")] = QString::number(before + lots);
        (*held)[QStringLiteral("enable_amount")] = QString::number(at(*held, "enable_amount").toInt() + lots);
        if (capital)
            put(*capital, "bail_balance", num(*capital, "bail_balance") + margin);
    } else if (held) {
        // A close gives back its lots' share of the holding's own margin, books the profit
        // against the average price and takes its share of the floating profit off.
        const int before = at(*held, "real_amount").toInt();
        const double bail = holdingBail(counters, *held);
        const double share = before > 0 ? std::min(1.0, double(lots) / before) : 1.0;
        const double released = bail * share;
        const double unit = perHand > 0 ? perHand : 1;
        const double profit = (price - num(*held, "futu_average_price")) * unit * lots * (side == QLatin1String("1") ? 1 : -1);
        const double floating = num(*held, "hold_profit") * share;
        put(*held, "_bail", bail - released);
        put(*held, "hold_profit", num(*held, "hold_profit") - floating);
        // The lots were taken off what may be closed when the order was placed.
        (*held)[QStringLiteral("enable_amount")] = QString::number(std::max(0, at(*held, "enable_amount").toInt() - lots));
        (*held)[QStringLiteral("real_amount")] = QString::number(before - lots);
        if (capital) {
            put(*capital, "bail_balance", std::max(0.0, num(*capital, "bail_balance") - released));
            put(*capital, "hold_profit", num(*capital, "hold_profit") - floating);
            put(*capital, "current_balance", num(*capital, "current_balance") + profit);
            put(*capital, "real_drop", num(*capital, "real_drop") + profit);
        }
        if (before - lots <= 0)
            for (qsizetype i = 0; i < holdings.size(); ++i)
                if (&holdings[i] == held) {
                    holdings.removeAt(i);
                    break;
                }
    }
    if (capital)
        settleFuturesCapital(*capital);
    order[QStringLiteral("business_amount")] = QString::number(lots);
    order[QStringLiteral("entrust_status")] = QStringLiteral("8");
    order[QStringLiteral("status_name")] = QStringLiteral("已成");
    recordDeal(counters, order, price, lots);
}

} // namespace axpeer
