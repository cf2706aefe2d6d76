#include "peer/trade/FuturesDesk.h"

#include "peer/trade/Counters.h"

namespace axpeer {

void addQuotedFuturesContracts(Counters& counters)
{
    QueryRow c;
    const std::pair<const char*, const char*> cells[] = {
        {"contract_code", "IF2406"}, {"contract_name", "沪深300指数期货"}, {"futu_exch_type", "F4"},
        {"exchange_name", "中金所"},  {"amount_per_hand", "300"},          {"futu_price_step", "0.2"},
        {"open_bail_ratio", "0.12"}, {"drop_bail_ratio", "0.12"},          {"stop_flag", "0"}};
    for (const auto& [k, v] : cells)
        c[QString::fromLatin1(k)] = QString::fromUtf8(v);
    counters.rows(111, 1510) << c;
}

} // namespace axpeer
