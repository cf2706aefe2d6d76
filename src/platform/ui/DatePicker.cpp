#include "platform/ui/DatePicker.h"
#include "platform/Clock.h"
#include "platform/ui/Text.h"

#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace axp {

namespace {
// A finger that moves less than this taps.
constexpr qreal kTapSlop = 6;
// Years a wheel offers without limits.
constexpr int kFirstYear = 1900, kLastYear = 2100;
} // namespace

DatePicker::DatePicker(const Rect& frame, View* superview) : Control(frame, superview) {
    setBackgroundColor(Qt::white);
    setClipsToBounds(true);
    date_ = Clock::current().wallNow().toLocalTime();
}

QDateTime DatePicker::clamp(const QDateTime& d) const {
    QDateTime out = d;
    if (min_ && out < *min_) out = *min_;
    if (max_ && out > *max_) out = *max_;
    return out;
}

void DatePicker::setDate(const QDateTime& d, bool) {
    date_ = clamp(d);
    update();
}

void DatePicker::setMinimumDate(const std::optional<QDateTime>& d) {
    min_ = d;
    date_ = clamp(date_);
    update();
}

void DatePicker::setMaximumDate(const std::optional<QDateTime>& d) {
    max_ = d;
    date_ = clamp(date_);
    update();
}

void DatePicker::userSetDate(const QDateTime& d) {
    const QDateTime next = clamp(d);
    const bool changed = next != date_;
    date_ = next;
    update();
    if (changed) sendActionsForControlEvents(ControlEventValueChanged);
}

QList<DatePicker::Column> DatePicker::columns() const {
    QList<Column> out;
    if (mode_ != DatePickerMode::Time) out << Column::Year << Column::Month << Column::Day;
    if (mode_ != DatePickerMode::Date) out << Column::Hour << Column::Minute;
    return out;
}

std::pair<qreal, qreal> DatePicker::columnSpan(int column) const {
    const qreal w = width() / std::max<qsizetype>(1, columns().size());
    return {column * w, w};
}

int DatePicker::columnAt(qreal x) const {
    const int n = int(columns().size());
    if (n == 0 || width() <= 0) return -1;
    return std::clamp(int(x / (width() / n)), 0, n - 1);
}

int DatePicker::valueOf(Column c) const {
    const QDate day = date_.date();
    const QTime time = date_.time();
    switch (c) {
    case Column::Year: return day.year();
    case Column::Month: return day.month();
    case Column::Day: return day.day();
    case Column::Hour: return time.hour();
    case Column::Minute: return time.minute();
    }
    return 0;
}

std::pair<int, int> DatePicker::range(Column c) const {
    switch (c) {
    case Column::Year: {
        const int y = date_.date().year();
        return {std::min(y, min_ ? min_->date().year() : kFirstYear), std::max(y, max_ ? max_->date().year() : kLastYear)};
    }
    case Column::Month: return {1, 12};
    case Column::Day: return {1, std::max(1, date_.date().daysInMonth())};
    case Column::Hour: return {0, 23};
    case Column::Minute: return {0, 59};
    }
    return {0, 0};
}

QString DatePicker::rowText(int column, int offset) const {
    const QList<Column> cols = columns();
    if (column < 0 || column >= cols.size() || !date_.isValid()) return QString();
    const Column c = cols[column];
    const auto [lo, hi] = range(c);
    const int v = valueOf(c) + offset;
    if (v < lo || v > hi) return QString();
    switch (c) {
    case Column::Year: return QStringLiteral("%1年").arg(v);
    case Column::Month: return QStringLiteral("%1月").arg(v);
    case Column::Day: return QStringLiteral("%1日").arg(v);
    case Column::Hour:
    case Column::Minute: return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    }
    return QString();
}

