#pragma once
// The generic query answer of the trading counters. A query that carries the reserved
// pair qt="true" is answered "titled": the dataset's first record holds each column's
// full title ("" = in no detail view), the second its short title ("" = not in the
// list), and the content rows follow. Without the pair the rows come alone, as a member
// record reads them.
//
// Paging: every row has a decimal, positive `position_str` (its 1-based place unless the
// row brings its own); a request's `position_str` continues strictly after that place,
// and `request_num` (default 1000) caps the rows answered.
#include "peer/AxPeer.h"

namespace axpeer {

struct QueryColumn {
    QString name, fullTitle, shortTitle;
};
using QuerySchema = QList<QueryColumn>;
using QueryRow = ax::AxStringMap;

// Edge payloads tests ask for: both title records (normal), only the full-title record.
enum class TitledShape { Normal, FullTitlesOnly };

bool wantsTitles(const Request& request);

// A counter answers a query only when it carries the generic query's columns, as every
// query page sends them: a titled one (the reserved pair qt) its session's login columns
// (`op_entrust_way`, `fund_account`) and paging (`request_num`); a list the counter offers
// only as that query is not asked without the pair. The refusal of one that lacks them
// ("请求字段不符"), or none. The counters' systems only (103, 112, 111, 18 and the OTC
// counter 5003); a request of another server is not checked. The trading counter runs it
// before every request's handler.
std::optional<Answer> malformedQuery(const Request& request);
inline QString malformedQueryText() { return QStringLiteral("请求字段不符"); }

// The answer to `request` over `rows` (missing values are sent empty).
Answer titledAnswer(const Request& request, const QuerySchema& schema, const QList<QueryRow>& rows,
                    TitledShape shape = TitledShape::Normal);

// A schema from "column|full title|short title" texts.
QuerySchema schemaOf(std::initializer_list<const char*> columns);

} // namespace axpeer
