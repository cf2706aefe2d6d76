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

// Fills a futures order (a today's-orders row) on the book at its own price: an open adds
// its lots to the holding of its contract and side (buy long, sell short) and takes the
// margin from the capital; a close takes lots off the held side and gives the margin back.
// An open the capital does not cover, and any order but a plain open or close, stays
// reported; a close of more lots than held is refused: the counter's text, or nothing when
// the order stands.
std::optional<QString> fillFuturesOrder(Counters& counters, QueryRow& order);

} // namespace axpeer
