#pragma once
// The price ticks of the Hong Kong market as the connect counter gives them (7761,
// spread type "2"): rows of a price range [begin_price, end_price) with its step_price
// and the table's upper_limit_price. The order page asks the table once and then chooses
// the tick of every typed price from memory; the minus and plus buttons step the price
// by it. The 9:00-9:15 rule of enhanced limit orders is judged here too, on Beijing time.
#include <QDateTime>
#include <QList>
#include <QString>

namespace ax {

class AxTablePacket;

class AxHKTickTable {
public:
    struct Row {
        QString begin, end, upper, step;
    };

    AxHKTickTable() = default;
    explicit AxHKTickTable(QList<Row> rows) : rows_(std::move(rows)) {}
    // The records of a 7761 answer (its name row skipped).
    static AxHKTickTable fromAnswer(AxTablePacket& answer);

    bool isEmpty() const { return rows_.isEmpty(); }
    const QList<Row>& rows() const { return rows_; }

    // The tick of `price`: the step text of the range that holds it (a later matching row
    // wins); at or above the last row's upper limit, the largest step of the table (at
    // least 0.01) written with "%f"; otherwise `current` stays.
    QString tickFor(double price, const QString& current) const;

    // One tick down or up from `price` ("%.3f"): the step is the tick, at least 0.001
    // (so 0.001 without a table); minus never goes below one step. A step down out of
    // the price's range lands on the highest price of the range below on that range's
    // own grid (20.000 - 0.05 is 19.980 where the grid below 20 is 0.02): the exchange
    // refuses a price off its grid.
    QString stepped(double price, const QString& tick, bool up) const;

    // The enhanced limit warning applies: 9:00:00 to 9:15:59 in Beijing, whatever the
    // device's own zone.
    static bool inOpeningWarning(const QDateTime& now);

private:
    // The row whose range holds `price`, or none.
    const Row* rangeOf(double price) const;
    QList<Row> rows_;
};

} // namespace ax
