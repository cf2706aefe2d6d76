#pragma once
// A date picker: a date (and time) value kept within an optional minimum and
// maximum, drawn as wheels - year, month and day columns in date mode, hour and
// minute in time mode, all five for date and time - each showing its chosen row in
// the middle band with the rows before and after it above and below.
//
// Code sets the date silently; a user's change sends value-changed. A user turns a
// wheel by dragging it (the rows follow the finger; on release the wheel settles on the
// row nearest the band), by the mouse wheel over it (one row a notch) or by tapping a
// row above or below the band (that row comes to the band). A day the new month does
// not have becomes its last day; the result is kept within the limits.
#include "platform/ui/Control.h"

#include <QDateTime>
#include <optional>

namespace axp {

enum class DatePickerMode { Time = 0, Date = 1, DateAndTime = 2 };

class DatePicker : public Control {
    Q_OBJECT
public:
    explicit DatePicker(const Rect& frame = Rect(), View* superview = nullptr);

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode m) { mode_ = m; update(); }
    QDateTime date() const { return date_; }
    void setDate(const QDateTime& d, bool animated = false);
    std::optional<QDateTime> minimumDate() const { return min_; }
    void setMinimumDate(const std::optional<QDateTime>& d);
    std::optional<QDateTime> maximumDate() const { return max_; }
    void setMaximumDate(const std::optional<QDateTime>& d);

    // The user turns the wheels to `d` (kept within the limits); value-changed follows.
    void userSetDate(const QDateTime& d);

    // The wheels: what each column holds, its left edge and width in this view, the
    // height of a row and the top of the middle band.
    enum class Column { Year, Month, Day, Hour, Minute };
    QList<Column> columns() const;
    std::pair<qreal, qreal> columnSpan(int column) const;
    static constexpr qreal kRowHeight = 32;
    qreal bandTop() const { return (height() - kRowHeight) / 2; }
    // The text of the row `offset` rows after the chosen one of `column` (0: the band's),
    // empty when the wheel has no such row.
    QString rowText(int column, int offset) const;
    // The user turns `column` by `rows` (negative: towards earlier values).
    void turn(int column, int rows);

    void drawRect(QPainter& p, const Rect& rect) override;
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

protected:
    void wheelEvent(QWheelEvent* e) override;

private:
    QDateTime clamp(const QDateTime& d) const;
    int columnAt(qreal x) const;
    // The values a column can take now, and the index of the date's value among them.
    std::pair<int, int> range(Column c) const;
    int valueOf(Column c) const;
    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    QDateTime date_;
    std::optional<QDateTime> min_, max_;
    int dragColumn_ = -1; // the wheel under the finger, -1 when none
    qreal dragStart_ = 0;
    qreal dragOffset_ = 0; // how far the finger has moved the wheel, in points
    bool dragMoved_ = false;
    int wheelRemainder_ = 0; // eighths of a degree not yet turned into rows
};

} // namespace axp
