#include "peer/trade/Counters.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/FundBook.h"
#include "peer/trade/FundDesk.h"
#include "peer/trade/FuturesDesk.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"

#include <QTime>

#include <algorithm>

namespace axpeer {

namespace {

QString val(const Request& r, const char* column) { return r.value(QString::fromLatin1(column)); }

// A one-row answer of the given columns (error_no "0" first, as the counters answer).
Answer row(std::initializer_list<std::pair<const char*, QString>> cells)
{
    Answer a;
    a.columns << QStringLiteral("error_no") << QStringLiteral("error_info");
    QStringList values{QStringLiteral("0"), QString()};
    for (const auto& [column, value] : cells) {
        a.columns << QString::fromLatin1(column);
        values << value;
    }
    a.rows << values;
    return a;
}

Answer refusal(int errorNo, const QString& info) { return counterRefusal(errorNo, info); }

QueryRow rowOf(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    QueryRow r;
    for (const auto& [column, value] : cells)
        r[QString::fromLatin1(column)] = QString::fromUtf8(value);
    return r;
}

// A row of texts of the fixtures that come from elsewhere (the fund book).
QueryRow textRow(std::initializer_list<std::pair<const char*, QString>> cells)
{
    QueryRow r;
    for (const auto& [column, value] : cells)
        r[QString::fromLatin1(column)] = value;
    return r;
}

// A counter names its codes for display: direction, open or close, hedging.
QueryRow withCodeNames(QueryRow q)
{
    struct Naming {
        const char *code, *name;
        std::initializer_list<std::pair<const char*, const char*>> names;
    };
    static const Naming namings[] = {
        {"entrust_bs", "entrust_bs_name", {{"1", "买入"}, {"2", "卖出"}}},
        {"futures_direction", "futures_direction_name", {{"1", "开仓"}, {"2", "平仓"}, {"4", "平今"}}},
        {"hedge_type", "hedge_type_name", {{"0", "投机"}, {"1", "套保"}}},
        {"opthold_type", "opthold_type_name", {{"0", "权利方"}, {"1", "义务方"}, {"2", "备兑"}}},
    };
    for (const Naming& n : namings) {
        const auto code = q.find(QString::fromLatin1(n.code));
        if (code == q.end() || q.count(QString::fromLatin1(n.name)))
            continue;
        for (const auto& [c, name] : n.names)
            if (code->second == QLatin1String(c))
                q[QString::fromLatin1(n.name)] = QString::fromUtf8(name);
    }
    return q;
}

// The counter's business day, yyyyMMdd (Beijing).
QString today() { return axp::formatExchange(axp::exchangeNow(), QStringLiteral("yyyyMMdd")); }

QString cell(const QueryRow& r, const char* column)
{
    auto it = r.find(QString::fromLatin1(column));
    return it == r.end() ? QString() : it->second;
}

// The option counter's capital (9122) as every answer shows it, from what it is made of:
// the cash (current_balance), the margin of the written positions (used_bail_balance)
// and what resting orders hold (frozen_balance). `delta` moves `column` first.
void moveOptionMoney(QueryRow& c, const char* column, double delta)
{
    const QString key = QString::fromLatin1(column);
    c[key] = axp::fixedText(axp::leadingDouble(cell(c, column)) + delta, 2);
    const double enable = axp::leadingDouble(cell(c, "current_balance")) - axp::leadingDouble(cell(c, "used_bail_balance")) -
                          axp::leadingDouble(cell(c, "frozen_balance"));
    c[QStringLiteral("enable_balance")] = axp::fixedText(enable, 2);
    c[QStringLiteral("enable_bail_balance")] = axp::fixedText(enable, 2);
    // The share of the cash the margin and the orders take.
    const double current = axp::leadingDouble(cell(c, "current_balance"));
    const double taken = axp::leadingDouble(cell(c, "used_bail_balance")) + axp::leadingDouble(cell(c, "frozen_balance"));
    c[QStringLiteral("risk_degree")] = axp::fixedText(current > 0 ? taken * 100.0 / current : 0.0, 2) + QLatin1Char('%');
}

// Where an option order keeps the money it holds (no column of any answer).
const QString kHeldColumn = QStringLiteral("_held");

// The kinds of option order that fill at once or not at all: they never rest.
const QStringList kImmediateOptionProps{QStringLiteral("OPA"), QStringLiteral("OPB"), QStringLiteral("OPC"),
                                        QStringLiteral("T"),   QStringLiteral("U"),   QStringLiteral("V")};

// The codes by which a query names the rows it wants.
constexpr const char* kFilters[] = {"contract_code", "stock_code", "option_code", "fund_code", "fund_company",
                                    "exchange_type"};

// Query functions of each counter (answered from their tables) and the other functions
// that only acknowledge.
constexpr int kFutsQueries[] = {452, 1500, 1503, 1504, 1505, 1506, 1507, 1508, 1510, 1521, 1529};
constexpr int kOptQueries[] = {395, 9100, 9101, 9120, 9121, 9122, 9123, 9124, 9125, 9126, 9129,
                               9150, 9190, 9191, 9193, 9194, 9195, 9196};
constexpr int kOptAcks[] = {9102, 9110, 9127, 9128, 9147, 9148, 9149, 28731, 28741};
constexpr int kOtherQueries[] = {1500, 1503, 1504, 1506, 1507, 1508, 1510};
constexpr int kOtherAcks[] = {452, 1002, 1003, 1004, 1005, 1008, 1011, 1012, 1521, 28017, 28018, 28396, 28397, 28398};
constexpr int kSecuQueries[] = {28339, 28308, 28385, 7413, 7414, 7417, 7411, 7410, 7412, 7416, 7450, 7439, 7453, 7431,
                                107, 28525, 414, 416, 417};
constexpr int kSecuAcks[] = {311, 225, 7438, 28016, 28594, 28498, 28497};
// Securities functions answer on the margin counter and on the edition's system too.
constexpr int kSecuSystems[] = {103, 112, 5003};

} // namespace

bool Counters::moveCash(const QString& fundAccount, double delta)
{
    // The money of the account's capital (405): an order freezes its money, a cancel frees it.
    return stock_.moveCash(fundAccount, delta);
}

int Counters::counterOf(int system) { return system == 111 || system == 18 || system == 118 ? system : 103; }

Counters::Counters(Peer& peer, TradeCounter& stock) : peer_(peer), stock_(stock)
{
    // Bank transfers move the renminbi capital of the stock counter's account.
    const auto moveStockCash = [this](const QString& fa, qint64 delta) {
        const TradeCounter::Capital c = stock_.capitalOf(fa, QStringLiteral("0")).value_or(TradeCounter::Capital{});
        auto moved = [delta](const QString& t) { return axp::fixedQuotientText(qint64(axp::leadingDouble(t) * 100.0 + 0.5) + delta, 100, 2); };
        stock_.setCapital(fa, QStringLiteral("0"), moved(c.current), moved(c.enable), moved(c.fetch), c.marketValue);
    };
    stockBank_ = std::make_unique<BankBook>(BankBook::CashSide{
        [this](const QString& fa) {
            const std::optional<TradeCounter::Capital> c = stock_.capitalOf(fa, QStringLiteral("0"));
            return c ? qint64(axp::leadingDouble(c->enable) * 100.0 + 0.5) : qint64(0);
        },
        moveStockCash});
    // A multi-bank customer's transfers name any of its fund accounts: the session is the
    // customer's.
    stockBank_->install(
        peer_, 103,
        [this](const Request& r) {
            const QString fa = val(r, "fund_account");
            const std::optional<QString> owner = multiBank_ ? multiBank_->customerOf(fa) : std::nullopt;
            const int column = int(r.columns.indexOf(QStringLiteral("fund_account")));
            if (!owner || *owner == fa || column < 0 || r.rows.isEmpty() || column >= r.rows[0].size())
                return sessionRefusal(r);
            Request asOwner = r;
            asOwner.rows[0][column] = *owner;
            return sessionRefusal(asOwner);
        },
        false, true);
    // The option account's capital (9122) answers for every option account.
    optionBank_ = std::make_unique<BankBook>(BankBook::CashSide{
        [this](const QString&) {
            const QList<QueryRow>& c = rows(18, 9122);
            return c.isEmpty() ? qint64(0) : qint64(axp::leadingDouble(cell(c[0], "enable_balance")) * 100.0 + 0.5);
        },
        [this](const QString&, qint64 delta) {
            QList<QueryRow>& c = rows(18, 9122);
            if (!c.isEmpty())
                moveOptionMoney(c[0], "current_balance", double(delta) / 100.0);
        }});
    optionBank_->install(peer_, 18, [this](const Request& r) { return sessionRefusal(r); }, true, true);
    multiBank_ = std::make_unique<MultiBankDesk>(peer_, [this](const Request& r) { return sessionRefusal(r); });
    // The fund accounts of a multi-bank customer are the stock counter's capital of each:
    // its transfers, 资金查询 and the depository transfers move and read the same money.
    const auto cents = [](const QString& t) { return qint64(axp::leadingDouble(t) * 100.0 + 0.5); };
    multiBank_->setMoney(MultiBankDesk::Money{
        [this, cents](const QString& fa) -> std::optional<std::pair<qint64, qint64>> {
            const std::optional<TradeCounter::Capital> c = stock_.capitalOf(fa, QStringLiteral("0"));
            if (!c)
                return std::nullopt;
            return std::pair{cents(c->current), cents(c->enable)};
        },
        [this](const QString& fa, qint64 current, qint64 enable) {
            stock_.setCapital(fa, QStringLiteral("0"), axp::fixedQuotientText(current, 100, 2), axp::fixedQuotientText(enable, 100, 2),
                              axp::fixedQuotientText(enable, 100, 2), QStringLiteral("0.00"));
        },
        moveStockCash,
        [this](const QString& fa, const QString& from, const QString& to) { return stockBank_->flowRowsOf(fa, from, to); }});
    for (int fn : kFutsQueries)
        install(111, fn, &Counters::query);
    install(111, 28017, &Counters::futsLogin);
    install(111, 28018, &Counters::futsPassword);
    install(111, 1002, &Counters::futsCheckContract);
    install(111, 1003, &Counters::ack);
    install(111, 1004, &Counters::futsEntrust);
    install(111, 1005, &Counters::futsCancel);
    install(111, 1008, &Counters::ack);
    install(111, 1011, &Counters::futsTransfer);
    install(111, 1012, &Counters::futsFlows);
    install(111, 1013, &Counters::futsBalance);

    for (int fn : kOptQueries)
        install(18, fn, &Counters::query);
    for (int fn : kOptAcks)
        install(18, fn, &Counters::ack);
    install(18, 9111, &Counters::optEntrust);
    install(18, 9112, &Counters::optCancel);
    install(18, 28732, &Counters::optCancel);
    install(18, 9130, &Counters::optLockable);
    install(18, 9131, &Counters::optLock);

    for (int fn : kOtherQueries)
        install(118, fn, &Counters::query);
    for (int fn : kOtherAcks)
        install(118, fn, &Counters::ack);

    for (int sys : kSecuSystems) {
        for (int fn : kSecuQueries)
            install(sys, fn, &Counters::query);
        for (int fn : kSecuAcks)
            install(sys, fn, &Counters::ack);
        install(sys, 28340, &Counters::suitSubmit);
        install(sys, 28307, &Counters::suitSubmit);
        install(sys, 240, &Counters::suitSetLevel);
        install(sys, 7425, &Counters::suitKeepLevel);
        install(sys, 7423, &Counters::suitMatch);
        for (int fn : {262, 263, 264, 265})
            install(sys, fn, &Counters::suitAgreement);
        install(sys, 207, &Counters::suitRights);
        install(sys, 28384, &Counters::suitSignContract);
        install(sys, 7418, &Counters::fundOpenAccount);
        install(sys, 7421, &Counters::fundOpenAccount);
        for (int fn : {7401, 7402, 7403, 7405, 7406, 7475})
            install(sys, fn, &Counters::fundOrder);
        install(sys, 7404, &Counters::fundCancel);
        install(sys, 7437, &Counters::fundSignContract);
        for (int fn : {7432, 7433, 7434})
            install(sys, fn, &Counters::fundPlan);
        install(sys, 356, &Counters::newStockGiveUp);
        install(sys, 1731, &Counters::newStockBatch);
    }
    // The securities counter answers the level and the agreements kept here.
    stock_.agreementStatus = [this](const QString& account, char board) { return agreementOf(account, board); };
    // The new-stock quota (28525) is what the subscriptions of the day leave.
    stock_.orderBook().subscriptionQuota = [this](const QString& ex, const QString& account) -> std::optional<long long> {
        for (const QueryRow& q : rows(103, 28525))
            if (cell(q, "exchange_type") == ex && cell(q, "stock_account") == account)
                return axp::leadingInteger(cell(q, "enable_amount"));
        return std::nullopt;
    };
    stock_.orderBook().subscribed = [this](const QString& ex, const QString& account, long long amount) {
        for (QueryRow& q : rows(103, 28525))
            if (cell(q, "exchange_type") == ex && cell(q, "stock_account") == account)
                q[QStringLiteral("enable_amount")] = QString::number(std::max(0LL, axp::leadingInteger(cell(q, "enable_amount")) - amount));
    };
    stock_.orderBook().agreementSigned = [this](const QString& account, char board) {
        return agreementOf(account, board) == QLatin1String("Y");
    };
}

Counters::~Counters()
{
    stock_.agreementStatus = nullptr;
    stock_.orderBook().agreementSigned = nullptr;
    stock_.orderBook().subscriptionQuota = nullptr;
    stock_.orderBook().subscribed = nullptr;
    for (const auto& [sys, fn] : installed_)
        peer_.removeHandler(sys, fn);
}

void Counters::install(int system, int function, Op op)
{
    peer_.addHandler(system, function, [this, op](const Request& r) { return dispatch(r, op); });
    installed_.emplace_back(system, function);
}

QList<std::pair<int, int>> Counters::functions() const { return QList<std::pair<int, int>>(installed_.begin(), installed_.end()); }

std::optional<Answer> Counters::dispatch(const Request& r, Op op)
{
    const std::pair<int, int> key{r.system, r.function};
    if (silence_.erase(key))
        return std::nullopt;
    if (auto it = refuse_.find(key); it != refuse_.end()) {
        const auto [kind, no, info] = it->second;
        refuse_.erase(it);
        Answer a;
        if (kind != Refusal::DatasetOnly) {
            a.returnCode = -1;
            a.errorNo = no;
            a.errorInfo = info;
        }
        if (kind != Refusal::MessageOnly) {
            a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
            a.rows = {QStringList{QString::number(no), info}};
        }
        return a;
    }
    if (std::optional<Answer> refused = sessionRefusal(r))
        return refused;
    return (this->*op)(r);
}

std::optional<Answer> Counters::sessionRefusal(const Request& r) const
{
    // The edition's counter (5003) takes no token: the account and its trade password decide.
    if (r.system == 5003) {
        const QString account = val(r, "fund_account");
        const QString password = stock_.passwordOf(account, QStringLiteral("2"));
        if (account.isEmpty() || password.isEmpty() || val(r, "password") != password)
            return refusal(kErrPassword, QStringLiteral("资金账号或交易密码错误"));
        return std::nullopt;
    }
    switch (counterOf(r.system)) {
    case 118: return std::nullopt; // no login of its own
    case 111: {
        if (r.function == 28017)
            return std::nullopt;
        auto t = r.reserved.find(QStringLiteral("vtk"));
        auto owner = t == r.reserved.end() ? futuresTokens_.end() : futuresTokens_.find(t->second);
        if (owner == futuresTokens_.end())
            return refusal(kErrTokenInvalid, QStringLiteral("会话令牌无效"));
        auto a = futures_.find(owner->second);
        if (a == futures_.end() || val(r, "fund_account") != a->first)
            return refusal(kErrRefused, QStringLiteral("资金账号与会话不符"));
        // The password change carries the old password instead.
        if (r.function != 28018 && val(r, "password") != a->second.tradePassword)
            return refusal(kErrPassword, QStringLiteral("交易密码错误"));
        return std::nullopt;
    }
    default: return stock_.checkedSession(r);
    }
}

void Counters::refuseNext(int system, int function, Refusal kind, int errorNo, const QString& info)
{
    refuse_[{system, function}] = {kind, errorNo, info};
}

void Counters::silenceNext(int system, int function) { silence_.insert({system, function}); }

QList<QueryRow>& Counters::rows(int system, int function) { return tables_[{counterOf(system), function}]; }

void Counters::addFuturesAccount(const FuturesAccount& a) { futures_[a.fundAccount] = a; }

QString Counters::futuresPassword(const QString& fundAccount, const QString& kind) const
{
    auto it = futures_.find(fundAccount);
    if (it == futures_.end())
        return {};
    return kind == QLatin1String("1") ? it->second.fundPassword
           : kind == QLatin1String("3") ? it->second.commPassword
                                        : it->second.tradePassword;
}

void Counters::setAgreement(const QString& stockAccount, char board, const QString& status)
{
    if (status.isEmpty())
        agreements_.erase({stockAccount, board});
    else
        agreements_[{stockAccount, board}] = status;
}

QString Counters::agreementOf(const QString& stockAccount, char board) const
{
    auto it = agreements_.find({stockAccount, board});
    return it == agreements_.end() ? QStringLiteral("N") : it->second;
}

// --- generic ------------------------------------------------------------------------------

std::optional<Answer> Counters::query(const Request& r)
{
    const QuerySchema schema = schemaOf(r.system, r.function);
    if (schema.isEmpty())
        return ack(r);
    // A dated query keeps the rows of its range (yyyyMMdd, both ends included), judged by
    // the row's first date column.
    const QString from = !val(r, "start_date").isEmpty() ? val(r, "start_date") : val(r, "begin_date");
    const QString to = val(r, "end_date");
    auto inRange = [&](const QueryRow& q) {
        for (const char* c : {"init_date", "entrust_date", "business_date", "date", "allot_date"}) {
            auto it = q.find(QString::fromLatin1(c));
            if (it == q.end())
                continue;
            return (from.isEmpty() || it->second >= from) && (to.isEmpty() || it->second <= to);
        }
        return true;
    };
    // action_in "1" asks for the orders still open to a cancel.
    const bool cancellable = val(r, "action_in").trimmed() == QLatin1String("1");
    static const QStringList kOpenStatuses{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("7")};
    QList<QueryRow> matching;
    for (const QueryRow& q : rows(r.system, r.function)) {
        bool ok = inRange(q);
        if (cancellable && q.count(QStringLiteral("entrust_status")) && !kOpenStatuses.contains(cell(q, "entrust_status")))
            ok = false;
        for (const char* f : kFilters) {
            const QString wanted = val(r, f).trimmed();
            auto have = q.find(QString::fromLatin1(f));
            if (!wanted.isEmpty() && have != q.end() && have->second != wanted)
                ok = false;
        }
        if (ok)
            matching << withCodeNames(q);
    }
    return titledAnswer(r, schema, matching);
}

std::optional<Answer> Counters::ack(const Request& r)
{
    (void)r;
    return row({{"serial_no", serial()}});
}

// --- futures ------------------------------------------------------------------------------

std::optional<Answer> Counters::futsLogin(const Request& r)
{
    auto a = futures_.find(val(r, "account_content"));
    if (a == futures_.end() || val(r, "password") != a->second.tradePassword)
        return refusal(kErrPassword, QStringLiteral("客户号或密码错误"));
    if (val(r, "branch_no") != a->second.branchNo)
        return refusal(kErrRefused, QStringLiteral("营业部不符"));
    const QString token = QStringLiteral("ftk-%1-%2==").arg(a->first, serial());
    for (auto it = futuresTokens_.begin(); it != futuresTokens_.end();)
        it = it->second == a->first ? futuresTokens_.erase(it) : std::next(it);
    futuresTokens_[token] = a->first;
    Answer ans = row({{"fund_account", a->first},
                      {"branch_no", a->second.branchNo},
                      {"client_id", QStringLiteral("F") + a->first},
                      {"client_name", a->second.clientName},
                      {"session_no", serial()},
                      {"user_data", QString()},
                      {"next_token", QString()},
                      {"init_date", QStringLiteral("20260105")},
                      {"login_date", QStringLiteral("20260105")},
                      {"login_time", QStringLiteral("93001")}});
    ans.reserved[QStringLiteral("vtk")] = token;
    return ans;
}

std::optional<Answer> Counters::futsPassword(const Request& r)
{
    FuturesAccount& a = futures_[val(r, "fund_account")];
    const QString kind = val(r, "password_type");
    QString& stored = kind == QLatin1String("1") ? a.fundPassword : kind == QLatin1String("3") ? a.commPassword : a.tradePassword;
    if (val(r, "old_password") != stored)
        return refusal(kErrPassword, QStringLiteral("原密码错误"));
    if (val(r, "new_password").isEmpty() || val(r, "new_password") != val(r, "new_password_check"))
        return refusal(kErrRefused, QStringLiteral("两次输入的新密码不一致"));
    stored = val(r, "new_password");
    return row({});
}

std::optional<Answer> Counters::futsCheckContract(const Request& r)
{
    for (const QueryRow& c : rows(111, 1510))
        if (cell(c, "contract_code") == val(r, "contract_code"))
            return row({{"contract_code", cell(c, "contract_code")},
                        {"contract_name", cell(c, "contract_name")},
                        {"futu_exch_type", cell(c, "futu_exch_type")},
                        {"exchange_name", cell(c, "exchange_name")},
                        {"amount_per_hand", cell(c, "amount_per_hand")},
                        {"futu_price_step", cell(c, "futu_price_step")},
                        {"stop_flag", cell(c, "stop_flag")}});
    return refusal(kErrRefused, QStringLiteral("合约代码不存在"));
}

QString Counters::serialFreeIn(int system, int function, const char* column)
{
    const QList<QueryRow>& held = rows(system, function);
    QString no;
    do
        no = serial();
    while (std::any_of(held.cbegin(), held.cend(), [&](const QueryRow& o) { return cell(o, column) == no; }));
    return no;
}

std::optional<Answer> Counters::futsEntrust(const Request& r)
{
    if (futsCheckContract(r)->returnCode != 0)
        return refusal(kErrRefused, QStringLiteral("合约代码不存在"));
    const QString no = serialFreeIn(111, 1504, "entrust_no");
    QueryRow order;
    for (const char* c : {"contract_code", "futu_exch_type", "futures_account", "entrust_bs", "futures_direction",
                          "hedge_type", "futu_entrust_price", "entrust_amount"})
        order[QString::fromLatin1(c)] = val(r, c);
    order[QStringLiteral("entrust_no")] = no;
    order[QStringLiteral("entrust_time")] = axp::formatExchange(axp::exchangeNow(), QStringLiteral("HHmmss"));
    order[QStringLiteral("business_amount")] = QStringLiteral("0");
    order[QStringLiteral("entrust_status")] = QStringLiteral("2");
    order[QStringLiteral("status_name")] = QStringLiteral("已报");
    if (const std::optional<QString> refused = holdFuturesOrder(*this, order))
        return refusal(kErrRefused, *refused);
    QList<QueryRow>& orders = rows(111, 1504);
    orders << order;
    // An order the market reaches trades at once at the market's price; one it does not
    // rests until it does (fillReachedFuturesOrders). Without a market every order trades
    // at its own price.
    if (!futuresRest_) {
        const std::optional<double> last = futuresPrice_ ? futuresPrice_(val(r, "contract_code")) : std::nullopt;
        if (!futuresPrice_)
            fillFuturesOrder(*this, orders.last(), axp::leadingDouble(val(r, "futu_entrust_price")));
        else if (last && futuresOrderReaches(orders.last(), *last))
            fillFuturesOrder(*this, orders.last(), *last);
    }
    return row({{"entrust_no", no}});
}

std::optional<Answer> Counters::futsCancel(const Request& r)
{
    // The seat must be the client's seat on the order's exchange.
    QString seat;
    for (const QueryRow& code : rows(111, 1500))
        if (cell(code, "futu_exch_type") == val(r, "futu_exch_type"))
            seat = cell(code, "seat_no");
    if (seat.isEmpty() || seat != val(r, "seat_no"))
        return refusal(kErrRefused, QStringLiteral("席位号不符"));
    for (QueryRow& order : rows(111, 1504))
        if (cell(order, "entrust_no") == val(r, "entrust_no")) {
            if (cell(order, "status_name") == QStringLiteral("已撤"))
                return refusal(kErrRefused, QStringLiteral("委托已撤销"));
            if (cell(order, "entrust_status") == QLatin1String("8"))
                return refusal(kErrRefused, QStringLiteral("委托已成交"));
            order[QStringLiteral("entrust_status")] = QStringLiteral("6");
            order[QStringLiteral("status_name")] = QStringLiteral("已撤");
            releaseFuturesOrder(*this, order);
            return row({{"entrust_no", val(r, "entrust_no")}});
        }
    return refusal(kErrRefused, QStringLiteral("委托不存在"));
}

int Counters::fillReachedFuturesOrders()
{
    if (futuresRest_ || !futuresPrice_)
        return 0;
    int filled = 0;
    QList<QueryRow>& orders = rows(111, 1504);
    for (qsizetype i = 0; i < orders.size(); ++i) {
        QueryRow& order = orders[i];
        if (!futuresOrderRests(order))
            continue;
        const std::optional<double> last = futuresPrice_(cell(order, "contract_code"));
        if (last && futuresOrderReaches(order, *last)) {
            fillFuturesOrder(*this, order, axp::leadingDouble(cell(order, "futu_entrust_price")));
            ++filled;
        }
    }
    return filled;
}

std::optional<Answer> Counters::futsBalance(const Request& r)
{
    for (const QueryRow& bank : rows(111, 452))
        if (cell(bank, "bank_no") == val(r, "bank_no") && cell(bank, "bank_account") == val(r, "bank_account"))
            return row({{"serial_no", serial()},
                        {"occur_balance", cell(bank, "balance")},
                        {"money_type", cell(bank, "money_type")},
                        {"fetch_balance", cell(bank, "balance")},
                        {"remark", QString()}});
    return refusal(kErrRefused, QStringLiteral("银行账号不存在"));
}

std::optional<Answer> Counters::futsTransfer(const Request& r)
{
    QueryRow* bank = nullptr;
    for (QueryRow& b : rows(111, 452))
        if (cell(b, "bank_no") == val(r, "bank_no") && cell(b, "bank_account") == val(r, "bank_account"))
            bank = &b;
    if (!bank)
        return refusal(kErrRefused, QStringLiteral("银行账号不存在"));
    // Flags of the direction: bank to futures "1" uses flags 0 (bank password) and 1
    // (fund password), futures to bank "2" flags 2 and 3.
    const QStringList flags = cell(*bank, "bank_password_require").split(QLatin1Char('|'));
    const bool in = val(r, "transfer_direction") == QLatin1String("1");
    const bool needBank = flags.value(in ? 0 : 2) == QLatin1String("1");
    const bool needFund = flags.value(in ? 1 : 3) == QLatin1String("1");
    const FuturesAccount& a = futures_[val(r, "fund_account")];
    if (needBank && val(r, "bank_password") != cell(*bank, "bank_password"))
        return refusal(kErrPassword, QStringLiteral("银行密码错误"));
    if (needFund && val(r, "fund_password") != a.fundPassword)
        return refusal(kErrPassword, QStringLiteral("资金密码错误"));
    const double amount = axp::leadingDouble(val(r, "occur_balance"));
    if (amount <= 0)
        return refusal(kErrRefused, QStringLiteral("转账金额无效"));
    const double sign = in ? 1 : -1;
    const double bankBalance = axp::leadingDouble(cell(*bank, "balance")) - sign * amount;
    QList<QueryRow>& capital = rows(111, 1508);
    // Money leaves the futures account only out of what may be taken: the margin of the
    // holdings and what resting orders hold stay.
    const double fetchable = capital.isEmpty() ? 0 : axp::leadingDouble(cell(capital[0], "fetch_balance"));
    if (bankBalance < 0 || (!in && amount > fetchable + 0.005))
        return refusal(kErrRefused, QStringLiteral("余额不足"));
    (*bank)[QStringLiteral("balance")] = axp::fixedText(bankBalance, 2);
    if (!capital.isEmpty()) {
        capital[0][QStringLiteral("current_balance")] =
            axp::fixedText(axp::leadingDouble(cell(capital[0], "current_balance")) + sign * amount, 2);
        settleFuturesCapital(capital[0]);
    }
    const QString no = serial();
    rows(111, 1012) << QueryRow{{QStringLiteral("entrust_no"), no},
                                {QStringLiteral("entrust_time"), axp::exchangeNow().toString(QStringLiteral("HHmmss"))},
                                {QStringLiteral("bank_no"), cell(*bank, "bank_no")},
                                {QStringLiteral("bank_name"), cell(*bank, "bank_name")},
                                {QStringLiteral("money_type"), val(r, "money_type")},
                                {QStringLiteral("occur_balance"), axp::fixedText(amount, 2)},
                                {QStringLiteral("transfer_direction"), val(r, "transfer_direction")},
                                {QStringLiteral("bank_entrust_status"), QStringLiteral("2")},
                                {QStringLiteral("bank_entrust_status_name"), QStringLiteral("成功")}};
    return row({{"serial_no", no}});
}

std::optional<Answer> Counters::futsFlows(const Request& r)
{
    // A serial number asks for that one record (the balance result of a bank enquiry).
    const QString serialNo = val(r, "entrust_no").trimmed();
    QList<QueryRow> flows;
    for (const QueryRow& f : rows(111, 1012))
        if (serialNo.isEmpty() || cell(f, "entrust_no") == serialNo)
            flows << f;
    return titledAnswer(r, schemaOf(111, 1012), flows);
}

// --- options ------------------------------------------------------------------------------

std::optional<Answer> Counters::optEntrust(const Request& r)
{
    bool known = false;
    QString name;
    for (const QueryRow& c : rows(18, 9100))
        if (cell(c, "option_code") == val(r, "option_code")) {
            known = true;
            name = cell(c, "option_name");
        }
    if (!known)
        return refusal(kErrRefused, QStringLiteral("期权合约不存在"));
    // An exercise holds no money; every other order holds what it may cost until it is
    // cancelled, and an order of a kind that does not rest is cancelled at once (the
    // counter fills none here).
    const bool exercise = val(r, "entrust_oc") == QLatin1String("X");
    const bool rests = !exercise && !kImmediateOptionProps.contains(val(r, "entrust_prop"));
    const double held = rests ? optionOrderCost(r) : 0;
    QList<QueryRow>& capital = rows(18, 9122);
    if (held > 0 && (capital.isEmpty() || held > axp::leadingDouble(cell(capital[0], "enable_balance")) + 0.005))
        return refusal(kErrRefused, QStringLiteral("可用资金不足"));
    const QString no = serialFreeIn(18, 9120, "entrust_no");
    QueryRow order;
    for (const char* c : {"exchange_type", "option_account", "option_code", "entrust_bs", "entrust_oc", "covered_flag",
                          "entrust_price", "entrust_amount", "entrust_prop"})
        order[QString::fromLatin1(c)] = val(r, c);
    order[QStringLiteral("entrust_no")] = no;
    // An order that says nothing of covering is not covered.
    if (order[QStringLiteral("covered_flag")].isEmpty())
        order[QStringLiteral("covered_flag")] = QStringLiteral("0");
    order[QStringLiteral("entrust_time")] = axp::formatExchange(axp::exchangeNow(), QStringLiteral("HHmmss"));
    order[QStringLiteral("option_name")] = name;
    order[QStringLiteral("entrust_status")] = rests || exercise ? QStringLiteral("2") : QStringLiteral("6");
    order[QStringLiteral("entrust_status_name")] = rests || exercise ? QStringLiteral("已报") : QStringLiteral("已撤");
    if (held > 0) {
        order[kHeldColumn] = axp::fixedText(held, 2);
        moveOptionMoney(capital[0], "frozen_balance", held);
    }
    // An exercise ("X") is an assignment; every other order is listed with today's orders.
    if (exercise) {
        // The exercised contracts leave the holder's position.
        for (QueryRow& p : rows(18, 9123))
            if (cell(p, "option_code") == val(r, "option_code") && cell(p, "opthold_type") == QLatin1String("0"))
                p[QStringLiteral("enable_amount")] = QString::number(
                    std::max<std::int64_t>(0, axp::leadingInteger(cell(p, "enable_amount")) - axp::leadingInteger(val(r, "entrust_amount"))));
        rows(18, 9124) << QueryRow{{QStringLiteral("exchange_type"), val(r, "exchange_type")},
                                   {QStringLiteral("option_code"), val(r, "option_code")},
                                   {QStringLiteral("option_name"), name},
                                   {QStringLiteral("exercise_amount"), val(r, "entrust_amount")}};
    } else
        rows(18, 9120) << order;
    return row({{"entrust_no", no}, {"init_date", QStringLiteral("20260105")}});
}

// What an option order may cost while it rests: a buy its premium, an uncovered sell to
// open its margin (the premium and a tenth of the strike's value), the others nothing. A
// market order is priced at the counter's quote of the contract.
double Counters::optionOrderCost(const Request& r)
{
    double hand = 10000, strike = 0;
    for (const QueryRow& c : rows(18, 9100))
        if (cell(c, "option_code") == val(r, "option_code")) {
            if (const double h = axp::leadingDouble(cell(c, "amount_per_hand")); h > 0)
                hand = h;
            strike = axp::leadingDouble(cell(c, "exercise_price"));
        }
    double price = axp::leadingDouble(val(r, "entrust_price"));
    if (price <= 0)
        for (const QueryRow& q : rows(18, 395))
            if (cell(q, "option_code") == val(r, "option_code"))
                price = axp::leadingDouble(cell(q, "last_price"));
    const double lots = double(axp::leadingInteger(val(r, "entrust_amount")));
    const bool buy = val(r, "entrust_bs") == QLatin1String("1");
    const bool writes = !buy && val(r, "entrust_oc") == QLatin1String("O") && val(r, "covered_flag") != QLatin1String("1");
    if (buy)
        return price * hand * lots;
    if (writes)
        return (price + 0.1 * strike) * hand * lots;
    return 0;
}

std::optional<Answer> Counters::optCancel(const Request& r)
{
    for (QueryRow& order : rows(18, 9120))
        if (cell(order, "entrust_no") == val(r, "entrust_no")) {
            if (cell(order, "entrust_status") == QLatin1String("6"))
                return refusal(kErrRefused, QStringLiteral("委托已撤销"));
            order[QStringLiteral("entrust_status")] = QStringLiteral("6");
            order[QStringLiteral("entrust_status_name")] = QStringLiteral("已撤");
            // What the order held is free again.
            if (const double held = axp::leadingDouble(cell(order, "_held")); held > 0 && !rows(18, 9122).isEmpty()) {
                moveOptionMoney(rows(18, 9122)[0], "frozen_balance", -held);
                order.erase(kHeldColumn);
            }
            return row({{"entrust_no", val(r, "entrust_no")}, {"exchange_type", cell(order, "exchange_type")}});
        }
    return refusal(kErrRefused, QStringLiteral("委托不存在"));
}

long long Counters::coveredTied(const QString& stockCode)
{
    // Shares of contracts on the underlying: its covered positions and its covered sells to
    // open still resting, each contract its unit of shares.
    auto unitOf = [this](const QString& optionCode) {
        for (const QueryRow& c : rows(18, 9100))
            if (cell(c, "option_code") == optionCode)
                return std::max<long long>(1, axp::leadingInteger(cell(c, "amount_per_hand")));
        return 10000LL;
    };
    long long tied = 0;
    for (const QueryRow& p : rows(18, 9123))
        if (cell(p, "stock_code") == stockCode && cell(p, "opthold_type") == QLatin1String("2"))
            tied += axp::leadingInteger(cell(p, "current_amount")) * unitOf(cell(p, "option_code"));
    for (const QueryRow& o : rows(18, 9120)) {
        const QString status = cell(o, "entrust_status");
        if (cell(o, "covered_flag") != QLatin1String("1") || cell(o, "entrust_oc") != QLatin1String("O") ||
            cell(o, "entrust_bs") != QLatin1String("2") || (status != QLatin1String("2") && status != QLatin1String("7")))
            continue;
        bool onIt = false;
        for (const QueryRow& c : rows(18, 9100))
            onIt = onIt || (cell(c, "option_code") == cell(o, "option_code") && cell(c, "stock_code") == stockCode);
        if (onIt)
            tied += axp::leadingInteger(cell(o, "entrust_amount")) * unitOf(cell(o, "option_code"));
    }
    return tied;
}

long long Counters::unlockable(const QueryRow& underlying)
{
    return std::max(0LL, axp::leadingInteger(cell(underlying, "locked_amount")) - coveredTied(cell(underlying, "stock_code")));
}

std::optional<Answer> Counters::optLockable(const Request& r)
{
    // Without an underlying it is the query of every underlying's lockable and locked shares.
    if (val(r, "stock_code").trimmed().isEmpty())
        return query(r);
    // Lock ("1"): the free shares of the underlying; unlock ("2"): the locked ones.
    for (const QueryRow& s : rows(18, 9130))
        if (cell(s, "stock_code") == val(r, "stock_code"))
            return row({{"enable_amount", val(r, "entrust_bs") == QLatin1String("2") ? QString::number(unlockable(s))
                                                                                    : cell(s, "enable_amount")},
                        {"exchange_type", cell(s, "exchange_type")},
                        {"stock_code", cell(s, "stock_code")},
                        {"stock_name", cell(s, "stock_name")},
                        {"stock_type", QStringLiteral("0")}});
    return row({{"enable_amount", QStringLiteral("0")}, {"stock_code", val(r, "stock_code")}});
}

std::optional<Answer> Counters::optLock(const Request& r)
{
    const long long amount = axp::leadingInteger(val(r, "entrust_amount"));
    const bool lock = val(r, "entrust_bs") != QLatin1String("2");
    for (QueryRow& s : rows(18, 9130))
        if (cell(s, "stock_code") == val(r, "stock_code")) {
            long long free = axp::leadingInteger(cell(s, "enable_amount"));
            long long locked = axp::leadingInteger(cell(s, "locked_amount"));
            // Shares under a covered position or a resting covered sell stay locked.
            if (amount <= 0 || amount > (lock ? free : unlockable(s)))
                return refusal(kErrRefused, QStringLiteral("可用数量不足"));
            free += lock ? -amount : amount;
            locked += lock ? amount : -amount;
            s[QStringLiteral("enable_amount")] = QString::number(free);
            s[QStringLiteral("locked_amount")] = QString::number(locked);
            return row({{"entrust_no", serial()}, {"init_date", QStringLiteral("20260105")}});
        }
    return refusal(kErrRefused, QStringLiteral("标的证券不存在"));
}

// --- suitability --------------------------------------------------------------------------

std::optional<Answer> Counters::suitSubmit(const Request& r)
{
    // "question,choice score[choice score...];..." (28340) or the fund questionnaire's
    // CommBatchEntrustInfo: the score is the sum of the scores of the choices named.
    const bool fund = r.function == 28307;
    const QString text = fund ? val(r, "CommBatchEntrustInfo") : val(r, "batch_entrust_info");
    const QList<QueryRow>& questions = rows(103, fund ? 28308 : 28339);
    const char* qCol = fund ? "qu_code" : "question_no";
    const char* cCol = fund ? "qu_choice" : "question_choice";
    int score = 0;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString q = part.section(QLatin1Char(','), 0, 0);
        const QString chosen = part.section(QLatin1Char(','), 1);
        for (const QueryRow& c : questions)
            if (cell(c, qCol) == q && chosen.contains(cell(c, cCol)))
                score += static_cast<int>(axp::leadingInteger(cell(c, "choice_score")));
    }
    if (score == 0)
        return refusal(kErrRefused, QStringLiteral("问卷答案无效"));
    riskLevel_ = QString::number(std::min(4, score / 5));
    stock_.setRiskLevel(val(r, "fund_account"), riskLevel_);
    static const char* names[] = {"保守型", "相对保守型", "稳健型", "相对积极型", "激进型"};
    const QString name = QString::fromUtf8(names[std::min(4, score / 5)]);
    if (fund)
        return row({{"client_risklevel", riskLevel_}, {"client_risklevel_name", name}, {"total_score", QString::number(score)}});
    return row({{"total_score", QString::number(score)}, {"corp_risk_level", riskLevel_}, {"update_flag", QStringLiteral("1")}});
}

