#pragma once
// The securities counter's history lists (411 deals, 412 fund flow, 421 orders) as the
// run peer serves them: titled answers over a few rows per day of the last week, paged
// by position_str and request_num. The live lists of the day (401 to 405) belong to the
// order book. Also the one-record connect queries (7767 assets, 392 limit, 7760 rates),
// the credit asset detail and upper bound on the margin counter (112/28324, 28325), and the listed-fund order
// (28901, numbered from 5001) with its maximum amount (28900).
#include "peer/trade/KeptDay.h"
#include "peer/trade/QuerySchemas.h"

namespace axpeer {

class QueryCounter {
public:
    // Registers the handlers on `peer` (which must outlive the counter).
    explicit QueryCounter(Peer& peer);
    ~QueryCounter();
    QueryCounter(const QueryCounter&) = delete;
    QueryCounter& operator=(const QueryCounter&) = delete;

    // The rows of `function` (replaceable by a test); 28324 has none until a test adds them.
    QList<QueryRow>& rows(int function) { return rows_[function]; }
    // The listed-fund orders accepted so far.
    const QList<QueryRow>& fundOrders() const { return fundOrders_; }
    // The counter's day as the books keep it (KeptDay.h).
    void keepFields(KeptFields& f) { f("rows", rows_)("fundOrders", fundOrders_); }

private:
    Peer& peer_;
    std::map<int, QList<QueryRow>> rows_;
    QList<QueryRow> fundOrders_;
};

} // namespace axpeer
