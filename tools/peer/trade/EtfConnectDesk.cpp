#include "peer/trade/EtfConnectDesk.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/trade/FamilyCounter.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/RowActions.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace axpeer {

namespace {

constexpr long long kConnectLot = 100;

QString deskVal(const Request& r, const char* column) { return r.value(QString::fromLatin1(column)).trimmed(); }
QString deskMoney(double v) { return axp::fixedText(v, 2); }
QString deskPrice(double v) { return axp::fixedText(v, 3); }
// The counter keeps Beijing time.
QDateTime deskBeijing() { return axp::Clock::current().wallNow().toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Shanghai"))); }
QString deskToday() { return deskBeijing().date().toString(QStringLiteral("yyyyMMdd")); }
QString deskNow() { return deskBeijing().time().toString(QStringLiteral("HHmmss")); }
qint64 deskMs() { return axp::Clock::current().wallNow().toMSecsSinceEpoch(); }

Answer deskRefused(const QString& info) { return counterRefusal(EtfConnectDesk::kErrRefused, info); }

// The customer an exchange purchase took its shares from (no column of any answer).
const QString kHandedInFundAccount = QStringLiteral("_fund_account");
const QString kHeldMoney = QStringLiteral("_held_money"); // what a cash subscription holds
// The shares an ETF purchase (its basket) or redemption (the ETF's) holds, as
// "account/code/shares" items separated by ",".
const QString kHeldShares = QStringLiteral("_held_shares");

// The creation basket of an ETF per unit of its shares: the component shares and the
// cash component a purchase of one unit hands in (the shares' value and the cash make the
// unit's net value).
struct EtfBasket {
    const char* code;
    long long unit;
    std::initializer_list<std::pair<const char*, long long>> components;
    double cashComponent;
};
const EtfBasket kEtfBaskets[] = {
    {"510050", 10000, {{"600000", 100}, {"600036", 100}}, 22650.00},
    {"510180", 10000, {{"600000", 100}}, 97000.00},
    {"159901", 10000, {{"000001", 300}}, 41520.00},
};
const EtfBasket* basketOf(const QString& code)
{
    for (const EtfBasket& b : kEtfBaskets)
        if (code == QLatin1String(b.code))
            return &b;
    return nullptr;
}

// Takes `shares` of `code` out of the account's sellable holding, from `account` first, then
// its other stockholder accounts; the items taken ("account/code/shares"), or nothing (and
// nothing taken) when the holding is short.
std::optional<QStringList> takeShares(OrderBook& book, const QString& fund, const QString& account, const QString& code,
                                      long long shares)
{
    QStringList accounts;
    if (!account.isEmpty())
        accounts << account;
    for (const OrderBook::Position& p : book.positionsOf(fund))
        if (p.code == code && !accounts.contains(p.stockAccount))
            accounts << p.stockAccount;
    long long available = 0;
    for (const QString& a : accounts)
        available += book.sellableOf(fund, a, code);
    if (available < shares)
        return std::nullopt;
    QStringList taken;
    long long left = shares;
    for (const QString& a : accounts) {
        const long long take = std::min(left, book.sellableOf(fund, a, code));
        if (take > 0 && book.transferHolding(fund, a, code, -take)) {
            taken << QStringLiteral("%1/%2/%3").arg(a, code).arg(take);
            left -= take;
        }
    }
    return taken;
}

void giveBack(OrderBook& book, const QString& fund, const QString& items)
{
    for (const QString& item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char('/'));
        if (parts.size() == 3)
            book.transferHolding(fund, parts[0], parts[1], parts[2].toLongLong());
    }
}

QString etfName(const QString& code)
{
    static const std::map<QString, QString> names{{QStringLiteral("510050"), QStringLiteral("50ETF")},
                                                  {QStringLiteral("510180"), QStringLiteral("180ETF")},
                                                  {QStringLiteral("159901"), QStringLiteral("深证100ETF")},
                                                  {QStringLiteral("511990"), QStringLiteral("华宝添益")},
                                                  {QStringLiteral("000001"), QStringLiteral("沛安银行")}};
    const auto it = names.find(code);
    return it != names.end() ? it->second : QStringLiteral("ETF") + code;
}

QString connectName(const QString& code)
{
    return code == QLatin1String("00700") ? QStringLiteral("棠星控股") : QStringLiteral("港股") + code;
}

// The Hong Kong price ticks (7761): begin, end and step of each range.
constexpr double kTickRanges[][3] = {{0.01, 0.25, 0.001}, {0.25, 0.5, 0.005}, {0.5, 10, 0.01},  {10, 20, 0.02},
                                     {20, 100, 0.05},     {100, 200, 0.1},    {200, 500, 0.2},  {500, 1000, 0.5},
                                     {1000, 2000, 1},     {2000, 5000, 2},    {5000, 9995, 5}};

// The exchange takes a price only on the grid of its range (begin plus whole steps).
bool onTickGrid(double price)
{
    const long long p = std::llround(price * 1000.0);
    for (const auto& range : kTickRanges) {
        const long long begin = std::llround(range[0] * 1000.0), end = std::llround(range[1] * 1000.0);
        if (p >= begin && p < end)
            return (p - begin) % std::llround(range[2] * 1000.0) == 0;
    }
    return false;
}

// Which list an ETF order enters, and what the list calls it.
struct EtfOrderKind {
    int function;
    int list;
    const char* bsName;
};
constexpr EtfOrderKind kEtfOrders[] = {
    {7709, 7723, "申购"}, {7710, 7723, "赎回"}, {9837, 9838, "股份换购"},
    {9835, 9836, "现金认购"}, {28526, 28529, "申购"}, {28527, 28529, "赎回"},
};

} // namespace