std::optional<Answer> Counters::suitSetLevel(const Request& r)
{
    // Counters of the level-name table know 0 to 4; the others the five levels 1, 2, 3, 5
    // and 6 (no 4), which a client of another counter type offers: both are set here.
    const QString level = val(r, "corp_risk_level").trimmed();
    if (level.isEmpty() || axp::leadingInteger(level) > 6)
        return refusal(kErrRefused, QStringLiteral("风险等级无效"));
    riskLevel_ = level;
    stock_.setRiskLevel(val(r, "fund_account"), level);
    return row({});
}

std::optional<Answer> Counters::suitKeepLevel(const Request& r)
{
    // The level the client accepted (the default, or the expired one kept), on record.
    const QString level = val(r, "client_risklevel").trimmed();
    if (level.isEmpty())
        return refusal(kErrRefused, QStringLiteral("风险等级无效"));
    riskLevel_ = level;
    stock_.setRiskLevel(val(r, "fund_account"), level);
    rows(103, 7425) << QueryRow{{QStringLiteral("fund_account"), val(r, "fund_account")}, {QStringLiteral("client_risklevel"), level}};
    return row({{"serial_no", serial()}});
}

std::optional<Answer> Counters::suitMatch(const Request& r)
{
    // The client's level is the one the risk level query (7424) answers for the account.
    // Clients are assessed from 0 (保守型) to 4 (激进型) and products rated from 1 (低风险)
    // to 5 (高风险): a client bears the products up to one above its own level, and a
    // fund above that is over-risk (enable_flag "0").
    QString client = stock_.riskLevelOf(val(r, "fund_account"));
    if (client.isEmpty())
        client = riskLevel_;
    QString fundLevel = QStringLiteral("3"), fundName;
    for (const QueryRow& f : rows(103, 7413))
        if (cell(f, "fund_code") == val(r, "fund_code")) {
            fundLevel = cell(f, "fund_risklevel");
            fundName = cell(f, "fund_risklevel_name");
        }
    const bool over = axp::leadingInteger(fundLevel) > axp::leadingInteger(client) + 1;
    static const char* names[] = {"保守型", "相对保守型", "稳健型", "相对积极型", "激进型"};
    const qint64 level = axp::leadingInteger(client);
    return row({{"enable_flag", over ? QStringLiteral("0") : QStringLiteral("1")},
                {"risk_flag", over ? QStringLiteral("1") : QStringLiteral("0")},
                {"client_risklevel", client},
                {"client_risklevel_name", level >= 0 && level < 5 ? QString::fromUtf8(names[level]) : QString()},
                {"fund_risklevel", fundLevel},
                {"fund_risklevel_name", fundName}});
}

