#pragma once
// The landscape chart screen of one security: a head line, the chart area (the
// landscape trend chart with a tick column, or the landscape K-line chart) and a bar of
// eight periods. It owns its own loader, which asks for 240 K-line bars a page; what is
// chosen here never flows back to the opener.
//
// The focus rows print prices with the security's own price unit and decimals, and a
// change against a reference price of 0 reads "--".
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "quote/chart/AxKlineViews.h"
#include "quote/chart/AxTrendTouchViews.h"
#include "quote/stock/AxKlineSettingViews.h"
#include "quote/stock/AxQuoteSettingView.h"
#include "quote/stock/AxCompositeHeadView.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "quote/stock/exrights/AxChuQuanPicker.h"
#include "quote/stock/tick/AxDetailView.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace ax {

class AxNewCompositeHorizontalDelegate {
public:
    virtual ~AxNewCompositeHorizontalDelegate() = default;
    virtual void exitCompositeHorizontalView() = 0;
};

class AxNewCompositeHorizontalController : public axp::View, public AxCompositeNetEventDelegate, public AxDetailDelegate {
    Q_OBJECT
public:
    static constexpr std::int64_t kBarsPerPage = 240;
    explicit AxNewCompositeHorizontalController(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxNewCompositeHorizontalController() override;

    void setDelegate(AxNewCompositeHorizontalDelegate* d) { delegate_ = d; }
    void setKlinePeriod(std::int64_t p) { klinePeriod_ = p; }
    std::int64_t klinePeriod() const { return klinePeriod_; }
    void setChartType(std::int64_t t) { chartType_ = t; }
    void setStatusInfo(const QString& s) { statusInfo_ = s; }
    // A missing security is ignored.
    void setStaticInfo(const AxStockStaticInfo* info);
    void updateHeadInfoWithNewPrice(std::int64_t p);

    // Lays the screen out for a landscape rectangle and requests the data (appearance).
    void layoutScreenWithRect(const axp::Rect& r);
    // Turns the window to landscape and lays the screen out in it (appearance);
    // the window turns back when the screen goes.
    void viewDidAppear();
    void viewDidDisappear();

    // The period bar: titles in order and the period of each (0 for the trend).
    static const QStringList& periodTitles();
    static std::int64_t periodOfIndex(int i);
    void segmentChanged(int index);
    int selectedPeriodIndex() const { return selectedIndex_; }
    bool isKlineView() const { return isKlineView_; }

    // Chart callbacks (through the adapters).
    void requestHistoryData();
    void updateKLineData(const StockCompDayData* bar, const StockCompDayData* previous);
    void endUpdateKLineData();
    void updateTrendData(const tagTrendData& point, std::int64_t prePrice, const QString& time);
    void endUpdatesTrendData();
    void exitCompositeHorizontalView();

    // AxCompositeNetEventDelegate
    void cneDidFinishFieldRequest(AxCompositeNetEvent&, const AxQuoteFieldAnsData&) override;
    void cneDidFinishTrendRequest(AxCompositeNetEvent&, AxTrendDataPackHD&, const AxBaseRealtimeData* realtime,
                                  const AxStockOtherData* other) override;
    void cneDidFinishKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&) override;
    void cneDidFailKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&) override;
    void cneDidFinishDetailRequest(AxCompositeNetEvent&, const std::vector<AxStockTickData>&) override;
    void cneDidFinishRealtimeRequest(AxCompositeNetEvent&, const AxBaseRealtimeData& r, const AxStockOtherData&) override;
    // A past day's trend for the history popup; a day without points says so in a toast.
    void cneDidFinishTrendHisRequest(AxCompositeNetEvent&, AxTrendDataPackHD& day,
                                     const std::vector<AxTrendHisItem>& points) override;
    void alertWithMessage(const QString& text);
    bool cneAutoPushDataArrive(AxCompositeNetEvent&, const AxPushRecords& records) override;

    // AxDetailDelegate
    // A tap on the tick column goes back to the bid/ask levels with a fresh record
    // (Hong Kong securities have only the ticks).
    void userClickedOnDetailTicket() override;
    void sendDetailRequest() override { netEvent_.sendDetailRequest(); }
    void sendDetailRequestfromBeginTime(std::int16_t, std::int32_t) override {}

    // Draw-line mode of the K-line chart: off again drops the drawn points.
    void drawButtonPressed();
    axp::Button* drawButton() const { return drawButton_; }
    axp::Button* closeButton() const { return closeBtn_; }
    // The right column of the trend: 0 "五档" (the bid/ask levels), 1 "明细" (the ticks).
    void trendSegmentChanged(int index);
    const std::vector<axp::Button*>& trendSegmentButtons() const { return trendSegmentButtons_; }
    int trendSegmentIndex() const { return trendSegmentIndex_; }
    AxHeadTradePaneView* tradePaneView() const { return tradePaneView_; }

    // Indicator (0-15) and ex-rights (16 none, 17 forward, 18 backward) choices of the
    // switch lists, applied to the K-line store.
    void swithChartType(std::int64_t type);
    // The K-line chart tells whether no bar is focused: a focused day bar offers the
    // history trend of its day instead of the settings.
    void changeTabbar(std::int64_t noFocus);
    void refreshKlineSetting();
    // A tapped ex-rights mark opens the ex-rights pickers for its event.
    void chuQuanBtnClicked(std::int64_t index, std::int64_t day);
    AxChuQuanPicker* chuQuanPicker() const { return chuQuanPicker_.get(); }
    // The settings popup: 0 overlay, 1 indicator settings, 2 history trend of a day.
    void showSettingWithType(int type);

    // What the settings popup asks and reports (through a forwarding glue).
    std::int64_t selectedIndicatrix() { return netEvent_.klineDataPack().idxType(); }
    int getLayoutType() { return hasStock_ ? staticInfo_.basicInfo().layoutType() : 0; }
    void indicatrixSelectedWithIndex(std::int64_t i);
    std::shared_ptr<AxStockBasicInfo> basicInfoOfOverlay() { return netEvent_.overlayStock(); }
    void setOverlayWithBasicInfo(std::shared_ptr<AxStockBasicInfo> s);
    std::int64_t getKlineFOcuseIndex() { return netEvent_.klineDataPack().focuseIndex(); }
    void sendHisTrendRequestWithDate(std::int64_t date, std::int64_t focus, std::int64_t direction);
    void clearFocuseIndex();

    AxKLineSwitchView* switchKLineView() const { return switchKLineView_; }
    axp::Button* historyBtn() const { return historyBtn_; }
    axp::Button* overlayBtn() const { return overlayBtn_; }
    axp::Button* settingBtn() const { return settingBtn_; }
    AxQuoteSettingView* settingView() const { return settingView_; }

    AxCompositeNetEvent& compositeNetEvent() { return netEvent_; }
    AxKlineHorizontalView* klineView() const { return kLineViewHoriz_; }
    AxTrendHorizontalView* trendView() const { return trendViewHoriz_; }
    AxDetailView* detailView() const { return detailView_; }
    axp::View* headView() const { return headView_; }
    axp::View* kLineInfoView() const { return kLineInfoView_; }
    axp::View* trendInfoView() const { return trendInfoView_; }
    axp::View* contentView() const { return contentView_; }
    // The value labels of the K-line focus row: date, open, high, low, close, change.
    axp::Label* klineValue(int i) const { return klineValues_[static_cast<std::size_t>(i)]; }
    // Of the trend focus row: time, price, change, volume, average.
    axp::Label* trendValue(int i) const { return trendValues_[static_cast<std::size_t>(i)]; }
    // Their captions: price, change, volume, average.
    axp::Label* trendCaption(int i) const { return trendCaptions_[static_cast<std::size_t>(i)]; }
    axp::Label* codeLabel() const { return codeLabel_; }
    axp::Label* priceLabel() const { return priceLabel_; }
    axp::Label* changeLabel() const { return codeRaiseLabel_; }

