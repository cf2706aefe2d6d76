#include "peer/otc/OtcAnswers.h"

#include "peer/otc/OtcColumns.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace axpeer::otc {

namespace {
const QString kJson = QStringLiteral("json_result");

QStringList valuesOf(const QStringList& columns, const QueryRow& row)
{
    QStringList out;
    for (const QString& c : columns) {
        auto it = row.find(c);
        out << (it == row.end() ? QString() : it->second);
    }
    return out;
}
} // namespace

QString jsonText(int errorNo, const QString& info, const QString& field)
{
    QJsonObject o{{QStringLiteral("error_no"), errorNo}, {QStringLiteral("error_info"), info}};
    if (!field.isEmpty())
        o.insert(QStringLiteral("errors"), QJsonObject{{field, info}});
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

Answer counterRecord(int function, const QueryRow& row)
{
    Answer a;
    const QStringList& columns = otcAnswerColumns(function);
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
    for (const QString& c : columns)
        if (!a.columns.contains(c))
            a.columns << c;
    QueryRow r = row;
    r[QStringLiteral("error_no")] = QStringLiteral("0");
    r[QStringLiteral("error_info")] = QString();
    a.rows = {valuesOf(a.columns, r)};
    return a;
}

Answer opwaRecord(int function, const QueryRow& row)
{
    Answer a;
    a.columns = QStringList{kJson} + otcAnswerColumns(function);
    QueryRow r = row;
    // Members that read these two columns themselves (834022) get them as the object says.
    if (a.columns.contains(QStringLiteral("error_no")))
        r[QStringLiteral("error_no")] = QStringLiteral("0");
    if (a.columns.contains(QStringLiteral("error_info")))
        r[QStringLiteral("error_info")] = QString();
    r[kJson] = jsonText(0, QString());
    a.rows = {valuesOf(a.columns, r)};
    return a;
}

Answer opwaRefusal(int errorNo, const QString& info, const QString& field)
{
    Answer a;
    a.columns = QStringList{kJson};
    a.rows = {QStringList{jsonText(errorNo, info, field)}};
    return a;
}

Answer counterList(const Request& request, int function, const QList<QueryRow>& rows)
{
    return titledAnswer(request, otcListSchema(otcAnswerColumns(function)), otcWithWords(rows));
}

Answer opwaList(const Request& request, int function, const QList<QueryRow>& rows)
{
    Answer a = titledAnswer(request, otcListSchema(QStringList{kJson} + otcAnswerColumns(function)), otcWithWords(rows));
    const int firstData = wantsTitles(request) ? 2 : 0;
    if (a.rows.size() <= firstData && firstData == 0)
        return opwaRefusal(0, QString()); // no record: the object alone
    if (a.rows.size() <= firstData) {
        // No record of a titled list: the object in a row without business values.
        QStringList row;
        for (qsizetype i = 0; i < a.columns.size(); ++i)
            row << QString();
        a.rows << row;
    }
    a.rows[firstData][0] = jsonText(0, QString());
    for (qsizetype r = firstData; r < a.rows.size(); ++r) {
        // A member's own error columns (834033's error_no) read success on every record.
        if (const qsizetype c = a.columns.indexOf(QStringLiteral("error_no")); c >= 0)
            a.rows[r][c] = QStringLiteral("0");
    }
    return a;
}

} // namespace axpeer::otc