std::optional<Answer> Counters::suitAgreement(const Request& r)
{
    const QString account = val(r, "batch_info").section(QLatin1Char(','), 1);
    if (account.isEmpty())
        return row({{"error_code", QStringLiteral("-1")}, {"error_result", QStringLiteral("股东账号无效")}});
    const char board = r.function <= 263 ? 'z' : 's';
    agreements_[{account, board}] = r.function == 262 || r.function == 264 ? QStringLiteral("Y") : QStringLiteral("N");
    return row({{"error_code", QStringLiteral("0")}, {"error_result", QString()}});
}

std::optional<Answer> Counters::suitRights(const Request& r)
{
    ++rightsAdded_;
    if (!rights_.contains(val(r, "client_rights")))
        rights_ += val(r, "client_rights");
    if (rightsGranted)
        rightsGranted(val(r, "fund_account"));
    return row({});
}

std::optional<Answer> Counters::suitSignContract(const Request& r)
{
    const QString no = serial();
    rows(103, 28385) << QueryRow{{QStringLiteral("prod_code"), val(r, "prod_code")},
                                 {QStringLiteral("prodta_no"), val(r, "prodta_no")},
                                 {QStringLiteral("econtract_id"), no},
                                 {QStringLiteral("econtract_status"), QStringLiteral("1")},
                                 {QStringLiteral("econtract_date"), QStringLiteral("20260105")},
                                 {QStringLiteral("sub_risk_flag"), val(r, "sub_risk_flag")}};
    return row({{"serial_no", no}});
}

