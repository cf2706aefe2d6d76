#include "peer/trade/TradeCounter.h"
#include "peer/trade/BookStore.h"
#include "platform/ExchangeTime.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/trade/QuerySchemas.h"
#include "peer/trade/TitledQuery.h"

#include "peer/trade/OrderBook.h"
#include "peer/trade/NumberCheck.h"

#include "platform/NumberText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cmath>
#include <tuple>

namespace axpeer {

namespace {

QString n(long long v) { return QString::fromLatin1(std::to_string(v).c_str()); }

// The counter's level names (codes 0 to 4).
QString riskLevelName(const QString& level)
{
    static const char* names[] = {"保守型", "相对保守型", "稳健型", "相对积极型", "激进型"};
    const int i = level.toInt();
    return i >= 0 && i < 5 && !level.isEmpty() ? QString::fromUtf8(names[i]) : QString();
}

QString reserved(const Request& r, const QString& key)
{
    auto it = r.reserved.find(key);
    return it == r.reserved.end() ? QString() : it->second;
}

Answer table(QStringList columns, QList<QStringList> rows)
{
    Answer a;
    columns.prepend(QStringLiteral("error_info"));
    columns.prepend(QStringLiteral("error_no"));
    for (QStringList& row : rows) {
        row.prepend(QString());
        row.prepend(QStringLiteral("0"));
    }
    if (rows.isEmpty())
        rows.append(QStringList{QStringLiteral("0"), QString()} + QList<QString>(columns.size() - 2));
    a.columns = columns;
    a.rows = rows;
    return a;
}

Answer refusal(int errorNo, const QString& info, QStringList extraColumns = {}, QStringList extra = {})
{
    Answer a = counterRefusal(errorNo, info);
    a.columns += extraColumns;
    a.rows.first() += extra;
    return a;
}

bool has(const Request& r, const char* column) { return r.columns.contains(QString::fromLatin1(column)); }
QString val(const Request& r, const char* column) { return r.value(QString::fromLatin1(column)); }

} // namespace

TradeCounter::TradeCounter(Peer& peer, const QString& dbPath) : peer_(peer)
{
    installNumberCheck(peer_);
    // A query is answered only with the generic query's columns.
    peer_.addRequestCheck(&malformedQuery);
    connection_ = QStringLiteral("axpeer-trade-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(dbPath.isEmpty() ? QStringLiteral(":memory:") : dbPath);
    db_.open();
    QSqlQuery q(db_);
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS accounts (fund_account TEXT PRIMARY KEY, client_id TEXT, "
                          "client_name TEXT, branch_no TEXT, trade_pw TEXT, fund_pw TEXT, comm_pw TEXT, asset_type TEXT, "
                          "client_group TEXT, id_kind TEXT, id_no TEXT, mobile TEXT, required_safety TEXT, "
                          "token_code TEXT, reserve_msg TEXT, risk_level TEXT)"));
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS holders (fund_account TEXT, exchange_type TEXT, stock_account TEXT, "
                          "seat_no TEXT, exchange_name TEXT, main_flag TEXT)"));
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS capital (fund_account TEXT, money_type TEXT, current_balance TEXT, "
                          "enable_balance TEXT, fetch_balance TEXT, market_value TEXT)"));
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS users (user_no TEXT PRIMARY KEY, password TEXT)"));

    auto install = [this](int sys, int fn, std::optional<Answer> (TradeCounter::*h)(const Request&)) {
        peer_.addHandler(sys, fn, [this, h](const Request& r) {
            if (std::optional<Answer> a = injected(r))
                return a;
            return (this->*h)(r);
        });
        installed_.emplace_back(sys, fn);
    };
    for (int sys : {103, 112, 18}) {
        install(sys, 200, &TradeCounter::login);
        install(sys, 201, &TradeCounter::modifyPassword);
        install(sys, 405, &TradeCounter::capital);
        install(sys, 407, &TradeCounter::stockholders);
        install(sys, 415, &TradeCounter::clientInfo);
        install(sys, 65032, &TradeCounter::reservedEcho);
        install(sys, 355, &TradeCounter::allotments);
    }
    install(103, 28363, &TradeCounter::mobileNo);
    install(103, 28009, &TradeCounter::specialVerify);
    install(5003, 28009, &TradeCounter::otcLogin);
    install(5003, 10450, &TradeCounter::otcAccounts);
    install(103, 65040, &TradeCounter::smsGenerate);
    install(103, 65091, &TradeCounter::simpleChecked);
    install(103, 7424, &TradeCounter::risk);
    install(5003, 7424, &TradeCounter::editionRisk);
    install(18, 28511, &TradeCounter::optionAccounts);
    install(18, 602, &TradeCounter::optionFundAccounts);
    install(18, 302, &TradeCounter::entrust);
    orderBook_ = std::make_unique<OrderBook>(peer_, *this);
    install(101, 20056, &TradeCounter::userLogin);
    margin_ = std::make_unique<MarginAccount>(peer_, [this](const Request& r) {
        if (std::optional<Answer> a = injected(r))
            return a;
        return checkSession(r, true, nullptr);
    });
    // The credit counter trades the stock counter's securities, on the credit account's
    // stockholders; collateral moves between it and the normal account's book.
    margin_->setInstruments([this](const QString& code) -> std::optional<MarginAccount::Instrument> {
        const OrderBook::Security* s = orderBook_->security(code);
        if (!s)
            return std::nullopt;
        return MarginAccount::Instrument{s->name, s->exchangeType, s->upPrice, s->downPrice, s->hand,
                                         s->plate, s->delistDate, s->warningInfo, s->alertInfo};
    });
    margin_->setHolders([this](const QString& fa, const QString& account, const QString& ex) -> std::optional<QString> {
        for (const Holder& h : holdersOf(fa))
            if (h.stockAccount == account && h.exchangeType == ex)
                return h.seatNo;
        return std::nullopt;
    });
    margin_->setNormalSide([this](const QString& fa, const QString& account, const QString& code, qint64 delta) {
        return orderBook_->transferHolding(fa, account, code, delta);
    });
}