void DatePicker::turn(int column, int rows) {
    const QList<Column> cols = columns();
    if (column < 0 || column >= cols.size() || rows == 0 || !date_.isValid()) return;
    const Column c = cols[column];
    const auto [lo, hi] = range(c);
    const int v = std::clamp(valueOf(c) + rows, lo, hi);
    QDate day = date_.date();
    QTime time = date_.time();
    auto dayIn = [](int y, int m, int d) { return QDate(y, m, std::min(d, QDate(y, m, 1).daysInMonth())); };
    switch (c) {
    case Column::Year: day = dayIn(v, day.month(), day.day()); break;
    case Column::Month: day = dayIn(day.year(), v, day.day()); break;
    case Column::Day: day = QDate(day.year(), day.month(), v); break;
    case Column::Hour: time = QTime(v, time.minute(), time.second()); break;
    case Column::Minute: time = QTime(time.hour(), v, time.second()); break;
    }
    QDateTime next = date_;
    next.setDate(day);
    next.setTime(time);
    userSetDate(next);
}

void DatePicker::touchesBegan(const TouchSet& touches) {
    if (touches.isEmpty()) return;
    const Point p = touches.first().locationInView(this);
    dragColumn_ = columnAt(p.x());
    dragStart_ = p.y();
    dragOffset_ = 0;
    dragMoved_ = false;
}

void DatePicker::touchesMoved(const TouchSet& touches) {
    if (touches.isEmpty() || dragColumn_ < 0) return;
    dragOffset_ = touches.first().locationInView(this).y() - dragStart_;
    if (std::abs(dragOffset_) > kTapSlop) dragMoved_ = true;
    update();
}

void DatePicker::touchesEnded(const TouchSet& touches) {
    const int column = dragColumn_;
    dragColumn_ = -1;
    if (touches.isEmpty() || column < 0) return;
    const Point p = touches.first().locationInView(this);
    const qreal offset = p.y() - dragStart_;
    dragOffset_ = 0;
    int rows = 0;
    if (dragMoved_ || std::abs(offset) > kTapSlop) {
        // Rows follow the finger: dragging up brings the later rows to the band.
        rows = int(std::lround(-offset / kRowHeight));
    } else {
        rows = int(std::floor((p.y() - bandTop()) / kRowHeight));
    }
    if (rows != 0) turn(column, rows);
    update();
}

void DatePicker::touchesCancelled(const TouchSet&) {
    dragColumn_ = -1;
    dragOffset_ = 0;
    update();
}

void DatePicker::wheelEvent(QWheelEvent* e) {
    e->accept();
    const int column = columnAt(e->position().x());
    wheelRemainder_ += e->angleDelta().y();
    // One notch (15 degrees, 120 eighths) a row; turning the wheel away shows later rows.
    const int rows = wheelRemainder_ / 120;
    wheelRemainder_ -= rows * 120;
    if (rows != 0) turn(column, -rows);
}

void DatePicker::drawRect(QPainter& p, const Rect&) {
    const QFont font = Font::systemFont(20);
    const qreal h = kRowHeight, mid = bandTop();
    const int n = int(columns().size());
    for (int c = 0; c < n; ++c) {
        const auto [x, w] = columnSpan(c);
        const qreal shift = c == dragColumn_ ? dragOffset_ : 0;
        const int reach = int(std::ceil((mid + std::abs(shift)) / h)) + 1;
        for (int k = -reach; k <= reach; ++k) {
            const QString t = rowText(c, k);
            if (t.isEmpty()) continue;
            const Rect cell(x + 2, mid + k * h + shift, w - 4, h);
            const QColor colour = k == 0 && shift == 0 ? QColor(Qt::black) : QColor(0x9a, 0x9a, 0x9a);
            drawText(p, t, cell.adjusted(0, (h - Font::lineHeight(font)) / 2, 0, 0), font, colour,
                     LineBreakMode::Clip, TextAlignment::Center, 1);
        }
    }
    p.setPen(QPen(QColor(0xc8, 0xc7, 0xcc), 0.5));
    p.drawLine(QPointF(0, mid), QPointF(width(), mid));
    p.drawLine(QPointF(0, mid + h), QPointF(width(), mid + h));
}

} // namespace axp