EtfConnectDesk::EtfConnectDesk(Peer& peer, TradeCounter& counter, RowActions& rows) : peer_(peer), counter_(counter), rows_(rows)
{
    const std::pair<int, std::optional<Answer> (EtfConnectDesk::*)(const Request&)> handlers[] = {
        {7709, &EtfConnectDesk::etfOrder},     {7710, &EtfConnectDesk::etfOrder},   {9837, &EtfConnectDesk::etfOrder},
        {9835, &EtfConnectDesk::etfOrder},     {28526, &EtfConnectDesk::etfOrder},  {28527, &EtfConnectDesk::etfOrder},
        {7761, &EtfConnectDesk::ticks},        {7762, &EtfConnectDesk::sellable},   {7763, &EtfConnectDesk::buyable},
        {7764, &EtfConnectDesk::connectOrder}, {7766, &EtfConnectDesk::connectList}, {7767, &EtfConnectDesk::connectList},
        {7768, &EtfConnectDesk::connectList},  {7769, &EtfConnectDesk::connectList}, {6304, &EtfConnectDesk::codeInfo}};
    for (const auto& [fn, h] : handlers) {
        peer_.addHandler(kSystem, fn, [this, h = h](const Request& r) -> std::optional<Answer> {
            if (std::optional<Answer> refused = FamilyCounter::undeclaredColumn(r))
                return refused;
            return (this->*h)(r);
        });
        installed_.push_back(fn);
    }
    // A cancelled exchange purchase gives its component shares back, a cancelled cash
    // subscription its money.
    rows_.rowTaken = [this](int system, int function, const QueryRow& row) {
        const auto fund = row.find(kHandedInFundAccount);
        if (system != kSystem || (function != 9838 && function != 9836 && function != 7723) || fund == row.end())
            return;
        const auto at = [&](const char* c) {
            const auto it = row.find(QString::fromLatin1(c));
            return it == row.end() ? QString() : it->second;
        };
        // A cancelled ETF purchase gives back its basket and cash component, a redemption its
        // ETF shares.
        if (function == 7723) {
            giveBack(counter_.orderBook(), fund->second, at("_held_shares"));
            if (const double money = axp::leadingDouble(at("_held_money")); money > 0)
                counter_.moveCash(fund->second, money);
            return;
        }
        if (function == 9836) {
            counter_.moveCash(fund->second, axp::leadingDouble(at("_held_money")));
            return;
        }
        counter_.orderBook().transferHolding(fund->second, at("component_stock_account"), at("component_code"),
                                             axp::leadingInteger(at("entrust_amount")));
    };
}

