#include "peer/trade/TitledQuery.h"

#include "peer/trade/CounterAnswers.h"
#include "peer/trade/QuerySchemas.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <iterator>

namespace axpeer {

bool wantsTitles(const Request& request)
{
    auto it = request.reserved.find(QStringLiteral("qt"));
    return it != request.reserved.end() && it->second == QLatin1String("true");
}

namespace {

// The day's lists a counter offers only as the generic query: no member record of the
// client asks them, so a request of one without the reserved pair is no query of its. A
// list the client also has a member record of (the ETF and connect orders, the repo's
// lists, …) is answered either way, as the counter answers that record.
const std::pair<int, int> kQueryOnlyLists[] = {
    {103, 401}, {103, 7630}, {103, 7724}, {103, 8152}, {103, 9055}, {103, 10352}, {103, 10453}, {103, 28512},
    {103, 28514}, {103, 28519}, {103, 28520}, {112, 9018}, {5003, 10076}, {5003, 10452}, {5003, 10453},
};

} // namespace

QueryKind queryKindOf(const Request& request)
{
    // The lists asked with the table stamp all the same (the regular investment plans).
    static const std::pair<int, int> kStampedLists[] = {{103, 7431}};
    if (std::find(std::begin(kStampedLists), std::end(kStampedLists), std::pair{request.system, request.function}) !=
        std::end(kStampedLists))
        return QueryKind::List;
    return request.columns.contains(QStringLiteral("entrust_way")) ? QueryKind::Detail : QueryKind::List;
}

const QStringList& tableStampColumns()
{
    static const QStringList columns{
        QStringLiteral("entrust_way"), QStringLiteral("op_entrust_way"), QStringLiteral("op_station"),
        QStringLiteral("fund_account"), QStringLiteral("password"),      QStringLiteral("branch_no"),
        QStringLiteral("client_id"),   QStringLiteral("internal_ip"),    QStringLiteral("client_ver"),
        QStringLiteral("version"),     QStringLiteral("mobile_uuid"),    QStringLiteral("terminal_os"),
        QStringLiteral("UserCode"),    QStringLiteral("SessionNo"),      QStringLiteral("UserParam1"),
        QStringLiteral("UserParam2"),  QStringLiteral("UserParam3"),     QStringLiteral("terminal_way")};
    return columns;
}

const QStringList& queryKindColumns(QueryKind kind)
{
    static const QStringList list = [] {
        QStringList c = tableStampColumns();
        c.removeAll(QStringLiteral("entrust_way"));
        return c << QStringLiteral("position_str") << QStringLiteral("request_num");
    }();
    return kind == QueryKind::List ? list : tableStampColumns();
}

const QStringList& queryKindRequired(QueryKind kind)
{
    // What the stamp always writes (the rest only where the session has a value).
    static const QStringList list{QStringLiteral("op_entrust_way"), QStringLiteral("fund_account"),
                                  QStringLiteral("password"),       QStringLiteral("internal_ip"),
                                  QStringLiteral("terminal_os"),    QStringLiteral("request_num")};
    static const QStringList detail{QStringLiteral("entrust_way"), QStringLiteral("op_entrust_way"),
                                    QStringLiteral("fund_account"), QStringLiteral("password"),
                                    QStringLiteral("internal_ip"),  QStringLiteral("terminal_os"),
                                    QStringLiteral("version")};
    return kind == QueryKind::List ? list : detail;
}

std::optional<Answer> malformedQuery(const Request& request)
{
    static const int kCounters[] = {103, 112, 111, 18, 5003};
    if (request.http || std::find(std::begin(kCounters), std::end(kCounters), request.system) == std::end(kCounters))
        return std::nullopt;
    // A member record that carries the reserved pair all the same (the retained amount).
    if (request.system == 103 && request.function == 28504)
        return std::nullopt;
    QStringList missing, extra;
    if (wantsTitles(request)) {
        const QueryKind kind = queryKindOf(request);
        for (const QString& column : queryKindRequired(kind))
            if (!request.columns.contains(column))
                missing << column;
        const QStringList& own = queryKindColumns(kind);
        const QStringList conditions = queryConditions(request.system, request.function, kind);
        for (const QString& column : request.columns)
            if (!own.contains(column) && !conditions.contains(column))
                extra << column;
    } else if (std::find(std::begin(kQueryOnlyLists), std::end(kQueryOnlyLists), std::pair{request.system, request.function}) !=
               std::end(kQueryOnlyLists)) {
        missing << QStringLiteral("qt");
    }
    if (missing.isEmpty() && extra.isEmpty())
        return std::nullopt;
    qInfo("peer: query %d/%d refused, without [%s], with [%s]", request.system, request.function,
          qPrintable(missing.join(QLatin1Char(' '))), qPrintable(extra.join(QLatin1Char(' '))));
    return counterRefusal(-1, malformedQueryText(missing + extra));
}

Answer titledAnswer(const Request& request, const QuerySchema& schema, const QList<QueryRow>& rows,
                    TitledShape shape)
{
    static const QString kPosition = QStringLiteral("position_str");
    Answer a;
    for (const QueryColumn& c : schema)
        a.columns << c.name;
    if (wantsTitles(request)) {
        QStringList full, shortTitles;
        for (const QueryColumn& c : schema) {
            full << c.fullTitle;
            shortTitles << c.shortTitle;
        }
        a.rows << full;
        if (shape == TitledShape::Normal)
            a.rows << shortTitles;
    }
    const QString after = request.value(kPosition).trimmed();
    const long long start = after.isEmpty() ? 0 : axp::leadingInteger(after);
    const QString num = request.value(QStringLiteral("request_num")).trimmed();
    long long limit = num.isEmpty() ? 1000 : axp::leadingInteger(num);
    if (limit <= 0)
        limit = 1000;
    long long place = 0;
    for (const QueryRow& row : rows) {
        ++place;
        auto own = row.find(kPosition);
        const long long position = own != row.end() && !own->second.isEmpty() ? axp::leadingInteger(own->second) : place;
        if (position <= start)
            continue;
        if (limit-- <= 0)
            break;
        QStringList values;
        for (const QueryColumn& c : schema) {
            if (c.name == kPosition) {
                values << QString::number(position);
                continue;
            }
            auto it = row.find(c.name);
            values << (it == row.end() ? QString() : it->second);
        }
        a.rows << values;
    }
    return a;
}

QuerySchema schemaOf(std::initializer_list<const char*> columns)
{
    QuerySchema s;
    for (const char* text : columns) {
        const QStringList parts = QString::fromUtf8(text).split(QLatin1Char('|'));
        s.append({parts.value(0), parts.value(1), parts.value(2)});
    }
    return s;
}

} // namespace axpeer
