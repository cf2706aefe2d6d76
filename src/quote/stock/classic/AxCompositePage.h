#pragma once
// The classic composite page ("综合屏"): one security with paged panes (overview,
// intraday trend, K-line) and three full panes (capital flow, ticks, related blocks)
// chosen from its menu. It sends its own quote requests with its own sender ids and
// feeds its own stores; it does not use the composite data loader.
//
// Sound behaviour: every answer's return code and error number are looked at before
// anything is decoded; a change of security drops the pending answers and moves the
// push subscription; answers whose data head names another security are ignored. Only
// the latest quote request of a kind counts (a second one drops the first), and its
// answer only while what it was asked for still holds: the period of the K-line pages
// (a period change drops them), the day of the history trend (which the answer's head
// names too), the overlaid index, the tick list's mode and query page. Day and week bars
// are shown forward-adjusted once the ex-rights records are in, after every K-line page
// too.
//
// An index chosen in the settings popup is drawn over the trend of a stock: its field
// snapshot and its lead trend are asked apart, and again with every field answer of a
// stock. Answers for an overlay that was removed or replaced meanwhile are ignored.
//
// Turned to landscape on the trend or K-line pane, the page shows that chart alone
// under the expanded top pane (the K-line with its period bar and zoom buttons); the
// navigation bar and the bottom bar go away until it is turned back.
//
// On the overview the right column of a security with a book (every layout type but
// 1, 2, 3 and 5) is its five-level bid/ask column; a segment under it swaps in the
// short tick column (the right value pane for an option) and back. The chosen side
// lasts while the panes are switched; a new security starts on the bid/ask column.
//
// The class is defined in one file a concern: AxCompositePage.cpp (its views, lifetime
// and the security shown), AxCompositePageLayout.cpp (the arrangement), ...Panes.cpp
// (the panes), ...Charts.cpp (the chart area), ...Menus.cpp (the bottom bar and its
// menu), ...Requests.cpp and ...Answers.cpp (its network requests, answers and pushes).
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/menubar/AxMenuBar.h"
#include "network/AxAutoPushManager.h"
#include "platform/ui/Control.h"
#include "quote/chart/AxKlineViews.h"
#include "quote/chart/AxTrendTouchViews.h"
#include "quote/protocol/AxQuoteAnswers.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/stock/AxCompositeHeadView.h"
#include "quote/stock/AxInfoPaneView.h"
#include "quote/stock/AxQuoteSettingView.h"
#include "widgets/segment/AxSegmentViews.h"
#include "widgets/tabbar/AxSimpleTabbar.h"
#include "quote/stock/blocks/AxRelativeBlockView.h"
#include "quote/stock/capitalflow/AxDDEView.h"
#include "quote/stock/classic/AxQuoteTopInfoPane.h"
#include "quote/stock/classic/AxRiseAndFallInfoView.h"
#include "quote/stock/classic/AxStockNewsTitleList.h"
#include "quote/stock/AxStockTitleView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "widgets/tabbar/AxPageControl.h"
#include "quote/stock/tick/AxDetailView.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

