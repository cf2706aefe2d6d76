#pragma once
// The securities counter's functions of the ETF, connect and vote, quoted repo and daily
// cash, listed-fund and cash-management businesses (system 103), answered from the
// client's own family tables (FamilyTables.h):
//
// - A typed request (no reserved pair qt "true", or a function whose typed request
//   carries it, 28504) may carry only the columns its function declares and the session
//   stamp's; any other column is refused with error_no "-1" and a text that names it.
//   A titled query is the generic query's and carries its screen's parameters besides.
// - Every request but 6304 (sent without the stamp) must carry the live session
//   (TradeCounter's rule).
// - The answer's format follows qt, not the function: a titled query gets names, full
//   titles and short titles from the function's schema (QuerySchemas.h) and then the
//   rows; a typed request gets error_no, error_info and the declared answer columns, one
//   record per row. The rows are the counter's rows of the function; without rows a list
//   answers no record, anything else (an order, a cancel, a signing, a one-record query)
//   one: a fresh number in entrust_no, serial_no and request_id, today in init_date and
//   curr_date, the request's own value where it has the column.
// - Refusals on the event, in the dataset or both, lateness and silence come from the
//   peer's per-function faults (Peer::setFunctionFault).
//
// Business state (orders that enter their lists, cancels, contracts) is not kept here:
// the rows are a fixture that tests and the run's peer set. Where another server of the
// peer answers one of these functions with a book of its own, the later one made wins.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <map>
#include <set>

namespace axpeer {

class TradeCounter;

class FamilyCounter {
public:
    static constexpr int kErrColumn = -1;

    // Registers a handler for every function of the families on `peer`; both must
    // outlive this.
    FamilyCounter(Peer& peer, TradeCounter& stock);
    ~FamilyCounter();
    FamilyCounter(const FamilyCounter&) = delete;
    FamilyCounter& operator=(const FamilyCounter&) = delete;

    // A few rows for every list function, for the run's peer.
    void loadDefaultFixture();
    // The counter's day as the books keep it (KeptDay.h).
    void keepFields(KeptFields& f) { f("rows", rows_)("next", next_); }
    // The rows the counter answers for `function` (replaceable by a test).
    QList<QueryRow>& rows(int function) { return rows_[function]; }

    // The columns of the session stamp, which every request may carry.
    static const QStringList& stampColumns();
    // The text of the refusal of an undeclared request column.
    static QString undeclaredText(const QString& column);
    // The refusal of a typed request that carries a column neither its function nor the
    // stamp declares (nothing for a titled query, which carries its screen's parameters).
    static std::optional<Answer> undeclaredColumn(const Request& r);
    // The answer over `rows` as the request's qt asks: typed (error_no, error_info, the
    // function's answer columns and the rows' own) or titled with the function's schema.
    static Answer rowsAnswer(const Request& r, QList<QueryRow> rows);

private:
    std::optional<Answer> answer(const Request& r);
    std::optional<Answer> typed(const Request& r);

    Peer& peer_;
    TradeCounter& stock_;
    QList<int> functions_;
    std::map<int, QList<QueryRow>> rows_;
    int next_ = 70001;
};

} // namespace axpeer
