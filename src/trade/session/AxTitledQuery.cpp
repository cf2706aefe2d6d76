#include "trade/session/AxTitledQuery.h"

#include "network/AxNetEvent.h"
#include "network/AxTradePacket.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QMap>

namespace ax {

void AxTitledQuery::stamp(const AxUserTradeInfoModels* record, const Writer& write)
{
    if (record)
        record->setLoginInfoToQuery(write);
    write(QString(QLatin1String("")), QStringLiteral("version"));
    write(QString(QLatin1String("")), QStringLiteral("position_str"));
    write(QString::fromLatin1(kRequestNum), QStringLiteral("request_num"));
}

void AxTitledQuery::markTitled(AxNetEvent& event) { event.setResveredData(QStringLiteral("true"), QStringLiteral("qt")); }

std::shared_ptr<AxTradePacket> AxTitledQuery::packet(int system, int function, const AxUserTradeInfoModels* record,
                                                     const QList<QPair<QString, QString>>& conditions)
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
    stamp(record, put);
    for (const auto& [column, value] : conditions)
        put(value, column);
    auto packet = std::make_shared<AxTradePacket>(function);
    packet->setSubSystemNo(system);
    packet->appendRow();
    for (const QString& column : order)
        packet->insertValue(values.value(column), column);
    return packet;
}

AxNetEvent AxTitledQuery::event(int system, int function, const AxUserTradeInfoModels* record,
                                const QList<QPair<QString, QString>>& conditions)
{
    AxNetEvent ev(packet(system, function, record, conditions));
    markTitled(ev);
    return ev;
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
