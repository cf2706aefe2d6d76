#include "peer/trade/PledgeFinanceDesk.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/trade/Counters.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/PledgeCounter.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

#include <QDate>
#include <cmath>

namespace axpeer {

namespace {

constexpr int kFinanceSystem = 103;
constexpr qint64 kFinanceMinimumCents = 500000; // 5000.00
const QString kFinanceAgreementType = QStringLiteral("093");

QDate financeToday() { return axp::Clock::current().wallNow().date(); }
QString financeDay(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }
qint64 financeCents(const QString& text) { return std::llround(axp::leadingDouble(text) * 100.0); }
QString financeMoney(qint64 c) { return axp::fixedQuotientText(c, 100, 2); }

QString financeCell(const QueryRow& row, const char* column)
{
    const auto it = row.find(QString::fromLatin1(column));
    return it == row.end() ? QString() : it->second;
}

QueryRow financeRow(std::initializer_list<std::pair<const char*, QString>> cells)
{
    QueryRow r;
    for (const auto& [column, value] : cells)
        r[QString::fromLatin1(column)] = value;
    return r;
}

// The funder's type the products' lists tell them apart by: "01" product B's (funder "1"),
// "02" product A's.
QString funderType(const QString& funderNo) { return funderNo == QLatin1String("1") ? QStringLiteral("01") : QStringLiteral("02"); }

Answer financeRefusal(const QString& info) { return counterRefusal(PledgeFinanceDesk::kErrRefused, info); }

// What the counter lends against a stock: 70 % of its value; the shares a loan needs, in
// whole hundreds.
constexpr double kFinanceLendingRate = 0.7;
qint64 financeSecured(qint64 priceCents, long long shares) { return priceCents * shares * 7 / 10; }
long long financeSharesFor(qint64 balanceCents, qint64 priceCents)
{
    const long long shares = (balanceCents * 10 + priceCents * 7 - 1) / (priceCents * 7);
    return (shares + 99) / 100 * 100;
}

} // namespace

PledgeFinanceDesk::PledgeFinanceDesk(Peer& peer, TradeCounter& stock, PledgeCounter& pledge, Counters& counters)
    : peer_(peer), stock_(stock), pledge_(pledge), counters_(counters)
{
    auto add = [this](int fn, std::optional<Answer> (PledgeFinanceDesk::*f)(const Request&)) {
        peer_.addHandler(kFinanceSystem, fn, [this, f](const Request& r) -> std::optional<Answer> {
            if (std::optional<Answer> refused = stock_.checkedSession(r))
                return refused;
            return (this->*f)(r);
        });
    };
    add(28762, &PledgeFinanceDesk::trial);
    add(7797, &PledgeFinanceDesk::order);
    add(28763, &PledgeFinanceDesk::subscriptionAmounts);
    add(28761, &PledgeFinanceDesk::subscribe);
    add(28391, &PledgeFinanceDesk::agreementSign);
    // The agreement status and the questionnaire's scoring answer the rest of their
    // functions as before.
    priorStatus_ = peer_.handlerFor(kFinanceSystem, 28390);
    add(28390, &PledgeFinanceDesk::agreementStatus);
    priorPaper_ = peer_.handlerFor(kFinanceSystem, 28340);
    add(28340, &PledgeFinanceDesk::submitPaper);
    // The products' terms beside the stock-pledge counter's.
    const QDate d = financeToday();
    auto product = [&](const char* kind, const char* funder, const char* code, const char* name, int days, const char* rate) {
        pledge_.products() << financeRow({{"srp_kind", QString::fromLatin1(kind)},
                                          {"funder_no", QString::fromLatin1(funder)},
                                          {"funder_name", QStringLiteral("合作资金方")},
                                          {"srp_kind_code", QString::fromLatin1(code)},
                                          {"srp_kind_name", QString::fromUtf8(name)},
                                          {"srp_kind_days", QString::number(days)},
                                          {"srp_interest_ratio", QString::fromLatin1(rate)},
                                          {"entrust_date", financeDay(d)},
                                          {"date_back", financeDay(d.addDays(days))},
                                          {"initial_balance", QStringLiteral("5000.00")},
                                          {"report_unit", QStringLiteral("100.00")},
                                          {"exchange_type", QStringLiteral("1")}});
    };
    // The products' rates are fractions of a year's amount (the stock-pledge list's are
    // percentages).
    for (QueryRow& p : pledge_.products()) {
        const QString funder = financeCell(p, "funder_no");
        const double rate = axp::leadingDouble(financeCell(p, "srp_interest_ratio"));
        if ((funder == QLatin1String("1") || funder == QLatin1String("2")) && rate > 1)
            p[QStringLiteral("srp_interest_ratio")] = axp::fixedText(rate / 100, 4);
    }
    // The contracts of both products already listed carry the figures their pages show.
    for (QueryRow& c : pledge_.financeContracts()) {
        const QString funder = financeCell(c, "funder_no");
        if ((funder != QLatin1String("1") && funder != QLatin1String("2")) || !financeCell(c, "av_margin_ratio").isEmpty())
            continue;
        const qint64 amount = financeCents(financeCell(c, "entrust_balance"));
        c[QStringLiteral("real_back_balance")] = financeMoney(amount + amount * 7 / 100);
        c[QStringLiteral("av_margin_ratio")] = QStringLiteral("1.6000");
        c[QStringLiteral("margin_alert_ratio")] = QStringLiteral("1.5000");
    }
    product("1", "2", "XJDXG365", "迅捷贷新股365天", 365, "0.0700");
    product("1", "1", "DXD180", "笃行贷180天", 180, "0.0650");
}

PledgeFinanceDesk::~PledgeFinanceDesk()
{
    for (int fn : {28762, 7797, 28763, 28761, 28391})
        peer_.removeHandler(kFinanceSystem, fn);
    peer_.removeHandler(kFinanceSystem, 28390);
    if (priorStatus_)
        peer_.addHandler(kFinanceSystem, 28390, priorStatus_);
    peer_.removeHandler(kFinanceSystem, 28340);
    if (priorPaper_)
        peer_.addHandler(kFinanceSystem, 28340, priorPaper_);
}

void PledgeFinanceDesk::setAgreementSigned(const QString& stockAccount, bool on)
{
    if (on)
        signed_.insert(stockAccount);
    else
        signed_.erase(stockAccount);
}

QueryRow* PledgeFinanceDesk::stockRow(const QString& code)
{
    for (QueryRow& s : pledge_.stocks())
        if (financeCell(s, "stock_code") == code)
            return &s;
    return nullptr;
}

QueryRow* PledgeFinanceDesk::contractOf(const QString& fundAccount, const QString& contractId)
{
    for (QueryRow& c : pledge_.financeContracts())
        if (financeCell(c, "contract_id") == contractId &&
            (financeCell(c, "fund_account").isEmpty() || financeCell(c, "fund_account") == fundAccount))
            return &c;
    return nullptr;
}

const QueryRow* PledgeFinanceDesk::issueOf(const QString& code)
{
    for (const QueryRow& s : counters_.rows(103, 107))
        if (financeCell(s, "stock_code") == code)
            return &s;
    return nullptr;
}

std::optional<PledgeFinanceDesk::Pledge> PledgeFinanceDesk::pledgeableOf(const QString& fundAccount, const QString& code)
{
    OrderBook::Security* security = stock_.orderBook().security(code);
    if (!security || code.isEmpty())
        return std::nullopt;
    Pledge p;
    p.code = code;
    p.name = security->name;
    p.exchange = security->exchangeType;
    p.price = financeCents(QString::number(security->price, 'f', 3));
    long long held = 0;
    for (const OrderBook::Position& pos : stock_.orderBook().positionsOf(fundAccount))
        if (pos.code == code)
            held += pos.enable;
    // Shares pledged have left the holding (pledgeShares): what is held is pledgeable.
    p.volume = std::max<long long>(0, held);
    p.quota = 100000000; // 1 000 000.00 unless the stock-pledge list names the stock's quota
    if (const QueryRow* row = stockRow(code))
        p.quota = financeCents(financeCell(*row, "enable_finance_quota"));
    return p;
}

bool PledgeFinanceDesk::pledgeShares(const QString& fundAccount, const QString& stockAccount, const QString& code,
                                     long long shares)
{
    if (!PledgeCounter::pledgeHoldings(stock_.orderBook(), fundAccount, stockAccount, code, shares))
        return false;
    pledged_[fundAccount + QLatin1Char('|') + code] += shares;
    return true;
}

QString PledgeFinanceDesk::addContract(const QString& fundAccount, const QString& funderNo, const QString& srpKind,
                                       const QString& stockCode, qint64 balanceCents, long long shares)
{
    const std::optional<Pledge> stock = pledgeableOf(fundAccount, stockCode);
    const QString id = QStringLiteral("F%1").arg(next_++, 5, 10, QLatin1Char('0'));
    const qint64 value = stock ? stock->price * shares : 0;
    const qint64 interest = balanceCents * 7 / 100;
    pledge_.financeContracts() << financeRow({{"fund_account", fundAccount},
                                       {"contract_id", id},
                                       {"join_contract_id", id},
                                       {"funder_no", funderNo},
                                       {"funder_type", funderType(funderNo)},
                                       {"srp_kind", srpKind},
                                       {"srp_apply_type", QStringLiteral("0")},
                                       {"date_back", financeDay(financeToday().addDays(365))},
                                       {"entrust_date", financeDay(financeToday())},
                                       {"entrust_balance", financeMoney(balanceCents)},
                                       {"entrust_amount", QString::number(shares)},
                                       {"back_balance", financeMoney(balanceCents + interest)},
                                       {"real_back_balance", financeMoney(balanceCents + interest)},
                                       {"av_margin_ratio", balanceCents ? axp::fixedText(double(value) / double(balanceCents + interest), 4)
                                                                        : QStringLiteral("0")},
                                       {"margin_alert_ratio", QStringLiteral("1.5000")},
                                       {"expire_year_rate", QStringLiteral("0.0700")},
                                       {"stock_code", stockCode},
                                       {"stock_name", stock ? stock->name : QString()},
                                       {"exchange_type", stock ? stock->exchange : QStringLiteral("1")},
                                       {"srp_contract_status", QStringLiteral("0")},
                                       {"status_name", QStringLiteral("有效")}});
    return id;
}

void PledgeFinanceDesk::loadDefaultFixture(const QString& fundAccount)
{
    // One product-A contract for the new-stock use (its money funds subscriptions) and one
    // of product B, on shares pledged before the day (not among the holdings).
    addContract(fundAccount, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("600000"), 200000, 300);
    addContract(fundAccount, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("000001"), 300000, 400);
}

// ---- the trial ------------------------------------------------------------------------------

std::optional<Answer> PledgeFinanceDesk::trial(const Request& r)
{
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    const std::optional<Pledge> stock = pledgeableOf(fundAccount, r.value(QStringLiteral("stock_code")));
    if (!stock)
        return financeRefusal(QStringLiteral("该证券不可质押"));
    const QString join = r.value(QStringLiteral("join_contract_id"));
    if (!join.isEmpty()) {
        const QueryRow* c = contractOf(fundAccount, join);
        if (!c)
            return financeRefusal(QStringLiteral("关联合约不存在"));
        if (r.value(QStringLiteral("date_back")).isEmpty() || r.value(QStringLiteral("date_back")) != financeCell(*c, "date_back"))
            return financeRefusal(QStringLiteral("购回日期与关联合约不符"));
        // The guarantee ratio the contract would have with the shares tried added: the
        // collateral's value (what it covers now, and the shares at their price) over the
        // principal, as the contract's own figures give it.
        const long long shares = std::max<long long>(0, axp::leadingInteger(r.value(QStringLiteral("entrust_amount"))));
        const qint64 principal = financeCents(financeCell(*c, "entrust_balance"));
        QString ratio;
        if (principal > 0) {
            const double covered = axp::leadingDouble(financeCell(*c, "av_margin_ratio")) *
                                   double(financeCents(financeCell(*c, "real_back_balance")));
            ratio = axp::fixedText((covered + double(stock->price) * double(shares)) / double(principal), 4);
        }
        return FamilyCounter::rowsAnswer(r, {financeRow({{"enable_amount", QString::number(stock->volume)},
                                                        {"entrust_amount", QString::number(shares)},
                                                        {"margin_ratio", ratio},
                                                        {"stock_code", stock->code},
                                                        {"stock_name", stock->name},
                                                        {"date_back", financeCell(*c, "date_back")}})});
    }
    const int days = std::max(1, int(axp::leadingInteger(r.value(QStringLiteral("srp_kind_days")))));
    const qint64 borrowable = std::min(stock->quota, financeSecured(stock->price, stock->volume)) / 10000 * 10000;
    const qint64 balance = financeCents(r.value(QStringLiteral("entrust_balance")));
    long long needed = 0;
    QString ratio = axp::fixedText(1.0 / kFinanceLendingRate, 4);
    if (balance > 0 && stock->price > 0) {
        needed = financeSharesFor(balance, stock->price);
        ratio = axp::fixedText(double(stock->price) * double(needed) / double(balance), 4);
    }
    return FamilyCounter::rowsAnswer(r, {financeRow({{"enable_amount", QString::number(stock->volume)},
                                                    {"entrust_balance", financeMoney(borrowable)},
                                                    {"entrust_amount", QString::number(needed)},
                                                    {"margin_ratio", ratio},
                                                    {"date_back", financeDay(financeToday().addDays(days))},
                                                    {"srp_kind_days", QString::number(days)},
                                                    {"stock_code", stock->code},
                                                    {"stock_name", stock->name}})});
}

// ---- the orders ------------------------------------------------------------------------------

std::optional<Answer> PledgeFinanceDesk::order(const Request& r)
{
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    const QString funder = r.value(QStringLiteral("funder_no"));
    if (funder != QLatin1String("1") && funder != QLatin1String("2"))
        return financeRefusal(QStringLiteral("资金方不存在"));
    const std::optional<Pledge> stock = pledgeableOf(fundAccount, r.value(QStringLiteral("stock_code")));
    if (!stock)
        return financeRefusal(QStringLiteral("该证券不可质押"));
    const long long shares = axp::leadingInteger(r.value(QStringLiteral("entrust_amount")));
    const qint64 balance = financeCents(r.value(QStringLiteral("entrust_balance")));
    const QString entrustNo = QString::number(880000 + next_++);
    auto addOrder = [&](const QString& contractId, const QString& prop, long long pledged) {
        pledge_.financeOrders() << financeRow({{"fund_account", fundAccount},
                                        {"entrust_no", entrustNo},
                                        {"contract_id", contractId},
                                        {"join_contract_id", r.value(QStringLiteral("join_contract_id"))},
                                        {"funder_no", funder},
                                        {"funder_type", funderType(funder)},
                                        {"srp_kind", r.value(QStringLiteral("srp_kind"))},
                                        {"stock_code", stock->code},
                                        {"stock_name", stock->name},
                                        {"exchange_type", stock->exchange},
                                        {"entrust_balance", financeMoney(balance)},
                                        {"entrust_amount", QString::number(pledged)},
                                        {"entrust_date", financeDay(financeToday())},
                                        {"entrust_prop_name", prop},
                                        {"entrust_status", QStringLiteral("2")},
                                        {"status_name", QStringLiteral("已报")}});
    };
    if (balance <= 0) {
        // A supplementary pledge joins an initial contract of the same funder.
        QueryRow* c = contractOf(fundAccount, r.value(QStringLiteral("join_contract_id")));
        if (!c || financeCell(*c, "join_contract_id") != financeCell(*c, "contract_id") || financeCell(*c, "funder_no") != funder)
            return financeRefusal(QStringLiteral("关联合约不存在"));
        if (r.value(QStringLiteral("date_back")) != financeCell(*c, "date_back"))
            return financeRefusal(QStringLiteral("购回日期与关联合约不符"));
        if (shares <= 0 || shares > stock->volume)
            return financeRefusal(QStringLiteral("补充质押数量错误"));
        const QString id = QStringLiteral("F%1").arg(next_++, 5, 10, QLatin1Char('0'));
        QueryRow supplementary = *c;
        supplementary[QStringLiteral("contract_id")] = id;
        supplementary[QStringLiteral("join_contract_id")] = financeCell(*c, "contract_id");
        supplementary[QStringLiteral("entrust_balance")] = QStringLiteral("0.00");
        supplementary[QStringLiteral("entrust_amount")] = QString::number(shares);
        supplementary[QStringLiteral("stock_code")] = stock->code;
        supplementary[QStringLiteral("stock_name")] = stock->name;
        supplementary[QStringLiteral("exchange_type")] = stock->exchange;
        // The initial contract is now covered by more collateral.
        const qint64 owed = financeCents(financeCell(*c, "real_back_balance"));
        if (owed > 0) {
            const double before = axp::leadingDouble(financeCell(*c, "av_margin_ratio"));
            (*c)[QStringLiteral("av_margin_ratio")] = axp::fixedText(before + double(stock->price) * double(shares) / double(owed), 4);
        }
        if (!pledgeShares(fundAccount, r.value(QStringLiteral("stock_account")), stock->code, shares))
            return financeRefusal(QStringLiteral("可质押数量不足"));
        const QString joined = financeCell(*c, "contract_id");
        pledge_.financeContracts() << supplementary;
        addOrder(joined, QStringLiteral("补充质押"), shares);
        return FamilyCounter::rowsAnswer(r, {financeRow({{"entrust_no", entrustNo}, {"contract_id", id}})});
    }
    if (balance % 10000 != 0)
        return financeRefusal(QStringLiteral("最小变动单位为100元"));
    if (balance < kFinanceMinimumCents)
        return financeRefusal(QStringLiteral("借款金额低于最低融资金额"));
    if (balance > std::min(stock->quota, financeSecured(stock->price, stock->volume)))
        return financeRefusal(QStringLiteral("超过可借金额"));
    const QDate back = QDate::fromString(r.value(QStringLiteral("date_back")), QStringLiteral("yyyyMMdd"));
    if (!back.isValid() || back <= financeToday())
        return financeRefusal(QStringLiteral("购回日期无效"));
    const long long pledged = std::max(shares, financeSharesFor(balance, stock->price));
    if (pledged > stock->volume)
        return financeRefusal(QStringLiteral("可质押数量不足"));
    if (!pledgeShares(fundAccount, r.value(QStringLiteral("stock_account")), stock->code, pledged))
        return financeRefusal(QStringLiteral("可质押数量不足"));
    const QString id = addContract(fundAccount, funder, r.value(QStringLiteral("srp_kind")), stock->code, balance, pledged);
    QueryRow* c = contractOf(fundAccount, id);
    if (c) {
        (*c)[QStringLiteral("date_back")] = financeDay(back);
        (*c)[QStringLiteral("stock_account")] = r.value(QStringLiteral("stock_account"));
    }
    if (QueryRow* row = stockRow(stock->code))
        (*row)[QStringLiteral("enable_finance_quota")] = financeMoney(stock->quota - balance);
    addOrder(id, QStringLiteral("初始交易"), pledged);
    return FamilyCounter::rowsAnswer(r, {financeRow({{"entrust_no", entrustNo},
                                                    {"contract_id", id},
                                                    {"back_balance", c ? financeCell(*c, "back_balance") : QString()},
                                                    {"expire_year_rate", QStringLiteral("0.0700")}})});
}

// ---- the financed subscription ------------------------------------------------------------------

qint64 PledgeFinanceDesk::ipoAvailable(const QString& fundAccount) const
{
    qint64 lent = 0;
    for (const QueryRow& c : pledge_.financeContracts())
        if (financeCell(c, "fund_account") == fundAccount && financeCell(c, "srp_kind") == QLatin1String("1") &&
            financeCell(c, "contract_id") == financeCell(c, "join_contract_id") &&
            (financeCell(c, "funder_no") == QLatin1String("1") || financeCell(c, "funder_no") == QLatin1String("2")))
            lent += financeCents(financeCell(c, "entrust_balance"));
    const auto it = ipoUsed_.find(fundAccount);
    return std::max<qint64>(0, lent - (it == ipoUsed_.end() ? 0 : it->second));
}

qint64 PledgeFinanceDesk::ownAvailable(const QString& fundAccount) const
{
    const std::optional<TradeCounter::Capital> cap = stock_.capitalOf(fundAccount, QStringLiteral("0"));
    const qint64 own = cap ? financeCents(cap->enable) : 0;
    const auto it = ownUsed_.find(fundAccount);
    return std::max<qint64>(0, own - (it == ownUsed_.end() ? 0 : it->second));
}

std::optional<Answer> PledgeFinanceDesk::subscriptionAmounts(const Request& r)
{
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    const QueryRow* issue = issueOf(r.value(QStringLiteral("stock_code")));
    if (!issue)
        return financeRefusal(QStringLiteral("无此新股或不在申购期内"));
    const qint64 price = financeCents(r.value(QStringLiteral("entrust_price")));
    if (price <= 0)
        return financeRefusal(QStringLiteral("委托价格错误"));
    const qint64 ipo = ipoAvailable(fundAccount), own = ownAvailable(fundAccount);
    const long long unit = std::max<long long>(1, axp::leadingInteger(financeCell(*issue, "buy_unit")));
    long long amount = (ipo + own) / price / unit * unit;
    if (const long long high = axp::leadingInteger(financeCell(*issue, "high_amount")); high > 0)
        amount = std::min(amount, high);
    return FamilyCounter::rowsAnswer(r, {financeRow({{"enable_amount", QString::number(amount)},
                                                    {"enable_balance", financeMoney(ipo + own)},
                                                    {"self_balance", financeMoney(own)},
                                                    {"ipo_balance", financeMoney(ipo)},
                                                    {"stock_code", financeCell(*issue, "stock_code")},
                                                    {"stock_name", financeCell(*issue, "stock_name")},
                                                    {"last_price", financeCell(*issue, "last_price")},
                                                    {"high_amount", financeCell(*issue, "high_amount")},
                                                    {"low_amount", financeCell(*issue, "low_amount")}})});
}

std::optional<Answer> PledgeFinanceDesk::subscribe(const Request& r)
{
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    const QueryRow* issue = issueOf(r.value(QStringLiteral("stock_code")));
    if (!issue)
        return financeRefusal(QStringLiteral("无此新股或不在申购期内"));
    const QString stockAccount = r.value(QStringLiteral("stock_account"));
    const QString exchange = r.value(QStringLiteral("exchange_type"));
    bool holder = false;
    for (const TradeCounter::Holder& h : stock_.holdersOf(fundAccount))
        holder = holder || (h.stockAccount == stockAccount && h.exchangeType == exchange);
    if (!holder || exchange != financeCell(*issue, "exchange_type"))
        return financeRefusal(QStringLiteral("股东账号与市场不符"));
    const qint64 price = financeCents(r.value(QStringLiteral("entrust_price")));
    const long long amount = axp::leadingInteger(r.value(QStringLiteral("entrust_amount")));
    const long long unit = std::max<long long>(1, axp::leadingInteger(financeCell(*issue, "buy_unit")));
    if (price <= 0 || amount <= 0 || amount % unit != 0)
        return financeRefusal(QStringLiteral("申购数量须为申购单位的整数倍"));
    const qint64 cost = price * amount;
    const qint64 ipo = ipoAvailable(fundAccount), own = ownAvailable(fundAccount);
    if (cost > ipo + own)
        return financeRefusal(QStringLiteral("可用资金不足"));
    const qint64 fromIpo = std::min(cost, ipo);
    ipoUsed_[fundAccount] += fromIpo;
    ownUsed_[fundAccount] += cost - fromIpo;
    OrderBook::Order o;
    o.fundAccount = fundAccount;
    o.exchangeType = exchange;
    o.stockAccount = stockAccount;
    o.code = financeCell(*issue, "stock_code");
    o.bs = QStringLiteral("1");
    o.prop = QStringLiteral("0");
    o.price = double(price) / 100.0;
    o.amount = amount;
    o.date = financeDay(financeToday());
    o.time = axp::Clock::current().wallNow().time().toString(QStringLiteral("HHmmss"));
    const int no = stock_.orderBook().addRestingOrder(o);
    return FamilyCounter::rowsAnswer(r, {financeRow({{"entrust_no", QString::number(no)}, {"init_date", o.date}})});
}

// ---- agreements and the questionnaire --------------------------------------------------------

std::optional<Answer> PledgeFinanceDesk::agreementStatus(const Request& r)
{
    if (r.value(QStringLiteral("agreement_type")) != kFinanceAgreementType)
        return priorStatus_ ? priorStatus_(r) : std::nullopt;
    const QString account = r.value(QStringLiteral("stock_account"));
    return FamilyCounter::rowsAnswer(r, {financeRow({{"stock_account", account},
                                                    {"exchange_type", r.value(QStringLiteral("exchange_type"))},
                                                    {"agreement_type", kFinanceAgreementType},
                                                    {"agreement_name", QStringLiteral("股票质押融资协议")},
                                                    {"agreement_status", agreementSigned(account) ? QStringLiteral("1") : QStringLiteral("0")}})});
}

std::optional<Answer> PledgeFinanceDesk::agreementSign(const Request& r)
{
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    const QString account = r.value(QStringLiteral("stock_account"));
    const QString exchange = r.value(QStringLiteral("exchange_type"));
    if (r.value(QStringLiteral("agreement_type")) != kFinanceAgreementType || r.value(QStringLiteral("op_type")) != QLatin1String("1"))
        return financeRefusal(QStringLiteral("协议类型无效"));
    bool main = false;
    for (const TradeCounter::Holder& h : stock_.holdersOf(fundAccount))
        main = main || (h.stockAccount == account && h.exchangeType == exchange && h.mainFlag == QLatin1String("1") &&
                        (exchange == QLatin1String("1") || exchange == QLatin1String("2")));
    if (!main)
        return financeRefusal(QStringLiteral("股东账号无效"));
    signed_.insert(account);
    ++signings_;
    return FamilyCounter::rowsAnswer(r, {financeRow({{"stock_account", account}})});
}

std::optional<Answer> PledgeFinanceDesk::submitPaper(const Request& r)
{
    std::optional<Answer> a = priorPaper_ ? priorPaper_(r) : std::nullopt;
    if (!a || r.value(QStringLiteral("paper_type")) != QLatin1String("o") || paperAsksLevel_)
        return a;
    // The pledge-financing paper keeps the level the counter scored.
    const int col = int(a->columns.indexOf(QStringLiteral("update_flag")));
    if (col >= 0)
        for (QStringList& row : a->rows)
            if (col < row.size())
                row[col] = QStringLiteral("0");
    return a;
}

} // namespace axpeer
