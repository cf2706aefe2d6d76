#pragma once
// The date range bar of the history queries (AxTradeQueryDateWidgets): "起始" and
// "截止" dates as "yyyyMMdd" and a "查询" button in one 43-high band. A tap on a date
// opens a date sheet; the button tells the delegate only about a range that does not
// run backwards. The bar never sends anything itself: its owner reads the dates.
#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

#include <QString>

namespace axp {
class Button;
}

namespace ax {

class AxTradeQueryDateDelegate : public virtual axp::Observed {
public:
    virtual ~AxTradeQueryDateDelegate() = default;
    virtual void onQueryButtonClick(const QString& begin, const QString& end) = 0;
};

class AxTradeQueryDateWidgets : public axp::View {
    Q_OBJECT
public:
    // First range: eight days back to yesterday (to today in edition gawm).
    explicit AxTradeQueryDateWidgets(const axp::Rect& frame, axp::View* superview = nullptr);

    void setDelegate(AxTradeQueryDateDelegate* d) { delegate_ = d; }
    QString getDefaultStartDate() const { return begin_; }
    QString getDefaultEndDate() const { return end_; }
    void setStartAndEndDate(const QString& begin, const QString& end);
    // True for a valid range; otherwise the failing rule's alert is shown.
    bool formartInputContent();
    // The button: the delegate hears of a valid range.
    void onQueryButtonClick();
    // A date chosen on the sheet for the begin (or the end) field; not tested here.
    void pickDate(bool begin, const QString& yyyyMMdd);
    void openDateSheet(bool begin);
    axp::Button* queryButton() const { return query_; }

private:
    void showDates();
    QString begin_, end_;
    axp::Button* beginField_ = nullptr;
    axp::Button* endField_ = nullptr;
    axp::Button* query_ = nullptr;
    axp::WeakRef<AxTradeQueryDateDelegate> delegate_;
};

} // namespace ax