TradeCounter::~TradeCounter()
{
    if (books_)
        peer_.handled = nullptr;
    if (orderBook_)
        orderBook_->changed = nullptr;
    if (margin_)
        margin_->changed = nullptr;
    books_.reset();
    orderBook_.reset();
    for (const auto& [sys, fn] : installed_)
        peer_.removeHandler(sys, fn);
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

// --- fixture ------------------------------------------------------------------------------

void TradeCounter::store(const Account& a)
{
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO accounts VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (const QString& v : {a.fundAccount, a.clientId, a.clientName, a.branchNo, a.tradePassword, a.fundPassword,
                             a.commPassword, a.assetType, a.clientGroup, a.idKind, a.idNo, a.mobile, a.requiredSafety,
                             a.tokenCode, a.reserveMsg, a.riskLevel})
        q.addBindValue(v);
    q.exec();
}

void TradeCounter::addAccount(const Account& a) { store(a); }

QString TradeCounter::riskLevelOf(const QString& fundAccount) const
{
    const std::optional<Account> a = account(fundAccount);
    return a ? a->riskLevel : QString();
}

void TradeCounter::setRiskLevel(const QString& fundAccount, const QString& level)
{
    if (std::optional<Account> a = account(fundAccount)) {
        a->riskLevel = level;
        store(*a);
    }
}

void TradeCounter::addStockholder(const Holder& h)
{
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT INTO holders VALUES (?,?,?,?,?,?)"));
    for (const QString& v : {h.fundAccount, h.exchangeType, h.stockAccount, h.seatNo, h.exchangeName, h.mainFlag})
        q.addBindValue(v);
    q.exec();
}

bool TradeCounter::keepBooksIn(const QString& path)
{
    books_ = std::make_unique<BookStore>(path);
    if (!books_->isOpen()) {
        books_.reset();
        return false;
    }
    if (std::optional<BookStore::State> stored = books_->load()) {
        restoringBooks_ = true;
        QSqlQuery q(db_);
        q.exec(QStringLiteral("DELETE FROM capital"));
        for (const BookStore::CapitalRow& c : stored->capital)
            setCapital(c.fundAccount, c.moneyType, c.current, c.enable, c.fetch, c.marketValue);
        orderBook_->restore(stored->book);
        if (const auto m = stored->kept.find(QStringLiteral("margin")); m != stored->kept.end())
            margin_->restoreState(m->second);
        for (const auto& [name, side] : beside_)
            if (const auto k = stored->kept.find(name); k != stored->kept.end() && side.restore)
                side.restore(k->second);
        // The day's orders and deals were of that day; its buys are sellable now.
        if (stored->day != axp::exchangeToday().toString(QStringLiteral("yyyyMMdd"))) {
            orderBook_->nextDay();
            margin_->nextDay();
            for (const auto& [name, side] : beside_)
                if (side.nextDay)
                    side.nextDay();
        }
        restoringBooks_ = false;
    }
    orderBook_->changed = [this] { saveBooks(); };
    margin_->changed = [this] { saveBooks(); };
    peer_.handled = [this] { writeBooks(false); };
    saveBooks();
    return true;
}

void TradeCounter::keepBeside(const QString& name, std::function<QByteArray()> save,
                              std::function<void(const QByteArray&)> restore, bool everyRequest,
                              std::function<void()> nextDay)
{
    if (!save && !restore)
        beside_.erase(name);
    else
        beside_[name] = Beside{std::move(save), std::move(restore), everyRequest, std::move(nextDay), {}};
}

void TradeCounter::writeBooks(bool everySide)
{
    if (!books_ || restoringBooks_)
        return;
    BookStore::State s;
    s.day = axp::exchangeToday().toString(QStringLiteral("yyyyMMdd"));
    s.book = orderBook_->snapshot();
    s.kept[QStringLiteral("margin")] = margin_->saveState();
    for (auto& [name, side] : beside_) {
        if (side.save && (everySide || side.everyRequest))
            side.last = side.save();
        s.kept[name] = side.last;
    }
    QSqlQuery q(db_);
    q.exec(QStringLiteral("SELECT fund_account, money_type, current_balance, enable_balance, fetch_balance, market_value "
                          "FROM capital"));
    while (q.next())
        s.capital.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString(), q.value(5).toString()});
    books_->save(s);
}