namespace ax {

class AxRealtimeItemRef;
class AxCapitalFlowStruct;

class AxCompositePage : public AxViewPage,
                        public AxAutoPushDelegate,
                        public AxDetailDelegate,
                        public AxMenuBarDelegate {
    Q_OBJECT
public:
    enum SenderId : int {
        kSenderField = 1000, kSenderTrend = 1001, kSenderKline = 1002, kSenderDetail = 1003, kSenderDDX = 1008,
        kSenderOverlayField = 1004, kSenderOverlayTrend = 1005, kSenderChuQuan = 1009, kSenderChuQuanHK = 1010,
        kSenderStockInfo = 1006, kSenderNeighbours = 1007, kSenderQueryDetail = 1012, kSenderRealtimeExt = 1013,
        kSenderTrendExt = 1014, kSenderHisTrend = 1011,
    };
    enum Pane : int { kOverview = 0, kTrend = 1, kKline = 2, kCapitalFlow = 3, kTicks = 4, kRelatedBlocks = 5 };
    static constexpr int kBarsPerPage = 90;
    static constexpr std::int64_t kTrendRefreshSeconds = 31;
    static constexpr std::int64_t kMinPillarWidth = 2, kMaxPillarWidth = 20;

    explicit AxCompositePage(const axp::Rect& frame = axp::Rect());
    ~AxCompositePage() override;

    // "codeList" with "codeIndex", or "basicInfo"; "newprice"; "IndexOfPage", the pane
    // the paged area first shows.
    static AxCompositePage* createPage(const QVariant& params);
    // The top pane's price until the answers come.
    void setNewPrice(std::int64_t price) { topPane_->updateWithNewPrice(price); }
    // While set, the next field answer writes name and code into the title view.
    bool isNeedRequst() const { return isNeedRequst_; }
    void setIsNeedRequst(bool on) { isNeedRequst_ = on; }
    AxStockTitleView* titleView() const { return titleView_.data(); }
    void setCodeList(const QVariantList& list, int index);
    void setBasicInfo(const std::shared_ptr<AxStockBasicInfo>& b);
    const AxStockStaticInfo& staticInfo() const { return staticInfo_; }
    void preCodePress();
    void nextCodePress();

    // A frame without width or height is ignored; otherwise the page is laid out for
    // its size.
    void setFrame(const axp::Rect& f) override;
    // Portrait, or the landscape arrangement of the trend or K-line pane.
    void adjustForContentSize(const axp::Size& size) override;
    // The interface is turned to landscape and the trend or K-line pane is shown.
    bool isLandscapeMode() const;
    // No navigation bar in the landscape arrangement.
    int navigationStatus() const override { return isLandscapeMode() ? 1 : 0; }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    int menuStatus() const override { return 2; }
    // Self stocks added (4001), deleted (4002) or the list replaced (4003).
    bool handleMessage(AxMessage& message) override;
    void sendRequest() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxCompositePage>(sel) || AxViewPage::respondsTo(sel); }

    // Panes and periods. 0 to 2 scroll the paged area to the pane; 3 to 5 lay the full
    // pane over it.
    void switchPage(int pane);
    // A pane was reached (a switch or the end of a swipe): dots, menu, top pane, the
    // pane's requests.
    void switchedToPage(int pane);
    // The paged area came to rest.
    void dealWithScollEndAciton();
    // Scrolls the paged area to a pane, past the last one to the last, without its
    // requests unless `event`.
    void switchPageEvent(int pane, bool event);
    void userMoveToDirection(std::int64_t direction);
    // The root's back swipe: the paged area holds still meanwhile.
    void startPageScrollEvent() override;
    void stopPageScrollEvent() override;
    // The top pane's chart switch: trend and K-line in turn.
    void horizViewSwitched();
    int currentPage() const { return currentPage_; }
    static std::int64_t periodOfButton(int i);
    // The period bar of the K-line pane: eight periods and the settings button (tag 8).
    // A period asks the fields and its first page; the settings button opens the
    // indicator settings while it reads "设置".
    void tabbarTapByUser(int tag) { switchPeriodToIndex(tag); }
    void switchPeriodToIndex(int i);
    void changeTabbarTitle(const QString& text);
    AxSimpleTabbar* tabbar() const { return tabbar_; }
    // The settings popup: 0 overlay, 1 indicator settings, other the history days.
    void showSettingWithType(int type);
    // The history pages of the settings popup: the chosen past day's trend (sender 1011)
    // with the K-line window placed on that day; leaving them drops the focus.
    void sendHisTrendRequestWithDate(std::int64_t date, std::int64_t focus, std::int64_t direction);
    void clearFocuseIndex();
    AxQuoteSettingView* settingView() const { return settingView_; }
    void indicatrixSelectedWithIndex(std::int64_t i);
    std::int64_t klinePeriod() const { return klinePeriod_; }

    // The overlay index: the button on the trend chart opens its choice in the
    // settings popup, which reads and sets it here. Null: none.
    void overlayBtnPressed() { showSettingWithType(0); }
    // Null in the cultural-assets edition, which has no overlay.
    axp::Button* overlayButton() const { return overlayButton_; }
    const std::shared_ptr<AxStockBasicInfo>& basicInfoOfOverlay() const { return overlayStock_; }
    void setOverlayWithBasicInfo(std::shared_ptr<AxStockBasicInfo> index);
    // Wall-clock seconds of the last overlay field request (0 before any).
    std::int64_t lastOverlayTrendTime() const { return lastOverlayTrendTime_; }

