#include "peer/trade/MultiBankDesk.h"
#include "peer/trade/CounterAnswers.h"

#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"

#include <algorithm>

namespace axpeer {

namespace {

QString val(const Request& r, const char* column) { return r.value(QString::fromLatin1(column)).trimmed(); }
QString money(qint64 cents) { return axp::fixedQuotientText(cents, 100, 2); }
qint64 centsOf(const QString& text) { return qint64(axp::leadingDouble(text) * 100.0 + 0.5); }
QString todayDate() { return axp::formatExchange(axp::exchangeNow(), QStringLiteral("yyyyMMdd")); }
QString now() { return axp::formatExchange(axp::exchangeNow(), QStringLiteral("HHmmss")); }

Answer refused(const QString& info) { return counterRefusal(MultiBankDesk::kErrRefused, info); }

const QuerySchema& balanceSchema()
{
    static const QuerySchema s = schemaOf({
        "bank_name|银行名称|银行", "fund_account|资金账号|账号", "money_type|币种|", "current_balance|当前余额|余额",
        "enable_balance|可用资金|可用", "fetch_balance|可取资金|", "collect_balance|可归集金额|", "main_flag|主账户|",
        "bank_no||", "square_flag||", "position_str||"});
    return s;
}

const QuerySchema& transferSchema()
{
    static const QuerySchema s = schemaOf({
        "init_date|日期|日期", "curr_time|时间|时间", "serial_no|流水号|流水号", "bank_name_s|转出银行|转出",
        "bank_name_d|转入银行|转入", "fund_account_s|转出账号|", "fund_account_d|转入账号|",
        "occur_balance|金额|金额", "deal_status_name|处理状态|状态", "business_name|业务名称|", "money_type|币种|",
        "bank_no_s||", "bank_no_d||", "branch_no_s||", "branch_no_d||", "business_flag||", "deal_status||",
        "op_entrust_way||", "op_station||", "op_branch_no||", "operator_no||", "position_str||"});
    return s;
}

// The bank-securities transfers, with the columns of the depository transfer flow (501).
const QuerySchema& bankFlowSchema()
{
    static const QuerySchema s = schemaOf({
        "init_date|日期|日期", "entrust_time|委托时间|时间", "entrust_no|流水号|流水号", "fund_account|资金账号|账号",
        "bank_name|银行名称|银行", "trans_name|转账类型|类型", "occur_balance|发生金额|金额", "entrust_name|状态|状态",
        "money_name|币种|", "bank_error_info|银行信息|", "bank_no||", "money_type||", "business_type||",
        "entrust_status||", "source_flag||", "cancel_info||", "branch_no||", "position_str||"});
    return s;
}

} // namespace

MultiBankDesk::MultiBankDesk(Peer& peer, SessionCheck check) : peer_(peer), check_(std::move(check))
{
    const std::pair<int, std::optional<Answer> (MultiBankDesk::*)(const Request&)> handlers[] = {
        {9601, &MultiBankDesk::banks},  {9602, &MultiBankDesk::balances}, {9603, &MultiBankDesk::transfer},
        {9604, &MultiBankDesk::today},  {9610, &MultiBankDesk::history},  {9613, &MultiBankDesk::cancel},
        {9605, &MultiBankDesk::bankFlows}};
    for (const auto& [fn, h] : handlers) {
        peer_.addHandler(kSystem, fn, [this, h = h](const Request& r) -> std::optional<Answer> {
            if (check_)
                if (std::optional<Answer> refusal = check_(r))
                    return refusal;
            return (this->*h)(r);
        });
        installed_.push_back(fn);
    }
}

MultiBankDesk::~MultiBankDesk()
{
    for (int fn : installed_)
        peer_.removeHandler(kSystem, fn);
}

void MultiBankDesk::addFundAccount(const QString& c, const FundAccount& a)
{
    customers_[c].accounts.push_back(a);
    // A fund account the counter keeps already (the login's own) keeps its money.
    if (money_.get && money_.open && !money_.get(a.fundAccount))
        money_.open(a.fundAccount, a.currentCents, a.enableCents);
}

qint64 MultiBankDesk::currentOf(const FundAccount& a) const
{
    if (money_.get)
        if (const auto m = money_.get(a.fundAccount))
            return m->first;
    return a.currentCents;
}

qint64 MultiBankDesk::enableOf(const FundAccount& a) const
{
    if (money_.get)
        if (const auto m = money_.get(a.fundAccount))
            return m->second;
    return a.enableCents;
}

void MultiBankDesk::move(FundAccount& a, qint64 delta)
{
    if (money_.move && money_.get && money_.get(a.fundAccount)) {
        money_.move(a.fundAccount, delta);
        return;
    }
    a.currentCents += delta;
    a.enableCents += delta;
}

void MultiBankDesk::addHistory(const QString& c, const QString& date, const QString& from, const QString& to, qint64 cents)
{
    customers_[c].history.push_back(Transfer{QString::number(++serial_ + 9000), from, to, QStringLiteral("0"), date,
                                             QStringLiteral("100000"), cents, false});
}

void MultiBankDesk::loadDefaultFixture()
{
    const QString c = QStringLiteral("1001");
    addFundAccount(c, {QStringLiteral("100102"), QStringLiteral("3"), QStringLiteral("建设银行"), QStringLiteral("6227000010203040"),
                       QStringLiteral("0"), QStringLiteral("1|0|0|1|1|0|0"), false, 10000, 10000});
    addFundAccount(c, {QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("工商银行"), QStringLiteral("6222000011113333"),
                       QStringLiteral("0"), QStringLiteral("1|0|0|1|1|0|0"), true, 8000000, 8000000});
    addFundAccount(c, {QStringLiteral("100103"), QStringLiteral("4"), QStringLiteral("农业银行"), QStringLiteral("6228000050607080"),
                       QStringLiteral("0"), QString(), false, 5000, 5000});
    addHistory(c, QStringLiteral("20260105"), QStringLiteral("100102"), QStringLiteral("1001"), 20000);
}

MultiBankDesk::Customer& MultiBankDesk::customer(const Request& r) { return customers_[val(r, "fund_account")]; }

MultiBankDesk::FundAccount* MultiBankDesk::account(Customer& c, const QString& fa)
{
    auto it = std::find_if(c.accounts.begin(), c.accounts.end(), [&](const FundAccount& a) { return a.fundAccount == fa; });
    return it == c.accounts.end() ? nullptr : &*it;
}

qint64 MultiBankDesk::enableOf(const QString& c, const QString& fa) const
{
    const auto it = customers_.find(c);
    if (it == customers_.end())
        return 0;
    for (const FundAccount& a : it->second.accounts)
        if (a.fundAccount == fa)
            return enableOf(a);
    return 0;
}

std::optional<QString> MultiBankDesk::customerOf(const QString& fa) const
{
    for (const auto& [customer, c] : customers_)
        for (const FundAccount& a : c.accounts)
            if (a.fundAccount == fa)
                return customer;
    return std::nullopt;
}

int MultiBankDesk::transfersOf(const QString& c) const
{
    const auto it = customers_.find(c);
    return it == customers_.end() ? 0 : int(it->second.today.size());
}

std::optional<Answer> MultiBankDesk::banks(const Request& r)
{
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"),     QStringLiteral("bank_no"),   QStringLiteral("fund_account"),
                            QStringLiteral("money_type"),   QStringLiteral("bank_account"), QStringLiteral("bank_name"),
                            QStringLiteral("bank_password_require"), QStringLiteral("showpassword"),
                            QStringLiteral("bkaccount_status"), QStringLiteral("main_flag")};
    const QString bank = val(r, "bank_no"), moneyType = val(r, "money_type");
    for (const FundAccount& f : customer(r).accounts) {
        if ((!bank.isEmpty() && bank != f.bankNo) || (!moneyType.isEmpty() && moneyType != f.moneyType))
            continue;
        a.rows << QStringList{QStringLiteral("0"), f.bankNo, f.fundAccount, f.moneyType, f.bankAccount, f.bankName,
                              f.passwordRule, QString(), QStringLiteral("0"), f.main ? QStringLiteral("1") : QStringLiteral("0")};
    }
    return a;
}

