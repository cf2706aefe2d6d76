#include "trade/etf_hk_vote/AxHKTickTable.h"

#include "network/AxTablePacket.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"

#include <QTimeZone>
#include <algorithm>

namespace ax {

AxHKTickTable AxHKTickTable::fromAnswer(AxTablePacket& answer)
{
    QList<Row> rows;
    const int count = answer.getRowCount();
    for (int i = 1; i < count; ++i) {
        answer.locateRow(i);
        auto cell = [&](const char* column) { return answer.getStringValue(QString::fromLatin1(column)).value_or(QString()); };
        rows.append(Row{cell("begin_price"), cell("end_price"), cell("upper_limit_price"), cell("step_price")});
    }
    return AxHKTickTable(std::move(rows));
}

QString AxHKTickTable::tickFor(double price, const QString& current) const
{
    if (rows_.isEmpty())
        return current;
    double largest = 0.01;
    std::optional<QString> matched;
    for (const Row& r : rows_) {
        largest = std::max(largest, axp::leadingDouble(r.step));
        if (axp::leadingDouble(r.begin) <= price && price < axp::leadingDouble(r.end))
            matched = r.step;
    }
    if (matched)
        return *matched;
    // A table without an upper limit ends where its last range ends.
    const Row& last = rows_.last();
    const double upper = axp::leadingDouble(last.upper.isEmpty() ? last.end : last.upper);
    if (price >= upper)
        return axp::fixedText(largest, 6);
    return current;
}

QString AxHKTickTable::stepped(double price, const QString& tick, bool up)
{
    const double step = std::max(0.001, axp::leadingDouble(tick));
    double next = up ? price + step : price - step;
    if (!up && next < step)
        next = step;
    return axp::fixedText(next, 3);
}

bool AxHKTickTable::inOpeningWarning(const QDateTime& now)
{
    const QTime t = now.toTimeZone(axp::exchangeTimeZone()).time();
    return t.hour() == 9 && t.minute() <= 15;
}

} // namespace ax
