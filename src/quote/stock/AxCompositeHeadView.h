#pragma once
// The head of the new composite page: a price strip (last price, change and percent on
// a background coloured by rise or fall), a grid of seven values chosen by the kind of
// security with a "更多" button, and a chart block whose segment bar switches between
// the small intraday trend with a bid/ask pane beside it and the K-line chart. The head
// owns no data source: the page feeds it the security, the records and the loader's
// stores, and hears of the user's actions through one weakly held delegate that adopts
// the three protocols below (each child view holds the one it reports to).
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "quote/chart/AxKlineViews.h"
#include "quote/chart/AxTrendTouchViews.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/stock/AxStockUi.h"

#include <QPointer>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace ax {

class AxBaseRealtimeData;

// The price strip's tap.
class AxCompositeHeadInfoPressDelegate : public virtual axp::Observed {
public:
    virtual ~AxCompositeHeadInfoPressDelegate() = default;
    virtual void headInfoViewClick() = 0;
};

// The grid's "更多" (optional for a delegate).
class AxCompositeHeadGridPressDelegate : public virtual axp::Observed {
public:
    virtual ~AxCompositeHeadGridPressDelegate() = default;
    virtual void headGridMoreBtnClick() {}
};

// The chart block's segments: 1 day, 2 week, 3 month K-line; the landscape switch is
// optional and comes from the chart block itself when the chart area is tapped.
class AxCompositeHeadChartViewDelegate : public virtual axp::Observed {
public:
    virtual ~AxCompositeHeadChartViewDelegate() = default;
    virtual void switchChartTo(std::int64_t type) = 0;
    virtual void onFillHorizontalScreen() {}
};

// Five-level bid/ask pane (type 2 beside the head chart).
class AxHeadTradePaneView final : public axp::View {
    Q_OBJECT
public:
    explicit AxHeadTradePaneView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setType(int t) { type_ = t; }
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> b) { basic_ = std::move(b); update(); }
    void upadateWithStockRealtime(std::shared_ptr<const AxBaseRealtimeData> r) { record_ = std::move(r); update(); }
    void clearContent() { record_.reset(); update(); }
    const AxBaseRealtimeData* record() const { return record_.get(); }
    void drawRect(QPainter& p, const axp::Rect& rect) override;
    // A tapped price row: its tag (0-4 buy levels 1-5, 5-9 sell levels 1-5) and the
    // price text shown there ("--" when there is none). Without a handler taps do nothing.
    using PriceTapped = std::function<void(int tag, const QString& priceText)>;
    void setPriceTapped(PriceTapped f);
    // The row under a point of the pane: its tag, or -1 between the halves.
    int tagAtPoint(const axp::Point& p) const;
    QString priceTextOfTag(int tag) const;
    // The volume shown in that row, in hands ("--" when there is none, or no security to
    // tell its hand by).
    QString countTextOfTag(int tag) const;

private:
    PriceTapped priceTapped_;
    int type_ = 2;
    std::shared_ptr<AxStockBasicInfo> basic_;
    std::shared_ptr<const AxBaseRealtimeData> record_;
};

class AxHeadInfoView final : public axp::View {
    Q_OBJECT
public:
    explicit AxHeadInfoView(const axp::Rect& frame, axp::View* superview = nullptr);
    axp::Label* priceLabel() const { return priceLabel_; }
    // The last price in its label: in the bold 40 while it keeps kPriceGap from the change
    // column beside it; a longer price (an index's five digits) in the size that does.
    static constexpr double kPriceGap = 10;
    void showPrice(const QString& text);
    axp::Label* riseFallPriceLabel() const { return riseFallPriceLabel_; }
    axp::Label* riseFallPercentLabel() const { return riseFallPercentLabel_; }
    axp::ImageView* arrow() const { return arrow_; }
    void setHeadInfoDelegate(AxCompositeHeadInfoPressDelegate* d) { delegate_ = d; }
    void tapAction();
    void displayEventEnable(bool on);
    bool eventEnabled() const { return tapGesture_->isEnabled(); }

private:
    axp::Label* priceLabel_;
    axp::Label* riseFallPriceLabel_;
    axp::Label* riseFallPercentLabel_;
    axp::ImageView* arrow_;
    axp::TapGestureRecognizer* tapGesture_;
    axp::WeakRef<AxCompositeHeadInfoPressDelegate> delegate_;
};

