#include "peer/trade/BankBook.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/trade/QuerySchemas.h"
#include "peer/trade/TitledQuery.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"

#include <algorithm>

namespace axpeer {

namespace {

QString val(const Request& r, const char* column) { return r.value(QString::fromLatin1(column)).trimmed(); }
QString money(qint64 cents) { return axp::fixedQuotientText(cents, 100, 2); }
qint64 centsOf(const QString& text) { return qint64(axp::leadingDouble(text) * 100.0 + 0.5); }
qint64 nowMs() { return axp::Clock::current().monotonicMs(); }
// The exchanges' day and time (Beijing), as the counter keeps its records.
QString today() { return axp::formatExchange(axp::exchangeNow(), QStringLiteral("yyyyMMdd")); }
QString now() { return axp::formatExchange(axp::exchangeNow(), QStringLiteral("HHmmss")); }

Answer refused(const QString& info) { return counterRefusal(BankBook::kErrRefused, info); }

// The counter reads a bank's password flags as the banks give them: "1" at the position,
// in a flag string longer than 12 characters; a bank without flags has the usual rule.
bool asks(const BankBook::Bank& b, int position)
{
    const QString rule = b.passwordRule.isEmpty() ? QStringLiteral("1|0|0|1|1|0|0") : b.passwordRule;
    return rule.size() > 12 && rule.at(position) == QLatin1Char('1');
}

// The refusal of a request that lacks a password the bank's flags ask for (the bank
// password at `bankAt`, the fund password at `fundAt`).
std::optional<Answer> missingPassword(const BankBook::Bank& b, const Request& r, int bankAt, int fundAt)
{
    if (asks(b, bankAt) && val(r, "bank_password").isEmpty())
        return refused(QStringLiteral("银行密码不能为空"));
    if (asks(b, fundAt) && val(r, "fund_password").isEmpty())
        return refused(QStringLiteral("资金密码不能为空"));
    return std::nullopt;
}

Answer accepted(std::initializer_list<std::pair<const char*, QString>> pairs) { return counterAccepted(pairs); }
bool matches(const Request& r, const char* column, const QString& value) { return matchesIfAsked(r, column, value); }

const QuerySchema& flowSchema()
{
    static const QuerySchema s = schemaOf({
        "entrust_no|流水号|流水号", "bank_no|银行代码|", "bank_name|银行名称|银行", "money_type|币种|",
        "business_type|业务类别|", "trans_name|转账类型|类型", "occur_balance|发生金额|金额",
        "entrust_time|委托时间|时间", "entrust_status||", "entrust_name|状态|状态", "bank_error_info|银行信息|",
        "fund_account|资金账号|", "position_str||"});
    return s;
}

// A catalogue schema with the columns the forms read besides, untitled.
QuerySchema withFormColumns(QuerySchema s)
{
    for (const char* c : {"entrust_no", "entrust_status", "business_type", "entrust_name", "init_date"}) {
        const QString column = QString::fromLatin1(c);
        if (std::none_of(s.cbegin(), s.cend(), [&](const auto& e) { return e.name == column; }))
            s.append({column, QString(), QString()});
    }
    return s;
}

const QuerySchema& historySchema()
{
    static const QuerySchema s = schemaOf({
        "init_date|日期|日期", "entrust_no|流水号|流水号", "bank_no|银行代码|", "bank_name|银行名称|银行",
        "money_type|币种|", "business_type|业务类别|", "trans_name|转账类型|类型", "occur_balance|发生金额|金额",
        "entrust_time|委托时间|", "entrust_status||", "entrust_name|状态|状态", "fund_account|资金账号|",
        "position_str||"});
    return s;
}

} // namespace

BankBook::BankBook(CashSide cash, std::function<QString()> nextNo) : cash_(std::move(cash)), nextNo_(std::move(nextNo)) {}

BankBook::~BankBook()
{
    if (peer_)
        for (int fn : installed_)
            peer_->removeHandler(system_, fn);
}

void BankBook::install(Peer& peer, int system, SessionCheck check, bool withHistory, bool catalogueTitles)
{
    peer_ = &peer;
    system_ = system;
    catalogueTitles_ = catalogueTitles;
    const std::pair<int, std::optional<Answer> (BankBook::*)(const Request&)> handlers[] = {
        {452, &BankBook::banks}, {500, &BankBook::transfer}, {501, &BankBook::flows},
        {502, &BankBook::balance}, {418, &BankBook::history}};
    for (const auto& [fn, h] : handlers) {
        if (fn == 418 && !withHistory)
            continue;
        peer.addHandler(system, fn, [this, h = h, check](const Request& r) -> std::optional<Answer> {
            if (check)
                if (std::optional<Answer> refusal = check(r))
                    return refusal;
            return (this->*h)(r);
        });
        installed_.push_back(fn);
    }
}

BankBook::Book& BankBook::book(const Request& r) { return books_[val(r, "fund_account")]; }

QString BankBook::next() { return nextNo_ ? nextNo_() : QString::number(++serial_ + 8000); }

void BankBook::addBank(const QString& fa, const Bank& b) { books_[fa].banks.push_back(b); }

qint64 BankBook::balanceOf(const QString& fa, const QString& bankNo) const
{
    const auto it = books_.find(fa);
    if (it == books_.end())
        return 0;
    for (const Bank& b : it->second.banks)
        if (b.bankNo == bankNo)
            return b.balanceCents;
    return 0;
}

void BankBook::addHistory(const QString& fa, const QString& date, const QString& bankNo, const QString& direction,
                          qint64 cents)
{
    Book& bk = books_[fa];
    QString name;
    for (const Bank& b : bk.banks)
        if (b.bankNo == bankNo)
            name = b.bankName;
    bk.history.push_back(Flow{next(), bankNo, name, QStringLiteral("0"), direction, cents, QStringLiteral("093000"), date, 0});
}

int BankBook::flowsOf(const QString& fa) const
{
    const auto it = books_.find(fa);
    return it == books_.end() ? 0 : int(it->second.flows.size());
}

int BankBook::transfersOf(const QString& fa) const
{
    const auto it = books_.find(fa);
    return it == books_.end() ? 0 : it->second.transfers;
}

std::optional<Answer> BankBook::banks(const Request& r)
{
    // Success carries an empty error_info, as some counters send it.
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"),     QStringLiteral("error_info"),
                            QStringLiteral("bank_no"),      QStringLiteral("bank_name"),
                            QStringLiteral("bank_account"), QStringLiteral("money_type"),
                            QStringLiteral("bank_password_require"), QStringLiteral("showpassword"),
                            QStringLiteral("main_flag")};
    for (const Bank& b : book(r).banks) {
        if (!matches(r, "bank_no", b.bankNo) || !matches(r, "money_type", b.moneyType))
            continue;
        a.rows << QStringList{QStringLiteral("0"), QString(), b.bankNo, b.bankName, b.bankAccount, b.moneyType,
                              b.passwordRule, QString(), b.mainFlag};
    }
    return a;
}

