#include "peer/trade/PledgeCounter.h"

#include "peer/trade/FamilyCounter.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

#include <QDate>
#include <cmath>

namespace axpeer {

namespace {

constexpr int kSystem = 103;

QDate today() { return axp::Clock::current().wallNow().date(); }
QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// Money in cents: the counter computes exactly and answers two places.
qint64 cents(const QString& text) { return std::llround(axp::leadingDouble(text) * 100.0); }
QString money(qint64 c) { return axp::fixedQuotientText(c, 100, 2); }
// c * num / den rounded half up (non-negative operands).
qint64 share(qint64 c, qint64 num, qint64 den) { return (c * num * 2 + den) / (den * 2); }

QString cell(const QueryRow& row, const char* column)
{
    const auto it = row.find(QString::fromLatin1(column));
    return it == row.end() ? QString() : it->second;
}

QueryRow rowOf(std::initializer_list<std::pair<const char*, QString>> cells)
{
    QueryRow r;
    for (const auto& [column, value] : cells)
        r[QString::fromLatin1(column)] = value;
    return r;
}

Answer refusal(const QString& info)
{
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
    a.rows = {QStringList{QString::number(PledgeCounter::kErrRefused), info}};
    return a;
}

// The account's rows (a row without fund_account belongs to every account).
bool ofAccount(const QueryRow& row, const QString& fundAccount)
{
    const QString owner = cell(row, "fund_account");
    return owner.isEmpty() || owner == fundAccount;
}

// A filter column of a query: nothing asked (empty or "!") takes every row.
bool matches(const QueryRow& row, const Request& r, const char* column)
{
    const QString wanted = r.value(QString::fromLatin1(column));
    return wanted.isEmpty() || wanted == QLatin1String("!") || cell(row, column) == wanted;
}

} // namespace

PledgeCounter::PledgeCounter(Peer& peer, TradeCounter& stock, SharedLists shared)
    : peer_(peer), stock_(stock), contracts_(&ownContracts_), orders_(&ownOrders_),
      financeContracts_(shared.contracts ? shared.contracts : &ownContracts_),
      financeOrders_(shared.orders ? shared.orders : &ownOrders_)
{
    const QDate d = today();
    auto product = [&](const char* kind, const char* funder, const char* code, const char* name, int days,
                       const char* rate) {
        products_ << rowOf({{"srp_kind", QString::fromLatin1(kind)},
                            {"funder_no", QString::fromLatin1(funder)},
                            {"funder_name", QString::fromLatin1(*funder == '0' ? "本公司" : "合作资金方")},
                            {"srp_kind_code", QString::fromLatin1(code)},
                            {"srp_kind_name", QString::fromUtf8(name)},
                            {"srp_kind_days", days ? QString::number(days) : QString()},
                            {"srp_interest_ratio", QString::fromLatin1(rate)},
                            {"entrust_date", dayText(d)},
                            {"date_back", dayText(d.addDays(days ? days : 90))},
                            {"down_limit_date", days ? QString() : QStringLiteral("7")},
                            {"up_limit_date", days ? QString() : QStringLiteral("365")},
                            {"initial_balance", QStringLiteral("5000.00")},
                            {"report_unit", QStringLiteral("1000.00")},
                            {"advance_buy_flag", QStringLiteral("1")},
                            {"delay_flag", QStringLiteral("1")},
                            {"interest_period_type", QStringLiteral("1")},
                            {"pri_delay_rate", QStringLiteral("0.05")},
                            {"adv_rate", QStringLiteral("0.00")},
                            {"max_penalty_days", QStringLiteral("30")},
                            {"papercont_id", QStringLiteral("HT%1").arg(QString::fromLatin1(code))},
                            {"exchange_type", QStringLiteral("1")},
                            {"c_used_quota", QStringLiteral("1000000.00")}});
    };
    product("0", "0", "ZY180", "股票质押180天", 180, "6.50");
    product("0", "0", "ZY365", "股票质押365天", 365, "6.80");
    product("34", "0", "ZYZDY", "股票质押自定义", 0, "7.00");
    product("2", "2", "XJD365", "迅捷贷365天", 365, "7.20");
    product("1", "1", "DXD365", "笃行贷365天", 365, "6.90");
    auto stockRowOf = [&](const char* code, const char* name, const char* exchange, const char* price,
                          const char* amount, const char* quota) {
        stocks_ << rowOf({{"stock_code", QString::fromLatin1(code)},
                          {"stock_name", QString::fromUtf8(name)},
                          {"exchange_type", QString::fromLatin1(exchange)},
                          {"stock_type", QStringLiteral("0")},
                          {"stock_property", QStringLiteral("00")},
                          {"circulation_type", QStringLiteral("0")},
                          {"en_equity_type", QStringLiteral("0")},
                          {"hang_date", QString()},
                          {"last_price", QString::fromLatin1(price)},
                          {"enable_amount", QString::fromLatin1(amount)},
                          {"enable_finance_quota", QString::fromLatin1(quota)}});
    };
    stockRowOf("600000", "鹏丰银行", "1", "10.50", "20000", "100000.00");
    stockRowOf("000001", "沛安银行", "2", "12.30", "10000", "60000.00");
    stockRowOf("600519", "桂岭酒业", "1", "1700.00", "200", "150000.00");
    stockRowOf("600036", "泽顺银行", "1", "36.20", "5000", "80000.00");

    functions_ = {7785, 28537, 7790, 7789, 28541, 28538, 28540, 28539, 7791, 7792, 7786};
    // The shared contract list keeps answering the pledge-financing pages' queries.
    if (shared.contracts)
        sharedContracts_ = peer_.handlerFor(kSystem, 7786);
    // The products' pages ask for their orders with srp_kind "!" (the shared list's counter
    // answers those); an order query without it is the counter's whole list, the repo's too.
    if (shared.orders)
        sharedOrders_ = peer_.handlerFor(kSystem, 7787);
    functions_ << 7787;
    for (int fn : functions_)
        peer_.addHandler(kSystem, fn, [this](const Request& r) { return handle(r); });
}

PledgeCounter::~PledgeCounter()
{
    for (int fn : functions_)
        peer_.removeHandler(kSystem, fn);
}

bool PledgeCounter::pledgeHoldings(OrderBook& book, const QString& fundAccount, const QString& stockAccount, const QString& code,
                                   long long shares)
{
    QStringList accounts;
    if (!stockAccount.isEmpty())
        accounts << stockAccount;
    for (const OrderBook::Position& pos : book.positionsOf(fundAccount))
        if (pos.code == code && !accounts.contains(pos.stockAccount))
            accounts << pos.stockAccount;
    long long available = 0;
    for (const QString& a : accounts)
        available += book.sellableOf(fundAccount, a, code);
    if (shares <= 0 || available < shares)
        return false;
    long long left = shares;
    for (const QString& a : accounts) {
        const long long take = std::min(left, book.sellableOf(fundAccount, a, code));
        if (take > 0 && book.transferHolding(fundAccount, a, code, -take))
            left -= take;
    }
    return left == 0;
}

long long PledgeCounter::pledgeableOf(const OrderBook& book, const QString& fundAccount, const QString& code)
{
    QStringList accounts;
    for (const OrderBook::Position& pos : book.positionsOf(fundAccount))
        if (pos.code == code && !accounts.contains(pos.stockAccount))
            accounts << pos.stockAccount;
    long long shares = 0;
    for (const QString& a : accounts)
        shares += book.sellableOf(fundAccount, a, code);
    return shares;
}

void PledgeCounter::setFees(const QString& stockCode, const QString& sdcfare, const QString& fare0)
{
    fees_[stockCode] = {sdcfare, fare0};
}

std::optional<Answer> PledgeCounter::handle(const Request& r)
{
    if (std::optional<Answer> refused = FamilyCounter::undeclaredColumn(r))
        return refused;
    if (std::optional<Answer> refused = stock_.admit(r, nullptr))
        return refused;
    switch (r.function) {
    case 7785: return productQuery(r);
    case 28537: return stockQuery(r);
    case 7790: return check(r);
    case 7789: return initEntrust(r);
    case 7786:
        if (std::optional<Answer> mine = repoContractQuery(r))
            return mine;
        if (sharedContracts_)
            return sharedContracts_(r);
        return contractQuery(r, *contracts_);
    case 28539: return calendarQuery(r);
    case 7792: return extension(r, false);
    case 7791: return extension(r, true);
    case 7787:
        if (orders_ == financeOrders_)
            return contractQuery(r, *orders_);
        if (sharedOrders_ && r.value(QStringLiteral("srp_kind")) == QLatin1String("!"))
            return sharedOrders_(r);
        return contractQuery(r, *orders_ + *financeOrders_);
    case 28541: return returnCheck(r);
    case 28538: return returnEntrust(r);
    case 28540: return debtQuery(r);
    default: return std::nullopt;
    }
}

QueryRow* PledgeCounter::stockRow(const QString& code)
{
    for (QueryRow& s : stocks_)
        if (cell(s, "stock_code") == code)
            return &s;
    return nullptr;
}

QList<QueryRow*> PledgeCounter::allContracts()
{
    QList<QueryRow*> out;
    for (QueryRow& c : *contracts_)
        out << &c;
    for (QueryRow& c : samples_)
        out << &c;
    return out;
}

QueryRow* PledgeCounter::contractRow(const QString& fundAccount, const QString& contractId)
{
    if (contractId.isEmpty())
        return nullptr;
    for (QueryRow* c : allContracts())
        if (ofAccount(*c, fundAccount) && cell(*c, "contract_id") == contractId)
            return c;
    return nullptr;
}

const QueryRow* PledgeCounter::productOf(const QString& kindCode, const QString& kind) const
{
    for (const QueryRow& p : products_)
        if ((!kindCode.isEmpty() && cell(p, "srp_kind_code") == kindCode) ||
            (kindCode.isEmpty() && cell(p, "srp_kind") == kind && !cell(p, "srp_kind_days").isEmpty()))
            return &p;
    return nullptr;
}

std::optional<Answer> PledgeCounter::belowStart(const Request& r, qint64 balance) const
{
    // A product lends no less than its financing start amount.
    const QueryRow* product = productOf(r.value(QStringLiteral("srp_kind_code")), r.value(QStringLiteral("srp_kind")));
    if (product && balance < cents(cell(*product, "initial_balance")))
        return refusal(QStringLiteral("融资金额低于融资起点金额%1元").arg(cell(*product, "initial_balance")));
    return std::nullopt;
}

Answer PledgeCounter::productQuery(const Request& r)
{
    QList<QueryRow> rows;
    for (const QueryRow& p : products_)
        if (matches(p, r, "srp_kind") && matches(p, r, "funder_no") && matches(p, r, "srp_kind_days"))
            rows << p;
    return FamilyCounter::rowsAnswer(r, rows);
}

Answer PledgeCounter::stockQuery(const Request& r)
{
    QList<QueryRow> rows;
    for (const QueryRow& s : stocks_)
        if (matches(s, r, "stock_code") && matches(s, r, "exchange_type")) {
            QueryRow out = s;
            out.erase(QStringLiteral("last_price")); // not a column of the function
            // What the account may pledge of it: its own sellable holding.
            out[QStringLiteral("enable_amount")] =
                QString::number(pledgeableOf(stock_.orderBook(), r.value(QStringLiteral("fund_account")), cell(s, "stock_code")));
            rows << out;
        }
    return FamilyCounter::rowsAnswer(r, rows);
}

Answer PledgeCounter::check(const Request& r)
{
    if (r.value(QStringLiteral("stock_code")).isEmpty()) {
        // The rate of a product for the date asked (a custom product's end date).
        const QueryRow* product = productOf(r.value(QStringLiteral("srp_kind_code")), r.value(QStringLiteral("srp_kind")));
        if (!product)
            return refusal(QStringLiteral("产品不存在"));
        const QDate back = QDate::fromString(r.value(QStringLiteral("date_back")), QStringLiteral("yyyyMMdd"));
        if (back.isValid() && back <= today())
            return refusal(QStringLiteral("终止日期必须晚于今天"));
        return FamilyCounter::rowsAnswer(r, {rowOf({{"expire_year_rate", cell(*product, "srp_interest_ratio")},
                                                   {"srp_kind_days", back.isValid() ? QString::number(today().daysTo(back)) : QString()}})});
    }
    QueryRow* stock = stockRow(r.value(QStringLiteral("stock_code")));
    if (!stock)
        return refusal(QStringLiteral("该证券不可质押"));
    const qint64 price = cents(cell(*stock, "last_price"));
    const qint64 balance = cents(r.value(QStringLiteral("entrust_balance")));
    const qint64 amount = axp::leadingInteger(r.value(QStringLiteral("entrust_amount")));
    qint64 shares = 0, value = 0;
    if (balance > 0) {
        if (balance > cents(cell(*stock, "enable_finance_quota")))
            return refusal(QStringLiteral("超过可融资额度"));
        // Pledged at half the price, in whole lots of 100 shares.
        const qint64 needed = (balance * 2 + price - 1) / price;
        shares = (needed + 99) / 100 * 100;
        value = balance;
    } else if (amount > 0) {
        // A cover is valued at the price its holdings list shows (to the mill), the one the
        // form's added market value is drawn from.
        shares = amount;
        const double market = stock_.orderBook().lastPrice(cell(*stock, "stock_code"));
        value = market > 0 ? (amount * std::llround(market * 1000) + 5) / 10 : amount * price;
    } else {
        return refusal(QStringLiteral("委托金额或数量错误"));
    }
    // The shares are the account's own: its sellable holding of the stock.
    if (shares > pledgeableOf(stock_.orderBook(), r.value(QStringLiteral("fund_account")), cell(*stock, "stock_code")))
        return refusal(QStringLiteral("可质押数量不足"));
    QString sdcfare = money(share(value, 1, 10000));
    QString fare0 = money(std::max<qint64>(500, share(value, 1, 1000)));
    if (const auto it = fees_.find(cell(*stock, "stock_code")); it != fees_.end()) {
        sdcfare = it->second.first;
        fare0 = it->second.second;
    }
    const QueryRow* product = productOf(r.value(QStringLiteral("srp_kind_code")), r.value(QStringLiteral("srp_kind")));
    const QString rate = product ? cell(*product, "srp_interest_ratio") : QStringLiteral("6.50");
    const int days = product ? cell(*product, "srp_kind_days").toInt() : 180;
    const qint64 interest = share(value, cents(rate), 100LL * 100 * 365) * days;
    QueryRow row = rowOf({{"sdcfare", sdcfare},
                          {"fare0", fare0},
                          {"entrust_amount", QString::number(shares)},
                          {"entrust_balance", money(value)},
                          {"back_balance", money(value + interest)},
                          {"expire_year_rate", rate},
                          {"srp_kind_days", QString::number(days)},
                          {"srp_assure_ratio", QStringLiteral("200.00")},
                          {"av_margin_ratio", QStringLiteral("200.00")},
                          {"bond_term", QString::number(days)},
                          {"profit", money(interest)},
                          {"rate_mode", QStringLiteral("0")}});
    return FamilyCounter::rowsAnswer(r, {row});
}

void PledgeCounter::addOrder(const Request& r, const QString& contractId, const QString& prop)
{
    const QString number = QString::number(next_++);
    QueryRow order = rowOf({{"fund_account", r.value(QStringLiteral("fund_account"))},
                            {"entrust_no", number},
                            {"contract_id", contractId},
                            {"stock_code", r.value(QStringLiteral("stock_code"))},
                            {"exchange_type", r.value(QStringLiteral("exchange_type"))},
                            {"stock_account", r.value(QStringLiteral("stock_account"))},
                            {"entrust_balance", r.value(QStringLiteral("entrust_balance"))},
                            {"entrust_amount", r.value(QStringLiteral("entrust_amount"))},
                            {"prop_name", prop},
                            {"entrust_date", dayText(today())},
                            {"init_date", dayText(today())},
                            {"curr_date", dayText(today())},
                            {"status_name", QStringLiteral("已成")},
                            {"entrust_status", QStringLiteral("8")},
                            {"withdraw_flag", QStringLiteral("0")}});
    if (const QueryRow* stock = stockRow(r.value(QStringLiteral("stock_code"))))
        order[QStringLiteral("stock_name")] = cell(*stock, "stock_name");
    orders_->append(order);
}

void PledgeCounter::nextDay()
{
    const QString day = dayText(today());
    ownOrders_.removeIf([&](const QueryRow& o) { return !cell(o, "entrust_date").isEmpty() && cell(o, "entrust_date") < day; });
}

Answer PledgeCounter::initEntrust(const Request& r)
{
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    const qint64 balance = cents(r.value(QStringLiteral("entrust_balance")));
    const qint64 amount = axp::leadingInteger(r.value(QStringLiteral("entrust_amount")));
    QueryRow* stock = stockRow(r.value(QStringLiteral("stock_code")));
    if (!stock)
        return refusal(QStringLiteral("该证券不可质押"));
    const qint64 price = cents(cell(*stock, "last_price"));
    if (balance <= 0) {
        // A cover: the shares join a contract of the account.
        QueryRow* joined = contractRow(fundAccount, r.value(QStringLiteral("join_contract_id")));
        if (!joined)
            return refusal(QStringLiteral("关联合约不存在"));
        if (amount <= 0)
            return refusal(QStringLiteral("补充质押数量错误"));
        // The cover's shares are the holding's (its stock choice lists the holdings).
        const QString code = cell(*stock, "stock_code");
        if (!pledgeHoldings(stock_.orderBook(), fundAccount, r.value(QStringLiteral("stock_account")), code, amount))
            return refusal(QStringLiteral("可质押数量不足"));
        // Shares of the contract's own stock add to its pledged amount; another stock's are
        // kept beside the contract, each valued at its own price.
        if (code == cell(*joined, "stock_code"))
            (*joined)[QStringLiteral("entrust_amount")] =
                QString::number(axp::leadingInteger(cell(*joined, "entrust_amount")) + amount);
        else
            covers_[cell(*joined, "fund_account") + QLatin1Char('|') + cell(*joined, "contract_id")][code] += amount;
        addOrder(r, cell(*joined, "contract_id"), QStringLiteral("补充质押"));
        return FamilyCounter::rowsAnswer(r, {rowOf({{"contract_id", cell(*joined, "contract_id")},
                                                   {"back_balance", cell(*joined, "back_balance")},
                                                   {"expire_year_rate", cell(*joined, "expire_year_rate")}})});
    }
    const qint64 quota = cents(cell(*stock, "enable_finance_quota"));
    if (balance > quota)
        return refusal(QStringLiteral("超过可融资额度"));
    if (std::optional<Answer> refused = belowStart(r, balance))
        return *refused;
    const qint64 shares = ((balance * 2 + price - 1) / price + 99) / 100 * 100;
    // The pledged shares leave the account's holding.
    if (!pledgeHoldings(stock_.orderBook(), fundAccount, r.value(QStringLiteral("stock_account")), cell(*stock, "stock_code"), shares))
        return refusal(QStringLiteral("可质押数量不足"));
    const QueryRow* product = productOf(r.value(QStringLiteral("srp_kind_code")), r.value(QStringLiteral("srp_kind")));
    const QString rate = product ? cell(*product, "srp_interest_ratio") : QStringLiteral("6.50");
    QDate back = QDate::fromString(r.value(QStringLiteral("date_back")), QStringLiteral("yyyyMMdd"));
    if (!back.isValid())
        back = today().addDays(product ? cell(*product, "srp_kind_days").toInt() : 180);
    const qint64 days = std::max<qint64>(1, today().daysTo(back));
    const qint64 interest = share(balance * days, cents(rate), 100LL * 100 * 365);
    const QString contractId = QStringLiteral("P%1").arg(next_++, 5, 10, QLatin1Char('0'));
    QueryRow contract = rowOf({{"fund_account", fundAccount},
                               {"contract_id", contractId},
                               {"join_contract_id", contractId},
                               {"funder_no", r.value(QStringLiteral("funder_no"))},
                               {"srp_kind", r.value(QStringLiteral("srp_kind"))},
                               {"srp_apply_type", QStringLiteral("0")},
                               {"date_back", dayText(back)},
                               {"entrust_date", dayText(today())},
                               {"entrust_balance", money(balance)},
                               {"entrust_amount", QString::number(shares)},
                               {"back_balance", money(balance + interest)},
                               {"real_back_balance", money(balance + interest)},
                               {"unsettle_interest", money(interest)},
                               {"expire_year_rate", rate},
                               {"stock_code", cell(*stock, "stock_code")},
                               {"stock_name", cell(*stock, "stock_name")},
                               {"exchange_type", cell(*stock, "exchange_type")},
                               {"stock_account", r.value(QStringLiteral("stock_account"))},
                               {"srp_contract_status", QStringLiteral("0")},
                               {"status_name", QStringLiteral("有效")}});
    contracts_->append(contract);
    (*stock)[QStringLiteral("enable_finance_quota")] = money(quota - balance);
    // The loan reaches the cash less the register fee and the commission (到账), as the
    // check answered them.
    qint64 sdcfare = share(balance, 1, 10000), fare0 = std::max<qint64>(500, share(balance, 1, 1000));
    if (const auto it = fees_.find(cell(*stock, "stock_code")); it != fees_.end()) {
        sdcfare = cents(it->second.first);
        fare0 = cents(it->second.second);
    }
    const qint64 paid = balance - sdcfare - fare0;
    if (const std::optional<TradeCounter::Capital> cash = stock_.capitalOf(fundAccount, QStringLiteral("0")))
        stock_.setCapital(fundAccount, QStringLiteral("0"), money(cents(cash->current) + paid), money(cents(cash->enable) + paid),
                          money(cents(cash->fetch) + paid), cash->marketValue);
    addOrder(r, contractId, QStringLiteral("初始交易"));
    return FamilyCounter::rowsAnswer(
        r, {rowOf({{"contract_id", contractId}, {"back_balance", money(balance + interest)}, {"expire_year_rate", rate}})});
}

Answer PledgeCounter::contractQuery(const Request& r, const QList<QueryRow>& rows)
{
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    QList<QueryRow> out;
    for (const QueryRow& c : rows)
        if (ofAccount(c, fundAccount) && matches(c, r, "srp_kind") && matches(c, r, "contract_id") &&
            matches(c, r, "join_contract_id") && matches(c, r, "entrust_no")) {
            QueryRow shown = c;
            shown.erase(QStringLiteral("fund_account"));
            out << shown;
        }
    return FamilyCounter::rowsAnswer(r, out);
}

namespace {

// A repayment split: the penalty of an overdue contract first, then the interest, then
// the principal. Null when `occur` is more than is due.
struct Split {
    qint64 penalty = 0, interest = 0, principal = 0;
};

std::optional<Split> splitOf(const QueryRow& contract, qint64 occur)
{
    const qint64 due = cents(cell(contract, "back_balance"));
    const qint64 interest = cents(cell(contract, "unsettle_interest"));
    const qint64 principal = due - interest;
    const QDate back = QDate::fromString(cell(contract, "date_back"), QStringLiteral("yyyyMMdd"));
    const qint64 overdue = back.isValid() ? std::max<qint64>(0, back.daysTo(today())) : 0;
    const qint64 penalty = share(principal * overdue, 5, 10000); // 0.05 % a day
    if (occur <= 0 || occur > due + penalty)
        return std::nullopt;
    Split s;
    s.penalty = std::min(occur, penalty);
    s.interest = std::min(occur - s.penalty, interest);
    s.principal = occur - s.penalty - s.interest;
    return s;
}

} // namespace

Answer PledgeCounter::returnCheck(const Request& r)
{
    const QueryRow* contract = contractRow(r.value(QStringLiteral("fund_account")), r.value(QStringLiteral("contract_Id")));
    if (!contract)
        return refusal(QStringLiteral("合约不存在"));
    const std::optional<Split> s = splitOf(*contract, cents(r.value(QStringLiteral("occur_balance"))));
    if (!s)
        return refusal(QStringLiteral("还款金额超过应还金额"));
    return FamilyCounter::rowsAnswer(r, {rowOf({{"balance", money(s->principal)},
                                               {"interest", money(s->interest)},
                                               {"penalty_balance", money(s->penalty)}})});
}

Answer PledgeCounter::returnEntrust(const Request& r)
{
    QueryRow* contract = contractRow(r.value(QStringLiteral("fund_account")), r.value(QStringLiteral("contract_id")));
    if (!contract)
        return refusal(QStringLiteral("合约不存在"));
    const qint64 repaid = cents(r.value(QStringLiteral("entrust_balance")));
    const std::optional<Split> s = splitOf(*contract, repaid);
    if (!s)
        return refusal(QStringLiteral("还款金额超过应还金额"));
    // The repayment is paid from the account's cash: what is available, what may be
    // fetched and the balance all go down by it.
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    if (const std::optional<TradeCounter::Capital> cash = stock_.capitalOf(fundAccount, QStringLiteral("0"))) {
        const qint64 enable = cents(cash->enable) - repaid;
        if (enable < 0)
            return refusal(QStringLiteral("可用资金不足"));
        stock_.setCapital(fundAccount, QStringLiteral("0"), money(cents(cash->current) - repaid), money(enable),
                          money(std::clamp<qint64>(cents(cash->fetch) - repaid, 0, enable)), cash->marketValue);
    }
    const qint64 principalBefore = cents(cell(*contract, "back_balance")) - cents(cell(*contract, "unsettle_interest"));
    const qint64 due = cents(cell(*contract, "back_balance")) - s->interest - s->principal;
    releasePledged(*contract, fundAccount, due == 0 ? 1 : s->principal, due == 0 ? 1 : principalBefore);
    (*contract)[QStringLiteral("back_balance")] = money(due);
    (*contract)[QStringLiteral("real_back_balance")] = money(due);
    (*contract)[QStringLiteral("unsettle_interest")] = money(cents(cell(*contract, "unsettle_interest")) - s->interest);
    if (due == 0) {
        (*contract)[QStringLiteral("status_name")] = QStringLiteral("已了结");
        (*contract)[QStringLiteral("srp_contract_status")] = QStringLiteral("2");
    }
    addOrder(r, cell(*contract, "contract_id"), QStringLiteral("购回"));
    return FamilyCounter::rowsAnswer(r, {rowOf({{"entrust_no", orders_->last().at(QStringLiteral("entrust_no"))}})});
}

void PledgeCounter::releasePledged(QueryRow& contract, const QString& fundAccount, qint64 part, qint64 whole)
{
    if (part <= 0 || whole <= 0)
        return;
    const QString owner = cell(contract, "fund_account").isEmpty() ? fundAccount : cell(contract, "fund_account");
    OrderBook& book = stock_.orderBook();
    // The shares go back to the stockholder account of their market: the contract's own for
    // its stock, else the account that holds the code, else the account's holder of the
    // stock's market.
    const auto accountFor = [&](const QString& code) {
        if (code == cell(contract, "stock_code") && !cell(contract, "stock_account").isEmpty())
            return cell(contract, "stock_account");
        for (const OrderBook::Position& pos : book.positionsOf(owner))
            if (pos.code == code)
                return pos.stockAccount;
        const QueryRow* stock = stockRow(code);
        for (const TradeCounter::Holder& h : stock_.holdersOf(owner))
            if (stock && h.exchangeType == cell(*stock, "exchange_type"))
                return h.stockAccount;
        return QString();
    };
    // A whole repayment releases every pledged share; a part of the principal the same part
    // of each stock's shares (whole shares, rounded down).
    const auto released = [&](long long shares) { return part >= whole ? shares : shares * part / whole; };
    const QString own = cell(contract, "stock_code");
    const long long pledged = axp::leadingInteger(cell(contract, "entrust_amount"));
    if (const long long back = released(pledged); back > 0 && book.transferHolding(owner, accountFor(own), own, back)) {
        // A settled contract keeps the shares it pledged as its record; an open one pledges the rest.
        if (part < whole)
            contract[QStringLiteral("entrust_amount")] = QString::number(pledged - back);
    }
    const auto covers = covers_.find(cell(contract, "fund_account") + QLatin1Char('|') + cell(contract, "contract_id"));
    if (covers == covers_.end())
        return;
    for (auto& [code, shares] : covers->second)
        if (const long long back = released(shares); back > 0 && book.transferHolding(owner, accountFor(code), code, back))
            shares -= back;
    if (part >= whole)
        covers_.erase(covers);
}

namespace {
bool isRepoKind(const QString& kind);
} // namespace

Answer PledgeCounter::debtQuery(const Request& r)
{
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    // The repo's own contracts (a kind asked for, else the repo kinds; the pledge-financing
    // contracts sharing the list are not the repo's debt). The debt is their principal: what
    // is due less the interest, which is reported apart.
    qint64 debt = 0, interest = 0;
    const QString kind = r.value(QStringLiteral("srp_kind"));
    for (const QueryRow* p : allContracts()) {
        const QueryRow& c = *p;
        const bool repo = kind.isEmpty() || kind == QLatin1String("!") ? isRepoKind(cell(c, "srp_kind")) : matches(c, r, "srp_kind");
        if (ofAccount(c, fundAccount) && repo) {
            debt += cents(cell(c, "back_balance")) - cents(cell(c, "unsettle_interest"));
            interest += cents(cell(c, "unsettle_interest"));
        }
    }
    const qint64 used = debt;
    const qint64 max = 100000000; // 1 000 000.00
    return FamilyCounter::rowsAnswer(r, {rowOf({{"total_debit", money(debt)},
                                               {"interest_debit", money(interest)},
                                               {"used_quota", money(used)},
                                               {"max_quota", money(max)},
                                               {"enable_quota", money(max - used)},
                                               {"c_used_quota", money(max - used)},
                                               {"internet_quota", money(max - used)},
                                               {"settle_unre_interest", money(0)},
                                               {"settle_unre_penalty", money(0)}})});
}

namespace {

// The stock-pledge repo's kinds (the pledge-financing products have their own lists).
bool isRepoKind(const QString& kind) { return kind == QLatin1String("0") || kind == QLatin1String("34"); }
bool isOpen(const QueryRow& c) { return cents(cell(c, "back_balance")) > 0; }

// The columns of the stock-pledge pages' contract lists: six titled ones first.
const QuerySchema& repoContractSchema()
{
    static const QuerySchema schema = schemaOf(
        {"stock_name|证券名称|名称", "back_balance|应还金额|应还", "date_back|购回日期|购回日", "entrust_balance|初始交易金额|金额",
         "contract_id|合约编号|合约", "status_name|合约状态|状态", "real_date_back|实际购回日期|", "av_margin_ratio|当前保障比例|",
         "margin_alert_ratio|要求保障比例|", "re_market_value|参考补仓市值|", "entrust_amount|质押数量|", "stock_code|证券代码|",
         "entrust_date|初始交易日期|", "expire_year_rate|年利率|", "risk_type||", "exchange_type||", "srp_kind||",
         "srp_apply_type||", "join_contract_id||", "funder_no||", "papercont_id||", "real_back_balance||",
         "position_str||"});
    return schema;
}

constexpr qint64 kAlertRatio = 150, kCloseRatio = 130;

} // namespace

void PledgeCounter::addSampleContracts()
{
    const QDate d = today();
    auto sample = [&](const char* id, const char* code, const char* exchange, const char* account, qint64 shares,
                      qint64 principal, int daysBack, const char* status) {
        const qint64 interest = share(principal * 180, 650, 100LL * 100 * 365);
        const bool settled = QLatin1String(status) == QLatin1String("已了结");
        QueryRow c = rowOf({{"contract_id", QString::fromLatin1(id)},
                            {"join_contract_id", QString::fromLatin1(id)},
                            {"funder_no", QStringLiteral("0")},
                            {"srp_kind", QStringLiteral("0")},
                            {"srp_apply_type", QStringLiteral("0")},
                            {"date_back", dayText(d.addDays(daysBack))},
                            {"real_date_back", dayText(d.addDays(daysBack))},
                            {"entrust_date", dayText(d.addDays(daysBack - 180))},
                            {"entrust_balance", money(principal)},
                            {"entrust_amount", QString::number(shares)},
                            {"back_balance", money(settled ? 0 : principal + interest)},
                            {"real_back_balance", money(settled ? 0 : principal + interest)},
                            {"unsettle_interest", money(settled ? 0 : interest)},
                            {"expire_year_rate", QStringLiteral("6.50")},
                            {"papercont_id", QStringLiteral("HTZY180")},
                            {"stock_code", QString::fromLatin1(code)},
                            {"exchange_type", QString::fromLatin1(exchange)},
                            {"stock_account", QString::fromLatin1(account)},
                            {"srp_contract_status", settled ? QStringLiteral("2") : QStringLiteral("0")},
                            {"status_name", QString::fromUtf8(status)}});
        if (const QueryRow* stock = stockRow(QString::fromLatin1(code)))
            c[QStringLiteral("stock_name")] = cell(*stock, "stock_name");
        samples_ << c;
    };
    // Well covered, under the warning line, under the closing line, and one settled.
    sample("S00901", "600000", "1", "A0001", 20000, 5000000, 30, "有效");
    sample("S00902", "000001", "2", "0100001", 9100, 7800000, 45, "有效");
    sample("S00903", "600519", "1", "A0001", 60, 8800000, 20, "有效");
    sample("S00904", "600000", "1", "A0001", 5000, 2000000, -3, "已了结");
}

qint64 PledgeCounter::marketCents(const QString& code)
{
    const double market = stock_.orderBook().lastPrice(code);
    if (market > 0)
        return std::llround(market * 100);
    const QueryRow* stock = stockRow(code);
    return stock ? cents(cell(*stock, "last_price")) : 0;
}

qint64 PledgeCounter::pledgedValue(const QueryRow& c)
{
    const QueryRow* stock = stockRow(cell(c, "stock_code"));
    qint64 value = axp::leadingInteger(cell(c, "entrust_amount")) * (stock ? cents(cell(*stock, "last_price")) : 0);
    const auto covers = covers_.find(cell(c, "fund_account") + QLatin1Char('|') + cell(c, "contract_id"));
    if (covers != covers_.end())
        for (const auto& [code, shares] : covers->second)
            value += shares * marketCents(code);
    return value;
}

QueryRow PledgeCounter::shownContract(const QueryRow& c)
{
    QueryRow shown = c;
    shown.erase(QStringLiteral("fund_account"));
    const qint64 value = pledgedValue(c);
    const qint64 due = cents(cell(c, "back_balance"));
    const qint64 ratio = due > 0 ? share(value, 100, due) : 0; // percent
    shown[QStringLiteral("av_margin_ratio")] = due > 0 ? money(ratio * 100) : QStringLiteral("0.00");
    shown[QStringLiteral("margin_alert_ratio")] = money(kAlertRatio * 100);
    shown[QStringLiteral("re_market_value")] = money(std::max<qint64>(0, due * kAlertRatio / 100 - value));
    if (due > 0)
        shown[QStringLiteral("risk_type")] =
            ratio < kCloseRatio ? QStringLiteral("0") : ratio < kAlertRatio ? QStringLiteral("1") : QStringLiteral("0H");
    return shown;
}

std::optional<Answer> PledgeCounter::repoContractQuery(const Request& r)
{
    const QString type = r.value(QStringLiteral("query_type"));
    static const QStringList kTypes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("32"), QStringLiteral("33"),
                                    QStringLiteral("34")};
    // The pledge-financing pages ask with srp_kind "!": theirs is the shared list.
    if (!kTypes.contains(type) || r.value(QStringLiteral("srp_kind")) == QLatin1String("!"))
        return std::nullopt;
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    const int from = r.value(QStringLiteral("back_begin_date")).toInt();
    const int to = r.value(QStringLiteral("back_end_date")).toInt();
    QList<QueryRow> out;
    for (const QueryRow* p : allContracts()) {
        const QueryRow& c = *p;
        if (!ofAccount(c, fundAccount) || !isRepoKind(cell(c, "srp_kind")) || !matches(c, r, "contract_id") ||
            !matches(c, r, "exchange_type"))
            continue;
        const int back = cell(c, "date_back").toInt();
        if ((from && back < from) || (to && back > to))
            continue;
        if (type == QLatin1String("2") ? isOpen(c) : !isOpen(c))
            continue;
        out << shownContract(c);
    }
    if (wantsTitles(r))
        return titledAnswer(r, repoContractSchema(), out);
    return FamilyCounter::rowsAnswer(r, out);
}