// --- funds --------------------------------------------------------------------------------

std::optional<Answer> Counters::fundOpenAccount(const Request& r)
{
    // 7421 opens the peripheral account of company "99".
    const QString company = r.function == 7421 ? QStringLiteral("99") : val(r, "fund_company");
    QString name;
    for (const QueryRow& c : rows(103, 7417))
        if (cell(c, "fund_company") == company)
            name = cell(c, "company_name");
    if (company.isEmpty() || (name.isEmpty() && r.function == 7418))
        return refusal(kErrRefused, QStringLiteral("基金公司不存在"));
    for (const QueryRow& a : rows(103, 7414))
        if (cell(a, "fund_company") == company)
            return refusal(kErrRefused, QStringLiteral("已开户"));
    rows(103, 7414) << QueryRow{{QStringLiteral("fund_company"), company},
                                {QStringLiteral("stock_account"), QStringLiteral("TA") + company},
                                {QStringLiteral("trans_account"), QStringLiteral("TR") + company},
                                {QStringLiteral("exchange_name"), name}};
    return row({{"serial_no", serial()}});
}

// The counter answers money with two places, whatever form the request gave it in.
void Counters::moneyColumns(QueryRow& row)
{
    for (const char* c : {"balance", "max_ration_balance"})
        if (const auto it = row.find(QString::fromLatin1(c)); it != row.end() && !it->second.isEmpty() &&
                                                                !(QLatin1String(c) == QLatin1String("max_ration_balance") && it->second == QLatin1String("0")))
            it->second = axp::fixedText(axp::leadingDouble(it->second), 2);
}