class AxHeadGridView final : public axp::View {
    Q_OBJECT
public:
    static constexpr int kMoreTag = 7;
    explicit AxHeadGridView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setHeadGridDelegate(AxCompositeHeadGridPressDelegate* d) { delegate_ = d; }
    // Cell 0-6: the title label (tag index + 10) and the value label (index + 20).
    void fillDridDateWithTitle(const QString& title, const QString& value, int index);
    QString titleAt(int index) const;
    QString valueAt(int index) const;
    axp::Label* valueLabel(int index) const;
    void moreBtnClick();

private:
    axp::WeakRef<AxCompositeHeadGridPressDelegate> delegate_;
};

class AxHeadChartView final : public axp::View {
    Q_OBJECT
public:
    static constexpr double kChartViewHeight = 229;
    explicit AxHeadChartView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxHeadChartView() override;

    axp::View* container() const { return container_; }
    stockui::AxStockSegmentBar* segmentCtl() const { return segmentCtl_; }
    AxSimpleTrendView* simpleTrendView() const { return simpleTrendView_; }
    AxKlineHDView* klineView() const { return klineView_; }
    AxHeadTradePaneView* tradePaneView() const { return tradePaneView_; }
    std::int64_t currentType() const { return currentType_; }
    bool tradePaneShow() const { return tradePaneShow_; }
    void setDelegate(AxCompositeHeadChartViewDelegate* d) { delegate_ = d; }

    void setStaticInfo(const std::optional<AxStockStaticInfo>& s);
    void setKLineDataPack(std::shared_ptr<AxKlineDataPackHD> s);
    void setTrendDataPack(std::shared_ptr<AxTrendDataPackHD> s);
    const std::shared_ptr<AxKlineDataPackHD>& kLineDataPack() const { return kLineDataPack_; }
    const std::shared_ptr<AxTrendDataPackHD>& trendDataPack() const { return trendDataPack_; }
    void updateWithCodeInfo(const AxCodeInfo& c) { codeInfo_ = c; }
    QString statusInfo() const { return statusInfo_; }
    void setStatusInfo(const QString& s) { statusInfo_ = s; }

    void segmentChanged(int index);
    void chartViewReset();
    void showTradePangeView();
    void hideTradePangeView();
    void redrawTrendChart();
    void redrawKLineChart();
    void redrawChart();
    void refreshTradePaneViewWithRealData(std::shared_ptr<const AxBaseRealtimeData> r);
    void onFillHorizontalScreen();

private:
    axp::View* container_;
    stockui::AxStockSegmentBar* segmentCtl_;
    AxSimpleTrendView* simpleTrendView_;
    AxKlineHDView* klineView_;
    AxHeadTradePaneView* tradePaneView_;
    std::int64_t currentType_ = 0;
    bool tradePaneShow_ = true;
    std::shared_ptr<AxTrendDataPackHD> trendDataPack_;
    std::shared_ptr<AxKlineDataPackHD> kLineDataPack_;
    std::optional<AxStockStaticInfo> staticInfo_;
    AxCodeInfo codeInfo_;
    QString statusInfo_;
    axp::WeakRef<AxCompositeHeadChartViewDelegate> delegate_;
};

class AxCompositeHeadView final : public axp::View {
    Q_OBJECT
public:
    static constexpr double kInfoHeight = 84, kGridHeight = 110;
    static double height() { return kInfoHeight + kGridHeight + AxHeadChartView::kChartViewHeight; }

