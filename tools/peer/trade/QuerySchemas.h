#pragma once
// The columns, full titles and short titles with which the peer's securities counter
// answers its list functions (the titled generic query, TitledQuery.h). A "" full title
// keeps a column out of every detail view, a "" short title out of the lists.
#include "peer/trade/TitledQuery.h"

namespace axpeer {

// The schema of `function` of the securities counter; empty for a function without one.
const QuerySchema& querySchema(int function);
// Every function with a schema, ascending.
QList<int> querySchemaFunctions();

// The conditions a titled query of (system, function) of `kind` may carry besides its
// kind's columns (TitledQuery.h): a single-record query the parameters of its page, a
// list the conditions of the counters' list functions.
QStringList queryConditions(int system, int function, QueryKind kind);

} // namespace axpeer
