#include "peer/trade/BookStore.h"

#include <QDataStream>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace axpeer {

BookStore::BookStore(const QString& path)
{
    connection_ = QStringLiteral("axpeer-books-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(path);
    if (!db_.open())
        return;
    QSqlQuery q(db_);
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS meta (day TEXT, next_entrust INTEGER)"));
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS positions (fund_account TEXT, exchange_type TEXT, stock_account TEXT, "
                          "seat TEXT, code TEXT, current_amount INTEGER, enable_amount INTEGER, cost_price REAL)"));
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS orders (entrust_no INTEGER, fund_account TEXT, exchange_type TEXT, "
                          "stock_account TEXT, seat TEXT, code TEXT, bs TEXT, prop TEXT, date TEXT, time TEXT, price REAL, "
                          "amount INTEGER, business_amount INTEGER, business_balance REAL, status TEXT, frozen_funds REAL, "
                          "to_seat TEXT)"));
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS deals (entrust_no INTEGER, fund_account TEXT, exchange_type TEXT, "
                          "stock_account TEXT, code TEXT, bs TEXT, time TEXT, price REAL, amount INTEGER)"));
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS capital (fund_account TEXT, money_type TEXT, current_balance TEXT, "
                          "enable_balance TEXT, fetch_balance TEXT, market_value TEXT)"));
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS kept (name TEXT, data BLOB)"));
}

BookStore::~BookStore()
{
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

std::optional<BookStore::State> BookStore::load() const
{
    if (!db_.isOpen())
        return std::nullopt;
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("SELECT day, next_entrust FROM meta")) || !q.next())
        return std::nullopt;
    State s;
    s.day = q.value(0).toString();
    s.book.nextEntrust = q.value(1).toInt();
    q.exec(QStringLiteral("SELECT * FROM positions"));
    while (q.next())
        s.book.positions.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                    q.value(4).toString(), q.value(5).toLongLong(), q.value(6).toLongLong(),
                                    q.value(7).toDouble()});
    q.exec(QStringLiteral("SELECT * FROM orders ORDER BY entrust_no"));
    while (q.next()) {
        OrderBook::Order o;
        o.entrustNo = q.value(0).toInt();
        o.fundAccount = q.value(1).toString();
        o.exchangeType = q.value(2).toString();
        o.stockAccount = q.value(3).toString();
        o.seat = q.value(4).toString();
        o.code = q.value(5).toString();
        o.bs = q.value(6).toString();
        o.prop = q.value(7).toString();
        o.date = q.value(8).toString();
        o.time = q.value(9).toString();
        o.price = q.value(10).toDouble();
        o.amount = q.value(11).toLongLong();
        o.businessAmount = q.value(12).toLongLong();
        o.businessBalance = q.value(13).toDouble();
        o.status = q.value(14).toString();
        o.frozenFunds = q.value(15).toDouble();
        o.toSeat = q.value(16).toString();
        s.book.orders.push_back(o);
    }
    q.exec(QStringLiteral("SELECT * FROM deals"));
    while (q.next())
        s.book.deals.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toDouble(),
                                q.value(8).toLongLong()});
    q.exec(QStringLiteral("SELECT * FROM capital"));
    while (q.next())
        s.capital.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString(), q.value(5).toString()});
    q.exec(QStringLiteral("SELECT name, data FROM kept"));
    while (q.next())
        s.kept[q.value(0).toString()] = q.value(1).toByteArray();
    return s;
}

QByteArray BookStore::fingerprint(const State& s)
{
    QByteArray out;
    QDataStream d(&out, QIODevice::WriteOnly);
    d << s.day << s.book.nextEntrust;
    for (const OrderBook::Position& p : s.book.positions)
        d << p.fundAccount << p.exchangeType << p.stockAccount << p.seat << p.code << p.current << p.enable << p.costPrice;
    for (const OrderBook::Order& o : s.book.orders)
        d << o.entrustNo << o.fundAccount << o.exchangeType << o.stockAccount << o.seat << o.code << o.bs << o.prop << o.date
          << o.time << o.price << o.amount << o.businessAmount << o.businessBalance << o.status << o.frozenFunds << o.toSeat;
    for (const OrderBook::Deal& x : s.book.deals)
        d << x.entrustNo << x.fundAccount << x.exchangeType << x.stockAccount << x.code << x.bs << x.time << x.price << x.amount;
    for (const CapitalRow& c : s.capital)
        d << c.fundAccount << c.moneyType << c.current << c.enable << c.fetch << c.marketValue;
    for (const auto& [name, data] : s.kept)
        d << name << data;
    return out;
}

bool BookStore::save(const State& s)
{
    QByteArray seen = fingerprint(s);
    if (!written_.isEmpty() && seen == written_)
        return true;
    if (!db_.isOpen() || !db_.transaction())
        return false;
    QSqlQuery q(db_);
    for (const char* table : {"meta", "positions", "orders", "deals", "capital", "kept"})
        q.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    auto insert = [&](const QString& sql, const QVariantList& values) {
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec();
    };
    bool ok = insert(QStringLiteral("INSERT INTO meta VALUES (?,?)"), {s.day, s.book.nextEntrust});
    for (const OrderBook::Position& p : s.book.positions)
        ok = insert(QStringLiteral("INSERT INTO positions VALUES (?,?,?,?,?,?,?,?)"),
                    {p.fundAccount, p.exchangeType, p.stockAccount, p.seat, p.code, p.current, p.enable, p.costPrice}) && ok;
    for (const OrderBook::Order& o : s.book.orders)
        ok = insert(QStringLiteral("INSERT INTO orders VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                    {o.entrustNo, o.fundAccount, o.exchangeType, o.stockAccount, o.seat, o.code, o.bs, o.prop, o.date, o.time,
                     o.price, o.amount, o.businessAmount, o.businessBalance, o.status, o.frozenFunds, o.toSeat}) && ok;
    for (const OrderBook::Deal& d : s.book.deals)
        ok = insert(QStringLiteral("INSERT INTO deals VALUES (?,?,?,?,?,?,?,?,?)"),
                    {d.entrustNo, d.fundAccount, d.exchangeType, d.stockAccount, d.code, d.bs, d.time, d.price, d.amount}) && ok;
    for (const CapitalRow& c : s.capital)
        ok = insert(QStringLiteral("INSERT INTO capital VALUES (?,?,?,?,?,?)"),
                    {c.fundAccount, c.moneyType, c.current, c.enable, c.fetch, c.marketValue}) && ok;
    for (const auto& [name, data] : s.kept)
        ok = insert(QStringLiteral("INSERT INTO kept VALUES (?,?)"), {name, data}) && ok;
    if (!ok || !db_.commit()) {
        db_.rollback();
        written_.clear();
        return false;
    }
    written_ = std::move(seen);
    return true;
}

} // namespace axpeer
