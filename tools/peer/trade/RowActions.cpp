#include "peer/trade/RowActions.h"

#include "peer/trade/TitledQuery.h"
#include "peer/trade/TradeCounter.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace axpeer {

std::vector<std::pair<int, int>> RowActions::functions()
{
    std::vector<std::pair<int, int>> out{{103, 334}, {112, 9017}, {14, 834013}, {14, 834025}};
    for (int fn : {28369, 10414, 10075, 10493, 8112, 10314, 10313, 10011, 10012, 9052, 28518, 28521, 28513, 7765, 7703, 7704, 7705, 7706,
                   28760, 7798, 7607, 7711, 28528, 28431, 28430, 13004, 7476})
        out.emplace_back(103, fn);
    return out;
}

RowActions::RowActions(Peer& peer, TradeCounter& counter) : peer_(peer), counter_(counter)
{
    for (const auto& [sys, fn] : functions())
        peer_.addHandler(sys, fn, [this](const Request& r) { return accept(r); });
    peer_.addHandler(103, 7700, [this](const Request& r) { return repoProduct(r); });
    // One contract of the customer's quoted repo, open to a reservation and to its cancel.
    const std::map<QString, QString> contract{
        {QStringLiteral("stock_code"), QStringLiteral("204001")}, {QStringLiteral("stock_name"), QStringLiteral("GC001")},
        {QStringLiteral("serial_no"), QStringLiteral("R1")}, {QStringLiteral("entrust_date"), QStringLiteral("20260105")},
        {QStringLiteral("exchange_type"), QStringLiteral("1")}, {QStringLiteral("stock_account"), QStringLiteral("A0001")},
        {QStringLiteral("entrust_balance"), QStringLiteral("100000.00")}, {QStringLiteral("date_back"), QStringLiteral("20260112")}};
    for (int fn : {28351, 28352}) {
        repoRows[fn] = {contract};
        peer_.addHandler(103, fn, [this](const Request& r) { return repoContracts(r); });
    }
}

std::optional<Answer> RowActions::repoContracts(const Request& r)
{
    if (auto refusal = counter_.admit(r, nullptr))
        return refusal;
    static const QuerySchema schema =
        schemaOf({"stock_name|产品名称|名称", "entrust_balance|金额|金额", "date_back|到期日期|到期", "stock_code|产品代码|代码",
                  "serial_no|合同序号|序号", "entrust_date|委托日期|日期", "exchange_type||", "stock_account|股东账号|", "position_str||"});
    QList<QueryRow> rows;
    for (const auto& row : repoRows[r.function]) {
        QueryRow q;
        for (const auto& [k, v] : row)
            q[k] = v;
        rows << q;
    }
    return titledAnswer(r, schema, rows);
}

std::optional<Answer> RowActions::repoProduct(const Request& r)
{
    if (auto refusal = counter_.admit(r, nullptr))
        return refusal;
    const QString code = r.value(QStringLiteral("stock_code")).isEmpty() ? QStringLiteral("204001") : r.value(QStringLiteral("stock_code"));
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("stock_code"), QStringLiteral("stock_name"),
                            QStringLiteral("exchange_type"), QStringLiteral("appterm_date_flag"), QStringLiteral("end_date_flag")};
    a.rows = {{QStringLiteral("0"), code, QStringLiteral("报价回购"), QStringLiteral("1"), apptermDate_ ? QStringLiteral("1") : QStringLiteral("0"),
               endDate_ ? QStringLiteral("1") : QStringLiteral("0")}};
    return a;
}

RowActions::~RowActions()
{
    peer_.removeHandler(103, 7700);
    peer_.removeHandler(103, 28351);
    peer_.removeHandler(103, 28352);
    for (const auto& [sys, fn] : functions())
        peer_.removeHandler(sys, fn);
}

void RowActions::refuseNext(int system, int function, int errorNo, const QString& info, const QString& number)
{
    refuse_[{system, function}] = {errorNo, info, number};
}

void RowActions::answerWithoutNumberNext(int system, int function)
{
    bare_[{system, function}] = true;
}

namespace {
// The product channel (system 14) answers one JSON object in the text column
// "json_result" instead of dataset columns.
Answer asJson(const Answer& plain)
{
    QJsonObject o;
    if (!plain.rows.empty())
        for (qsizetype i = 0; i < plain.columns.size() && i < plain.rows.front().size(); ++i) {
            const QString& c = plain.columns[i];
            const QString& v = plain.rows.front()[i];
            if (c == QLatin1String("error_no"))
                o.insert(c, v.toInt());
            else
                o.insert(c, v);
        }
    Answer json;
    json.columns = QStringList{QStringLiteral("json_result")};
    json.rows = {{QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))}};
    return json;
}
} // namespace

std::optional<Answer> RowActions::accept(const Request& r)
{
    std::optional<Answer> plain = acceptPlain(r);
    if (plain && r.system == 14 && !plain->columns.isEmpty() && !plain->columns.contains(QStringLiteral("json_result")))
        return asJson(*plain);
    return plain;
}

std::optional<Answer> RowActions::acceptPlain(const Request& r)
{
    // The product channel keeps its own sign-in: the securities counter's session token
    // is not its to check.
    TradeCounter::Account a;
    if (r.system != 14)
        if (auto refusal = counter_.admit(r, &a))
            return refusal;
    const std::pair<int, int> key{r.system, r.function};
    Answer answer;
    if (auto it = refuse_.find(key); it != refuse_.end()) {
        const Refusal f = it->second;
        refuse_.erase(it);
        // A refusal of the counter: the dataset carries the error (and maybe a number).
        answer.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
        QStringList row{QString::number(f.errorNo), f.info};
        if (!f.number.isEmpty()) {
            answer.columns << QStringLiteral("entrust_no");
            row << f.number;
        }
        answer.rows = {row};
        return answer;
    }
    if (bare_.erase(key)) {
        answer.columns = QStringList{QStringLiteral("error_no")};
        answer.rows = {{QStringLiteral("0")}};
        return answer;
    }
    const QString number = QString::number(next_++);
    answer.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("entrust_no"), QStringLiteral("serial_no")};
    QStringList row{QStringLiteral("0"), number, number};
    if (r.function == 9017) {
        answer.columns << QStringLiteral("refpreapply_id");
        row << r.value(QStringLiteral("refpreapply_id"));
    }
    answer.rows = {row};
    return answer;
}

} // namespace axpeer