    void zoomOutBtnClicked();
    void zoomInBtnClicked();
    axp::Button* zoomOutBtn() const { return zoomOutBtn_; }
    axp::Button* zoomInBtn() const { return zoomInBtn_; }
    // The more-menu entries (4101 and on); the page opened, or null.
    QObject* menuBarClickedWithMenuID(std::uint64_t id);
    // The bar hands custom entries (4096 and up) here through the root, with no bar.
    void menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t id) override { menuBarClickedWithMenuID(id); }

    // The more-menu: the entries for the shown security and the edition, shown as a
    // grid rising from the bottom-right of a holder over the page.
    static bool hasDDEView(const AxStockBasicInfo& b);
    static bool hasDetailView(const AxStockBasicInfo& b);
    AxMenuItemList moreMenuEntries() const;
    void _showMoreCustomMenu();
    void moreMenuOnClick();
    void displayMoreMenu();
    void dismissMoreMenu();
    void clearMoreMenu();
    axp::Button* moreMenuView() const { return moreMenuView_; }
    AxMenuBar* customMenuBar() const { return customMenuBar_.get(); }
    void requestHistoryData();
    // The K-line focus moved: the top pane shows the focused bar against the one before
    // it, or the live values again once the focus is gone.
    void dataChangeByUser();
    // The store drew a focused bar (a long press moves the focus without the call above):
    // the top pane follows it, once per bar.
    void klineFocusDrawn();
    // A focus gesture ended: the live values again when it left no bar focused (a double
    // tap, two fingers); a held bar stays shown after the finger lifts.
    void klineFocusEnded();

    // The bottom bar: self stock, buy, sell, more.
    axp::View* customBar() const { return customBar_; }
    axp::Button* myStockBtn() const { return myStockBtn_; }
    axp::Button* tradeBuyBtn() const { return tradeBuyBtn_; }
    axp::Button* tradeSellBtn() const { return tradeSellBtn_; }
    axp::Button* menuMore() const { return menuMore_; }
    bool inMyStock() const { return inMyStock_; }
    void setInMyStock(bool in);
    void changedMyStock();
    // A tapped price of the bid/ask column (tags 0-4 buy levels, 5-9 sell levels): an
    // order at that price in the tapped side's direction.
    void userClickedOn(int tag, const QString& priceText);
    void routeTrade(const QString& action, const QVariantMap& params);
    void speedBuyStock() { speedTrade(false); }
    void speedSellStock() { speedTrade(true); }
    // Where orders go ("fastBuy", "fastSell", or a trade page's component name, with the
    // order's parameters): the trade session's router, unless a route is set in its place.
    using TradeRoute = std::function<void(const QString& action, const QVariantMap& params)>;
    static void setTradeRoute(TradeRoute route);

    bool onNetResponse(AxNetEvent& event) override;
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords& records) override;
    // One pushed realtime record of the shown security (the push path, also for the
    // benchmark): the trend store, the value panes and the tick lists.
    void applyRealtime(const AxRealtimeItemRef& record);
    void applyCapitalFlow(const AxCapitalFlowStruct& record);

    // The overview's segment: 0 the bid/ask column, 1 the column behind it (whose
    // latest ticks are asked).
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to);
    // An option's book comes with its extended realtime record.
    void sendRealTimeExt();

    // AxDetailDelegate
    void userClickedOnDetailTicket() override { switchPage(kTicks); }
    void sendDetailRequest() override;
    void sendDetailRequestfromBeginTime(std::int16_t beginTime, std::int32_t queryBegin) override;

    AxTrendDataPackHD& trendDataPack() { return *trendDataPack_; }
    AxKlineDataPackHD& klineDataPack() { return *klineDataPack_; }
    AxQuoteTopInfoPane* topPane() const { return topPane_; }
    AxInfoPaneView* leftInfoPaneView() const { return leftInfoPaneView_; }
    AxInfoPaneView* rightInfoPaneView() const { return rightInfoPaneView_; }
    AxRiseAndFallInfoView* riseAndFallInfoView() const { return riseAndFallInfoView_; }
    AxDDEView* ddeView() const { return ddeView_; }
    AxDetailView* detailView() const { return detailView_; }
    AxDetailView* simpleDetailView() const { return simpleDetailView_; }
    // Null until a security with a book is shown.
    AxHeadTradePaneView* tradePaneView() const { return tradePaneView_; }
    AxSimpleSegmentView* segment() const { return segment_; }
    AxRelativeBlockView* relativeBlockView() const { return relativeBlockview_; }
    AxTrendHDView* trendView() const { return trendView_; }
    AxSimpleTrendView* simpleTrendView() const { return simpleTrendView_; }
    AxPageControl* pageControl() const { return pageControl_; }
    axp::ScrollView* vScrollView() const { return vScrollView_; }
    axp::Button* ddxButton() const { return ddxButton_; }
    axp::Button* relativeBlockButton() const { return relativeBlockButton_; }
    // Null until a stock is shown with the setting "source_of_information".
    AxStockNewsTitleList* newsList() const { return newsList_; }
    // The information subsystem's title list ("信息地雷") when the client carries it; then
    // the page's own list above is not made.
    axp::View* infoTitleList() const { return infoTitleList_; }
    int openCheckNum() const { return openCheckNum_; }
    AxKlineHDView* klineView() const { return klineView_; }
    axp::View* pageContentView() const { return pageContentView_; }
    // The charts of the landscape arrangement, hidden in portrait.
    AxTrendHorizontalView* trendViewHoriz() const { return trendViewHoriz_; }
    AxKlineHorizontalView* klineViewHoriz() const { return klineViewHoriz_; }
    const std::shared_ptr<AxDrawDictionary>& drawDictionary() const { return drawDict_; }
    // Redraws what a push changes (the benchmark measures through it).
    void redrawPanes(class AxChartCanvas& c);

