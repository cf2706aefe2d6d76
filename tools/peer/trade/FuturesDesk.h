#pragma once
// The futures counter's contracts that the quote side also quotes, so that the client's
// futures order page finds a contract both in the code search and on the counter.
namespace axpeer {

class Counters;

// Adds the quoted contracts (IF2406 on the financial futures exchange) to the contract
// margin table of the futures counter (1510, which the contract check reads as well).
void addQuotedFuturesContracts(Counters& counters);

} // namespace axpeer
