#pragma once
// The dark strip on top of the classic composite page: the latest price, change and
// change percent, and six title/value pairs; expanded (landscape) it also names the
// security between previous/next arrows. A focused K-line bar is shown against the
// bar before it without touching the shared stock model.
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/stock/capitalflow/AxDDEView.h"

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

class AxQuoteTopInfoPane : public axp::View {
    Q_OBJECT
public:
    explicit AxQuoteTopInfoPane(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    void setExpanded(bool on);
    bool expanded() const { return expanded_; }
    void setStaticInfo(const AxStockStaticInfo& s);
    void setRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r);
    void setDrawDictionary(std::shared_ptr<AxDrawDictionary> d);
    void updateWithNewPrice(std::int64_t p);
    // The latest price shown (quote integer unit); 0 before any.
    std::int64_t newPrice() const { return staticInfo_ ? staticInfo_->currentPrice : 0; }
    // The focused bar against the bar before it (none for the first bar): the
    // reference price is handed to the texts, the stock model stays as it is.
    void updateWithStockCompDayData(const StockCompDayData& bar, const StockCompDayData* previous);
    void clearData();
    AxTwoEndsView* pair(int i) const { return objectArray_[static_cast<std::size_t>(i)]; }
    axp::Label* priceLabel() const { return latestPrice_; }
    axp::Label* changeLabel() const { return change_; }
    void setFrame(const axp::Rect& f) override;

private:
    void refreshDisplay();
    void clearDisplay();
    void setTitles();
    QColor colourOf(int status) const;
    std::optional<AxStockStaticInfo> staticInfo_;
    std::shared_ptr<const AxBaseRealtimeData> realtimeData_;
    std::shared_ptr<AxDrawDictionary> drawDictionary_;
    bool expanded_ = false;
    axp::Label* stockName_;
    axp::Label* latestPrice_;
    axp::Label* change_;
    axp::Label* percentage_;
    std::vector<AxTwoEndsView*> objectArray_;
};

} // namespace ax
