#pragma once
// The answer columns with which the peer's OTC counter, OPWA back office and product
// server answer each of their functions (the columns the packet classes read, in their
// order), and the titles of the lists the generic query asks for.
#include "peer/trade/TitledQuery.h"

#include <QStringList>

namespace axpeer {

// The answer columns of `function`; empty for a function the OTC side does not answer.
const QStringList& otcAnswerColumns(int function);

// The titled schema of a list over `columns`: each column with its full title in the OTC
// lists' dictionary ("" keeps it out of the detail views, "json_result" among them) and
// up to four of them with a short title (in the list), those first. The code columns of
// an order's status, business and transfer kind ("entrust_status", "business_flag",
// "prod_prop") are answered with their words beside them ("status_name",
// "business_name", "prod_prop_name"), which the list and the detail show; an order list
// lists the product, the kind, the amount and the status.
QuerySchema otcListSchema(const QStringList& columns);
// `rows` with the words of their code columns (otcListSchema) filled in.
QList<QueryRow> otcWithWords(QList<QueryRow> rows);

} // namespace axpeer
