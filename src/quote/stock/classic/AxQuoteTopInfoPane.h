#pragma once
// The dark strip on top of the classic composite page: the latest price, change and
// change percent, and six title/value pairs; expanded (landscape) it also names the
// security between previous/next arrows and offers the trend/K-line switch. A focused
// K-line bar is shown against the bar before it without touching the shared stock model.
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/stock/capitalflow/AxDDEView.h"

#include <memory>
#include <optional>

namespace ax {

struct StockCompDayData;

class AxTwoEndsView : public axp::View {
    Q_OBJECT
public:
    explicit AxTwoEndsView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    axp::Label* hintLabel() const { return hintLabel_; }
    axp::Label* valueLabel() const { return valueLabel_; }
    int split() const { return split_; }
    void setSplit(int s);
    void setFrame(const axp::Rect& f) override;

private:
    void layoutItems();
    axp::Label* hintLabel_;
    axp::Label* valueLabel_;
    int split_ = 30;
};

// What the pane's buttons ask of the page that shows it; a page answers what it
// wants, the rest does nothing.
class AxQuoteTopInfoPaneDelegate {
public:
    virtual ~AxQuoteTopInfoPaneDelegate() = default;
    virtual void preCodePress() {}
    virtual void nextCodePress() {}
    virtual void horizViewSwitched() {}
};

class AxQuoteTopInfoPane : public axp::View {
    Q_OBJECT
public:
    static constexpr int kLeftButtonTag = 501, kRightButtonTag = 502;

    explicit AxQuoteTopInfoPane(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    // Held weakly: a delegate gone meanwhile is not called.
    void setDelegate(std::weak_ptr<AxQuoteTopInfoPaneDelegate> d) { delegate_ = std::move(d); }
    // Collapsed (portrait) or expanded (landscape: name, arrows, chart switch).
    void setExpanded(bool on);
    bool expanded() const { return expanded_; }
    // The chart switch offers the K-line while the trend is shown (true), else the trend.
    void setTrend(bool trend);
    void setStaticInfo(const AxStockStaticInfo& s);
    // Takes `s` only when none is held yet or it is the held security.
    void updateWithStaticInfo(const AxStockStaticInfo& s);
    void setRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r);
    // A null record changes nothing.
    void updateWithRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r);
    void setDrawDictionary(std::shared_ptr<AxDrawDictionary> d);
    void updateWithNewPrice(std::int64_t p);
    // The latest price shown (quote integer unit); 0 before any.
    std::int64_t newPrice() const { return staticInfo_ ? staticInfo_->currentPrice : 0; }
    // The focused bar against the bar before it (none for the first bar): the
    // reference price is handed to the texts, the stock model stays as it is.
    void updateWithStockCompDayData(const StockCompDayData& bar, const StockCompDayData* previous);
    void clearData();
    bool inMyStock() const { return inMyStock_; }
    void setInMyStock(bool in) { inMyStock_ = in; }
    // Adds the security to the self-selected list or deletes it, and tells the result
    // in the root's banner. Nothing while the banner is still moving.
    void mystockBtnPress();
    // The arrows' action: the left one (tag 501) asks the previous security, any other
    // the next.
    void onCodeChangeBtnPressed(axp::Control* sender);
    // The chart switch's action.
    void switchToPage();

    AxTwoEndsView* pair(int i) const { return objectArray_[static_cast<std::size_t>(i)]; }
    axp::Label* nameLabel() const { return stockName_; }
    axp::Label* priceLabel() const { return latestPrice_; }
    axp::Label* changeLabel() const { return change_; }
    axp::Label* percentLabel() const { return percentage_; }
    axp::Button* leftButton() const { return leftButton_; }
    axp::Button* rightButton() const { return rightButton_; }
    axp::Button* switchBtn() const { return switchBtn_; }
    void setFrame(const axp::Rect& f) override;

private:
    void refreshDisplay();
    void clearDisplay();
    void setTitles();
    QColor colourOf(int status) const;
    std::optional<AxStockStaticInfo> staticInfo_;
    std::shared_ptr<const AxBaseRealtimeData> realtimeData_;
    std::shared_ptr<AxDrawDictionary> drawDictionary_;
    std::weak_ptr<AxQuoteTopInfoPaneDelegate> delegate_;
    bool expanded_ = false;
    bool inMyStock_ = false;
    axp::Label* stockName_;
    axp::Label* latestPrice_;
    axp::Label* change_;
    axp::Label* percentage_;
    axp::Button* leftButton_;
    axp::Button* rightButton_;
    axp::Button* switchBtn_;
    std::vector<AxTwoEndsView*> objectArray_;
};

} // namespace ax