EtfConnectDesk::~EtfConnectDesk()
{
    rows_.rowTaken = nullptr;
    for (int fn : installed_)
        peer_.removeHandler(kSystem, fn);
}

void EtfConnectDesk::loadDefaultFixture()
{
    counter_.addStockholder({QStringLiteral("1001"), QStringLiteral("G"), QStringLiteral("G0001"), QStringLiteral("S31"),
                             QStringLiteral("港股通"), QStringLiteral("1")});
    Customer& c = customers_[QStringLiteral("1001")];
    c.positions[QStringLiteral("00700")] = Position{QStringLiteral("00700"), QStringLiteral("棠星控股"), 200, 200, 360.0, 382.0};
    c.hkEnable = 500000.00;
}

double EtfConnectDesk::lastOf(const Position& p) const
{
    if (priceSource_)
        if (const std::optional<double> price = priceSource_(p.code); price && *price > 0)
            return *price;
    return p.last;
}

const EtfConnectDesk::Position* EtfConnectDesk::position(const QString& customer, const QString& code) const
{
    const auto c = customers_.find(customer);
    if (c == customers_.end())
        return nullptr;
    const auto p = c->second.positions.find(code);
    return p != c->second.positions.end() ? &p->second : nullptr;
}

double EtfConnectDesk::hkBalance(const QString& customer) const
{
    const auto c = customers_.find(customer);
    return c != customers_.end() ? c->second.hkEnable : 0;
}

int EtfConnectDesk::openConnectOrders() { return int(rows_.listRows(kSystem, 7768).size()); }

EtfConnectDesk::Customer* EtfConnectDesk::customerOf(const Request& r, std::optional<Answer>& refusal)
{
    TradeCounter::Account account;
    refusal = counter_.admit(r, &account);
    if (refusal)
        return nullptr;
    return &customers_[account.fundAccount.isEmpty() ? deskVal(r, "fund_account") : account.fundAccount];
}