void TradeCounter::setCapital(const QString& fa, const QString& mt, const QString& cur, const QString& en,
                              const QString& fe, const QString& mv)
{
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("DELETE FROM capital WHERE fund_account = ? AND money_type = ?"));
    q.addBindValue(fa);
    q.addBindValue(mt);
    q.exec();
    q.prepare(QStringLiteral("INSERT INTO capital VALUES (?,?,?,?,?,?)"));
    for (const QString& v : {fa, mt, cur, en, fe, mv})
        q.addBindValue(v);
    q.exec();
    saveBooks();
}

void TradeCounter::addUser(const QString& userNo, const QString& password)
{
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO users VALUES (?,?)"));
    q.addBindValue(userNo);
    q.addBindValue(password);
    q.exec();
}

void TradeCounter::loadNormalAccountOfMargin()
{
    std::optional<Account> m = account(QStringLiteral("2001"));
    if (!m)
        return;
    Account n = *m;
    n.fundAccount = QStringLiteral("2002");
    n.assetType = QStringLiteral("0");
    addAccount(n);
    addStockholder({n.fundAccount, QStringLiteral("1"), QStringLiteral("B0001"), QStringLiteral("S31"), QStringLiteral("沪A"),
                    QStringLiteral("1")});
    addStockholder({n.fundAccount, QStringLiteral("1"), QStringLiteral("B0002"), QStringLiteral("S32"), QStringLiteral("沪A"),
                    QStringLiteral("0")});
    addStockholder({n.fundAccount, QStringLiteral("2"), QStringLiteral("0200001"), QStringLiteral("S41"), QStringLiteral("深A"),
                    QStringLiteral("1")});
    orderBook_->addPosition({n.fundAccount, QStringLiteral("1"), QStringLiteral("B0001"), QStringLiteral("S31"),
                             QStringLiteral("600000"), 3000, 3000, 9.5});
    orderBook_->addPosition({n.fundAccount, QStringLiteral("1"), QStringLiteral("B0002"), QStringLiteral("S32"),
                             QStringLiteral("600036"), 2000, 2000, 28.0});
}

void TradeCounter::loadCulturalCustomer()
{
    std::optional<Account> base = account(QStringLiteral("1001"));
    if (!base)
        return;
    Account c = *base;
    c.fundAccount = QStringLiteral("5001");
    c.clientId = QStringLiteral("C5001");
    c.clientName = QStringLiteral("文交客户");
    c.mobile = QStringLiteral("13800135001");
    addAccount(c);
    addStockholder({c.fundAccount, QStringLiteral("W"), QStringLiteral("W0001"), QStringLiteral("S51"), QStringLiteral("文交所"),
                    QStringLiteral("1")});
    setCapital(c.fundAccount, QStringLiteral("0"), QStringLiteral("60000.00"), QStringLiteral("50000.00"),
               QStringLiteral("50000.00"), QStringLiteral("2600.00"));
    for (const auto& [code, name, price] : {std::tuple{"800101", "青瓷壹号", 10.00}, std::tuple{"800205", "山水长卷", 12.00}}) {
        OrderBook::Security s;
        s.code = QString::fromLatin1(code);
        s.name = QString::fromUtf8(name);
        s.exchangeType = QStringLiteral("W");
        s.price = price;
        s.upPrice = std::round(price * 110) / 100;
        s.downPrice = std::round(price * 90) / 100;
        orderBook_->addSecurity(s);
    }
    orderBook_->addPosition({c.fundAccount, QStringLiteral("W"), QStringLiteral("W0001"), QStringLiteral("S51"),
                             QStringLiteral("800101"), 200, 200, 9.60});
    orderBook_->addPosition({c.fundAccount, QStringLiteral("W"), QStringLiteral("W0001"), QStringLiteral("S51"),
                             QStringLiteral("800205"), 50, 50, 11.40});
}

void TradeCounter::loadDefaultFixture()
{
    Account a;
    a.fundAccount = QStringLiteral("1001");
    a.clientId = QStringLiteral("C1001");
    a.clientName = QStringLiteral("测试客户");
    a.tradePassword = QStringLiteral("111111");
    a.fundPassword = QStringLiteral("333333");
    a.commPassword = QStringLiteral("222222");
    a.idNo = QStringLiteral("110101199001011234");
    a.mobile = QStringLiteral("13800138000");
    a.tokenCode = QStringLiteral("654321");
    addAccount(a);
    Account m = a;
    m.fundAccount = QStringLiteral("2001");
    m.clientId = QStringLiteral("C2001");
    m.assetType = QStringLiteral("1");
    addAccount(m);
    Account o = a;
    o.fundAccount = QStringLiteral("3001");
    o.clientId = QStringLiteral("C3001");
    addAccount(o);
    addStockholder({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0001"), QStringLiteral("S01"),
                    QStringLiteral("沪A"), QStringLiteral("0")});
    addStockholder({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                    QStringLiteral("沪A"), QStringLiteral("1")});
    addStockholder({QStringLiteral("1001"), QStringLiteral("2"), QStringLiteral("0100001"), QStringLiteral("S11"),
                    QString(), QStringLiteral("1")});
    addStockholder({QStringLiteral("2001"), QStringLiteral("1"), QStringLiteral("E0001"), QStringLiteral("S01"),
                    QStringLiteral("沪A"), QStringLiteral("1")});
    addStockholder({QStringLiteral("3001"), QStringLiteral("1"), QStringLiteral("OP0001"), QStringLiteral("S21"),
                    QString(), QStringLiteral("1")});
    setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("100000.00"), QStringLiteral("80000.00"),
               QStringLiteral("70000.00"), QStringLiteral("20000.00"));
    setCapital(QStringLiteral("3001"), QStringLiteral("0"), QStringLiteral("50000.00"), QStringLiteral("50000.00"),
               QStringLiteral("50000.00"), QStringLiteral("0.00"));
    // The credit account's cash, for the orders it places through the order book (new stocks).
    setCapital(QStringLiteral("2001"), QStringLiteral("0"), QStringLiteral("100000.00"), QStringLiteral("100000.00"),
               QStringLiteral("100000.00"), QStringLiteral("0.00"));
    orderBook_->loadDefaultFixture();
    margin_->loadDefaultFixture();
}

