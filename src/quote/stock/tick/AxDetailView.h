#pragma once
// The tick detail list ("明细"): rows of time, price and volume, for futures also the
// open interest and the open/close classification of each trade. Three layouts by
// `type`: 0 two stock columns, 1 one futures column (both with a time query bar and
// paging through the day's ticks from a chosen minute), 2 a narrow newest-first
// column embedded beside other panes.
//
// The list never talks to the network: it asks its delegate for data and is fed tick
// records in batches or one at a time. Its scroll area is made once and re-framed on
// every change of security, so rows never pile up in stale areas.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/model/AxSimpleInit.h"
#include "quote/protocol/model/AxStockModel.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

namespace axp {
class DatePicker;
}

namespace ax {

// What the list asks of the page that embeds it.
class AxDetailDelegate : public axp::Observed {
public:
    virtual void userClickedOnDetailTicket() = 0;
    virtual void sendDetailRequest() = 0;
    virtual void sendDetailRequestfromBeginTime(std::int16_t beginTime, std::int32_t queryBegin) = 0;
};

// One tick row.
class AxTicketView : public axp::Button {
    Q_OBJECT
public:
    AxTicketView(std::int64_t type, bool isQueryDetail);
    axp::Label* timeLabel() const { return timeLabel_; }
    axp::Label* priceLabel() const { return priceLabel_; }
    axp::Label* volumeLabel() const { return volumeLabel_; }
    // Made on first use (futures rows).
    axp::Label* positionLabel();
    axp::Label* directionLabel();
    bool hasPositionLabel() const { return positionLabel_ != nullptr; }
    std::int64_t type() const { return type_; }
    bool isQueryDetail() const { return isQueryDetail_; }
    void layoutSubviews() override;

private:
    axp::Label* makeValueLabel(qreal fontSize);
    std::int64_t type_;
    bool isQueryDetail_;
    axp::Label* timeLabel_;
    axp::Label* priceLabel_;
    axp::Label* volumeLabel_;
    axp::Label* positionLabel_ = nullptr;
    axp::Label* directionLabel_ = nullptr;
};

// The pull-down / pull-up page navigator of the time query.
class AxDetailPageNavigator : public axp::View {
    Q_OBJECT
public:
    // 0 idle, 1 pulling, 2 pulled far enough, 3 loading, 4 no further page.
    enum State { Idle = 0, Pulling = 1, Pulled = 2, Loading = 3, NoMore = 4 };
    static constexpr qreal kHeight = 60;
    // kind 0: top (previous page), 1: bottom (next page).
    explicit AxDetailPageNavigator(int kind);
    int kind() const { return kind_; }
    int state() const { return state_; }
    void setState(int s);
    // From how far the area is pulled past the navigator's edge.
    void setStateFromDistance(qreal distance);
    int pageNumber() const { return pageNumber_; }
    void setPageNumber(int n) { pageNumber_ = n; }
    QString text() const;

private:
    int kind_;
    int state_ = Idle;
    int pageNumber_ = 1;
    axp::Label* label_;
};

class AxDetailView : public axp::View, public axp::ScrollViewDelegate {
    Q_OBJECT
public:
    explicit AxDetailView(const axp::Rect& frame = axp::Rect());
    ~AxDetailView() override;

