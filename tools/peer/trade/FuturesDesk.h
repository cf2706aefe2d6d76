#pragma once
// The futures counter's contracts that the quote side also quotes, so that the client's
// futures order page finds a contract both in the code search and on the counter.
#include "peer/trade/TitledQuery.h"

#include <QString>
#include <optional>

namespace axpeer {

class Counters;

// Adds the quoted contracts (IF2406 on the financial futures exchange) to the contract
// margin table of the futures counter (1510, which the contract check reads as well).
void addQuotedFuturesContracts(Counters& counters);

// The capital row of the futures counter (1508) is the account's book: its cash
// (current_balance, with the profit of closes), the margin of its holdings
// (bail_balance), the money orders hold (frozen_balance) and the holdings' floating
// profit (hold_profit). This writes what the answers show from those: 客户权益
// (rights_balance), 可用 (enable_balance) and 可取 (fetch_balance).
void settleFuturesCapital(QueryRow& capital);

// Fills a futures order (a today's-orders row) on the book at its own price: an open adds
// its lots to the holding of its contract and side (buy long, sell short) and moves its
// margin from what may be used to the holding; a close takes lots off the held side, gives
// back their share of the holding's margin and books its profit. An open the capital does
// not cover and a close of more lots than held are refused: the counter's text, or nothing
// when the order filled or stands (any order but a plain open or close stays reported).
std::optional<QString> fillFuturesOrder(Counters& counters, QueryRow& order);

// An order that rests instead: an open holds its margin (frozen_balance) until it is
// cancelled, which releases it (releaseFuturesOrder); an open the capital does not cover
// is refused with the counter's text.
std::optional<QString> holdFuturesOrder(Counters& counters, QueryRow& order);
void releaseFuturesOrder(Counters& counters, QueryRow& order);

} // namespace axpeer
