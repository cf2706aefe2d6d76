#pragma once
// How the OTC side of the peer words its answers. The counter (103, 5003) answers a
// dataset with "error_no" "0" and "error_info" before the function's columns, and refuses
// with return code -1 and the error on the event and in the dataset, as the other
// counters do. The OPWA back office (14) answers "json_result" first, its first row
// holding {"error_no":0,"error_info":""}, then the function's columns; it refuses with
// that object alone ({"error_no":-1,"error_info":text,"errors":{field:text}}); a list
// without rows is the object alone (a titled one: in a row without business values).
// Lists are paged by "position_str" / "request_num" and titled when the request asks
// (TitledQuery).
#include "peer/trade/CounterAnswers.h"
#include "peer/trade/TitledQuery.h"

namespace axpeer {

namespace otc {

inline QString cell(const QueryRow& r, const char* column)
{
    auto it = r.find(QString::fromLatin1(column));
    return it == r.end() ? QString() : it->second;
}

// The JSON object of an OPWA answer, as compact text.
QString jsonText(int errorNo, const QString& info, const QString& field = QString());

// One record (or none) of `function`'s columns.
Answer counterRecord(int function, const QueryRow& row);
using axpeer::counterRefusal;
Answer opwaRecord(int function, const QueryRow& row);
Answer opwaRefusal(int errorNo, const QString& info, const QString& field = QString());
// The list of `rows` in `function`'s columns for `request`.
Answer counterList(const Request& request, int function, const QList<QueryRow>& rows);
Answer opwaList(const Request& request, int function, const QList<QueryRow>& rows);

} // namespace otc

} // namespace axpeer
