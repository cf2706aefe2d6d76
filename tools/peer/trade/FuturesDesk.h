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

// An order as the counter takes it, before it trades: an open holds its margin out of what
// may be used (frozen_balance) and a close holds its lots off what may be closed
// (enable_amount); an open the capital does not cover and a close of more lots than may be
// closed are refused with the counter's text. Only a plain open or close of a buy or a sell
// moves the book; any other order (a close of today's lots among them) stands reported as
// the counter took it.
std::optional<QString> holdFuturesOrder(Counters& counters, QueryRow& order);
// A cancel gives back what the order held.
void releaseFuturesOrder(Counters& counters, QueryRow& order);
// Whether an order still rests on the book, and whether the market's last price reaches its
// limit (a buy's limit at or above the last price, a sell's at or below it).
bool futuresOrderRests(const QueryRow& order);
bool futuresOrderReaches(const QueryRow& order, double last);
// Fills a resting order at `price`: what it held goes back; an open adds its lots to the
// holding of its contract and side (buy long, sell short) at a new average price, its
// margin at that price moving from what may be used to the holding; a close takes its lots
// off the held side, gives back their share of that holding's own margin and books its
// profit. The fill is one of today's deals (1506).
void fillFuturesOrder(Counters& counters, QueryRow& order, double price);

} // namespace axpeer