std::optional<Answer> MultiBankDesk::balances(const Request& r)
{
    QList<QueryRow> rows;
    const QString moneyType = val(r, "money_type");
    for (const FundAccount& f : customer(r).accounts) {
        if (!moneyType.isEmpty() && moneyType != f.moneyType)
            continue;
        rows << QueryRow{{QStringLiteral("fund_account"), f.fundAccount},
                         {QStringLiteral("money_type"), f.moneyType},
                         {QStringLiteral("bank_name"), f.bankName},
                         {QStringLiteral("bank_no"), f.bankNo},
                         {QStringLiteral("current_balance"), money(currentOf(f))},
                         {QStringLiteral("enable_balance"), money(enableOf(f))},
                         {QStringLiteral("fetch_balance"), money(enableOf(f))},
                         {QStringLiteral("collect_balance"), money(f.main ? 0 : enableOf(f))},
                         {QStringLiteral("main_flag"), f.main ? QStringLiteral("1") : QStringLiteral("0")},
                         {QStringLiteral("square_flag"), QStringLiteral("0")}};
    }
    return titledAnswer(r, balanceSchema(), rows);
}

std::optional<Answer> MultiBankDesk::transfer(const Request& r)
{
    Customer& c = customer(r);
    FundAccount* from = account(c, val(r, "fund_account_s"));
    FundAccount* to = account(c, val(r, "fund_account_d"));
    const qint64 cents = centsOf(val(r, "occur_balance"));
    if (!from || !to || from == to)
        return refused(QStringLiteral("资金账号不存在"));
    if (cents <= 0)
        return refused(QStringLiteral("转账金额错误"));
    if (from->moneyType != to->moneyType)
        return refused(QStringLiteral("币种不符"));
    if (enableOf(*from) < cents)
        return refused(QStringLiteral("可用资金不足"));
    move(*from, -cents);
    move(*to, cents);
    Transfer t{QString::number(++serial_ + 9000), from->fundAccount, to->fundAccount, from->moneyType, todayDate(), now(), cents, false};
    c.today.push_back(t);
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info"), QStringLiteral("serial_no")};
    a.rows << QStringList{QStringLiteral("0"), QString(), t.serialNo};
    return a;
}

