#pragma once
// The books of the stock counter kept in an SQLite file, so that a peer started again
// serves the day as it was left: the order book's orders, deals and positions with its
// next order number, every account's capital, the margin counter's books, and the
// exchange day (Beijing time) they belong to, and beside them the business desks' days
// (KeptDay.h) by name. The whole state is written at once, in one transaction, after each
// change; a state the file holds already is not written again.
#include "peer/trade/OrderBook.h"

#include <QSqlDatabase>
#include <map>
#include <optional>
#include <vector>

namespace axpeer {

class BookStore {
public:
    struct CapitalRow {
        QString fundAccount, moneyType, current, enable, fetch, marketValue;
    };
    struct State {
        QString day; // yyyyMMdd
        OrderBook::Snapshot book;
        std::vector<CapitalRow> capital;
        // The books of the other counters and desks kept beside (the margin counter's, the
        // repo desk's, ...), by name.
        std::map<QString, QByteArray> kept;
    };

    explicit BookStore(const QString& path);
    ~BookStore();
    BookStore(const BookStore&) = delete;
    BookStore& operator=(const BookStore&) = delete;

    bool isOpen() const { return db_.isOpen(); }
    // The state written last, or nothing when the file holds none.
    std::optional<State> load() const;
    bool save(const State& state);

private:
    // The state as last written, in the form it is compared in.
    static QByteArray fingerprint(const State& s);
    QString connection_;
    QSqlDatabase db_;
    QByteArray written_;
};

} // namespace axpeer