private:
    AxCodeInfo codeInfo() const;
    // Where the bid/ask column's segment sits in the overview.
    static constexpr double kSegmentTop = 239;
    void layoutLeftPane();
    // The top of the news titles: under the value table.
    double newsTop() const;
    // Sends as the latest request of `kind` (the sender id unless given), asked for the
    // key of now (keyOf), or for `key` when one is given.
    bool send(std::shared_ptr<class AxQuotePacket> p, int senderId, int kind = 0, const QString& key = {});
    // What the answers of a kind of quote request belong to, as the page stands now.
    QString keyOf(int kind) const;
    QString securityKey() const;
    void arrangeByKind();
    void resetStores();
    void sendFieldRequest();
    void sendTrendRequest();
    // An option's trend comes in the extended form.
    void sendTrendExtRequest();
    void sendTrendOrExtRequest();
    void sendNeighborCodesRequest();
    void sendStockInfoRequest();
    void pageEventCheck();
    void sendKlineRequest(std::int64_t begin);
    void sendChuQuanRequest();
    void sendDDXRequest();
    void sendOverlayFieldRequest();
    void sendOverlayTrendRequest();
    AxCodeInfo overlayCode() const;
    bool forOther(const class AxQuotePacket& p) const;
    void responseForField(const AxByteData& body);
    void responseForTrend(const AxByteData& body, bool ext);
    void responseForNeighborCodes(const AxByteData& body);
    void responseForStockInfo(const AxByteData& body);
    void responseForHisTrend(const AxByteData& body, std::int64_t date);
    // A tapped news title: its detail page, through the root.
    void openNewsTitle(int row);
    // A pushed record of an index's companion: its section's turnover.
    void applyCompanionRecord(const AxRealtimeItemRef& rt);
    void openInformationPage();
    void responseForKline(const AxByteData& body);
    void responseForDetails(const AxByteData& body, bool query);
    void responseForDDX(const AxByteData& body);
    void responseForRealTimeExt(const AxByteData& body);
    // The security has a bid/ask column on the overview (layout types other than
    // 1, 2, 3 and 5).
    bool hasTradePane() const;
    // The right column of the overview for the shown pane and the segment's side.
    void showRightColumn(bool overview);
    void responseForOverlayField(const AxByteData& body);
    void responseForOverlayTrend(const AxByteData& body);
    void responseForChuQuan(const AxByteData& body, bool hk);
    // Day and week bars are shown forward-adjusted with the held ex-rights records;
    // the other periods ask none and stay as received.
    void applyChuQuan();
    // A trend answer's or a push's record: the top pane and the value panes.
    void applyRecordToPanes(const std::shared_ptr<const AxBaseRealtimeData>& record, const AxStockOtherData* other);
    void codeChanged(const QVariant& entry);
    void speedTrade(bool sell);
    void layoutCustomBar(double w, double h);
    void layoutPortrait(double w);
    void layoutLandscape(double w, double h);
    // The period bar and the zoom buttons in the K-line pane, as in portrait.
    void placeKlineControlsInPane();
    void showOverlayButton();
    // The trend charts or the K-line charts, portrait and landscape, redraw.
    void redrawTrends();
    void redrawKlines();
    void setKlineStore(std::shared_ptr<AxKlineDataPackHD> store);
    void generateMoreMenuView();
    struct SettingGlue;
    struct ChartGlue;
    struct SegmentGlue;
    struct ScrollGlue;

    AxStockStaticInfo staticInfo_;
    bool hasStock_ = false;
    QVariantList switchCodeList_;
    int codeIndex_ = 0;
    std::shared_ptr<AxTrendDataPackHD> trendDataPack_;
    std::shared_ptr<AxKlineDataPackHD> klineDataPack_;
    std::int64_t klinePeriod_ = 16;
    std::int64_t shownKlineFocus_ = -1; // the bar the top pane shows, -1 the live values
    std::int64_t lastRequest_ = 0;
    std::int64_t lastTrendTime_ = 0;
    std::shared_ptr<AxStockBasicInfo> overlayStock_;
    std::int64_t lastOverlayTrendTime_ = 0;
    std::shared_ptr<AxDrawDictionary> drawDict_;
    // An older page of bars: a kind of its own (sender 1002 on the wire).
    static constexpr int kKindKlineOlder = 11002;
    AxQuoteAnswers answers_{this};
    int currentPage_ = kOverview;
    // The page area of the portrait screen, which the panes are laid out for.
    double pageW_, pageH_;

    AxQuoteTopInfoPane* topPane_;
    axp::ScrollView* pageContentView_;
    AxPageControl* pageControl_;
    axp::ScrollView* vScrollView_;
    AxSimpleTrendView* simpleTrendView_;
    axp::ImageView* leftSepImageView_;
    axp::Button* ddxButton_ = nullptr;
    axp::Button* relativeBlockButton_ = nullptr;
    AxStockNewsTitleList* newsList_ = nullptr;
    axp::View* infoTitleList_ = nullptr;
    // The titles' request in flight and the security whose titles the list shows.
    std::unique_ptr<class AxNetEvent> stockInfoRequest_;
    QString stockInfoCode_;
    axp::View* newsView() const { return infoTitleList_ ? infoTitleList_ : static_cast<axp::View*>(newsList_); }
    // Owned by the navigation item, which a new title would replace: held weakly.
    QPointer<AxStockTitleView> titleView_;
    bool isNeedRequst_ = true;
    int openCheckNum_ = 0;
    bool backMoving_ = false;
    AxInfoPaneView* leftInfoPaneView_;
    AxInfoPaneView* rightInfoPaneView_ = nullptr;
    AxRiseAndFallInfoView* riseAndFallInfoView_;
    AxDetailView* simpleDetailView_ = nullptr;
    AxHeadTradePaneView* tradePaneView_ = nullptr;
    AxSimpleSegmentView* segment_ = nullptr;
    AxTrendHDView* trendView_;
    AxKlineHDView* klineView_;
    axp::Button* overlayButton_ = nullptr;
    AxTrendHorizontalView* trendViewHoriz_;
    AxKlineHorizontalView* klineViewHoriz_;
    axp::Button* zoomOutBtn_;
    axp::Button* zoomInBtn_;
    AxDDEView* ddeView_ = nullptr;
    AxDetailView* detailView_ = nullptr;
    AxRelativeBlockView* relativeBlockview_ = nullptr;
    axp::View* customBar_;
    axp::Button* myStockBtn_;
    axp::Button* tradeBuyBtn_;
    axp::Button* tradeSellBtn_;
    axp::Button* menuMore_;
    bool inMyStock_ = false;
    // Outside the view tree while the menu is closed, so held here; the page's
    // destructor deletes it.
    QPointer<axp::Button> moreMenuView_;
    std::unique_ptr<AxMenuBar> customMenuBar_;
    AxSimpleTabbar* tabbar_;
    // Made on first use; off the view tree while closed, so deleted by the destructor.
    QPointer<AxQuoteSettingView> settingView_;
    std::unique_ptr<SettingGlue> settingGlue_;
    // The segment holds its delegate weakly.
    std::unique_ptr<SegmentGlue> segmentGlue_;
    // The landscape charts and the top pane hold it weakly.
    std::shared_ptr<ChartGlue> chartGlue_;
    std::unique_ptr<ScrollGlue> scrollGlue_;
};

} // namespace ax
