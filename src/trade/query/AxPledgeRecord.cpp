#include "trade/query/AxPledgeRecord.h"

#include "network/AxTablePacket.h"
#include "platform/NumberText.h"

#include <QStringList>

namespace ax {

namespace pledge {
#define AX_PLEDGE_KEY(key, column) const QString key = QStringLiteral(#key);
#define AX_PLEDGE_PARAM(key) const QString key = QStringLiteral(#key);
#define AX_PLEDGE_RECORD(kind, fields)
#include "trade/query/AxPledgeRecordKeys.def"
#undef AX_PLEDGE_KEY
#undef AX_PLEDGE_PARAM
#undef AX_PLEDGE_RECORD
} // namespace pledge

namespace {

const AxPledgeKeySpec kKeys[] = {
#define AX_PLEDGE_KEY(key, column) {#key, column},
#define AX_PLEDGE_PARAM(key)
#define AX_PLEDGE_RECORD(kind, fields)
#include "trade/query/AxPledgeRecordKeys.def"
#undef AX_PLEDGE_KEY
#undef AX_PLEDGE_PARAM
#undef AX_PLEDGE_RECORD
};

const char* const kFields[] = {
#define AX_PLEDGE_KEY(key, column)
#define AX_PLEDGE_PARAM(key)
#define AX_PLEDGE_RECORD(kind, fields) fields,
#include "trade/query/AxPledgeRecordKeys.def"
#undef AX_PLEDGE_KEY
#undef AX_PLEDGE_PARAM
#undef AX_PLEDGE_RECORD
};

const char* columnOf(const QString& key)
{
    for (const AxPledgeKeySpec& k : kKeys)
        if (key == QLatin1String(k.key))
            return k.column;
    return "";
}

// One field of a record kind: "Key=placeholder", "Key#", "Key~" or "@column".
struct Field {
    enum Form { Text, Integer, Float, OwnColumn } form = Text;
    QString key;
    QString placeholder;
};

QList<Field> fieldsOf(AxPledgeRecordKind kind)
{
    QList<Field> out;
    const QString spec = QString::fromUtf8(kFields[static_cast<int>(kind)]);
    for (const QString& item : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Field f;
        if (item.startsWith(QLatin1Char('@'))) {
            f.form = Field::OwnColumn;
            f.key = item.mid(1);
        } else if (item.endsWith(QLatin1Char('#'))) {
            f.form = Field::Integer;
            f.key = item.chopped(1);
            f.placeholder = QStringLiteral("0");
        } else if (item.endsWith(QLatin1Char('~'))) {
            f.form = Field::Float;
            f.key = item.chopped(1);
            f.placeholder = QStringLiteral("0.00");
        } else {
            f.key = item.section(QLatin1Char('='), 0, 0);
            f.placeholder = item.section(QLatin1Char('='), 1);
        }
        out << f;
    }
    return out;
}

} // namespace

QVariantMap AxPledgeRecord::fromRow(AxPledgeRecordKind kind, const CellReader& cell)
{
    QVariantMap record;
    for (const Field& f : fieldsOf(kind)) {
        if (f.form == Field::OwnColumn) {
            const std::optional<QString> v = cell(f.key);
            if (v && !v->isEmpty())
                record.insert(f.key, *v);
            continue;
        }
        const QString column = QString::fromLatin1(columnOf(f.key));
        const std::optional<QString> v = column.isEmpty() ? std::nullopt : cell(column);
        if (!v || v->isEmpty()) {
            record.insert(f.key, f.placeholder);
            continue;
        }
        switch (f.form) {
        case Field::Integer: record.insert(f.key, QString::number(axp::leadingInteger(*v))); break;
        case Field::Float: {
            // "%f" of the counter's price, with all its places kept exactly (a float on the
            // way would make 1234.567 into 1234.567017).
            const std::optional<QString> exact = axp::exactDecimal(v->trimmed(), 6);
            if (!exact) {
                record.insert(f.key, axp::fixedText(axp::leadingDouble(*v), 6));
                break;
            }
            const qsizetype point = exact->indexOf(QLatin1Char('.'));
            const int places = point < 0 ? 0 : int(exact->size() - point - 1);
            record.insert(f.key, *exact + (point < 0 ? QStringLiteral(".") : QString()) + QString(6 - places, QLatin1Char('0')));
            break;
        }
        default: record.insert(f.key, *v);
        }
    }
    return record;
}

QVariantMap AxPledgeRecord::fromRow(AxPledgeRecordKind kind, const QVariantMap& row)
{
    return fromRow(kind, [&row](const QString& column) -> std::optional<QString> {
        const auto it = row.constFind(column);
        if (it == row.constEnd())
            return std::nullopt;
        return it->toString();
    });
}

QVariantMap AxPledgeRecord::fromPacket(AxPledgeRecordKind kind, AxTablePacket& answer)
{
    return fromRow(kind, [&answer](const QString& column) { return answer.getStringValue(column); });
}

std::span<const AxPledgeKeySpec> AxPledgeRecord::keys() { return kKeys; }

QStringList AxPledgeRecord::keysOf(AxPledgeRecordKind kind)
{
    QStringList out;
    for (const Field& f : fieldsOf(kind))
        if (f.form != Field::OwnColumn)
            out << f.key;
    return out;
}

QString AxPledgeRecord::text(const QVariantMap& record, const QString& key) { return record.value(key).toString(); }

} // namespace ax