std::optional<Answer> BankBook::transfer(const Request& r)
{
    Book& bk = book(r);
    const QString fa = val(r, "fund_account");
    const QString direction = val(r, "transfer_direction");
    const qint64 cents = centsOf(val(r, "occur_balance"));
    if ((direction != QLatin1String("1") && direction != QLatin1String("2")) || cents <= 0)
        return refused(QStringLiteral("转账参数错误"));
    auto bank = std::find_if(bk.banks.begin(), bk.banks.end(), [&](const Bank& b) { return b.bankNo == val(r, "bank_no"); });
    if (bank == bk.banks.end())
        return refused(QStringLiteral("银行账户不存在"));
    const bool in = direction == QLatin1String("1");
    if (std::optional<Answer> missing = missingPassword(*bank, r, in ? 0 : 4, in ? 2 : 6))
        return missing;
    const qint64 cash = cash_.cents ? cash_.cents(fa) : 0;
    if ((in && bank->balanceCents < cents) || (!in && cash < cents))
        return refused(QStringLiteral("余额不足"));
    bank->balanceCents += in ? -cents : cents;
    if (cash_.move)
        cash_.move(fa, in ? cents : -cents);
    ++bk.transfers;
    Flow f{next(), bank->bankNo, bank->bankName, val(r, "money_type"), direction, cents, now(), today(), 0};
    bk.flows.push_back(f);
    return accepted({{"error_info", QString()}, {"entrust_no", f.entrustNo}});
}