std::optional<Answer> Counters::fundOrder(const Request& r)
{
    const QueryRow* fund = nullptr;
    for (const QueryRow& f : rows(103, 7413))
        if (cell(f, "fund_code") == val(r, "fund_code"))
            fund = &f;
    if (!fund)
        return refusal(kErrRefused, QStringLiteral("基金代码不存在"));
    static const std::map<int, const char*> business{{7401, "认购"}, {7402, "申购"}, {7403, "赎回"},
                                                     {7405, "转换"}, {7406, "分红设置"}, {7475, "现金登记"}};
    // A subscription, purchase or cash registration freezes its money at once.
    const bool buys = r.function == 7401 || r.function == 7402 || r.function == 7475;
    const QString money = r.function == 7475 ? val(r, "ofcash_balance") : val(r, "balance");
    if (buys && !moveCash(val(r, "fund_account"), -axp::leadingDouble(money)))
        return refusal(kErrRefused, QStringLiteral("可用资金不足"));
    // A conversion takes the shares it converts out of the holding (份额 and 可用份额), as a
    // redemption does, until it is cancelled.
    if (r.function == 7405 && !moveFundShares(val(r, "fund_code"), -axp::leadingDouble(val(r, "trans_amount")), true))
        return refusal(kErrRefused, QStringLiteral("可转换份额不足"));
    const QString no = serialFreeIn(103, 7410, "entrust_no");
    // A dividend method is kept on the fund's record of the account, not as an order.
    if (r.function == 7406)
        rows(103, 7406) << QueryRow{{QStringLiteral("serial_no"), no},
                                    {QStringLiteral("fund_code"), cell(*fund, "fund_code")},
                                    {QStringLiteral("dividendmethod"), val(r, "dividendmethod")}};
    else
        rows(103, 7410) << QueryRow{{QStringLiteral("entrust_no"), no},
                                    {QStringLiteral("allotno"), QStringLiteral("A") + no},
                                    {QStringLiteral("allot_date"), today()},
                                    {QStringLiteral("fund_account"), val(r, "fund_account")},
                                    {QStringLiteral("fund_code"), cell(*fund, "fund_code")},
                                    {QStringLiteral("fund_name"), cell(*fund, "fund_name")},
                                    {QStringLiteral("fund_company"), cell(*fund, "fund_company")},
                                    {QStringLiteral("company_name"), cell(*fund, "company_name")},
                                    {QStringLiteral("business_flag"), QString::number(r.function)},
                                    {QStringLiteral("business_name"), QString::fromUtf8(business.at(r.function))},
                                    {QStringLiteral("balance"), buys ? axp::fixedText(axp::leadingDouble(money), 2) : QString()},
                                    {QStringLiteral("entrust_amount"),
                                     buys || r.function == 7406 ? val(r, "amount")
                                                                : axp::fixedText(axp::leadingDouble(r.function == 7405 ? val(r, "trans_amount") : val(r, "amount")), 2)},
                                    {QStringLiteral("status_name"), QStringLiteral("已报")}};
    return row({{"serial_no", no}});
}

