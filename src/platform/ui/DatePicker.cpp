#include "platform/ui/DatePicker.h"
#include "platform/Clock.h"
#include "platform/ui/Text.h"

#include <QPainter>

namespace axp {

DatePicker::DatePicker(const Rect& frame, View* superview) : Control(frame, superview) {
    setBackgroundColor(Qt::white);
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

void DatePicker::drawRect(QPainter& p, const Rect&) {
    QStringList parts;
    const QDate day = date_.date();
    const QTime time = date_.time();
    if (mode_ != DatePickerMode::Time)
        parts << QStringLiteral("%1年").arg(day.year()) << QStringLiteral("%1月").arg(day.month())
              << QStringLiteral("%1日").arg(day.day());
    if (mode_ != DatePickerMode::Date)
        parts << QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0'))
              << QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
    const QFont font = Font::systemFont(20);
    const qreal w = width() / std::max<qsizetype>(1, parts.size());
    const qreal h = 32, y = (height() - h) / 2;
    for (int i = 0; i < parts.size(); ++i)
        drawText(p, parts[i], Rect(i * w, y + (h - Font::lineHeight(font)) / 2, w, h), font, Qt::black,
                 LineBreakMode::Clip, TextAlignment::Center, 1);
    p.setPen(QPen(QColor(0xc8, 0xc7, 0xcc), 0.5));
    p.drawLine(QPointF(0, y), QPointF(width(), y));
    p.drawLine(QPointF(0, y + h), QPointF(width(), y + h));
}

} // namespace axp