std::optional<Answer> TradeCounter::admit(const Request& r, Account* out)
{
    if (std::optional<Answer> a = injected(r))
        return a;
    return checkSession(r, true, out);
}

bool TradeCounter::moveCash(const QString& fa, double enableDelta, double currentDelta)
{
    const std::optional<Capital> c = capitalOf(fa, QStringLiteral("0"));
    if (!c)
        return true;
    const double enable = axp::leadingDouble(c->enable) + enableDelta;
    if (enable < -1e-9)
        return false;
    const QString current = currentDelta == 0 ? c->current : axp::fixedText(axp::leadingDouble(c->current) + currentDelta, 2);
    setCapital(fa, QStringLiteral("0"), current, axp::fixedText(enable, 2),
               axp::fixedText(std::min(axp::leadingDouble(c->fetch), enable), 2), c->marketValue);
    return true;
}

std::optional<TradeCounter::Capital> TradeCounter::capitalOf(const QString& fa, const QString& mt) const
{
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT current_balance, enable_balance, fetch_balance, market_value FROM capital "
                             "WHERE fund_account = ? AND money_type = ?"));
    q.addBindValue(fa);
    q.addBindValue(mt);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return Capital{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

std::vector<TradeCounter::Holder> TradeCounter::holdersOf(const QString& fa) const
{
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT fund_account, exchange_type, stock_account, seat_no, exchange_name, main_flag "
                             "FROM holders WHERE fund_account = ?"));
    q.addBindValue(fa);
    std::vector<Holder> out;
    if (q.exec())
        while (q.next())
            out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString(), q.value(5).toString()});
    return out;
}

std::optional<TradeCounter::Account> TradeCounter::account(const QString& fa) const
{
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT * FROM accounts WHERE fund_account = ?"));
    q.addBindValue(fa);
    if (!q.exec() || !q.next())
        return std::nullopt;
    Account a;
    QString* fields[] = {&a.fundAccount, &a.clientId, &a.clientName, &a.branchNo, &a.tradePassword, &a.fundPassword,
                         &a.commPassword, &a.assetType, &a.clientGroup, &a.idKind, &a.idNo, &a.mobile,
                         &a.requiredSafety, &a.tokenCode, &a.reserveMsg, &a.riskLevel};
    for (int i = 0; i < 16; ++i)
        *fields[i] = q.value(i).toString();
    return a;
}

std::optional<TradeCounter::Account> TradeCounter::lookUp(const QString& input, const QString& contentType,
                                                         const QString& content, int system) const
{
    QSqlQuery q(db_);
    if (input == QLatin1String("6")) {
        q.prepare(system == 103   ? QStringLiteral("SELECT fund_account FROM accounts WHERE client_id = ? ORDER BY asset_type = '1', rowid")
                  : system == 112 ? QStringLiteral("SELECT fund_account FROM accounts WHERE client_id = ? ORDER BY asset_type = '1' DESC, rowid")
                                  : QStringLiteral("SELECT fund_account FROM accounts WHERE client_id = ?"));
        q.addBindValue(content);
    } else if (input == QLatin1String("5")) {
        q.prepare(QStringLiteral("SELECT fund_account FROM holders WHERE stock_account = ? AND exchange_type = ?"));
        q.addBindValue(content);
        q.addBindValue(contentType);
    } else {
        return account(content);
    }
    if (!q.exec() || !q.next())
        return std::nullopt;
    return account(q.value(0).toString());
}

// --- control ------------------------------------------------------------------------------

void TradeCounter::expireTokens()
{
    tokens_.clear();
    for (auto& [fa, s] : sessions_)
        s.token.clear();
}

void TradeCounter::endSessions()
{
    tokens_.clear();
    sessions_.clear();
}

void TradeCounter::setRequiredSafety(const QString& fa, const QString& types)
{
    if (std::optional<Account> a = account(fa)) {
        a->requiredSafety = types;
        store(*a);
    }
}

void TradeCounter::failNext(int system, int function, int errorNo, const QString& info)
{
    failNext_[{system, function}] = {errorNo, info};
}

std::optional<Answer> TradeCounter::injected(const Request& r)
{
    auto it = failNext_.find({r.system, r.function});
    if (it == failNext_.end())
        return std::nullopt;
    const auto [no, info] = it->second;
    failNext_.erase(it);
    return refusal(no, info);
}