bool Counters::moveFundShares(const QString& fundCode, double delta, bool current)
{
    for (QueryRow& h : rows(103, 7411)) {
        if (cell(h, "fund_code") != fundCode)
            continue;
        const double shares = axp::leadingDouble(cell(h, "enable_shares"));
        if (delta < 0 && (-delta > shares + 1e-9 || delta > -1e-9))
            return false;
        h[QStringLiteral("enable_shares")] = axp::fixedText(shares + delta, 2);
        if (current)
            h[QStringLiteral("current_share")] = axp::fixedText(axp::leadingDouble(cell(h, "current_share")) + delta, 2);
        return true;
    }
    return false;
}

void Counters::nextDay()
{
    const QString day = today();
    QList<QueryRow>& orders = rows(103, 7410);
    orders.removeIf([&](const QueryRow& o) { return !cell(o, "allot_date").isEmpty() && cell(o, "allot_date") < day; });
    stockBank_->nextDay();
    optionBank_->nextDay();
    multiBank_->nextDay();
}

std::optional<Answer> Counters::fundCancel(const Request& r)
{
    QList<QueryRow>& orders = rows(103, 7410);
    for (qsizetype i = 0; i < orders.size(); ++i)
        if (cell(orders[i], "entrust_no") == val(r, "entrust_no")) {
            // The money a buy froze comes back.
            const QString flag = cell(orders[i], "business_flag");
            if (flag == QLatin1String("7401") || flag == QLatin1String("7402") || flag == QLatin1String("7475"))
                moveCash(val(r, "fund_account"), axp::leadingDouble(cell(orders[i], "balance")));
            // The shares a conversion or a redemption held come back.
            if (flag == QLatin1String("7403") || flag == QLatin1String("7405"))
                moveFundShares(cell(orders[i], "fund_code"), axp::leadingDouble(cell(orders[i], "entrust_amount")), true);
            orders.removeAt(i);
            return row({{"serial_no", serial()}});
        }
    return refusal(kErrRefused, QStringLiteral("委托不存在"));
}

std::optional<Answer> Counters::fundSignContract(const Request& r)
{
    rows(103, 7439) << QueryRow{{QStringLiteral("fund_code"), val(r, "fund_code")},
                                {QStringLiteral("fund_company"), val(r, "fund_company")},
                                {QStringLiteral("econtract_no"), QStringLiteral("E") + serial()},
                                {QStringLiteral("status"), QStringLiteral("1")},
                                {QStringLiteral("init_date"), today()}};
    return row({{"serial_no", serial()}});
}

std::optional<Answer> Counters::fundPlan(const Request& r)
{
    QList<QueryRow>& plans = rows(103, 7431);
    const QString allotno = val(r, "allotno");
    if (r.function == 7432) {
        QString no;
        do
            no = QStringLiteral("P") + serial();
        while (std::any_of(plans.cbegin(), plans.cend(), [&](const QueryRow& p) { return cell(p, "allotno") == no; }));
        QueryRow plan;
        for (const char* c : {"fund_code", "fund_company", "en_fund_date", "balance", "end_date", "max_ration_balance",
                              "max_ration_times"})
            plan[QString::fromLatin1(c)] = val(r, c);
        plan[QStringLiteral("allotno")] = no;
        // A limit not given reads "0", as the counter answers it.
        for (const char* c : {"max_ration_balance", "max_ration_times"})
            if (plan[QString::fromLatin1(c)].isEmpty())
                plan[QString::fromLatin1(c)] = QStringLiteral("0");
        moneyColumns(plan);
        for (const QueryRow& f : rows(103, 7413))
            if (cell(f, "fund_code") == plan[QStringLiteral("fund_code")]) {
                plan[QStringLiteral("fund_name")] = cell(f, "fund_name");
                if (plan[QStringLiteral("fund_company")].isEmpty())
                    plan[QStringLiteral("fund_company")] = cell(f, "fund_company");
            }
        plans << plan;
        return row({{"serial_no", no}});
    }
    for (qsizetype i = 0; i < plans.size(); ++i)
        if (cell(plans[i], "allotno") == allotno) {
            if (r.function == 7434) {
                plans.removeAt(i);
            } else {
                // Each change the counter took, for the books' account of it.
                rows(103, 7433) << QueryRow{{QStringLiteral("allotno"), allotno}, {QStringLiteral("balance"), val(r, "balance")}};
                for (const char* c : {"en_fund_date", "balance", "end_date", "max_ration_balance", "max_ration_times"})
                    if (r.columns.contains(QString::fromLatin1(c)))
                        plans[i][QString::fromLatin1(c)] = val(r, c);
                moneyColumns(plans[i]);
            }
            return row({{"serial_no", serial()}});
        }
    return refusal(kErrRefused, QStringLiteral("定投计划不存在"));
}

// --- new stocks ---------------------------------------------------------------------------

std::optional<Answer> Counters::newStockGiveUp(const Request& r)
{
    const long long giveUp = axp::leadingInteger(val(r, "ipo_accancel_amount"));
    for (QueryRow& a : rows(103, 414))
        if (cell(a, "stock_code") == val(r, "stock_code")) {
            const long long lucky = axp::leadingInteger(cell(a, "occur_amount"));
            if (giveUp <= 0 || giveUp > lucky)
                return refusal(kErrRefused, QStringLiteral("放弃数量超过中签数量"));
            const double price = axp::leadingDouble(cell(a, "issue_price"));
            a[QStringLiteral("occur_amount")] = QString::number(lucky - giveUp);
            a[QStringLiteral("lucky_balance")] = axp::fixedText(price * static_cast<double>(lucky - giveUp), 2);
            return row({{"occur_balance", axp::fixedText(price * static_cast<double>(giveUp), 2)},
                        {"ipo_accancel_amount", QString::number(giveUp)},
                        {"ipo_lucky_amount", QString::number(lucky - giveUp)},
                        {"lucky_balance", cell(a, "lucky_balance")}});
        }
    return refusal(kErrRefused, QStringLiteral("没有该股票的中签记录"));
}

