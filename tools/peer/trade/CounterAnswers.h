#pragma once
// How the peer's counters word their plain answers, in one place: a refusal carries return
// code -1 with its error number and text on the event and in a dataset of `error_no` and
// `error_info`; an accepted request answers one row after `error_no` "0".
#include "peer/AxPeer.h"

#include <initializer_list>
#include <utility>

namespace axpeer {

inline Answer counterRefusal(int errorNo, const QString& info)
{
    Answer a;
    a.returnCode = -1;
    a.errorNo = errorNo;
    a.errorInfo = info;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
    a.rows = {QStringList{QString::number(errorNo), info}};
    return a;
}

inline Answer counterAccepted(std::initializer_list<std::pair<const char*, QString>> pairs)
{
    Answer a;
    a.columns << QStringLiteral("error_no");
    QStringList row{QStringLiteral("0")};
    for (const auto& [column, value] : pairs) {
        a.columns << QString::fromLatin1(column);
        row << value;
    }
    a.rows << row;
    return a;
}

// A filter column of a query: an empty (or absent) one keeps every row.
inline bool matchesIfAsked(const Request& r, const char* column, const QString& value)
{
    const QString wanted = r.value(QString::fromLatin1(column)).trimmed();
    return wanted.isEmpty() || wanted == value;
}

} // namespace axpeer