QueryRow BankBook::rowOf(const Flow& f, const QString& fa) const
{
    const bool done = nowMs() >= f.readyAtMs;
    const char* const names[] = {"", "银行转证券", "证券转银行", "查询银行余额"};
    const int kind = std::clamp(f.direction.toInt(), 0, 3);
    return QueryRow{{QStringLiteral("init_date"), f.date},
                    {QStringLiteral("entrust_no"), f.entrustNo},
                    {QStringLiteral("bank_no"), f.bankNo},
                    {QStringLiteral("bank_name"), f.bankName},
                    {QStringLiteral("money_type"), f.moneyType},
                    {QStringLiteral("business_type"), f.direction},
                    {QStringLiteral("trans_name"), QString::fromUtf8(names[kind])},
                    // A balance's record carries the balance only once the bank answered.
                    {QStringLiteral("occur_balance"), done ? money(f.cents) : QString()},
                    {QStringLiteral("entrust_time"), f.time},
                    {QStringLiteral("entrust_status"), done ? QStringLiteral("2") : QStringLiteral("1")},
                    {QStringLiteral("entrust_name"), done ? QStringLiteral("成功") : QStringLiteral("已报")},
                    {QStringLiteral("fund_account"), fa},
                    // The names the query catalogue's lists read.
                    {QStringLiteral("date"), f.date},
                    {QStringLiteral("time"), f.time},
                    {QStringLiteral("serial_no"), f.entrustNo},
                    {QStringLiteral("transfer_direction"), f.direction},
                    {QStringLiteral("bank_trans_status"), done ? QStringLiteral("2") : QStringLiteral("1")},
                    {QStringLiteral("bank_trans_status_name"), done ? QStringLiteral("成功") : QStringLiteral("已报")}};
}

QList<QueryRow> BankBook::flowRowsOf(const QString& fa, const QString& from, const QString& to) const
{
    QList<QueryRow> rows;
    const auto it = books_.find(fa);
    if (it == books_.end())
        return rows;
    for (const std::vector<Flow>* list : {&it->second.history, &it->second.flows})
        for (const Flow& f : *list)
            if ((from.isEmpty() || f.date >= from) && (to.isEmpty() || f.date <= to))
                rows << rowOf(f, fa);
    return rows;
}

std::optional<Answer> BankBook::flows(const Request& r)
{
    QList<QueryRow> rows;
    for (const Flow& f : book(r).flows)
        if (matches(r, "entrust_no", f.entrustNo) && matches(r, "bank_no", f.bankNo))
            rows << rowOf(f, val(r, "fund_account"));
    static const QuerySchema catalogue = withFormColumns(querySchema(501));
    return titledAnswer(r, catalogueTitles_ ? catalogue : flowSchema(), rows);
}

std::optional<Answer> BankBook::history(const Request& r)
{
    QList<QueryRow> rows;
    const QString from = val(r, "start_date"), to = val(r, "end_date");
    for (const Flow& f : book(r).history)
        if ((from.isEmpty() || f.date >= from) && (to.isEmpty() || f.date <= to) && matches(r, "bank_no", f.bankNo))
            rows << rowOf(f, val(r, "fund_account"));
    static const QuerySchema catalogue = withFormColumns(querySchema(418));
    return titledAnswer(r, catalogueTitles_ ? catalogue : historySchema(), rows);
}

void BankBook::nextDay()
{
    for (auto& [fundAccount, book] : books_) {
        for (const Flow& f : book.flows)
            if (f.direction == QLatin1String("1") || f.direction == QLatin1String("2"))
                book.history.push_back(f);
        book.flows.clear();
    }
}

std::optional<Answer> BankBook::balance(const Request& r)
{
    Book& bk = book(r);
    for (const Bank& b : bk.banks)
        if (b.bankNo == val(r, "bank_no")) {
            if (std::optional<Answer> missing = missingPassword(b, r, 8, 10))
                return missing;
            // Both balance columns carry it: the single-bank form reads occur_balance,
            // the multi-bank and credit forms bankbalance.
            if (!balanceBySerial_)
                return accepted({{"error_info", QString()}, {"bank_name", b.bankName},
                                 {"bankbalance", money(b.balanceCents)}, {"occur_balance", money(b.balanceCents)},
                                 {"serial_no", QString()}});
            // The bank answers later: a flow whose amount is the balance.
            Flow f{next(), b.bankNo, b.bankName, val(r, "money_type"), QStringLiteral("3"), b.balanceCents, now(), today(),
                   nowMs() + recordDelay_};
            bk.flows.push_back(f);
            return accepted({{"error_info", QString()}, {"bank_name", b.bankName}, {"bankbalance", QString()},
                             {"occur_balance", QString()}, {"serial_no", f.entrustNo}});
        }
    return refused(QStringLiteral("银行账户不存在"));
}

} // namespace axpeer
