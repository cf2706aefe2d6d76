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

} // namespace axpeer