std::optional<Answer> EtfConnectDesk::etfOrder(const Request& r)
{
    std::optional<Answer> refusal;
    if (!customerOf(r, refusal))
        return refusal;
    const EtfOrderKind* kind = nullptr;
    for (const EtfOrderKind& k : kEtfOrders)
        if (k.function == r.function)
            kind = &k;
    const QString code = deskVal(r, "stock_code");
    const QString amount = deskVal(r, "entrust_amount").isEmpty() ? deskVal(r, "entrust_balance") : deskVal(r, "entrust_amount");
    if (code.isEmpty() || axp::leadingDouble(amount) <= 0)
        return deskRefused(QStringLiteral("委托数量或代码不正确"));
    // The component shares are handed in with the order: they leave what may be sold.
    if (r.function == 9837) {
        TradeCounter::Account account;
        counter_.admit(r, &account);
        const long long shares = axp::leadingInteger(amount);
        if (!counter_.orderBook().transferHolding(account.fundAccount, deskVal(r, "component_stock_account"),
                                                  deskVal(r, "component_code"), -shares))
            return deskRefused(QStringLiteral("可换数量不足"));
    }
    // A cash subscription pays its units at the offer price: the money is held from the
    // account's available money until the offer is confirmed or the order cancelled.
    TradeCounter::Account payer;
    counter_.admit(r, &payer);
    double held = r.function == 9835 ? axp::leadingDouble(amount) * OrderBook::kOfferPrice : 0;
    // A purchase hands in the creation basket of its units and their cash component; a
    // redemption the ETF shares it redeems. Both are held until the order is done or
    // cancelled.
    QStringList heldShares;
    if (r.function == 7709 || r.function == 7710) {
        const long long shares = axp::leadingInteger(amount);
        if (r.function == 7710) {
            std::optional<QStringList> taken =
                takeShares(counter_.orderBook(), payer.fundAccount, deskVal(r, "stock_account"), code, shares);
            if (!taken)
                return deskRefused(QStringLiteral("可赎份额不足"));
            heldShares = *taken;
        } else {
            const EtfBasket* basket = basketOf(code);
            if (!basket)
                return deskRefused(QStringLiteral("该ETF不可申购"));
            if (shares % basket->unit != 0)
                return deskRefused(QStringLiteral("申购数量应为最小申购单位%1份的整数倍").arg(basket->unit));
            const long long units = shares / basket->unit;
            held = basket->cashComponent * double(units);
            const std::optional<TradeCounter::Capital> cash = counter_.capitalOf(payer.fundAccount, QStringLiteral("0"));
            if (cash && axp::leadingDouble(cash->enable) < held - 1e-9)
                return deskRefused(QStringLiteral("可用资金不足"));
            for (const auto& [component, perUnit] : basket->components) {
                const QString c = QString::fromLatin1(component);
                std::optional<QStringList> taken =
                    takeShares(counter_.orderBook(), payer.fundAccount, deskVal(r, "stock_account"), c, perUnit * units);
                if (!taken) {
                    giveBack(counter_.orderBook(), payer.fundAccount, heldShares.join(QLatin1Char(',')));
                    return deskRefused(QStringLiteral("成分股%1数量不足").arg(c));
                }
                heldShares += *taken;
            }
        }
    }
    if (held > 0 && !counter_.moveCash(payer.fundAccount, -held)) {
        giveBack(counter_.orderBook(), payer.fundAccount, heldShares.join(QLatin1Char(',')));
        return deskRefused(QStringLiteral("可用资金不足"));
    }
    const QString number = nextNumber();
    QueryRow row;
    row[QStringLiteral("entrust_no")] = number;
    row[QStringLiteral("entrust_date")] = deskToday();
    row[QStringLiteral("curr_date")] = deskToday();
    row[QStringLiteral("entrust_time")] = deskNow();
    row[QStringLiteral("stock_code")] = code;
    row[QStringLiteral("stock_name")] = etfName(code);
    row[QStringLiteral("bs_name")] = QString::fromUtf8(kind->bsName);
    row[QStringLiteral("entrust_bs")] = r.function == 7710 || r.function == 28527 ? QStringLiteral("2") : QStringLiteral("1");
    row[QStringLiteral("entrust_amount")] = amount;
    row[QStringLiteral("entrust_balance")] = deskVal(r, "entrust_balance").isEmpty() ? QStringLiteral("0") : deskVal(r, "entrust_balance");
    row[QStringLiteral("status_name")] = QStringLiteral("已报");
    row[QStringLiteral("entrust_status")] = QStringLiteral("2");
    row[QStringLiteral("stock_account")] = deskVal(r, "stock_account");
    row[QStringLiteral("exchange_type")] = deskVal(r, "exchange_type");
    row[QStringLiteral("etfcode_type")] = QStringLiteral("1");
    row[QStringLiteral("cancel_flag")] = QStringLiteral("1");
    if (r.function == 9837) {
        row[QStringLiteral("component_code")] = deskVal(r, "component_code");
        row[QStringLiteral("component_name")] = etfName(deskVal(r, "component_code"));
        row[QStringLiteral("component_stock_account")] = deskVal(r, "component_stock_account");
        TradeCounter::Account account;
        counter_.admit(r, &account);
        row[kHandedInFundAccount] = account.fundAccount;
    }
    if (held > 0) {
        row[kHandedInFundAccount] = payer.fundAccount;
        row[kHeldMoney] = axp::fixedText(held, 2);
    }
    if (!heldShares.isEmpty()) {
        row[kHandedInFundAccount] = payer.fundAccount;
        row[kHeldShares] = heldShares.join(QLatin1Char(','));
    }
    rows_.listRows(kSystem, kind->list).append(row);
    ++placed_[r.function];
    QueryRow answer{{QStringLiteral("entrust_no"), number}, {QStringLiteral("init_date"), deskToday()}};
    return FamilyCounter::rowsAnswer(r, {answer});
}