private:
    void turnWindow(bool landscape);
    // The window turned, held as an object: a window whose own destruction takes this
    // screen with it is past being a window by then and is not turned back.
    QPointer<QObject> turnedWindow_;
    axp::Rect portraitWindowFrame_;
    QColor portraitWindowColour_;
    struct Adapter;
    struct SettingGlue;
    void buildRow(axp::View* row, const QStringList& captions, const std::vector<double>& widths, double firstWidth,
                  std::vector<axp::Label*>& values, std::vector<axp::Label*>* captionLabels = nullptr);
    // The trend focus row for the security: "领先价" for the two lead indexes, no volume
    // and average for a Hong Kong index; each caption sized to its text.
    void layoutTrendInfoRow(int kind, bool lead);
    void sendRequest();
    void showKline(bool on);
    void bindStores();
    bool ticksOnly() const;
    void layoutTrendSegment();

    AxCompositeNetEvent netEvent_;
    std::shared_ptr<Adapter> adapter_;
    AxStockStaticInfo staticInfo_;
    bool hasStock_ = false;
    std::int64_t klinePeriod_ = 16;
    std::int64_t chartType_ = 0;
    QString statusInfo_;
    bool isKlineView_ = false;
    int selectedIndex_ = 0;
    double trendRightHeight_ = 0;
    AxNewCompositeHorizontalDelegate* delegate_ = nullptr;

    axp::View* headView_;
    axp::Label* codeLabel_;
    axp::Label* priceLabel_;
    axp::Label* codeRaiseLabel_;
    axp::Label* timeLabel_;
    axp::Button* closeBtn_;
    axp::View* kLineInfoView_;
    axp::View* trendInfoView_;
    std::vector<axp::Label*> klineValues_;
    std::vector<axp::Label*> trendValues_;
    std::vector<axp::Label*> trendCaptions_; // price, change, volume, average
    axp::View* contentView_;
    axp::View* rightSegmentView_;
    AxDetailView* detailView_;
    AxHeadTradePaneView* tradePaneView_;
    void paintTrendSegments();
    std::vector<axp::Button*> trendSegmentButtons_;
    int trendSegmentIndex_ = 0;
    axp::Button* drawButton_;
    AxTrendHorizontalView* trendViewHoriz_;
    AxKlineHorizontalView* kLineViewHoriz_;
    std::vector<axp::Button*> periodButtons_;
    AxKLineSwitchView* switchKLineView_;
    axp::View* btnView_;
    axp::Button* historyBtn_;
    axp::Button* overlayBtn_;
    axp::Button* settingBtn_;
    // Made on first use; off the view tree while closed, so deleted by the destructor.
    QPointer<AxQuoteSettingView> settingView_;
    std::unique_ptr<SettingGlue> settingGlue_;
    std::unique_ptr<AxChuQuanPicker> chuQuanPicker_;
};

} // namespace ax
