#pragma once
// The securities counter's history lists (411 deals, 412 fund flow, 421 orders) as the
// run peer serves them: titled answers over a few rows per day of the last week, paged
// by position_str and request_num. The live lists of the day (401 to 405) belong to the
// order book.
#include "peer/trade/QuerySchemas.h"

namespace axpeer {

class QueryCounter {
public:
    // Registers the handlers on `peer` (which must outlive the counter).
    explicit QueryCounter(Peer& peer);
    ~QueryCounter();
    QueryCounter(const QueryCounter&) = delete;
    QueryCounter& operator=(const QueryCounter&) = delete;

    // The rows of `function` (replaceable by a test).
    QList<QueryRow>& rows(int function) { return rows_[function]; }

private:
    Peer& peer_;
    std::map<int, QList<QueryRow>> rows_;
};

} // namespace axpeer