std::optional<Answer> Counters::newStockBatch(const Request& r)
{
    // One result row per entry "exchange,account,code,1,price,amount,0" of
    // batch_entrust_info; an issue of the day is placed as a buy of the order book (its
    // money frozen, listed among the day's orders), anything else refused in its row.
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info"), QStringLiteral("exchange_type"),
                            QStringLiteral("stock_account"), QStringLiteral("stock_code"),
                            QStringLiteral("entrust_price"), QStringLiteral("entrust_no"),
                            QStringLiteral("error_result"), QStringLiteral("entrust_result")};
    for (const QString& entry : val(r, "batch_entrust_info").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = entry.split(QLatin1Char(','));
        bool issued = false;
        for (const QueryRow& s : rows(103, 107))
            issued = issued || cell(s, "stock_code") == f.value(2);
        QString no = QStringLiteral("-1"), reason = QStringLiteral("非今日申购新股");
        if (issued) {
            Request order = r;
            order.function = 302;
            const std::pair<const char*, QString> cells[] = {{"exchange_type", f.value(0)}, {"stock_account", f.value(1)},
                                                             {"stock_code", f.value(2)},    {"entrust_price", f.value(4)},
                                                             {"entrust_amount", f.value(5)}, {"entrust_bs", QStringLiteral("1")},
                                                             {"entrust_prop", QStringLiteral("0")}};
            for (const auto& [column, value] : cells) {
                const QString name = QString::fromLatin1(column);
                qsizetype at = order.columns.indexOf(name);
                if (at < 0) {
                    order.columns << name;
                    for (QStringList& row : order.rows)
                        row << QString();
                    at = order.columns.size() - 1;
                }
                if (order.rows.isEmpty())
                    order.rows << QStringList(QList<QString>(order.columns.size()));
                order.rows[0][at] = value;
            }
            const std::optional<Answer> placed = stock_.orderBook().place(order);
            if (placed && placed->returnCode == 0 && placed->errorNo == 0 && !placed->rows.isEmpty()) {
                const qsizetype col = placed->columns.indexOf(QStringLiteral("entrust_no"));
                no = col >= 0 ? placed->rows[0].value(col) : serial();
                reason.clear();
            } else {
                reason = placed ? placed->errorInfo : QStringLiteral("委托失败");
            }
        }
        a.rows << QStringList{QStringLiteral("0"), QString(), f.value(0), f.value(1), f.value(2), f.value(4), no,
                              reason, reason.isEmpty() ? QStringLiteral("委托成功") : QStringLiteral("委托失败")};
    }
    if (a.rows.isEmpty())
        return refusal(kErrRefused, QStringLiteral("没有申购委托"));
    return a;
}

// --- fixture ------------------------------------------------------------------------------