    explicit AxCompositeHeadView(const axp::Rect& frame, axp::View* superview = nullptr);

    // The delegate of the page: it adopts the strip's, the grid's and the chart block's
    // protocols, and each child view gets the one it reports to.
    template <class D>
        requires std::derived_from<D, AxCompositeHeadInfoPressDelegate> &&
                 std::derived_from<D, AxCompositeHeadGridPressDelegate> &&
                 std::derived_from<D, AxCompositeHeadChartViewDelegate>
    void setDelegate(D* d)
    {
        setDelegates(d, d, d);
    }
    void setDelegates(AxCompositeHeadInfoPressDelegate* info, AxCompositeHeadGridPressDelegate* grid,
                      AxCompositeHeadChartViewDelegate* chart);
    AxHeadInfoView* headInfoView() const { return headInfoView_; }
    AxHeadGridView* headGridView() const { return headGridView_; }
    AxHeadChartView* headChartView() const { return headChartView_; }
    axp::ActivityIndicatorView* indicatorView() const { return indicatorView_; }
    std::int64_t currentPrice() const { return currentPrice_; }
    const std::optional<AxStockStaticInfo>& staticInfo() const { return staticInfo_; }
    const AxBaseRealtimeData* realtimeData() const { return realtimeData_.get(); }
    // The colour of the strip's last redraw (the page colours its bars with it).
    QColor stripColor() const { return stripColor_; }

    void updateWithStaticInfo(const std::optional<AxStockStaticInfo>& s);
    void updateWithRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r);
    void updateWithOtherData(const AxStockOtherData* o);
    void updateWithCodeInfo(const AxCodeInfo& c);
    void setupTrendDataPacket(std::shared_ptr<AxTrendDataPackHD> s);
    void setupKLineDataPacket(std::shared_ptr<AxKlineDataPackHD> s);
    void refreshTrendView() { headChartView_->redrawTrendChart(); }
    void refreshKLineChart() { headChartView_->redrawKLineChart(); }
    void refreshTradePaneViewWithRealData(std::shared_ptr<const AxBaseRealtimeData> r)
    {
        headChartView_->refreshTradePaneViewWithRealData(std::move(r));
    }
    void showChartTradePangeView() { headChartView_->showTradePangeView(); }
    void hideChartTradePangeView() { headChartView_->hideTradePangeView(); }
    void showInfoViewEventEnable(bool on) { headInfoView_->displayEventEnable(on); }
    // The head shown again: the chart back at the intraday view. The security's figures
    // stay (greyed while their link is gone) until its new answers replace them.
    void headViewReset();
    // A change of security: the reset, "--" in the strip and the grid, an empty book
    // and the new security's (empty) stores in the charts, so nothing of the previous
    // security stays on screen when its answers fail or are late.
    void showNewSecurity(std::shared_ptr<AxTrendDataPackHD> trend, std::shared_ptr<AxKlineDataPackHD> kline);
    void startLoading() { indicatorView_->startAnimating(); }
    void endLoading() { indicatorView_->stopAnimating(); }
    void refreshDisplay();
    void clearDisplay();
    void configHeadDataWithPrice(const QString& price, const QString& riseFall, const QString& percent,
                                 const QString& date, int dataStatus);
    std::function<void(const QColor&)> onStripColor; // the page's bars follow the strip

private:
    axp::ActivityIndicatorView* indicatorView_;
    AxHeadChartView* headChartView_;
    AxHeadInfoView* headInfoView_;
    AxHeadGridView* headGridView_;
    axp::WeakRef<AxCompositeHeadChartViewDelegate> delegate_; // the chart protocol's face of the delegate
    std::int64_t currentPrice_ = 0;
    std::shared_ptr<const AxBaseRealtimeData> realtimeData_;
    std::optional<AxStockOtherData> otherData_;
    std::optional<AxStockStaticInfo> staticInfo_;
    AxCodeInfo codeInfo_;
    QColor stripColor_;
};

} // namespace ax
