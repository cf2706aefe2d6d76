#include "trade/session/AxTitledQuery.h"

#include "network/AxNetEvent.h"
#include "network/AxTradePacket.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QMap>
#include <QStringList>

namespace ax {

namespace {

enum class QueryStamp { Query, Packet };

struct QueryKindRow {
    AxQueryKind kind;
    QueryStamp stamp;
    const char* defaults;
    const char* skipped;
    int sender;
    bool sfn;
};

struct QueryFunctionRow {
    AxQueryKind kind;
    int function;
    const char* defaults;
};

#define AX_QUERY_KIND(kind, stamp, defaults, skipped, sender, sfn) \
    QueryKindRow{AxQueryKind::kind, QueryStamp::stamp, defaults, skipped, sender, sfn},
#define AX_QUERY_FUNCTION(kind, function, defaults)
const QueryKindRow kQueryKindRows[] = {
#include "trade/session/AxQueryKinds.def"
};
#undef AX_QUERY_KIND
#undef AX_QUERY_FUNCTION

#define AX_QUERY_KIND(kind, stamp, defaults, skipped, sender, sfn)
#define AX_QUERY_FUNCTION(kind, function, defaults) QueryFunctionRow{AxQueryKind::kind, function, defaults},
const QueryFunctionRow kQueryFunctionRows[] = {
#include "trade/session/AxQueryKinds.def"
};
#undef AX_QUERY_KIND
#undef AX_QUERY_FUNCTION

const QueryKindRow& queryKindRowOf(AxQueryKind kind)
{
    for (const QueryKindRow& r : kQueryKindRows)
        if (r.kind == kind)
            return r;
    return kQueryKindRows[0];
}

// "column=value;..." in order.
void writeQueryDefaults(const char* text, const AxTitledQuery::Writer& writer)
{
    for (const QString& entry : QString::fromUtf8(text).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        const QString column = eq < 0 ? entry : entry.left(eq);
        const QString value = eq < 0 ? QString() : entry.mid(eq + 1);
        writer(value.isNull() ? QString(QLatin1String("")) : value, column);
    }
}

// The table stamp through a column writer: the columns setLoginInfoToPacket adds to a
// request of (system, function), each with its value ("" where it wrote none).
void writeTableStamp(int system, int function, const AxUserTradeInfoModels& record, const AxTitledQuery::Writer& writer)
{
    AxTradePacket scratch(function);
    scratch.setSubSystemNo(system);
    scratch.appendRow();
    record.setLoginInfoToPacket(scratch);
    scratch.locateRow(1);
    for (const QString& column : scratch.getTableHeadNames()) {
        QString value = scratch.getStringValue(column).value_or(QString());
        writer(value.isNull() ? QString(QLatin1String("")) : value, column);
    }
}

} // namespace

void AxTitledQuery::write(AxQueryKind kind, int system, int function, const AxUserTradeInfoModels* record,
                          const Conditions& conditions, const Writer& writer)
{
    const QueryKindRow& row = queryKindRowOf(kind);
    if (record) {
        if (row.stamp == QueryStamp::Packet)
            writeTableStamp(system, function, *record, writer);
        else
            record->setLoginInfoToQuery(writer);
    }
    writeQueryDefaults(row.defaults, writer);
    for (const QueryFunctionRow& f : kQueryFunctionRows)
        if (f.kind == kind && f.function == function)
            writeQueryDefaults(f.defaults, writer);
    const QStringList skipped = QString::fromLatin1(row.skipped).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const auto& [column, value] : conditions)
        if (!skipped.contains(column))
            writer(value, column);
}

void AxTitledQuery::stamp(const AxUserTradeInfoModels* record, const Writer& writer)
{
    write(AxQueryKind::List, 0, 0, record, {}, writer);
}

void AxTitledQuery::markTitled(AxNetEvent& event) { event.setResveredData(QStringLiteral("true"), QStringLiteral("qt")); }

int AxTitledQuery::senderOf(AxQueryKind kind) { return queryKindRowOf(kind).sender; }

void AxTitledQuery::mark(AxQueryKind kind, AxNetEvent& event, const Conditions& conditions)
{
    const QueryKindRow& row = queryKindRowOf(kind);
    markTitled(event);
    if (row.sfn)
        for (const auto& [column, value] : conditions)
            if (column == QLatin1String("sfn") && !value.isEmpty())
                event.setResveredData(value, QStringLiteral("sfn"));
    if (row.sender != 0)
        event.setSenderId(row.sender);
}

std::shared_ptr<AxTradePacket> AxTitledQuery::packet(AxQueryKind kind, int system, int function,
                                                     const AxUserTradeInfoModels* record, const Conditions& conditions)
{
    // One column a name, in the order first written; a later value replaces an earlier one.
    QStringList order;
    QMap<QString, QString> values;
    const Writer put = [&](const QString& value, const QString& column) {
        if (value.isNull())
            return;
        if (!values.contains(column))
            order << column;
        values[column] = value;
    };
    write(kind, system, function, record, conditions, put);
    auto packet = std::make_shared<AxTradePacket>(function);
    packet->setSubSystemNo(system);
    packet->appendRow();
    for (const QString& column : order)
        packet->insertValue(values.value(column), column);
    return packet;
}

AxNetEvent AxTitledQuery::event(AxQueryKind kind, int system, int function, const AxUserTradeInfoModels* record,
                                const Conditions& conditions)
{
    AxNetEvent ev(packet(kind, system, function, record, conditions));
    mark(kind, ev, conditions);
    return ev;
}

std::shared_ptr<AxTradePacket> AxTitledQuery::packet(int system, int function, const AxUserTradeInfoModels* record,
                                                     const Conditions& conditions)
{
    return packet(AxQueryKind::List, system, function, record, conditions);
}

AxNetEvent AxTitledQuery::event(int system, int function, const AxUserTradeInfoModels* record,
                                const Conditions& conditions)
{
    return event(AxQueryKind::List, system, function, record, conditions);
}

std::shared_ptr<AxTablePacket> AxTitledQuery::contentOf(AxTablePacket& answer)
{
    if (answer.isBrokenAnswer() || answer.getRowCount() < 3)
        return nullptr;
    auto rows = std::make_shared<AxTablePacket>(answer.getSubSystemNo(), answer.getFunctionId());
    rows->initTableColumn(answer.getTableHeadNames());
    for (int r = 3; r < answer.getRowCount(); ++r) {
        answer.locateRow(r);
        QStringList values;
        for (int c = 0; c < answer.getColumnCount(); ++c)
            values << answer.bizTable().getStringWithIndex(c).value_or(QString());
        rows->addRowData(values);
    }
    answer.beforeFirst();
    return rows;
}

} // namespace ax