void TradeCounter::setTradePassword(const QString& fa, const QString& password)
{
    if (std::optional<Account> a = account(fa)) {
        a->tradePassword = password;
        store(*a);
    }
}

QString TradeCounter::smsCodeFor(const QString& fa) const
{
    auto it = smsCodes_.find(fa);
    return it == smsCodes_.end() ? QString() : it->second;
}

QString TradeCounter::currentToken(const QString& fa) const
{
    auto it = sessions_.find(fa);
    return it == sessions_.end() ? QString() : it->second.token;
}

QString TradeCounter::sessionNoOf(const QString& fa) const
{
    auto it = sessions_.find(fa);
    return it == sessions_.end() ? QString() : it->second.sessionNo;
}

QString TradeCounter::userCodeOf(const QString& fa) const
{
    auto it = sessions_.find(fa);
    return it == sessions_.end() ? QString() : it->second.userCode;
}

QString TradeCounter::passwordOf(const QString& fa, const QString& kind) const
{
    const std::optional<Account> a = account(fa);
    if (!a)
        return QString();
    return kind == QLatin1String("1") ? a->fundPassword : kind == QLatin1String("3") ? a->commPassword : a->tradePassword;
}

QString TradeCounter::reserveMsgOf(const QString& fa) const
{
    const std::optional<Account> a = account(fa);
    return a ? a->reserveMsg : QString();
}

// --- checks --------------------------------------------------------------------------------

std::optional<Answer> TradeCounter::checkSession(const Request& r, bool fundAccountRequired, Account* out) const
{
    const QString token = reserved(r, QStringLiteral("vtk"));
    auto t = tokens_.find(token);
    if (token.isEmpty() || t == tokens_.end())
        return refusal(kErrTokenInvalid, QStringLiteral("会话令牌无效"));
    QString fa = t->second;
    std::optional<Account> a = account(fa);
    // The client holds one token: a customer logged in on both counters (the credit and
    // the normal account of one client number) asks for either with it.
    if (a && fundAccountRequired && val(r, "fund_account") != fa) {
        const std::optional<Account> other = account(val(r, "fund_account"));
        if (other && other->clientId == a->clientId && sessions_.count(other->fundAccount)) {
            fa = other->fundAccount;
            a = other;
        }
    }
    auto s = sessions_.find(fa);
    if (!a || s == sessions_.end())
        return refusal(kErrTokenInvalid, QStringLiteral("会话令牌无效"));
    if (fundAccountRequired && val(r, "fund_account") != fa)
        return refusal(kErrSession, QStringLiteral("资金账号与会话不符"));
    if (val(r, "password") != a->tradePassword)
        return refusal(kErrPassword, QStringLiteral("交易密码错误"));
    if (val(r, "branch_no") != a->branchNo || val(r, "SessionNo") != s->second.sessionNo ||
        val(r, "UserCode") != s->second.userCode)
        return refusal(kErrSession, QStringLiteral("会话信息不符"));
    if (out)
        *out = *a;
    return std::nullopt;
}

// --- login ---------------------------------------------------------------------------------

std::optional<Answer> TradeCounter::login(const Request& r)
{
    ++logins_;
    std::optional<Account> a = lookUp(val(r, "input_content"), val(r, "content_type"), val(r, "account_content"), r.system);
    if (!a)
        return refusal(kErrPassword, QStringLiteral("客户号或密码错误"));
    if (val(r, "password") != a->tradePassword)
        return refusal(kErrPassword, QStringLiteral("客户号或密码错误"));
    const bool renewing = sessions_.count(a->fundAccount) > 0;
    if (!renewing && !a->requiredSafety.isEmpty()) {
        const QString safety = val(r, "entrust_safety");
        const QStringList demanded = a->requiredSafety.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        if (!demanded.contains(safety))
            return refusal(kErrNeedSafety, QStringLiteral("请使用指定的安全认证方式登录"),
                           {QStringLiteral("auth_product_type")}, {a->requiredSafety});
        bool ok = true;
        if (safety == QLatin1String("2"))
            ok = has(r, "commpassword") && val(r, "commpassword") == a->commPassword && val(r, "comm_pwd") == a->commPassword;
        else if (safety == QLatin1String("3"))
            ok = !a->tokenCode.isEmpty() && val(r, "dyn_pwd") == a->tokenCode;
        else if (safety == QLatin1String("6"))
            ok = !smsCodeFor(a->fundAccount).isEmpty() && val(r, "mob_ck_code") == smsCodeFor(a->fundAccount);
        if (!ok)
            return refusal(kErrRefused, QStringLiteral("第二认证信息错误"));
        if (safety == QLatin1String("6"))
            smsCodes_.erase(a->fundAccount); // one login per SMS password
    }
    Session& s = sessions_[a->fundAccount];
    if (s.sessionNo.isEmpty()) {
        s.sessionNo = QStringLiteral("S") + n(++serial_);
        s.userCode = QStringLiteral("U") + a->fundAccount;
    }
    if (!s.token.isEmpty())
        tokens_.erase(s.token);
    s.token = QStringLiteral("vtk-%1-%2==").arg(a->fundAccount).arg(++serial_);
    tokens_[s.token] = a->fundAccount;
    Answer ans = table({QStringLiteral("fund_account"), QStringLiteral("branch_no"), QStringLiteral("client_id"),
                        QStringLiteral("client_name"), QStringLiteral("UserCode"), QStringLiteral("SessionNo"),
                        QStringLiteral("UserParam1"), QStringLiteral("UserParam2"), QStringLiteral("UserParam3"),
                        QStringLiteral("login_date"), QStringLiteral("login_time"), QStringLiteral("user_reserve_mesg"),
                        QStringLiteral("last_mac_addr"), QStringLiteral("last_op_station"),
                        QStringLiteral("last_login_region"), QStringLiteral("content_type"),
                        QStringLiteral("client_rights"), QStringLiteral("valid_flag"), QStringLiteral("corp_risk_level"),
                        QStringLiteral("corp_risklevel_name"), QStringLiteral("corp_end_date"),
                        QStringLiteral("asset_type")},
                       {{a->fundAccount, a->branchNo, a->clientId, a->clientName, s.userCode, s.sessionNo,
                         QStringLiteral("P1-") + a->fundAccount, QStringLiteral("P2-") + a->fundAccount,
                         QStringLiteral("P3-") + a->fundAccount, QStringLiteral("20260101"),
                         QStringLiteral("93005"), a->reserveMsg, QString(), val(r, "op_station"), QStringLiteral("上海"),
                         QStringLiteral("0"), QStringLiteral("kO"), QStringLiteral("0"), a->riskLevel, QString(),
                         QStringLiteral("20271231"), a->assetType}});
    ans.reserved[QStringLiteral("vtk")] = s.token;
    return ans;
}