std::optional<Answer> EtfConnectDesk::codeInfo(const Request& r)
{
    // Sent without the session: the code alone.
    const QString code = deskVal(r, "stock_code_3").isEmpty() ? deskVal(r, "stock_code") : deskVal(r, "stock_code_3");
    if (code.size() != 6)
        return deskRefused(QStringLiteral("无此ETF代码"));
    QueryRow row{{QStringLiteral("stock_code"), code},
                 {QStringLiteral("stock_code_3"), code},
                 {QStringLiteral("stock_name"), etfName(code)},
                 {QStringLiteral("exchange_type"), code.startsWith(QLatin1Char('1')) ? QStringLiteral("2") : QStringLiteral("1")},
                 {QStringLiteral("etfcode_type"), QStringLiteral("1")},
                 {QStringLiteral("cash_max"), QStringLiteral("1000000")},
                 {QStringLiteral("cash_min"), QStringLiteral("1000")},
                 {QStringLiteral("report_unit"), QStringLiteral("900000")},
                 {QStringLiteral("nav"), QStringLiteral("2.715")},
                 {QStringLiteral("status"), QStringLiteral("1")}};
    return FamilyCounter::rowsAnswer(r, {row});
}

std::optional<Answer> EtfConnectDesk::ticks(const Request& r)
{
    std::optional<Answer> refusal;
    if (!customerOf(r, refusal))
        return refusal;
    QList<QueryRow> rows;
    for (const auto& range : kTickRanges)
        rows.append(QueryRow{{QStringLiteral("spread_type"), QStringLiteral("2")},
                             {QStringLiteral("begin_price"), deskPrice(range[0])},
                             {QStringLiteral("end_price"), deskPrice(range[1])},
                             {QStringLiteral("step_price"), deskPrice(range[2])},
                             {QStringLiteral("lower_limit_price"), QStringLiteral("0.010")},
                             {QStringLiteral("upper_limit_price"), QStringLiteral("9995.000")}});
    return FamilyCounter::rowsAnswer(r, rows);
}

std::optional<Answer> EtfConnectDesk::sellable(const Request& r)
{
    std::optional<Answer> refusal;
    Customer* c = customerOf(r, refusal);
    if (!c)
        return refusal;
    fillDue();
    const QString code = deskVal(r, "stock_code");
    const auto it = c->positions.find(code);
    if (it == c->positions.end() || it->second.current <= 0)
        return deskRefused(QStringLiteral("无此股票持仓"));
    const long long enable = deskVal(r, "odd_flag") == QLatin1String("1") ? it->second.enable % kConnectLot : it->second.enable;
    QueryRow row{{QStringLiteral("enable_amount"), QString::number(enable)},
                 {QStringLiteral("amount_per_hand"), QString::number(kConnectLot)},
                 {QStringLiteral("stock_code"), code},
                 {QStringLiteral("stock_name"), it->second.name},
                 {QStringLiteral("exchange_type"), QStringLiteral("G")},
                 {QStringLiteral("money_type"), QStringLiteral("2")},
                 {QStringLiteral("last_price"), deskPrice(lastOf(it->second))}};
    return FamilyCounter::rowsAnswer(r, {row});
}

std::optional<Answer> EtfConnectDesk::buyable(const Request& r)
{
    std::optional<Answer> refusal;
    Customer* c = customerOf(r, refusal);
    if (!c)
        return refusal;
    const double price = axp::leadingDouble(deskVal(r, "entrust_price"));
    if (price <= 0)
        return deskRefused(QStringLiteral("委托价格不正确"));
    const long long lots = static_cast<long long>(std::floor(c->hkEnable / (price * kConnectLot)));
    QueryRow row{{QStringLiteral("enable_amount"), QString::number(lots * kConnectLot)},
                 {QStringLiteral("amount_per_hand"), QString::number(kConnectLot)}};
    return FamilyCounter::rowsAnswer(r, {row});
}

