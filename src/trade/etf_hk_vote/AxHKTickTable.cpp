#include "trade/etf_hk_vote/AxHKTickTable.h"

#include "network/AxTablePacket.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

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

const AxHKTickTable::Row* AxHKTickTable::rangeOf(double price) const
{
    const Row* found = nullptr;
    for (const Row& r : rows_)
        if (axp::leadingDouble(r.begin) <= price && price < axp::leadingDouble(r.end))
            found = &r; // a later matching row wins, as for the tick
    return found;
}

QString AxHKTickTable::stepped(double price, const QString& tick, bool up) const
{
    const double step = std::max(0.001, axp::leadingDouble(tick));
    double next = up ? price + step : price - step;
    if (!up) {
        const Row* from = rangeOf(price);
        const Row* below = rangeOf(next);
        if (from && below && below != from) {
            // In thousandths, the prices' own places: the grid of the range below is its
            // begin plus whole steps, strictly below both the price and that range's end.
            const auto milli = [](double v) { return std::llround(v * 1000.0); };
            const long long begin = milli(axp::leadingDouble(below->begin));
            const long long gridStep = milli(axp::leadingDouble(below->step));
            const long long limit = std::min(milli(price), milli(axp::leadingDouble(below->end)));
            if (gridStep > 0 && limit > begin)
                next = double(begin + (limit - begin - 1) / gridStep * gridStep) / 1000.0;
        }
    }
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
