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

// The kinds of titled query a counter takes, each with its own columns:
// - List: a list query (the query pages, the query operation, the query support's list and
//   code queries, the lookups): the session's query stamp (no entrust_way), `version`,
//   `position_str` and `request_num` (required), and the function's conditions;
// - Detail: a single-record query: the table stamp of every trade request (entrust_way and
//   version among its 18 columns) and the function's conditions, no paging.
// A titled query that carries entrust_way is of the table stamp, hence a detail query,
// but for the lists asked so (the regular investment plans, 7431).
enum class QueryKind { List, Detail };
QueryKind queryKindOf(const Request& request);
// The 18 columns of the table stamp, in the order the session writes them.
const QStringList& tableStampColumns();
// The columns the kind takes besides the function's conditions, and those it needs.
const QStringList& queryKindColumns(QueryKind kind);
const QStringList& queryKindRequired(QueryKind kind);

// A counter answers a query only when it carries the columns of its kind, as a counter
// checks them: a titled one (the reserved pair qt) every column its kind needs and none
// that neither its kind nor the function's conditions name (QuerySchemas.h); a list the
// counter offers only as that query is not asked without the pair. The refusal
// ("请求字段不符: " and the columns), or none. The counters' systems only (103, 112, 111,
// 18 and the OTC counter 5003); a request of another server is not checked. The trading
// counter runs it before every request's handler.
std::optional<Answer> malformedQuery(const Request& request);
inline QString malformedQueryText() { return QStringLiteral("请求字段不符"); }
inline QString malformedQueryText(const QStringList& columns)
{
    return malformedQueryText() + QStringLiteral(": ") + columns.join(QStringLiteral(", "));
}

// The answer to `request` over `rows` (missing values are sent empty).
Answer titledAnswer(const Request& request, const QuerySchema& schema, const QList<QueryRow>& rows,
                    TitledShape shape = TitledShape::Normal);

// A schema from "column|full title|short title" texts.
QuerySchema schemaOf(std::initializer_list<const char*> columns);

} // namespace axpeer
