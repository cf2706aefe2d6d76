#include "peer/trade/FuturesDesk.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/trade/Counters.h"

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