std::optional<Answer> TradeCounter::modifyPassword(const Request& r)
{
    // The stamp's trade password is replaced by the current password of the kind
    // changed, so the session is checked on token and session numbers only.
    const QString token = reserved(r, QStringLiteral("vtk"));
    auto t = tokens_.find(token);
    if (token.isEmpty() || t == tokens_.end())
        return refusal(kErrTokenInvalid, QStringLiteral("会话令牌无效"));
    std::optional<Account> a = account(t->second);
    auto s = sessions_.find(t->second);
    if (!a || s == sessions_.end() || val(r, "fund_account") != a->fundAccount ||
        val(r, "SessionNo") != s->second.sessionNo || val(r, "UserCode") != s->second.userCode)
        return refusal(kErrSession, QStringLiteral("会话信息不符"));
    const QString kind = val(r, "password_type");
    QString* current = kind == QLatin1String("1") ? &a->fundPassword
                       : kind == QLatin1String("3") ? &a->commPassword
                                                     : &a->tradePassword;
    if (val(r, "old_password") != *current || val(r, "password") != *current)
        return refusal(kErrPassword, QStringLiteral("原密码错误"));
    const QString fresh = val(r, "new_password");
    if (fresh.isEmpty() || fresh != val(r, "new_password_check"))
        return refusal(kErrRefused, QStringLiteral("新密码两次输入不一致"));
    *current = fresh;
    store(*a);
    return table({}, {});
}

std::optional<Answer> TradeCounter::mobileNo(const Request& r)
{
    const std::optional<Account> a = lookUp(val(r, "input_content"), val(r, "content_type"), val(r, "account_content"));
    if (!a)
        return refusal(kErrRefused, QStringLiteral("客户不存在"));
    return table({QStringLiteral("id_kind"), QStringLiteral("mobiletelephone")}, {{a->idKind, a->mobile}});
}

std::optional<Answer> TradeCounter::specialVerify(const Request& r)
{
    const std::optional<Account> a = lookUp(val(r, "input_content"), val(r, "content_type"), val(r, "account_content"));
    if (!a || val(r, "password") != a->tradePassword)
        return refusal(kErrPassword, QStringLiteral("客户号或密码错误"));
    if (val(r, "id_no") != a->idNo || val(r, "mobiletelephone") != a->mobile ||
        (val(r, "id_kind") != a->idKind && !(a->idKind == QLatin1String("0") && val(r, "id_kind") == QLatin1String("0"))))
        return refusal(kErrRefused, QStringLiteral("证件信息不符"));
    return table({QStringLiteral("fund_account"), QStringLiteral("client_id"), QStringLiteral("branch_no")},
                 {{a->fundAccount, a->clientId, a->branchNo}});
}

std::optional<Answer> TradeCounter::otcChecked(const Request& r) const
{
    const std::optional<Account> a = account(val(r, "fund_account"));
    if (!a || !sessions_.count(a->fundAccount) || val(r, "password") != a->tradePassword)
        return refusal(kErrPassword, QStringLiteral("客户号或密码错误"));
    if (val(r, "client_id") != a->clientId)
        return refusal(kErrRefused, QStringLiteral("客户号与资金账号不符"));
    return std::nullopt;
}

std::optional<Answer> TradeCounter::otcLogin(const Request& r)
{
    if (std::optional<Answer> refused = otcChecked(r))
        return refused;
    const QString fa = val(r, "fund_account");
    return table({QStringLiteral("fund_account"), QStringLiteral("UserParam2"), QStringLiteral("UserParam3")},
                 {{fa, QStringLiteral("OTC-") + fa, QStringLiteral("5003")}});
}