QueryRow MultiBankDesk::rowOf(Customer& c, const Transfer& t) const
{
    auto side = [&](const QString& fa) {
        for (const FundAccount& a : c.accounts)
            if (a.fundAccount == fa)
                return std::pair{a.bankNo, a.bankName};
        return std::pair{QString(), QString()};
    };
    const auto [bankS, nameS] = side(t.from);
    const auto [bankD, nameD] = side(t.to);
    return QueryRow{{QStringLiteral("init_date"), t.date},
                    {QStringLiteral("curr_time"), t.time},
                    {QStringLiteral("serial_no"), t.serialNo},
                    {QStringLiteral("fund_account_s"), t.from},
                    {QStringLiteral("fund_account_d"), t.to},
                    {QStringLiteral("bank_no_s"), bankS},
                    {QStringLiteral("bank_no_d"), bankD},
                    {QStringLiteral("bank_name_s"), nameS},
                    {QStringLiteral("bank_name_d"), nameD},
                    {QStringLiteral("money_type"), t.moneyType},
                    {QStringLiteral("occur_balance"), money(t.cents)},
                    {QStringLiteral("business_flag"), QStringLiteral("1")},
                    {QStringLiteral("business_name"), QStringLiteral("资金划转")},
                    {QStringLiteral("deal_status"), t.cancelled ? QStringLiteral("4") : QStringLiteral("2")},
                    {QStringLiteral("deal_status_name"), t.cancelled ? QStringLiteral("已撤销") : QStringLiteral("成功")}};
}

std::optional<Answer> MultiBankDesk::today(const Request& r)
{
    Customer& c = customer(r);
    QList<QueryRow> rows;
    for (const Transfer& t : c.today)
        rows << rowOf(c, t);
    return titledAnswer(r, transferSchema(), rows);
}

std::optional<Answer> MultiBankDesk::history(const Request& r)
{
    Customer& c = customer(r);
    const QString from = val(r, "begin_date"), to = val(r, "end_date");
    QList<QueryRow> rows;
    for (const Transfer& t : c.history)
        if ((from.isEmpty() || t.date >= from) && (to.isEmpty() || t.date <= to))
            rows << rowOf(c, t);
    return titledAnswer(r, transferSchema(), rows);
}

void MultiBankDesk::nextDay()
{
    const QString day = todayDate();
    for (auto& [name, c] : customers_) {
        std::vector<Transfer> stays;
        for (Transfer& t : c.today)
            (t.date < day ? c.history : stays).push_back(std::move(t));
        c.today = std::move(stays);
    }
}

std::optional<Answer> MultiBankDesk::cancel(const Request& r)
{
    Customer& c = customer(r);
    auto it = std::find_if(c.today.begin(), c.today.end(), [&](const Transfer& t) { return t.serialNo == val(r, "serial_no"); });
    if (it == c.today.end() || it->cancelled)
        return refused(QStringLiteral("转账流水不存在或已撤销"));
    FundAccount* from = account(c, it->from);
    FundAccount* to = account(c, it->to);
    if (!from || !to || enableOf(*to) < it->cents)
        return refused(QStringLiteral("可用资金不足，不能撤销"));
    move(*to, -it->cents);
    move(*from, it->cents);
    it->cancelled = true;
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info"), QStringLiteral("serial_no")};
    a.rows << QStringList{QStringLiteral("0"), QString(), it->serialNo};
    return a;
}

std::optional<Answer> MultiBankDesk::bankFlows(const Request& r)
{
    // Every fund account of the customer, or the one asked for.
    Customer& c = customer(r);
    const QString from = !val(r, "start_date").isEmpty() ? val(r, "start_date") : val(r, "begin_date");
    const QString to = val(r, "end_date");
    QList<QueryRow> rows;
    for (const FundAccount& a : c.accounts) {
        if (!money_.flows)
            break;
        for (QueryRow row : money_.flows(a.fundAccount, from, to)) {
            if (!val(r, "entrust_no").isEmpty() && row[QStringLiteral("entrust_no")] != val(r, "entrust_no"))
                continue;
            row[QStringLiteral("money_name")] = a.moneyType == QLatin1String("1")   ? QStringLiteral("美元")
                                                : a.moneyType == QLatin1String("2") ? QStringLiteral("港币")
                                                                                    : QStringLiteral("人民币");
            row[QStringLiteral("source_flag")] = QStringLiteral("0");
            rows << row;
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QueryRow& a, const QueryRow& b) {
        const auto key = [](const QueryRow& q) {
            const auto d = q.find(QStringLiteral("init_date")), t = q.find(QStringLiteral("entrust_time"));
            return (d == q.end() ? QString() : d->second) + (t == q.end() ? QString() : t->second);
        };
        return key(a) < key(b);
    });
    return titledAnswer(r, bankFlowSchema(), rows);
}

} // namespace axpeer
