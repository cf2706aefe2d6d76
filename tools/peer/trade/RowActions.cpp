#include "peer/trade/RowActions.h"

#include "peer/trade/TitledQuery.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"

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
    // The customer's quoted repo contracts, dated around today, and one order of today.
    const QDate today = axp::Clock::current().wallNow().date();
    auto day = [&](int d) { return today.addDays(d).toString(QStringLiteral("yyyyMMdd")); };
    RepoContract first;
    first.serialNo = QStringLiteral("R1");
    first.stockCode = QStringLiteral("204001");
    first.stockName = QStringLiteral("GC001");
    first.exchangeType = QStringLiteral("1");
    first.stockAccount = QStringLiteral("A0001");
    first.entrustDate = day(-3);
    first.dateBack = day(4);
    first.balance = QStringLiteral("100000.00");
    first.expireRate = QStringLiteral("2.800");
    first.preendRate = QStringLiteral("1.500");
    first.canPostpone = QStringLiteral("13");
    RepoContract second = first;
    second.serialNo = QStringLiteral("R2");
    second.stockCode = QStringLiteral("204007");
    second.stockName = QStringLiteral("GC007");
    second.entrustDate = day(-1);
    second.dateBack = day(6);
    second.balance = QStringLiteral("50000.00");
    second.expireRate = QStringLiteral("3.100");
    second.reserved = true; // its early buy-back already reserved
    second.preDate = day(5);
    repoContracts = {first, second};
    repoOrders = {{QStringLiteral("B1"), QStringLiteral("204001"), QStringLiteral("GC001"), QStringLiteral("1"),
                   QStringLiteral("A0001"), day(0), QStringLiteral("20000.00"), false}};
    for (int fn : {7721, 7727, 28351, 28352})
        peer_.addHandler(103, fn, [this](const Request& r) { return repoContractList(r); });
    peer_.addHandler(103, 7720, [this](const Request& r) { return repoOrderList(r); });
    peer_.addHandler(103, 7750, [this](const Request& r) { return repoOrderList(r); });
    // An order of an earlier day, for the history of orders.
    repoOrders << RepoOrder{QStringLiteral("B0"), QStringLiteral("204007"), QStringLiteral("GC007"), QStringLiteral("1"),
                            QStringLiteral("A0001"), day(-3), QStringLiteral("50000.00"), false};
}

const RowActions::RepoContract* RowActions::repoContract(const QString& serialNo) const
{
    for (const RepoContract& c : repoContracts)
        if (c.serialNo == serialNo)
            return &c;
    return nullptr;
}

std::optional<Answer> RowActions::repoContractList(const Request& r)
{
    if (auto refusal = counter_.admit(r, nullptr))
        return refusal;
    static const QuerySchema schema = schemaOf(
        {"stock_name|产品名称|名称", "entrust_balance|金额|金额", "date_back|到期日期|到期", "stock_code|产品代码|代码",
         "expire_year_rate|到期年收益率|年收益率", "entrust_date|委托日期|起始日", "serial_no|合同序号|",
         "preend_year_rate|提前购回年收益率|", "pre_date|预约日期|", "stock_account|股东账号|", "exchange_type||",
         "entrust_no||", "init_date||", "advance_buy_flag||", "appterm_flag||", "prev_status||", "can_postpone_flag||",
         "position_str||"});
    const bool advanceOnly = r.value(QStringLiteral("advance_buy_flag")) == QLatin1String("1");
    QList<QueryRow> rows;
    for (const RepoContract& c : repoContracts) {
        if (c.boughtBack)
            continue;
        if ((r.function == 28351 && c.reserved) || (r.function == 28352 && !c.reserved) ||
            (r.function == 7721 && advanceOnly && !c.advanceBuy))
            continue;
        QueryRow q;
        q[QStringLiteral("stock_name")] = c.stockName;
        q[QStringLiteral("entrust_balance")] = c.balance;
        q[QStringLiteral("date_back")] = c.dateBack;
        q[QStringLiteral("stock_code")] = c.stockCode;
        q[QStringLiteral("expire_year_rate")] = c.expireRate;
        q[QStringLiteral("preend_year_rate")] = c.preendRate;
        q[QStringLiteral("entrust_date")] = c.entrustDate;
        q[QStringLiteral("init_date")] = c.entrustDate;
        q[QStringLiteral("serial_no")] = c.serialNo;
        q[QStringLiteral("entrust_no")] = c.serialNo;
        q[QStringLiteral("pre_date")] = c.preDate;
        q[QStringLiteral("stock_account")] = c.stockAccount;
        q[QStringLiteral("exchange_type")] = c.exchangeType;
        q[QStringLiteral("advance_buy_flag")] = c.advanceBuy ? QStringLiteral("1") : QStringLiteral("0");
        q[QStringLiteral("appterm_flag")] = c.reserved ? QStringLiteral("0") : QStringLiteral("1");
        q[QStringLiteral("prev_status")] = c.reserved ? QStringLiteral("4") : QStringLiteral("0");
        q[QStringLiteral("can_postpone_flag")] = c.canPostpone;
        rows << q;
    }
    return titledAnswer(r, schema, rows);
}

