#pragma once
// A date picker: a date (and time) value kept within an optional minimum and
// maximum, drawn as year, month and day columns (hour and minute in time mode).
// Code sets the date silently; a user's change sends value-changed.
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
    void drawRect(QPainter& p, const Rect& rect) override;

private:
    QDateTime clamp(const QDateTime& d) const;
    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    QDateTime date_;
    std::optional<QDateTime> min_, max_;
};

} // namespace axp