std::optional<Answer> TradeCounter::otcAccounts(const Request& r)
{
    if (std::optional<Answer> refused = otcChecked(r))
        return refused;
    const QString fa = val(r, "fund_account");
    return table({QStringLiteral("secum_account"), QStringLiteral("trade_account"), QStringLiteral("ta_code"),
                  QStringLiteral("stock_account")},
                 {{QStringLiteral("S") + fa, QStringLiteral("T") + fa, QStringLiteral("98"), QString()}});
}

std::optional<Answer> TradeCounter::smsGenerate(const Request& r)
{
    const std::optional<Account> a = account(val(r, "fund_account"));
    if (!a || val(r, "client_id") != a->clientId || val(r, "mobiletelephone") != a->mobile ||
        val(r, "entrust_safety") != QLatin1String("6"))
        return refusal(kErrRefused, QStringLiteral("短信密码申请被拒绝"));
    const QString code = n(100000 + (++serial_ * 7919 + axp::leadingInteger(a->fundAccount)) % 900000);
    smsCodes_[a->fundAccount] = code;
    return table({}, {});
}

// --- queries ---------------------------------------------------------------------------------

std::optional<Answer> TradeCounter::stockholders(const Request& r)
{
    Account a;
    if (auto refused = checkSession(r, true, &a))
        return refused;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT exchange_type, stock_account, seat_no, exchange_name, main_flag FROM holders "
                             "WHERE fund_account = ? ORDER BY rowid"));
    q.addBindValue(a.fundAccount);
    q.exec();
    const bool margin = r.system == 112;
    QList<QStringList> rows;
    while (q.next()) {
        const auto agreement = [&](char board) {
            return agreementStatus ? agreementStatus(q.value(1).toString(), board) : QStringLiteral("0");
        };
        const QString rights = holderRights ? holderRights(q.value(1).toString()) : QStringLiteral("0");
        QStringList row{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        a.fundAccount, QStringLiteral("0"), rights, agreement('z'), agreement('s')};
        if (!margin)
            row << q.value(4).toString();
        rows << row;
    }
    QStringList cols{QStringLiteral("exchange_type"), QStringLiteral("stock_account"), QStringLiteral("seat_no"),
                     QStringLiteral("exchange_name"), QStringLiteral("fund_account"), QStringLiteral("holder_kind"),
                     QStringLiteral("holder_rights"), QStringLiteral("delist_agreement_status"),
                     QStringLiteral("risk_agreement_status")};
    if (!margin)
        cols << QStringLiteral("main_flag");
    Answer ans = table(cols, rows);
    if (rows.isEmpty())
        ans.rows.clear();
    return ans;
}

std::optional<Answer> TradeCounter::optionAccounts(const Request& r)
{
    Account a;
    if (auto refused = checkSession(r, true, &a))
        return refused;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT exchange_type, stock_account, seat_no FROM holders WHERE fund_account = ?"));
    q.addBindValue(a.fundAccount);
    q.exec();
    QList<QStringList> rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return table({QStringLiteral("exchange_type"), QStringLiteral("option_account"), QStringLiteral("seat_no")}, rows);
}

std::optional<Answer> TradeCounter::optionFundAccounts(const Request& r)
{
    Account a;
    if (auto refused = checkSession(r, false, &a))
        return refused;
    if (!optionFundRows_.isEmpty())
        return table({QStringLiteral("main_flag"), QStringLiteral("asset_prop"), QStringLiteral("fund_account")}, optionFundRows_);
    return table({QStringLiteral("main_flag"), QStringLiteral("asset_prop"), QStringLiteral("fund_account")},
                 {{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1001")},
                  {QStringLiteral("1"), QStringLiteral("B"), a.fundAccount}});
}

// The renminbi market value follows the book's positions at the moving prices, so the capital
// answer agrees with the positions list; other currencies keep the stored figure.
QString TradeCounter::marketValue(const QString& fundAccount, const QString& moneyType, const QString& stored) const
{
    if (moneyType != QLatin1String("0") || !orderBook_)
        return stored;
    const std::optional<double> mv = orderBook_->marketValueOf(fundAccount);
    return mv ? axp::fixedText(*mv, 2) : stored;
}

std::optional<Answer> TradeCounter::capital(const Request& r)
{
    Account a;
    if (auto refused = checkSession(r, true, &a))
        return refused;
    if (wantsTitles(r)) {
        // The money pages' generic query: every currency of the account ("" = all), titled.
        const QString asked = val(r, "money_type");
        QSqlQuery all(db_);
        all.prepare(QStringLiteral("SELECT money_type, current_balance, enable_balance, fetch_balance, market_value "
                                   "FROM capital WHERE fund_account = ? AND (? = '' OR money_type = ?) "
                                   "ORDER BY money_type"));
        all.addBindValue(a.fundAccount);
        all.addBindValue(asked);
        all.addBindValue(asked);
        all.exec();
        QList<QueryRow> rows;
        while (all.next()) {
            const QString type = all.value(0).toString();
            const double cur = axp::leadingDouble(all.value(1).toString());
            const QString mvText = marketValue(a.fundAccount, type, all.value(4).toString());
            const double mv = axp::leadingDouble(mvText);
            rows.append(QueryRow{{QStringLiteral("money_type"), type},
                         {QStringLiteral("money_name"), type == QLatin1String("1")   ? QStringLiteral("美元")
                                                        : type == QLatin1String("2") ? QStringLiteral("港币")
                                                                                     : QStringLiteral("人民币")},
                         {QStringLiteral("current_balance"), all.value(1).toString()},
                         {QStringLiteral("enable_balance"), all.value(2).toString()},
                         {QStringLiteral("fetch_balance"), all.value(3).toString()},
                         {QStringLiteral("market_value"), mvText},
                         {QStringLiteral("asset_balance"), axp::fixedText(cur + mv, 2)},
                         {QStringLiteral("fund_balance"), all.value(1).toString()},
                         {QStringLiteral("fund_account"), a.fundAccount}});
        }
        return titledAnswer(r, querySchema(405), rows);
    }
    const QString mt = val(r, "money_type").isEmpty() ? QStringLiteral("0") : val(r, "money_type");
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT current_balance, enable_balance, fetch_balance, market_value FROM capital "
                             "WHERE fund_account = ? AND money_type = ?"));
    q.addBindValue(a.fundAccount);
    q.addBindValue(mt);
    q.exec();
    QStringList row{mt, QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                    QStringLiteral("0.00")};
    if (q.next()) {
        const double cur = axp::leadingDouble(q.value(0).toString());
        const QString mvText = marketValue(a.fundAccount, mt, q.value(3).toString());
        const double mv = axp::leadingDouble(mvText);
        row = {mt, axp::fixedText(cur + mv, 2), q.value(0).toString(), q.value(1).toString(),
               q.value(2).toString(), mvText};
    }
    return table({QStringLiteral("money_type"), QStringLiteral("asset_balance"), QStringLiteral("current_balance"),
                  QStringLiteral("enable_balance"), QStringLiteral("fetch_balance"), QStringLiteral("market_value")},
                 {row});
}