std::optional<Answer> RowActions::repoOrderList(const Request& r)
{
    if (auto refusal = counter_.admit(r, nullptr))
        return refusal;
    static const QuerySchema schema = schemaOf(
        {"stock_name|产品名称|名称", "entrust_balance|委托金额|金额", "entrust_date|委托日期|日期",
         "status_name|委托状态|状态", "stock_code|产品代码|代码", "type_name|委托类别|类别", "entrust_no|委托编号|",
         "entrust_type||",
         "stock_account|股东账号|", "exchange_type||", "cancel_flag||", "can_postpone_flag||", "position_str||"});
    // Today's orders (7720), or the orders within the dates asked (7750).
    const QString today = axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd"));
    const QString from = r.value(QStringLiteral("start_date")), to = r.value(QStringLiteral("end_date"));
    QList<QueryRow> rows;
    for (const RepoOrder& o : repoOrders) {
        if (r.function == 7720 ? o.entrustDate != today
                               : (!from.isEmpty() && o.entrustDate < from) || (!to.isEmpty() && o.entrustDate > to))
            continue;
        QueryRow q;
        q[QStringLiteral("stock_name")] = o.stockName;
        q[QStringLiteral("entrust_balance")] = o.balance;
        q[QStringLiteral("entrust_date")] = o.entrustDate;
        q[QStringLiteral("status_name")] = o.cancelled ? QStringLiteral("已撤") : QStringLiteral("已报");
        q[QStringLiteral("stock_code")] = o.stockCode;
        q[QStringLiteral("entrust_type")] = QStringLiteral("1");
        q[QStringLiteral("type_name")] = QStringLiteral("买入");
        q[QStringLiteral("entrust_no")] = o.entrustNo;
        q[QStringLiteral("stock_account")] = o.stockAccount;
        q[QStringLiteral("exchange_type")] = o.exchangeType;
        q[QStringLiteral("cancel_flag")] = o.cancelled ? QStringLiteral("0") : QStringLiteral("1");
        q[QStringLiteral("can_postpone_flag")] = QStringLiteral("0");
        rows << q;
    }
    return titledAnswer(r, schema, rows);
}

std::optional<Answer> RowActions::repoAction(const Request& r)
{
    auto refused = [](const QString& info) {
        Answer a;
        a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
        a.rows = {{QString::number(kErrRefused), info}};
        return a;
    };
    auto accepted = [this](const char* column) {
        const QString number = QString::number(next_++);
        Answer a;
        a.columns = QStringList{QStringLiteral("error_no"), QString::fromLatin1(column)};
        a.rows = {{QStringLiteral("0"), number}};
        return a;
    };
    if (r.function == 7703) {
        for (RepoOrder& o : repoOrders)
            if (o.entrustNo == r.value(QStringLiteral("entrust_no"))) {
                if (o.cancelled)
                    return refused(QStringLiteral("该委托已撤单"));
                o.cancelled = true;
                return accepted("entrust_no");
            }
        return std::nullopt;
    }
    RepoContract* c = nullptr;
    for (RepoContract& k : repoContracts)
        if (k.serialNo == r.value(QStringLiteral("serial_no")))
            c = &k;
    if (!c)
        return std::nullopt;
    if (c->boughtBack)
        return refused(QStringLiteral("该合约已购回"));
    if (r.function == 7704) {
        c->boughtBack = true;
        return accepted("entrust_no");
    }
    if (r.function == 7705) {
        if (r.value(QStringLiteral("qrp_pre_type")) == QLatin1String("1")) {
            if (!c->reserved)
                return refused(QStringLiteral("该合约没有提前购回预约"));
            c->reserved = false;
            c->preDate.clear();
        } else {
            if (c->reserved)
                return refused(QStringLiteral("该合约已预约提前购回"));
            c->reserved = true;
            c->preDate = r.value(QStringLiteral("pre_date")).isEmpty() ? c->dateBack : r.value(QStringLiteral("pre_date"));
        }
        return accepted("serial_no");
    }
    if (r.function == 7706) {
        // Renew, stop renewing or change the end date: what the contract still offers.
        const QString change = r.value(QStringLiteral("qrp_change_type"));
        if (change == QLatin1String("1"))
            c->canPostpone = QStringLiteral("1");
        else if (change == QLatin1String("0"))
            c->canPostpone = QStringLiteral("3");
        return accepted("serial_no");
    }
    return std::nullopt;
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
    for (int fn : {7720, 7721, 7727, 7750, 28351, 28352})
        peer_.removeHandler(103, fn);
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
    if (r.system == 103 && r.function >= 7703 && r.function <= 7706)
        if (std::optional<Answer> booked = repoAction(r))
            return booked;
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