std::optional<Answer> EtfConnectDesk::connectOrder(const Request& r)
{
    std::optional<Answer> refusal;
    Customer* c = customerOf(r, refusal);
    if (!c)
        return refusal;
    fillDue();
    if (deskVal(r, "exchange_type") != QLatin1String("G") || deskVal(r, "stock_account").isEmpty())
        return deskRefused(QStringLiteral("股东账户不存在"));
    const QString code = deskVal(r, "stock_code");
    const QString bs = deskVal(r, "entrust_bs");
    const long long amount = axp::leadingInteger(deskVal(r, "entrust_amount"));
    const double price = axp::leadingDouble(deskVal(r, "entrust_price"));
    const bool odd = deskVal(r, "odd_flag") == QLatin1String("1");
    if (amount <= 0 || price <= 0)
        return deskRefused(QStringLiteral("委托价格或数量不正确"));
    if (!odd && amount % kConnectLot != 0)
        return deskRefused(QStringLiteral("委托数量须为整手"));
    if (!onTickGrid(price))
        return deskRefused(QStringLiteral("委托价格不符合最小价位"));
    if (bs == QLatin1String("1") && amount * price > c->hkEnable)
        return deskRefused(QStringLiteral("可用资金不足"));
    if (bs == QLatin1String("2")) {
        const auto it = c->positions.find(code);
        if (it == c->positions.end() || it->second.enable < amount)
            return deskRefused(QStringLiteral("可卖数量不足"));
        it->second.enable -= amount; // frozen until it fills or is cancelled
    } else {
        c->hkEnable -= amount * price;
    }
    TradeCounter::Account account;
    counter_.admit(r, &account);
    const QString number = nextNumber();
    ++placed_[r.function];
    open_.push_back(ConnectOrder{account.fundAccount, number, code, connectName(code), bs, deskVal(r, "stock_account"), amount,
                                 price, deskMs()});
    rows_.listRows(kSystem, 7768).append(QueryRow{
        {QStringLiteral("entrust_no"), number},           {QStringLiteral("entrust_time"), deskNow()},
        {QStringLiteral("init_date"), deskToday()},       {QStringLiteral("entrust_date"), deskToday()},
        {QStringLiteral("stock_code"), code},             {QStringLiteral("stock_name"), connectName(code)},
        {QStringLiteral("entrust_bs"), bs},               {QStringLiteral("bs_name"), bs == QLatin1String("1") ? QStringLiteral("买入") : QStringLiteral("卖出")},
        {QStringLiteral("entrust_price"), deskPrice(price)}, {QStringLiteral("entrust_amount"), QString::number(amount)},
        {QStringLiteral("entrust_prop"), deskVal(r, "entrust_prop")}, {QStringLiteral("business_amount"), QStringLiteral("0")},
        {QStringLiteral("entrust_status"), QStringLiteral("2")}, {QStringLiteral("status_name"), QStringLiteral("已报")},
        {QStringLiteral("stock_account"), deskVal(r, "stock_account")}, {QStringLiteral("exchange_type"), QStringLiteral("G")},
        {QStringLiteral("odd_flag"), odd ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("withdraw_flag"), QStringLiteral("1")}});
    QueryRow answer{{QStringLiteral("entrust_no"), number}, {QStringLiteral("init_date"), deskToday()}};
    return FamilyCounter::rowsAnswer(r, {answer});
}