Answer PledgeCounter::calendarQuery(const Request& r)
{
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    QList<QueryRow> rows;
    for (const QueryRow* p : allContracts())
        if (ofAccount(*p, fundAccount) && isRepoKind(cell(*p, "srp_kind")) && isOpen(*p))
            rows << rowOf({{"date_back", cell(*p, "date_back")},
                           {"stock_name", cell(*p, "stock_name")},
                           {"out_balance", cell(*p, "back_balance")},
                           {"reason", QStringLiteral("到期购回")},
                           {"contract_id", cell(*p, "contract_id")},
                           {"join_contract_id", cell(*p, "join_contract_id")},
                           {"exchange_type", cell(*p, "exchange_type")}});
    std::sort(rows.begin(), rows.end(), [](const QueryRow& a, const QueryRow& b) {
        return cell(a, "date_back") < cell(b, "date_back");
    });
    return FamilyCounter::rowsAnswer(r, rows);
}

Answer PledgeCounter::extension(const Request& r, bool order)
{
    QueryRow* c = contractRow(r.value(QStringLiteral("fund_account")), r.value(QStringLiteral("join_contract_id")));
    if (!c || !isOpen(*c))
        return refusal(QStringLiteral("合约不存在或已了结"));
    const QDate current = QDate::fromString(cell(*c, "real_date_back"), QStringLiteral("yyyyMMdd"));
    const QDate wanted = QDate::fromString(r.value(QStringLiteral("date_back")), QStringLiteral("yyyyMMdd"));
    if (!wanted.isValid())
        return refusal(QStringLiteral("购回日期错误"));
    const qint64 days = current.isValid() ? current.daysTo(wanted) : 0;
    if (order && days <= 0)
        return refusal(QStringLiteral("调整购回日期必须大于原购回日期"));
    const QString rate = cell(*c, "expire_year_rate").isEmpty() ? QStringLiteral("6.50") : cell(*c, "expire_year_rate");
    const qint64 principal = cents(cell(*c, "back_balance")) - cents(cell(*c, "unsettle_interest"));
    const qint64 added = days > 0 ? share(principal * days, cents(rate), 100LL * 100 * 365) : 0;
    if (order) {
        (*c)[QStringLiteral("date_back")] = dayText(wanted);
        (*c)[QStringLiteral("real_date_back")] = dayText(wanted);
        (*c)[QStringLiteral("back_balance")] = money(cents(cell(*c, "back_balance")) + added);
        (*c)[QStringLiteral("real_back_balance")] = cell(*c, "back_balance");
        (*c)[QStringLiteral("unsettle_interest")] = money(cents(cell(*c, "unsettle_interest")) + added);
        addOrder(r, cell(*c, "contract_id"), QStringLiteral("展期"));
    }
    return FamilyCounter::rowsAnswer(r, {rowOf({{"expire_year_rate", rate},
                                               {"ex_farex", money(added)},
                                               {"back_balance", cell(*c, "back_balance")},
                                               {"bond_term", QString::number(std::max<qint64>(0, days))}})});
}

} // namespace axpeer