std::optional<Answer> TradeCounter::clientInfo(const Request& r)
{
    Account a;
    if (auto refused = checkSession(r, true, &a))
        return refused;
    return table({QStringLiteral("client_group"), QStringLiteral("client_name"), QStringLiteral("id_kind"),
                  QStringLiteral("id_no"), QStringLiteral("mobiletelephone"), QStringLiteral("account_data"),
                  QStringLiteral("organ_prop")},
                 {{a.clientGroup, a.clientName, a.idKind, a.idNo, a.mobile,
                   accountData ? accountData(a.fundAccount) : QStringLiteral("O"), QStringLiteral("0")}});
}

std::optional<Answer> TradeCounter::risk(const Request& r)
{
    Account a;
    if (auto refused = checkSession(r, true, &a))
        return refused;
    return riskOf(a);
}

std::optional<Answer> TradeCounter::editionRisk(const Request& r)
{
    // No token on the edition's counter: the account and its trade password decide.
    const std::optional<Account> a = account(val(r, "fund_account"));
    if (!a || val(r, "password") != a->tradePassword)
        return refusal(kErrPassword, QStringLiteral("资金账号或交易密码错误"));
    return riskOf(*a);
}

Answer TradeCounter::riskOf(const Account& a) const
{
    return table({QStringLiteral("valid_flag"), QStringLiteral("valid_date"), QStringLiteral("client_risklevel"),
                  QStringLiteral("client_risklevel_name")},
                 {{QStringLiteral("1"), QStringLiteral("20271231"), a.riskLevel, riskLevelName(a.riskLevel)}});
}

std::optional<Answer> TradeCounter::entrust(const Request& r)
{
    if (auto refused = checkSession(r, true, nullptr))
        return refused;
    return table({QStringLiteral("entrust_no")}, {{n(nextEntrust_++)}});
}

// New-stock allotments of the day: one not allotted, two allotted.
std::optional<Answer> TradeCounter::allotments(const Request& r)
{
    if (auto refused = checkSession(r, true, nullptr))
        return refused;
    return table({QStringLiteral("stock_code"), QStringLiteral("stock_name"), QStringLiteral("ipo_pacancel_amount"),
                  QStringLiteral("ipo_lucky_amount")},
                 {{QStringLiteral("732001"), QStringLiteral("甲新股"), QStringLiteral("0"), QStringLiteral("0")},
                  {QStringLiteral("732002"), QStringLiteral("乙新股"), QStringLiteral("1"), QStringLiteral("500")},
                  {QStringLiteral("002999"), QStringLiteral("丙新股"), QStringLiteral("2"), QStringLiteral("1000")}});
}

std::optional<Answer> TradeCounter::simpleChecked(const Request& r)
{
    if (auto refused = checkSession(r, true, nullptr))
        return refused;
    return table({}, {});
}

std::optional<Answer> TradeCounter::reservedEcho(const Request& r)
{
    Account a;
    if (auto refused = checkSession(r, true, &a))
        return refused;
    a.reserveMsg = val(r, "user_reserve_mesg");
    store(a);
    return table({}, {});
}

std::optional<Answer> TradeCounter::userLogin(const Request& r)
{
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT password FROM users WHERE user_no = ?"));
    q.addBindValue(val(r, "vc_user_no"));
    if (!q.exec() || !q.next() || q.value(0).toString() != val(r, "vc_passwords"))
        return refusal(kErrPassword, QStringLiteral("用户账号或密码错误"));
    return table({}, {});
}

} // namespace axpeer