void Counters::loadDefaultFixture()
{
    // The depository banks: account 1001 at 工商银行 (main, the default password rule) and
    // 招商银行 (both passwords every way); the option account 3001 at 工商银行.
    auto bank = [](const char* no, const char* name, const char* account, const char* rule, const char* main, qint64 cents) {
        BankBook::Bank b;
        b.bankNo = QString::fromLatin1(no);
        b.bankName = QString::fromUtf8(name);
        b.bankAccount = QString::fromLatin1(account);
        b.passwordRule = QString::fromLatin1(rule);
        b.mainFlag = QString::fromLatin1(main);
        b.balanceCents = cents;
        return b;
    };
    stockBank_->addBank(QStringLiteral("1001"), bank("1", "工商银行", "6222000011113333", "1|0|0|1|1|0|0", "1", 5000000));
    stockBank_->addBank(QStringLiteral("1001"), bank("2", "招商银行", "6225000022224444", "1|1|1|1|1|1|0", "0", 2000000));
    optionBank_->addBank(QStringLiteral("3001"), bank("1", "工商银行", "6222000033335555", "1|0|0|1|1|0|0", "1", 3000000));
    optionBank_->addHistory(QStringLiteral("3001"), QStringLiteral("20260105"), QStringLiteral("1"), QStringLiteral("1"), 100000);
    multiBank_->loadDefaultFixture();
    // The multi-bank customer's other fund accounts at their banks, for the transfers the
    // multi-bank pages send with those fund accounts.
    stockBank_->addBank(QStringLiteral("100102"), bank("3", "建设银行", "6227000010203040", "1|0|0|1|1|0|0", "0", 3000000));
    stockBank_->addBank(QStringLiteral("100103"), bank("4", "农业银行", "6228000050607080", "", "0", 3000000));
    addFuturesAccount({QStringLiteral("5001"), QStringLiteral("期货客户"), QStringLiteral("1001"), QStringLiteral("111111"),
                       QStringLiteral("333333"), QStringLiteral("222222")});
    rows(111, 1500) = {rowOf({{"futures_account", "F0001"}, {"futu_exch_type", "F1"}, {"seat_no", "S101"}, {"main_flag", "1"}}),
                       rowOf({{"futures_account", "F0002"}, {"futu_exch_type", "F4"}, {"seat_no", "S104"}, {"main_flag", "0"}})};
    // The account's margin is its one holding's (IF2407, which carries its figure): two lots
    // at the contract's own terms, 12% of 3580 x 300 each, so that a close gives back what a
    // lot holds.
    rows(111, 1508) = {rowOf({{"money_type", "0"}, {"pre_rights_balance", "1000000.00"}, {"current_balance", "1000000.00"},
                              {"bail_balance", "257760.00"}, {"frozen_balance", "0.00"}, {"hold_profit", "1500.00"},
                              {"real_drop", "0.00"}})};
    settleFuturesCapital(rows(111, 1508)[0]);
    // The holdings and today's order are of contracts the quote side quotes too, so that
    // a position's close and an order's contract open on the order page with their quote.
    rows(111, 1510).clear();
    rows(111, 1503) = {rowOf({{"futures_account", "F0002"}, {"futu_exch_type", "F4"}, {"exchange_name", "中金所"},
                              {"contract_code", "IF2407"}, {"contract_name", "沪深300期指2407"}, {"entrust_bs", "1"},
                              {"hedge_type", "0"}, {"real_amount", "2"}, {"enable_amount", "2"},
                              {"futu_average_price", "3580.0"}, {"hold_profit", "1500.00"}, {"_bail", "257760.00"}})};
    rows(111, 1504) = {rowOf({{"entrust_no", "1"}, {"entrust_time", "093015"}, {"futures_account", "F0001"}, {"futu_exch_type", "F1"},
                              {"contract_code", "CU2407"}, {"entrust_bs", "2"}, {"futures_direction", "1"},
                              {"hedge_type", "0"}, {"futu_entrust_price", "79000"}, {"entrust_amount", "1"},
                              {"business_amount", "0"}, {"entrust_status", "2"}, {"status_name", "已报"}})};
    rows(111, 452) = {rowOf({{"bank_no", "B01"}, {"bank_name", "甲银行"}, {"bank_account", "6222000011112222"},
                             {"money_type", "0"}, {"bank_password_require", "1|1|0|0|1|0|0"}, {"main_flag", "1"},
                             {"balance", "50000.00"}, {"bank_password", "444444"}}),
                      rowOf({{"bank_no", "B02"}, {"bank_name", "乙银行"}, {"bank_account", "6222000033334444"},
                             {"money_type", "1"}, {"bank_password_require", ""}, {"main_flag", "0"},
                             {"balance", "900.00"}, {"bank_password", "555555"}})};
    addQuotedFuturesContracts(*this);

    rows(18, 9101) = {rowOf({{"exchange_type", "1"}, {"stock_code", "510050"}, {"stock_name", "50ETF"},
                             {"stock_type", "T"}, {"amount_per_hand", "10000"}, {"underly_status", "0"}})};
    rows(18, 9100) = {rowOf({{"option_code", "10000001"}, {"option_name", "50ETF购3月2500"}, {"exchange_type", "1"},
                             {"stock_code", "510050"}, {"option_type", "C"}, {"exercise_price", "2.500"},
                             {"exe_end_date", "20260325"}, {"amount_per_hand", "10000"}}),
                      rowOf({{"option_code", "10000002"}, {"option_name", "50ETF沽3月2500"}, {"exchange_type", "1"},
                             {"stock_code", "510050"}, {"option_type", "P"}, {"exercise_price", "2.500"},
                             {"exe_end_date", "20260325"}, {"amount_per_hand", "10000"}}),
                      rowOf({{"option_code", "10000003"}, {"option_name", "50ETF购1月2600"}, {"exchange_type", "1"},
                             {"stock_code", "510050"}, {"option_type", "C"}, {"exercise_price", "2.600"},
                             {"exe_end_date", "20260121"}, {"amount_per_hand", "10000"}})};
    rows(18, 395) = {rowOf({{"option_code", "10000001"}, {"option_name", "50ETF购3月2500"}, {"last_price", "0.1250"},
                            {"buy_price1", "0.1249"}, {"buy_amount1", "30"}, {"sale_price1", "0.1251"},
                            {"sale_amount1", "12"}})};
    rows(18, 9122) = {rowOf({{"money_type", "0"}, {"current_balance", "50000.00"}, {"enable_balance", "42000.00"},
                             {"enable_bail_balance", "42000.00"}, {"used_bail_balance", "8000.00"},
                             {"risk_degree", "16.00%"}})};
    rows(18, 9123) = {rowOf({{"exchange_type", "1"}, {"option_code", "10000001"}, {"option_name", "50ETF购3月2500"},
                             {"stock_code", "510050"}, {"opthold_type", "0"}, {"current_amount", "3"},
                             {"enable_amount", "3"}, {"cost_balance", "3600.00"}}),
                      rowOf({{"exchange_type", "1"}, {"option_code", "10000002"}, {"option_name", "50ETF沽3月2500"},
                             {"stock_code", "510050"}, {"opthold_type", "2"}, {"current_amount", "1"},
                             {"enable_amount", "1"}, {"cost_balance", "0.00"}})};
    rows(18, 9120) = {rowOf({{"entrust_no", "1"}, {"option_account", "OP0001"}, {"entrust_time", "093015"},
                             {"exchange_type", "1"}, {"option_code", "10000001"},
                             {"option_name", "50ETF购3月2500"}, {"entrust_bs", "1"}, {"entrust_oc", "O"}, {"covered_flag", "0"},
                             {"entrust_price", "0.1200"}, {"entrust_amount", "1"}, {"entrust_status", "2"},
                             {"entrust_status_name", "已报"}})};
    rows(18, 9130) = {rowOf({{"exchange_type", "1"}, {"stock_code", "510050"}, {"stock_name", "50ETF"},
                             {"enable_amount", "20000"}, {"locked_amount", "10000"}})};
    rows(18, 9129) = {rowOf({{"exchange_type", "1"}, {"stock_code", "510050"}, {"covered_lock_amount", "10000"},
                             {"covered_short_amount", "0"}})};

    rows(118, 1500) = {rowOf({{"futures_account", "G0001"}, {"futu_exch_type", "G1"}, {"seat_no", "S201"}, {"main_flag", "1"}})};
    rows(118, 1508) = {rowOf({{"money_type", "0"}, {"enable_balance", "30000.00"}, {"holding_risk_rate", "5.00%"}})};
    rows(118, 1510) = {rowOf({{"contract_code", "Ag(T+D)"}, {"contract_name", "白银延期"}, {"futu_exch_type", "G1"},
                              {"futu_price_step", "1"}, {"unit_name", "千克"}})};

    // Two questions of two choices each; the scores of the choices add up to the level. The
    // risk questionnaire has a third question of several choices (all three answered at
    // the top score give level 3).
    for (const auto& [q, text, choice, ctext, score] :
         {std::tuple{"1", "您的年龄", "A", "30岁以下", "5"}, std::tuple{"1", "您的年龄", "B", "30岁以上", "2"},
          std::tuple{"2", "投资经验", "A", "5年以上", "5"}, std::tuple{"2", "投资经验", "B", "5年以下", "1"}}) {
        rows(103, 28339) << rowOf({{"question_no", q}, {"question_text", text}, {"question_kind", "0"},
                                   {"question_choice", choice}, {"choice_text", ctext}, {"choice_score", score}});
        rows(103, 28308) << rowOf({{"test_no", "T1"}, {"qu_code", q}, {"qu_text", text}, {"question_kind", "0"},
                                   {"qu_choice", choice}, {"choice_text", ctext}, {"choice_score", score}});
    }
    for (const auto& [choice, ctext, score] : {std::tuple{"A", "股票", "3"}, std::tuple{"B", "基金", "2"}, std::tuple{"C", "存款", "0"}})
        rows(103, 28339) << rowOf({{"question_no", "3"}, {"question_text", "您投资过的品种"}, {"question_remark", "可多选"},
                                   {"question_kind", "1"}, {"question_choice", choice}, {"choice_text", ctext},
                                   {"choice_score", score}});
    // The funds, their companies and the account's holding, order and plan of 000001, as
    // the fund book names them.
    const BookFund& growth = bookFund(QStringLiteral("000001"));
    const BookFund& money = bookFund(QStringLiteral("000009"));
    rows(103, 7417) = {textRow({{"fund_company", growth.company}, {"company_name", growth.companyName},
                              {"exchange_name", growth.companyFullName}}),
                       textRow({{"fund_company", money.company}, {"company_name", money.companyName},
                              {"exchange_name", money.companyFullName}}),
                       textRow({{"fund_company", "99"}, {"company_name", "外围基金"}, {"exchange_name", ""}})};
    rows(103, 7413) = {fundDeskRow(growth, {{"charge_type", "A"}, {"status_name", "正常开放"}, {"en_other_flag", "7"},
                                            {"min_timer_balance", "100"}}),
                       fundDeskRow(money, {{"charge_type", "A"}, {"status_name", "正常开放"}, {"min_timer_balance", "100"}})};
    rows(103, 7414) = {textRow({{"fund_company", growth.company}, {"stock_account", "TA01"}, {"trans_account", "TR01"},
                              {"exchange_name", growth.companyFullName}, {"holder_status", "0"}})};
    rows(103, 7411) = {textRow({{"fund_code", growth.code}, {"fund_name", growth.name}, {"fund_company", growth.company},
                              {"charge_type", "A"}, {"current_share", "1000.00"}, {"enable_shares", "1000.00"},
                              {"nav", growth.nav}})};
    // Today's order of the fund, open to its cancel.
    rows(103, 7410) = {textRow({{"entrust_no", "1"}, {"allotno", "A1"}, {"fund_code", growth.code},
                              {"fund_name", growth.name}, {"fund_company", growth.company}, {"company_name", growth.companyName},
                              {"business_flag", "7402"}, {"business_name", "申购"}, {"balance", "1000.00"},
                              {"status_name", "已报"}})};
    rows(103, 7410).front()[QStringLiteral("allot_date")] = today();
    rows(103, 7431) = {textRow({{"allotno", "P1"}, {"fund_code", growth.code}, {"fund_name", growth.name},
                              {"fund_company", growth.company}, {"en_fund_date", "8"}, {"balance", "500.00"},
                              {"end_date", "20271231"}, {"max_ration_balance", "0"}, {"max_ration_times", "0"}})};
    // The cultural exchange's management costs of the products held: one charge a day
    // for each product over the seven days before today (417), and per product the sum of
    // those very charges with their first and last day (416), so that the two lists agree.
    const auto daysBack = [](int n) { return axp::exchangeToday().addDays(-n).toString(QStringLiteral("yyyyMMdd")); };
    const struct { const char* code; const char* name; const char* amount; const char* rate; qint64 cents; } held[] = {
        {"800101", "青瓷壹号", "200", "0.0009", 180},
        {"800205", "山水长卷", "50", "0.0010", 60},
    };
    constexpr int kCostDays = 7;
    rows(103, 417).clear();
    qint64 sums[std::size(held)] = {};
    for (int back = kCostDays; back >= 1; --back)
        for (std::size_t i = 0; i < std::size(held); ++i) {
            const auto& h = held[i];
            rows(103, 417) << textRow({{"init_date", daysBack(back)}, {"stock_name", QString::fromUtf8(h.name)},
                                       {"stock_code", QString::fromLatin1(h.code)}, {"current_amount", QString::fromLatin1(h.amount)},
                                       {"fare_balance", axp::fixedQuotientText(h.cents, 100, 2)},
                                       {"fare_rate", QString::fromLatin1(h.rate)}, {"exchange_type", "W"}});
            sums[i] += h.cents;
        }
    rows(103, 416).clear();
    for (std::size_t i = 0; i < std::size(held); ++i)
        rows(103, 416) << textRow({{"stock_name", QString::fromUtf8(held[i].name)}, {"stock_code", QString::fromLatin1(held[i].code)},
                                   {"current_amount", QString::fromLatin1(held[i].amount)},
                                   {"fare_balance", axp::fixedQuotientText(sums[i], 100, 2)},
                                   {"begin_date", daysBack(kCostDays)}, {"end_date", daysBack(1)}, {"exchange_type", "W"}});
    rows(103, 107) = {rowOf({{"stock_code", "732001"}, {"stock_name", "甲新股"}, {"exchange_type", "1"},
                             {"last_price", "12.35"}, {"high_amount", "10000"}, {"low_amount", "1000"},
                             {"collect_date", "20260105"}, {"stkcode_status", "今日申购"}}),
                      rowOf({{"stock_code", "002999"}, {"stock_name", "丙新股"}, {"exchange_type", "2"},
                             {"last_price", "8.80"}, {"high_amount", "5000"}, {"low_amount", "500"},
                             {"collect_date", "20260105"}, {"stkcode_status", "今日申购"}})};
    rows(103, 28525) = {rowOf({{"exchange_type", "1"}, {"stock_account", "A0002"}, {"enable_amount", "8000"}}),
                        rowOf({{"exchange_type", "2"}, {"stock_account", "0100001"}, {"enable_amount", "4500"}})};
    rows(103, 414) = {rowOf({{"stock_code", "732002"}, {"stock_name", "乙新股"}, {"exchange_type", "1"},
                             {"issue_price", "10.00"}, {"occur_amount", "500"}, {"lucky_balance", "5000.00"},
                             {"init_date", "20260105"}})};
}

} // namespace axpeer