void EtfConnectDesk::settleEtfOrders()
{
    const QString today = deskToday();
    OrderBook& book = counter_.orderBook();
    for (QueryRow& row : rows_.listRows(kSystem, 7723)) {
        const auto at = [&](const QString& c) {
            const auto it = row.find(c);
            return it == row.end() ? QString() : it->second;
        };
        const QString fund = at(kHandedInFundAccount), date = at(QStringLiteral("entrust_date"));
        if (fund.isEmpty() || date.isEmpty() || date >= today || at(QStringLiteral("entrust_status")) != QLatin1String("2"))
            continue;
        const QString code = at(QStringLiteral("stock_code")), account = at(QStringLiteral("stock_account"));
        const long long shares = axp::leadingInteger(at(QStringLiteral("entrust_amount")));
        const bool purchase = at(QStringLiteral("entrust_bs")) == QLatin1String("1");
        const EtfBasket* basket = basketOf(code);
        // What the settlement needs: the stockholder account the order named, and for a
        // redemption the ETF's creation basket in whole units.
        QString missing;
        bool holds = false;
        for (const TradeCounter::Holder& h : counter_.holdersOf(fund))
            holds = holds || h.stockAccount == account;
        if (!holds)
            missing = QStringLiteral("no stockholder account %1 of %2").arg(account, fund);
        else if (!purchase && (!basket || shares % basket->unit != 0))
            missing = QStringLiteral("no creation basket of %1 for %2 shares").arg(code).arg(shares);
        if (!missing.isEmpty()) {
            qWarning("ETF order %s of %s is not settled (%s): what it held is given back", qPrintable(at(QStringLiteral("entrust_no"))),
                     qPrintable(date), qPrintable(missing));
            giveBack(book, fund, at(kHeldShares));
            if (const double money = axp::leadingDouble(at(kHeldMoney)); money > 0)
                counter_.moveCash(fund, money);
            row[QStringLiteral("entrust_status")] = QStringLiteral("9");
            row[QStringLiteral("status_name")] = QStringLiteral("废单");
        } else if (purchase) {
            // The basket was handed in when the order was placed; the cash component is paid now.
            book.transferHolding(fund, account, code, shares);
            if (const double money = axp::leadingDouble(at(kHeldMoney)); money > 0)
                counter_.moveCash(fund, 0, -money);
            row[QStringLiteral("entrust_status")] = QStringLiteral("8");
            row[QStringLiteral("status_name")] = QStringLiteral("已成");
        } else {
            const long long units = shares / basket->unit;
            for (const auto& [component, perUnit] : basket->components)
                book.transferHolding(fund, account, QString::fromLatin1(component), perUnit * units);
            const double cash = basket->cashComponent * double(units);
            counter_.moveCash(fund, cash, cash);
            row[QStringLiteral("entrust_status")] = QStringLiteral("8");
            row[QStringLiteral("status_name")] = QStringLiteral("已成");
        }
        row[QStringLiteral("cancel_flag")] = QStringLiteral("0");
        row.erase(kHandedInFundAccount);
        row.erase(kHeldShares);
        row.erase(kHeldMoney);
    }
}

void EtfConnectDesk::fillDue()
{
    QList<QueryRow>& book = rows_.listRows(kSystem, 7768);
    const qint64 now = deskMs();
    for (auto it = open_.begin(); it != open_.end();) {
        const auto row = std::find_if(book.begin(), book.end(), [&](const QueryRow& q) {
            const auto n = q.find(QStringLiteral("entrust_no"));
            return n != q.end() && n->second == it->entrustNo;
        });
        if (row == book.end()) {
            // Cancelled: what it froze is free again.
            Customer& c = customers_[it->customer];
            if (it->bs == QLatin1String("2")) {
                if (auto p = c.positions.find(it->code); p != c.positions.end())
                    p->second.enable += it->amount;
            } else {
                c.hkEnable += it->amount * it->price;
            }
            it = open_.erase(it);
            continue;
        }
        if (now - it->placedMs < fillAfterMs_) {
            ++it;
            continue;
        }
        book.erase(row);
        Customer& c = customers_[it->customer];
        Position& p = c.positions[it->code];
        p.code = it->code;
        p.name = it->name;
        if (it->bs == QLatin1String("1")) {
            p.cost = (p.cost * p.current + it->price * it->amount) / double(p.current + it->amount);
            p.current += it->amount;
            p.enable += it->amount;
        } else {
            p.current -= it->amount;
            c.hkEnable += it->amount * it->price;
        }
        p.last = it->price;
        c.deals.append(QueryRow{{QStringLiteral("business_time"), deskNow()},
                                {QStringLiteral("init_date"), deskToday()},
                                {QStringLiteral("stock_name"), it->name},
                                {QStringLiteral("stock_code"), it->code},
                                {QStringLiteral("entrust_bs"), it->bs},
                                {QStringLiteral("business_price"), deskPrice(it->price)},
                                {QStringLiteral("business_amount"), QString::number(it->amount)},
                                {QStringLiteral("business_balance"), deskMoney(it->price * it->amount)},
                                {QStringLiteral("entrust_no"), it->entrustNo},
                                {QStringLiteral("business_no"), nextNumber()},
                                {QStringLiteral("stock_account"), it->account},
                                {QStringLiteral("exchange_type"), QStringLiteral("G")}});
        if (p.current <= 0)
            c.positions.erase(it->code);
        it = open_.erase(it);
    }
}

