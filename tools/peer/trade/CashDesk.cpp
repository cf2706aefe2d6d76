#include "peer/trade/CashDesk.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/FundBook.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

#include <QDate>

namespace axpeer {

const QString CashDesk::kUnsignedText = QStringLiteral("您未进行现金理财签约");

namespace {

constexpr int kCashSystem = 103;
constexpr int kCashFunctions[] = {7470, 7471, 7472, 7473, 7475, 7476, 28414, 7487, 7488,
                                  271,  28498, 511, 512, 513, 28412, 28413, 28503, 28504, 7413, 7411};
// Functions whose earlier server keeps the rest of the work.
constexpr int kChained[] = {7475, 28498, 7413, 7411};

Answer cashRefusal(int errorNo, const QString& info) { return counterRefusal(errorNo, info); }

QString today() { return axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd")); }

// An amount the counter takes: a plain decimal above zero.
bool cashAmountValid(const QString& text)
{
    const std::optional<QString> v = axp::exactDecimal(text.trimmed(), 9);
    return v && v->toDouble() > 0;
}

QString undashed(QString day) { return day.remove(QLatin1Char('-')); }

QString dashed(const QString& day)
{
    const QDate d = QDate::fromString(day, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : day;
}

QString shareText(double v) { return QString::number(v, 'f', 2); }

} // namespace

CashDesk::CashDesk(Peer& peer, TradeCounter& stock) : peer_(peer), stock_(stock)
{
    for (int fn : kChained)
        before_[fn] = peer_.handlerFor(kCashSystem, fn);
    for (int fn : kCashFunctions)
        peer_.addHandler(kCashSystem, fn, [this](const Request& r) { return answer(r); });
}

CashDesk::~CashDesk()
{
    for (int fn : kCashFunctions) {
        peer_.removeHandler(kCashSystem, fn);
        if (const auto it = before_.find(fn); it != before_.end() && it->second)
            peer_.addHandler(kCashSystem, fn, it->second);
    }
}

void CashDesk::loadDefaultFixture()
{
    registrations_.clear();
    bookings_.clear();
    retained_.clear();
    signed_.clear();
}

QStringList CashDesk::comingDays()
{
    QStringList out;
    QDate d = axp::Clock::current().wallNow().date();
    while (out.size() < 5) {
        d = d.addDays(1);
        if (d.dayOfWeek() <= 5)
            out << d.toString(QStringLiteral("yyyyMMdd"));
    }
    return out;
}

void CashDesk::registerFor(const QString& fundAccount, double shares)
{
    const BookFund& f = bookFund(QStringLiteral("000009"));
    Registration reg;
    reg.fundCode = f.code;
    reg.fundName = f.name;
    reg.fundCompany = f.company;
    reg.companyName = f.companyFullName;
    reg.balance = QStringLiteral("1000.00");
    reg.contractNo = QStringLiteral("C%1").arg(next_++);
    reg.openDate = today();
    reg.shares = shares;
    for (const TradeCounter::Holder& h : stock_.holdersOf(fundAccount))
        if (reg.stockAccount.isEmpty() || h.mainFlag == QLatin1String("1"))
            reg.stockAccount = h.stockAccount;
    reg.transAccount = QStringLiteral("T") + fundAccount;
    registrations_[fundAccount] = reg;
}

void CashDesk::forget(const QString& fundAccount)
{
    registrations_.erase(fundAccount);
    bookings_.erase(fundAccount);
}

std::optional<CashDesk::Registration> CashDesk::registration(const QString& fundAccount) const
{
    const auto it = registrations_.find(fundAccount);
    return it == registrations_.end() ? std::nullopt : std::optional<Registration>(it->second);
}

QList<CashDesk::Booking> CashDesk::bookings(const QString& fundAccount) const
{
    const auto it = bookings_.find(fundAccount);
    return it == bookings_.end() ? QList<Booking>() : it->second;
}

void CashDesk::book(const QString& fundAccount, const QString& day, const QString& amount)
{
    const auto reg = registration(fundAccount);
    bookings_[fundAccount] << Booking{reg ? reg->fundCode : QString(), day, amount, today()};
}

// The fund look-up of the fund counter, narrowed to the money funds ("m") and to the code
// asked for: the product list and a product's information of the cash-management pages.
std::optional<Answer> CashDesk::fundLookUp(const Request& r)
{
    const auto it = before_.find(7413);
    std::optional<Answer> a = it != before_.end() && it->second ? it->second(r) : std::nullopt;
    if (!a || a->returnCode != 0 || wantsTitles(r))
        return a;
    const qsizetype typeAt = a->columns.indexOf(QStringLiteral("ofund_type"));
    const qsizetype codeAt = a->columns.indexOf(QStringLiteral("fund_code"));
    const QString type = r.value(QStringLiteral("ofund_type")), code = r.value(QStringLiteral("fund_code"));
    a->rows.removeIf([&](const QStringList& row) {
        return (!type.isEmpty() && typeAt >= 0 && row.value(typeAt) != type) || (!code.isEmpty() && codeAt >= 0 && row.value(codeAt) != code);
    });
    return a;
}

// The fund counter's holdings, asked for the money funds ("m"): the cash-management
// product the client registered, with its shares, in the list's own shape.
std::optional<Answer> CashDesk::cashHoldings(const Request& r)
{
    const auto it = before_.find(7411);
    std::optional<Answer> a = it != before_.end() && it->second ? it->second(r) : std::nullopt;
    if (!a || a->returnCode != 0 || r.value(QStringLiteral("ofund_type")) != QLatin1String("m"))
        return a;
    const qsizetype titles = wantsTitles(r) ? std::min<qsizetype>(2, a->rows.size()) : 0;
    a->rows = a->rows.mid(0, titles);
    const auto reg = registration(r.value(QStringLiteral("fund_account")));
    if (!reg)
        return a;
    const BookFund& f = bookFund(reg->fundCode);
    const std::map<QString, QString> held{
        {QStringLiteral("fund_code"), reg->fundCode},       {QStringLiteral("fund_name"), reg->fundName},
        {QStringLiteral("fund_company"), reg->fundCompany}, {QStringLiteral("charge_type"), QStringLiteral("A")},
        {QStringLiteral("current_share"), shareText(reg->shares)}, {QStringLiteral("enable_shares"), shareText(reg->shares)},
        {QStringLiteral("nav"), f.nav},                     {QStringLiteral("stock_account"), reg->stockAccount}};
    QStringList row;
    for (const QString& c : a->columns) {
        const auto v = held.find(c);
        row << (v == held.end() ? QString() : v->second);
    }
    a->rows << row;
    return a;
}

std::optional<Answer> CashDesk::answer(const Request& r)
{
    if (r.function == 7413)
        return fundLookUp(r);
    if (r.function == 7411)
        return cashHoldings(r);
    const bool mine = r.function != 28498 || r.value(QStringLiteral("agree_type")) == QLatin1String("m");
    if (!mine) {
        const auto it = before_.find(r.function);
        return it != before_.end() && it->second ? it->second(r) : std::nullopt;
    }
    if (std::optional<Answer> refused = FamilyCounter::undeclaredColumn(r))
        return refused;
    if (std::optional<Answer> refused = stock_.admit(r, nullptr))
        return refused;
    std::optional<Answer> a = act(r, r.value(QStringLiteral("fund_account")));
    if (a && a->returnCode == 0 && a->errorNo == 0)
        ++done_[r.function];
    return a;
}

std::optional<Answer> CashDesk::act(const Request& r, const QString& account)
{
    auto one = [&](QueryRow row) { return FamilyCounter::rowsAnswer(r, {std::move(row)}); };
    auto numbered = [&](const char* column) {
        QueryRow row;
        row[QString::fromLatin1(column)] = QString::number(next_++);
        return one(row);
    };
    const auto regIt = registrations_.find(account);
    Registration* reg = regIt == registrations_.end() ? nullptr : &regIt->second;
    const bool titled = wantsTitles(r) && r.function != 28504;

    switch (r.function) {
    case 7475: {
        const QString code = r.value(QStringLiteral("fund_code"));
        // One product per client: the same one registered again takes the new amount.
        if (reg && reg->fundCode != code)
            return cashRefusal(-71, QStringLiteral("该客户已登记现金理财产品%1").arg(reg->fundCode));
        const BookFund* fund = nullptr;
        for (const BookFund& f : fundBook())
            if (f.code == code && f.counterType == QLatin1String("m"))
                fund = &f;
        if (!fund)
            return cashRefusal(-72, QStringLiteral("产品%1不是现金理财产品").arg(code));
        if (!cashAmountValid(r.value(QStringLiteral("ofcash_balance"))))
            return cashRefusal(-73, QStringLiteral("保留金额不合法"));
        // The fund counter freezes the money and lists the order; its refusal stands.
        std::optional<Answer> counted;
        if (const auto it = before_.find(7475); it != before_.end() && it->second) {
            counted = it->second(r);
            if (!counted || counted->returnCode != 0 || counted->errorNo != 0)
                return counted;
        }
        if (!reg)
            registerFor(account);
        Registration& made = registrations_[account];
        made.balance = r.value(QStringLiteral("ofcash_balance"));
        made.status = r.value(QStringLiteral("ofcash_status")) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        retained_[account] = {made.balance, today(), axp::Clock::current().wallNow().time().toString(QStringLiteral("HHmmss"))};
        if (counted)
            return counted;
        return numbered("serial_no");
    }
    case 7470: {
        // Asked for a product, the registration of that product only.
        const QString asked = r.value(QStringLiteral("fund_code"));
        if (!reg || (!asked.isEmpty() && asked != reg->fundCode))
            return FamilyCounter::rowsAnswer(r, {});
        QueryRow row{{QStringLiteral("fund_code"), reg->fundCode},         {QStringLiteral("fund_name"), reg->fundName},
                     {QStringLiteral("fund_company"), reg->fundCompany},   {QStringLiteral("company_name"), reg->companyName},
                     {QStringLiteral("ofcash_balance"), reg->balance},     {QStringLiteral("ofcash_status"), reg->status},
                     {QStringLiteral("expiry_date"), reg->expiryDate},     {QStringLiteral("pause_expiry_date"), reg->pauseExpiryDate},
                     {QStringLiteral("open_date"), reg->openDate},         {QStringLiteral("stock_account"), reg->stockAccount},
                     {QStringLiteral("trans_account"), reg->transAccount}, {QStringLiteral("entrust_no"), reg->contractNo},
                     {QStringLiteral("client_id"), r.value(QStringLiteral("client_id"))}};
        return one(row);
    }
    case 28414:
        if (!reg)
            return FamilyCounter::rowsAnswer(r, {});
        return one({{QStringLiteral("init_date"), today()},
                    {QStringLiteral("fund_code"), reg->fundCode},
                    {QStringLiteral("fund_company"), reg->fundCompany},
                    {QStringLiteral("stock_account"), reg->stockAccount},
                    {QStringLiteral("sum_income_balance"), shareText(reg->shares * 0.00007)}});
    case 271: {
        // The account's signed agreements: two of other kinds always, "m" once signed, so a
        // page that took any row for the fast-withdrawal agreement would be caught.
        QList<QueryRow> rows{{{QStringLiteral("agree_type"), QStringLiteral("j")}, {QStringLiteral("sign_date"), QStringLiteral("20250102")}},
                             {{QStringLiteral("agree_type"), QStringLiteral("k")}, {QStringLiteral("sign_date"), QStringLiteral("20250103")}}};
        if (agreementSigned(account))
            rows << QueryRow{{QStringLiteral("agree_type"), QStringLiteral("m")}, {QStringLiteral("sign_date"), today()}};
        return FamilyCounter::rowsAnswer(r, rows);
    }
    case 28498:
        signed_[account] = true;
        return numbered("serial_no");
    case 28504: {
        const QStringList kept = retained_.count(account) ? retained_[account] : QStringList();
        return one({{QStringLiteral("client_id"), r.value(QStringLiteral("client_id"))},
                    {QStringLiteral("money_type"), QStringLiteral("0")},
                    {QStringLiteral("ofcash_balance"), kept.value(0, QStringLiteral("0.00"))},
                    {QStringLiteral("modify_date"), kept.value(1)},
                    {QStringLiteral("modify_time"), kept.value(2)}});
    }
    case 28503: {
        const QString balance = r.value(QStringLiteral("ofcash_balance"));
        if (!cashAmountValid(balance))
            return cashRefusal(-73, QStringLiteral("保留金额不合法"));
        const QString code = r.value(QStringLiteral("fund_code"));
        if (!code.isEmpty() && (!reg || reg->fundCode != code))
            return cashRefusal(-70, kUnsignedText);
        retained_[account] = {balance, today(), axp::Clock::current().wallNow().time().toString(QStringLiteral("HHmmss"))};
        if (reg) {
            reg->balance = balance;
            if (r.columns.contains(QStringLiteral("expiry_date")))
                reg->expiryDate = r.value(QStringLiteral("expiry_date"));
            else if (!code.isEmpty())
                reg->expiryDate = QStringLiteral("00000000");
        }
        return FamilyCounter::rowsAnswer(r, {QueryRow{}});
    }
    default:
        break;
    }

    // Everything else needs the registration.
    if (!reg)
        return cashRefusal(-70, kUnsignedText);
    switch (r.function) {
    case 7471: {
        if (r.value(QStringLiteral("fund_code")) != reg->fundCode)
            return cashRefusal(-74, QStringLiteral("产品代码不符"));
        if (r.columns.contains(QStringLiteral("ofcash_balance"))) {
            if (!cashAmountValid(r.value(QStringLiteral("ofcash_balance"))))
                return cashRefusal(-73, QStringLiteral("保留金额不合法"));
            reg->balance = r.value(QStringLiteral("ofcash_balance"));
        }
        const QString status = r.value(QStringLiteral("ofcash_status"));
        if (status != QLatin1String("0") && status != QLatin1String("1"))
            return cashRefusal(-75, QStringLiteral("产品状态不合法"));
        reg->status = status;
        if (r.columns.contains(QStringLiteral("pause_expiry_date")))
            reg->pauseExpiryDate = r.value(QStringLiteral("pause_expiry_date"));
        else if (status == QLatin1String("0"))
            reg->pauseExpiryDate = QStringLiteral("00000000");
        // A pause until a day ends the registration's term then; a pause without one has none.
        if (r.columns.contains(QStringLiteral("expiry_date")))
            reg->expiryDate = r.value(QStringLiteral("expiry_date"));
        else if (status == QLatin1String("1"))
            reg->expiryDate = QStringLiteral("00000000");
        return numbered("serial_no");
    }
    case 7476:
        if (r.value(QStringLiteral("fund_code")) != reg->fundCode)
            return cashRefusal(-74, QStringLiteral("产品代码不符"));
        forget(account);
        return numbered("serial_no");
    case 7472:
    case 7487:
        if (!r.value(QStringLiteral("fund_code")).isEmpty() && r.value(QStringLiteral("fund_code")) != reg->fundCode)
            return one({{QStringLiteral("enable_sell"), QStringLiteral("0.00")}, {QStringLiteral("enable_amount"), QStringLiteral("0.00")},
                        {QStringLiteral("total_quota"), QStringLiteral("0.00")}});
        return one({{QStringLiteral("enable_sell"), shareText(reg->shares)},
                    {QStringLiteral("enable_amount"), shareText(reg->shares)},
                    {QStringLiteral("total_quota"), shareText(reg->shares)},
                    {QStringLiteral("fund_code"), reg->fundCode},
                    {QStringLiteral("fund_company"), reg->fundCompany}});
    case 7473:
    case 7488: {
        if (r.value(QStringLiteral("fund_code")) != reg->fundCode)
            return cashRefusal(-74, QStringLiteral("产品代码不符"));
        if (r.function == 7473 && r.value(QStringLiteral("entrust_no")) != reg->contractNo)
            return cashRefusal(-76, QStringLiteral("合同编号不符"));
        const QString amountText = r.value(QStringLiteral("entrust_amount"));
        if (!cashAmountValid(amountText))
            return cashRefusal(-73, QStringLiteral("委托数量必须大于0"));
        const double amount = axp::exactDecimal(amountText.trimmed(), 9).value_or(QString()).toDouble();
        if (amount > reg->shares + 1e-9)
            return cashRefusal(-77, QStringLiteral("可用份额不足"));
        reg->shares -= amount;
        return numbered("entrust_no");
    }
    case 513: {
        QList<QueryRow> rows;
        for (const Booking& b : bookings_[account])
            rows << QueryRow{{QStringLiteral("stock_code"), b.stockCode},
                             {QStringLiteral("valid_date"), dashed(b.validDate)},
                             {QStringLiteral("reserve_balance"), b.balance},
                             {QStringLiteral("init_date"), b.initDate}};
        return FamilyCounter::rowsAnswer(r, rows);
    }
    case 28413: {
        QList<QueryRow> rows;
        for (const QString& day : comingDays()) {
            bool taken = false;
            for (const Booking& b : bookings_[account])
                taken = taken || b.validDate == day;
            if (!taken)
                rows << QueryRow{{QStringLiteral("valid_date"), day}};
        }
        return FamilyCounter::rowsAnswer(r, rows);
    }
    case 511: {
        const QString day = r.value(QStringLiteral("valid_date"));
        if (r.value(QStringLiteral("stock_code")) != reg->fundCode)
            return cashRefusal(-74, QStringLiteral("产品代码不符"));
        if (!comingDays().contains(day))
            return cashRefusal(-78, QStringLiteral("预约日期不可用"));
        for (const Booking& b : bookings_[account])
            if (b.validDate == day)
                return cashRefusal(-79, QStringLiteral("该日期已预约"));
        if (!cashAmountValid(r.value(QStringLiteral("reserve_balance"))))
            return cashRefusal(-73, QStringLiteral("预约金额必须大于0"));
        bookings_[account] << Booking{reg->fundCode, day, r.value(QStringLiteral("reserve_balance")), today()};
        return numbered("serial_no");
    }
    case 28412:
    case 512: {
        const QString day = undashed(r.value(QStringLiteral("valid_date")));
        QList<Booking>& list = bookings_[account];
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list[i].validDate != day || list[i].stockCode != r.value(QStringLiteral("stock_code")))
                continue;
            if (r.function == 512) {
                list.removeAt(i);
                return FamilyCounter::rowsAnswer(r, {QueryRow{}});
            }
            if (!cashAmountValid(r.value(QStringLiteral("reserve_balance"))))
                return cashRefusal(-73, QStringLiteral("预约金额必须大于0"));
            list[i].balance = r.value(QStringLiteral("reserve_balance"));
            return FamilyCounter::rowsAnswer(r, {QueryRow{}});
        }
        return cashRefusal(-80, QStringLiteral("预约记录不存在"));
    }
    default:
        return std::nullopt;
    }
}

} // namespace axpeer