    std::int64_t type() const { return type_; }
    // Before setBasicInfo.
    void setType(std::int64_t t) { type_ = t; }
    AxDetailDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxDetailDelegate* d) { delegate_ = d; }
    // Takes the security (its record is shared with the page), loads its trading
    // periods and builds the query bar and the scroll area. The same record again
    // only shows a batch that waited for the previous close.
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info);
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return basicInfo_; }

    // Replaces the list by a batch; before the previous close is known the batch is
    // kept and shown when the record is handed again with it.
    void upadateWithDataArray(const AxTickList& ticks);
    // Appends one pushed trade.
    void updateWithTickData(const std::optional<AxStockTickData>& tick);

    bool gettingData() const { return gettingData_; }
    void setGettingData(bool on);
    bool isQueryDetail() const { return isQueryDetail_; }
    std::int16_t beginTime() const { return beginTime_; }
    std::int64_t maxCount() const { return maxCount_; }
    const std::optional<AxStockTickData>& lastTickData() const { return lastTickData_; }
    int count() const { return static_cast<int>(objectArray_.size()); }
    std::int32_t queryBegin() const { return queryBegin_; }
    const std::vector<AxSecuTimeType>& tradeTimes() const { return tradeTimeArray_; }

    // The query bar's actions.
    void onQueryBtnClick();
    void onRecentDetailBtnClick();
    void setMultiPages(bool on);

    // Paging of the time query.
    bool willScrollToNextPage() const;
    bool willScrollToPrePage() const;
    void scrollToNextPage();
    void scrollToPrePage();

    // Text of a tick's minute offset in the trading day.
    QString timeStringOfTimeOffset(std::int16_t t) const;
    // The open/close classification of a futures trade of volume v whose open
    // interest changed by d.
    static QString getFuturesKPC(std::int64_t v, std::int64_t d, bool isBuy);
    // Query capacity by the main screen's height.
    static std::int64_t queryCapacityForScreenHeight(qreal h);

    // Parts for the page and for tests.
    axp::ScrollView* scrollArea() const { return scrollBottom_; }
    axp::TextField* startTimeField() const { return textstart_; }
    AxDetailPageNavigator* topNavigator() const { return topView_; }
    AxDetailPageNavigator* bottomNavigator() const { return bottomView_; }
    // The displayed items: rows (AxTicketView) and, in query mode, minute headers.
    const std::vector<QPointer<axp::View>>& items() const { return objectArray_; }
    AxTicketView* rowAt(int i) const;

    void layoutSubviews() override;
    void setFrame(const axp::Rect& frame) override;

    // axp::ScrollViewDelegate
    void scrollViewWillBeginDragging(axp::ScrollView*) override;
    void scrollViewDidScroll(axp::ScrollView*) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) override;
    // The start-time field and its picker sheet.
    bool textFieldShouldBeginEditing(axp::TextField*);
    bool onSheetDidDone();

private:
    void loadTradeTimes(const AxStockBasicInfo& info, bool typeChanged);
    void buildQueryBar();
    void setPageFrame();
    void removeAllItems();
    void removeItemAt(int index);
    void makeRoom();
    AxTicketView* ticketViewFromStockTickData(const AxStockTickData& tick);
    void addTicket(AxTicketView* row);
    void refreshWithTicketsArray(const AxTickList& ticks);
    void refreshDataDisplay();
    void layoutTopBottomView();
    void ticketClicked();
    bool hasQueryBar() const { return textstart_ != nullptr; }

    // Forwards the field's and the sheet's delegate calls to the list.
    struct FieldDelegate : axp::TextFieldDelegate {
        AxDetailView* list = nullptr;
        bool textFieldShouldBeginEditing(axp::TextField* f) override { return list->textFieldShouldBeginEditing(f); }
    };
    struct SheetDelegate : AxPickerViewSheetDelegate {
        AxDetailView* list = nullptr;
        bool onSheetDidDone() override { return list->onSheetDidDone(); }
        bool onSheetDidCancel() override { return true; }
    };
    FieldDelegate fieldDelegate_;
    SheetDelegate sheetDelegate_;

    axp::ScrollView* scrollBottom_ = nullptr;
    AxDetailPageNavigator* topView_ = nullptr;
    AxDetailPageNavigator* bottomView_ = nullptr;
    bool multiPages_ = false;
    qreal scrollDragBegin_ = 0;
    qreal scrollDragEnd_ = 0;
    bool gettingData_ = false;
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::vector<QPointer<axp::View>> objectArray_;
    std::int64_t type_ = -1;
    std::int64_t maxCount_ = 0;
    std::optional<AxStockTickData> lastTickData_;
    std::vector<AxSecuTimeType> tradeTimeArray_;
    axp::WeakRef<AxDetailDelegate> delegate_;
    QString lastTimeMark_;
    axp::TextField* textstart_ = nullptr;
    QPointer<axp::DatePicker> datePicker_;
    QPointer<AxPickerViewSheet> pickerSheet_;
    bool isQueryDetail_ = false;
    std::int16_t beginTime_ = 0;
    std::int16_t endTime_ = 0;
    std::int32_t queryBegin_ = 0;
    std::int32_t ticketNumberPerPage_ = 0;
    std::vector<std::int32_t> pageTicketNumberArray_;
    std::int32_t timeLabelNumberPerPage_ = 0;
    std::int64_t receiveDataNum_ = 0;
    std::optional<AxTickList> pendingTicks_;
};

} // namespace ax