std::optional<Answer> EtfConnectDesk::connectList(const Request& r)
{
    std::optional<Answer> refusal;
    Customer* c = customerOf(r, refusal);
    if (!c)
        return refusal;
    fillDue();
    QList<QueryRow> rows;
    if (r.function == 7768)
        return FamilyCounter::rowsAnswer(r, rows_.listRows(kSystem, 7768));
    if (r.function == 7769)
        return FamilyCounter::rowsAnswer(r, c->deals);
    double market = 0;
    for (const auto& [code, p] : c->positions) {
        const double last = lastOf(p);
        market += p.current * last;
        if (r.function == 7766)
            rows.append(QueryRow{{QStringLiteral("stock_code"), p.code},
                                 {QStringLiteral("stock_name"), p.name},
                                 {QStringLiteral("current_amount"), QString::number(p.current)},
                                 {QStringLiteral("enable_amount"), QString::number(p.enable)},
                                 {QStringLiteral("last_price"), deskPrice(last)},
                                 {QStringLiteral("cost_price"), deskPrice(p.cost)},
                                 {QStringLiteral("market_value"), deskMoney(p.current * last)},
                                 {QStringLiteral("income_balance"), deskMoney(p.current * (last - p.cost))},
                                 {QStringLiteral("stock_account"), QStringLiteral("G0001")},
                                 {QStringLiteral("exchange_type"), QStringLiteral("G")}});
    }
    if (r.function == 7766)
        return FamilyCounter::rowsAnswer(r, rows);
    // 7767: the Hong Kong dollar account is the connect book (its open buys are frozen
    // money); the renminbi record shows it at the settlement rate beside its own cash.
    double frozen = 0;
    for (const ConnectOrder& o : open_)
        if (&customers_[o.customer] == c && o.bs == QLatin1String("1"))
            frozen += o.amount * o.price;
    const QString asked = deskVal(r, "money_type");
    struct Figures {
        double cash, hkEnable, hkFrozen, market, aEnable;
    };
    const auto currency = [&](const char* type, const char* name, const Figures& f) {
        return QueryRow{{QStringLiteral("money_type"), QString::fromLatin1(type)},
                        {QStringLiteral("money_name"), QString::fromUtf8(name)},
                        {QStringLiteral("asset_balance"), deskMoney(f.cash + f.hkEnable + f.hkFrozen + f.market)},
                        {QStringLiteral("current_balance"), deskMoney(f.cash + f.hkEnable + f.hkFrozen)},
                        {QStringLiteral("market_value"), deskMoney(f.market)},
                        {QStringLiteral("enable_balance_g"), deskMoney(f.hkEnable)},
                        {QStringLiteral("entrust_frozen_balance"), deskMoney(f.hkFrozen)},
                        {QStringLiteral("fetch_balance"), deskMoney(f.cash + f.hkEnable)},
                        {QStringLiteral("enable_balance"), deskMoney(f.aEnable)}};
    };
    const double rate = kSettleRate;
    // The renminbi cash is the account's own available money (the stock counter's capital).
    double rmb = 0;
    for (const auto& [account, customer] : customers_)
        if (&customer == c)
            if (const std::optional<TradeCounter::Capital> capital = counter_.capitalOf(account, QStringLiteral("0")))
                rmb = axp::leadingDouble(capital->enable);
    if (asked.isEmpty() || asked == QLatin1String("0"))
        rows.append(currency("0", "人民币", {rmb, c->hkEnable * rate, frozen * rate, market * rate, rmb}));
    if (asked.isEmpty() || asked == QLatin1String("2"))
        rows.append(currency("2", "港币", {0, c->hkEnable, frozen, market, 0}));
    return FamilyCounter::rowsAnswer(r, rows);
}

} // namespace axpeer
