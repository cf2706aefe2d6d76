#include "peer/trade/TitledQuery.h"

#include "peer/trade/CounterAnswers.h"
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

std::optional<Answer> malformedQuery(const Request& request)
{
    static const int kCounters[] = {103, 112, 111, 18, 5003};
    if (request.http || std::find(std::begin(kCounters), std::end(kCounters), request.system) == std::end(kCounters))
        return std::nullopt;
    // A member record that carries the reserved pair all the same (the retained amount).
    if (request.system == 103 && request.function == 28504)
        return std::nullopt;
    QStringList missing;
    if (wantsTitles(request)) {
        for (const char* column : {"op_entrust_way", "fund_account", "request_num"})
            if (!request.columns.contains(QString::fromLatin1(column)))
                missing << QString::fromLatin1(column);
    } else if (std::find(std::begin(kQueryOnlyLists), std::end(kQueryOnlyLists), std::pair{request.system, request.function}) !=
               std::end(kQueryOnlyLists)) {
        missing << QStringLiteral("qt");
    }
    if (missing.isEmpty())
        return std::nullopt;
    qInfo("peer: query %d/%d refused, without %s", request.system, request.function,
          qPrintable(missing.join(QLatin1Char(' '))));
    return counterRefusal(-1, malformedQueryText());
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
