#include "peer/trade/FuturesDesk.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/trade/Counters.h"
#include "platform/NumberText.h"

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

// What an order holds of the account's money while it rests (none of any answer's columns).
const QString kOrderHeld = QStringLiteral("_held");

} // namespace

std::optional<QString> holdFuturesOrder(Counters& counters, QueryRow& order)
{
    if (at(order, "futures_direction") != QLatin1String("1"))
        return std::nullopt;
    const auto [ratio, perHand] = marginTerms(counters, at(order, "contract_code"));
    const double margin = marginOf(ratio, perHand, axp::leadingDouble(at(order, "futu_entrust_price")), at(order, "entrust_amount").toInt());
    QList<QueryRow>& capital = counters.rows(111, 1508);
    if (capital.isEmpty() || margin > num(capital[0], "enable_balance") + 0.005)
        return QStringLiteral("可用资金不足");
    put(order, "_held", margin);
    put(capital[0], "frozen_balance", num(capital[0], "frozen_balance") + margin);
    settleFuturesCapital(capital[0]);
    return std::nullopt;
}

void releaseFuturesOrder(Counters& counters, QueryRow& order)
{
    QList<QueryRow>& capital = counters.rows(111, 1508);
    const double held = num(order, "_held");
    order.erase(kOrderHeld);
    if (capital.isEmpty() || held <= 0)
        return;
    put(capital[0], "frozen_balance", std::max(0.0, num(capital[0], "frozen_balance") - held));
    settleFuturesCapital(capital[0]);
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

std::optional<QString> fillFuturesOrder(Counters& counters, QueryRow& order)
{
    // Only a plain open or close of a buy or a sell moves the book; any other order (a
    // close of today's lots among them) stands reported as the counter took it.
    const QString direction = at(order, "futures_direction"), bs = at(order, "entrust_bs");
    if ((direction != QLatin1String("1") && direction != QLatin1String("2")) ||
        (bs != QLatin1String("1") && bs != QLatin1String("2")))
        return std::nullopt;
    const QString code = at(order, "contract_code");
    const bool open = direction == QLatin1String("1");
    const int lots = at(order, "entrust_amount").toInt();
    const double price = axp::leadingDouble(at(order, "futu_entrust_price"));
    // The held side: an open buys long or sells short; a close sells the long or buys the short back.
    const bool buy = bs == QLatin1String("1");
    const QString side = open == buy ? QStringLiteral("1") : QStringLiteral("2");

    const auto [ratio, perHand] = marginTerms(counters, code);
    const double margin = marginOf(ratio, perHand, price, lots);

    QList<QueryRow>& holdings = counters.rows(111, 1503);
    auto held = std::find_if(holdings.begin(), holdings.end(), [&](const QueryRow& h) {
        return at(h, "contract_code") == code && at(h, "entrust_bs") == side;
    });
    QList<QueryRow>& capitalRows = counters.rows(111, 1508);
    QueryRow* capital = capitalRows.isEmpty() ? nullptr : &capitalRows[0];
    if (open && (!capital || margin > num(*capital, "enable_balance") + 0.005))
        return QStringLiteral("可用资金不足");
    const int heldLots = held == holdings.end() ? 0 : at(*held, "enable_amount").toInt();
    if (!open && lots > heldLots)
        return QStringLiteral("可平仓数量不足");

    if (open && held == holdings.end()) {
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
        h[QStringLiteral("futu_average_price")] = at(order, "futu_entrust_price");
        h[QStringLiteral("hold_profit")] = QStringLiteral("0.00");
        put(h, "_bail", 0);
        holdings << h;
        held = holdings.end() - 1;
    }
    // A holding the book did not open takes its share of the account's margin.
    if (capital && !held->count(kHoldingBail))
        put(*held, "_bail",
            std::min(num(*capital, "bail_balance"),
                     marginOf(ratio, perHand, axp::leadingDouble(at(*held, "futu_average_price")), heldLots)));
    if (capital) {
        if (open) {
            // The margin leaves what may be used for the holding.
            put(*held, "_bail", num(*held, "_bail") + margin);
            put(*capital, "bail_balance", num(*capital, "bail_balance") + margin);
        } else {
            // A close gives back its lots' share of the holding's margin (no more than the
            // account holds), books the profit against the average price and takes its
            // share of the floating profit off.
            const double bail = num(*held, "_bail");
            const double share = heldLots > 0 ? double(lots) / heldLots : 1.0;
            const double released = std::min(num(*capital, "bail_balance"), bail * share);
            const double unit = perHand > 0 ? perHand : 1;
            const double profit = (price - axp::leadingDouble(at(*held, "futu_average_price"))) * unit * lots * (side == QLatin1String("1") ? 1 : -1);
            const double floating = num(*held, "hold_profit") * share;
            put(*held, "_bail", bail - released);
            put(*held, "hold_profit", num(*held, "hold_profit") - floating);
            put(*capital, "bail_balance", num(*capital, "bail_balance") - released);
            put(*capital, "hold_profit", num(*capital, "hold_profit") - floating);
            put(*capital, "current_balance", num(*capital, "current_balance") + profit);
            put(*capital, "real_drop", num(*capital, "real_drop") + profit);
        }
        settleFuturesCapital(*capital);
    }
    const int signedLots = open ? lots : -lots;
    (*held)[QStringLiteral("real_amount")] = QString::number(at(*held, "real_amount").toInt() + signedLots);
    (*held)[QStringLiteral("enable_amount")] = QString::number(heldLots + signedLots);
    if (heldLots + signedLots <= 0)
        holdings.erase(held);

    order[QStringLiteral("business_amount")] = QString::number(lots);
    order[QStringLiteral("entrust_status")] = QStringLiteral("8");
    order[QStringLiteral("status_name")] = QStringLiteral("已成");
    return std::nullopt;
}

} // namespace axpeer
