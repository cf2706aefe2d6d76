#pragma once
// The chart settings popup: a dimming layer over the owner's view with a white card
// that shows one of four pages: the overlay index choice (0), the indicator settings
// (1, QuoteKlineSettingPage), the history date picker (2) and one past day's trend
// with previous/next day buttons (3). The owner carries out what the pages ask through
// one weakly held delegate.
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "quote/chart/AxKlineViews.h"
#include "quote/chart/AxTrendTouchViews.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/stock/AxKlineSettingViews.h"

#include <memory>

namespace ax {

class AxQuoteSettingDelegate : public AxKlineSettingDelegate {
public:
    virtual std::shared_ptr<AxStockBasicInfo> basicInfoOfOverlay() { return nullptr; }
    virtual void setOverlayWithBasicInfo(std::shared_ptr<AxStockBasicInfo>) {}
    virtual std::int64_t getKlineFOcuseIndex() { return -1; }
    // direction 0 from the picker, -1 previous day, 1 next day.
    virtual void sendHisTrendRequestWithDate(std::int64_t date, std::int64_t focus, std::int64_t direction) {}
    virtual void clearFocuseIndex() {}
};

class AxQuoteSettingView;

class QuoteTrendSettingPage final : public axp::View {
    Q_OBJECT
public:
    explicit QuoteTrendSettingPage(AxQuoteSettingView* host);
    ~QuoteTrendSettingPage() override;
    // The row selected for the delegate's current overlay (-1 none).
    int selectedRow() const { return selected_; }
    int numberOfRows() const { return 3; }
    QString titleAt(int row) const;
    void chooseRow(int row);
    void willMoveToWindow(axp::Window* w) override;
    void layoutSubviews() override;
    axp::TableView* contentTable() const { return table_; }

private:
    struct Glue;
    AxQuoteSettingView* host_;
    axp::Label* titleLabel_;
    axp::TableView* table_;
    std::unique_ptr<Glue> glue_;
    std::shared_ptr<AxStockBasicInfo> indexes_[2];
    int selected_ = -1;
};

class QuoteHisSelView final : public axp::View {
    Q_OBJECT
public:
    explicit QuoteHisSelView(AxQuoteSettingView* host);
    ~QuoteHisSelView() override;
    const QStringList& objectArray() const { return dates_; }
    void setObjectArray(const QStringList& dates);
    std::int64_t index() const { return index_; }
    void setIndex(std::int64_t i) { index_ = i; }
    QString currentDate() const;
    // "yyyy年MM月dd日" and the weekday, whatever the machine's locale.
    static QString rowText(const QString& yyyymmdd);
    void sureBtnPressed();
    void cancelBtnPressed();
    void willMoveToWindow(axp::Window* w) override;
    axp::PickerView* picker() const { return picker_; }

private:
    struct Glue;
    AxQuoteSettingView* host_;
    axp::PickerView* picker_;
    std::unique_ptr<Glue> glue_;
    QStringList dates_;
    std::int64_t index_ = -1;
};

class QuoteHisTrendView final : public axp::View {
    Q_OBJECT
public:
    explicit QuoteHisTrendView(AxQuoteSettingView* host);
    AxSimpleTrendView* trendView() const { return trendView_; }
    // The day shown: a "yyyyMMdd" date reads "yyyy-MM-dd", as the K-line's dates do.
    void setDateStr(const QString& s);
    // The popup moves to the day `date` (its title) whose minutes are asked now: the
    // curve of the day it was on goes, so that the title never stands over another day's
    // curve; the answer brings the new one.
    void showAskedDay(const QString& date);
    QString dateStr() const { return textLabel_->text(); }
    void setEnablePrev(bool on) { prevButton_->setEnabled(on); }
    void setEnableNext(bool on) { nextButton_->setEnabled(on); }
    axp::Button* prevButton() const { return prevButton_; }
    axp::Button* nextButton() const { return nextButton_; }

private:
    AxQuoteSettingView* host_;
    AxSimpleTrendView* trendView_;
    axp::Label* textLabel_;
    axp::Button* prevButton_;
    axp::Button* nextButton_;
};

class AxQuoteSettingView final : public axp::Control {
    Q_OBJECT
public:
    explicit AxQuoteSettingView(const axp::Rect& frame, axp::View* superview = nullptr);
    int type() const { return type_; }
    void setType(int t);
    axp::Rect locatedRect() const { return locatedRect_; }
    void setLocatedRect(const axp::Rect& r);
    void setDelegate(AxQuoteSettingDelegate* d);
    AxQuoteSettingDelegate* delegate() const { return delegate_.get(); }
    void setDateList(const QStringList& dates) { hisSel_->setObjectArray(dates); }
    const QStringList& dateList() const { return hisSel_->objectArray(); }
    std::int64_t selectDate() const { return hisSel_->index(); }
    void setSelectDate(std::int64_t i) { hisSel_->setIndex(i); }
    void setEnablePrev(bool on) { hisTrend_->setEnablePrev(on); }
    void setEnableNext(bool on) { hisTrend_->setEnableNext(on); }
    void requestForPrevDateTrend();
    void requestForNextDateTrend();
    void selfPressed() { removeFromSuperview(); }
    void layoutSubviews() override;

    QuoteTrendSettingPage* trendSettingPage() const { return trendSetting_; }
    QuoteKlineSettingPage* klineSettingPage() const { return klineSetting_; }
    QuoteHisSelView* hisSelView() const { return hisSel_; }
    QuoteHisTrendView* hisTrendView() const { return hisTrend_; }
    axp::View* page(int t) const;
    // The chosen past day's trend on the history page, in a store of its own.
    void showHistoryTrend(std::shared_ptr<AxTrendDataPackHD> day);

private:
    axp::View* backImageView_;
    QuoteTrendSettingPage* trendSetting_;
    QuoteKlineSettingPage* klineSetting_;
    QuoteHisSelView* hisSel_;
    QuoteHisTrendView* hisTrend_;
    int type_ = 0;
    axp::Rect locatedRect_;
    axp::WeakRef<AxQuoteSettingDelegate> delegate_;
};

// Puts the K-line window on the chosen history day: the window ends 15 bars after bar
// `focus` (within the held bars), the focus moves `direction` days; the popup's day
// buttons stop at the ends of the held bars.
void axPlaceKlineOnHistoryDay(AxKlineDataPackHD& k, AxKlineHorizontalView& chart, std::int64_t focus,
                              std::int64_t direction, AxQuoteSettingView* popup);

} // namespace ax
