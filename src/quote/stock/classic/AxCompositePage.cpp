#include "quote/stock/classic/AxCompositePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "quote/stock/AxStockInfoTitles.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "platform/NumberText.h"
#include "quote/stock/AxNewCompositePage.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "widgets/hint/AxNoticeWidget.h"
#include "platform/Clock.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxKlineRecords.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxAuctionDDXInvest.h"
#include "quote/protocol/answers/AxHisTrend.h"
#include "quote/protocol/answers/AxKLine.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/answers/AxTrend.h"
#include "quote/protocol/records/AxCapitalFlow.h"
#include "quote/protocol/records/AxRealtime.h"
#include "platform/Timer.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxTablePacket.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace {

using C = AxNetworkController;

constexpr std::uint64_t kMsgOpenPage = 2003;

std::int64_t wallSeconds() { return static_cast<std::int64_t>(std::floor(axp::Clock::current().wallSeconds())); }

QColor css(const char* block, const QColor& fallback)
{
    const QColor c = AxConfigrationHelpers::uiColorOfCSS(QString::fromLatin1(block), QStringLiteral("fc"));
    return c.isValid() ? c : fallback;
}

bool requirementOn(const char* id)
{
    try {
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QString::fromLatin1(id));
    } catch (...) {
        return false;
    }
}

int appType()
{
    try {
        return AxRequirementsConfig::sharedManager().getAppType();
    } catch (...) {
        return 0;
    }
}

// Previous unless at the first neighbour, next unless at the last.
void enableCodeArrows(AxQuoteTopInfoPane& pane, AxStockTitleView* title, int index, qsizetype count)
{
    pane.leftButton()->setEnabled(index > 0);
    pane.rightButton()->setEnabled(index + 1 < count);
    if (title) {
        title->leftButton()->setEnabled(index > 0);
        title->rightButton()->setEnabled(index + 1 < count);
    }
}

bool classicDdxEnabled()
{
    try {
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-23"));
    } catch (...) {
        return false;
    }
}


} // namespace

// The settings popup holds its delegate weakly: this glue.
struct AxCompositePage::SettingGlue : AxQuoteSettingDelegate {
    explicit SettingGlue(AxCompositePage* owner) : c(owner) {}
    AxCompositePage* c;
    std::int64_t selectedIndicatrix() override { return c->klineDataPack().idxType(); }
    int getLayoutType() override { return c->hasStock_ ? c->staticInfo_.basicInfo().layoutType() : 0; }
    void indicatrixSelectedWithIndex(std::int64_t i) override { c->indicatrixSelectedWithIndex(i); }
    std::int64_t getKlineFOcuseIndex() override { return c->klineDataPack().focuseIndex(); }
    std::shared_ptr<AxStockBasicInfo> basicInfoOfOverlay() override { return c->basicInfoOfOverlay(); }
    void setOverlayWithBasicInfo(std::shared_ptr<AxStockBasicInfo> s) override { c->setOverlayWithBasicInfo(std::move(s)); }
    void sendHisTrendRequestWithDate(std::int64_t date, std::int64_t focus, std::int64_t direction) override
    {
        c->sendHisTrendRequestWithDate(date, focus, direction);
    }
    void clearFocuseIndex() override { c->clearFocuseIndex(); }
};

struct AxCompositePage::SegmentGlue : AxSimpleSegmentDelegate {
    explicit SegmentGlue(AxCompositePage* owner) : c(owner) {}
    AxCompositePage* c;
    void segmentChangedFromTo(axp::View* s, std::int64_t from, std::int64_t to) override { c->segmentChangedFromTo(s, from, to); }
};

// What the landscape charts and the expanded top pane report: the K-line reaching its
// oldest bar asks for more; the pane's arrows walk the neighbours, its switch turns
// between trend and K-line.
struct AxCompositePage::ChartGlue : AxKlineDelegate, AxTrendDelegate, AxQuoteTopInfoPaneDelegate {
    explicit ChartGlue(AxCompositePage* owner) : c(owner) {}
    AxCompositePage* c;
    void requestHistoryData() override { c->requestHistoryData(); }
    void dataChangeByUser() override { c->dataChangeByUser(); }
    void updateKLineData(const StockCompDayData*, const StockCompDayData*) override { c->klineFocusDrawn(); }
    void endUpdateKLineData() override { c->klineFocusEnded(); }
    void userMoveToDirection(std::int64_t d) override { c->userMoveToDirection(d); }
    // A bar focused on the day period offers that day's trend through the history pages.
    void changeTabbar(std::int64_t noFocus) override
    {
        c->changeTabbarTitle(!noFocus && c->klinePeriod_ == kPeriodDay ? QStringLiteral("历史") : QStringLiteral("设置"));
    }
    // A touch on the overview's small trend opens the trend pane.
    void userTouchesEndOnView(AxSimpleTrendView* v) override
    {
        if (v == c->simpleTrendView_)
            c->switchPage(kTrend);
    }
    void preCodePress() override { c->preCodePress(); }
    void nextCodePress() override { c->nextCodePress(); }
    void horizViewSwitched() override { c->horizViewSwitched(); }
};

// The paged area at rest: the pane it shows (not while the root's back swipe moves it).
struct AxCompositePage::ScrollGlue : axp::ScrollViewDelegate {
    explicit ScrollGlue(AxCompositePage* owner) : c(owner) {}
    AxCompositePage* c;
    void ended(axp::ScrollView* s)
    {
        if (s == c->pageContentView_ && !c->backMoving_)
            c->dealWithScollEndAciton();
    }
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate) override
    {
        if (!decelerate)
            ended(s);
    }
    void scrollViewDidEndDecelerating(axp::ScrollView* s) override { ended(s); }
    void scrollViewDidEndScrollingAnimation(axp::ScrollView* s) override { ended(s); }
    // The overview scrolls up and down only: a sideways stroke on it turns the pages.
    struct VerticalOnly : axp::GestureRecognizerDelegate {
        bool gestureRecognizerShouldBegin(axp::GestureRecognizer* g) override
        {
            const axp::Point t = static_cast<axp::PanGestureRecognizer*>(g)->translationInView(g->view());
            return std::abs(t.y()) >= std::abs(t.x());
        }
    } verticalOnly;
};

AxCompositePage::AxCompositePage(const axp::Rect& frame)
    : AxViewPage(frame), trendDataPack_(std::make_shared<AxTrendDataPackHD>()),
      klineDataPack_(std::make_shared<AxKlineDataPackHD>()), drawDict_(std::make_shared<AxDrawDictionary>()),
      settingGlue_(std::make_unique<SettingGlue>(this)), segmentGlue_(std::make_unique<SegmentGlue>(this)),
      chartGlue_(std::make_shared<ChartGlue>(this)), scrollGlue_(std::make_unique<ScrollGlue>(this))
{
    setTitle(QStringLiteral("综合屏"));
    setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    drawDict_->setObject(css("qbound", QColor(QStringLiteral("#d6d6d7"))), QStringLiteral("KeyForClrBounds"));
    drawDict_->setObject(css("qrise", QColor(QStringLiteral("#f24957"))), QStringLiteral("KeyForClrPriceRise"));
    drawDict_->setObject(css("qstable", QColor(QStringLiteral("#9b9b9c"))), QStringLiteral("KeyForClrPriceStable"));
    drawDict_->setObject(css("qfall", QColor(QStringLiteral("#07ae4c"))), QStringLiteral("KeyForClrPriceFall"));
    drawDict_->setObject(css("qvalue", QColor(QStringLiteral("#454545"))), QStringLiteral("KeyForClrValues"));
    drawDict_->setObject(css("qhint", QColor(QStringLiteral("#676769"))), QStringLiteral("KeyForClrHint"));

    const double W = frame.width() > 0 ? frame.width() : 320;
    const double H = frame.height() > 0 ? frame.height() : 460;
    pageW_ = W;
    pageH_ = H;
    const QColor bound = drawDict_->colorForKey(QStringLiteral("KeyForClrBounds"));
    topPane_ = new AxQuoteTopInfoPane(axp::Rect(0, 0, W, 47), this);
    topPane_->setDrawDictionary(drawDict_);
    topPane_->setDelegate(std::weak_ptr<AxQuoteTopInfoPaneDelegate>(chartGlue_));
    // The paged area: overview, trend and K-line side by side, a page each.
    pageContentView_ = new axp::ScrollView(axp::Rect(0, 47, W, H - 167), this);
    pageContentView_->setPagingEnabled(true);
    pageContentView_->setShowsHorizontalScrollIndicator(false);
    pageContentView_->setContentSize(axp::Size(3 * W, H - 167));
    pageContentView_->setDelegate(scrollGlue_.get());
    pageControl_ = new AxPageControl(axp::Rect(0, H - 69, W, 10), this);
    pageControl_->setControlType(1);
    pageControl_->setImageNormal(AxConfigrationHelpers::getImgFile(QStringLiteral("BluePoint")));
    pageControl_->setImageHighlight(AxConfigrationHelpers::getImgFile(QStringLiteral("RedPoint")));
    pageControl_->setNumberOfPages(3);
    pageControl_->setCurrentPage(0);
    pageControl_->setBackgroundColor(Qt::transparent);
    pageControl_->setUserInteractionEnabled(false);

    // Pane 0: the small trend over the value panes, the right column beside them.
    vScrollView_ = new axp::ScrollView(axp::Rect(0, 0, W, H - 167), pageContentView_);
    vScrollView_->setContentSize(axp::Size(W, H - 167));
    vScrollView_->panGestureRecognizer()->setDelegate(&scrollGlue_->verticalOnly);
    simpleTrendView_ = new AxSimpleTrendView(axp::Rect(0, 20, W - 125, 136), vScrollView_);
    simpleTrendView_->setTrendDataPack(trendDataPack_);
    simpleTrendView_->setBoundColor(bound);
    simpleTrendView_->setDelegate(std::weak_ptr<AxTrendDelegate>(chartGlue_));
    leftInfoPaneView_ = new AxInfoPaneView(axp::Rect(0, 156, W - 125, 114), vScrollView_);
    leftSepImageView_ = new axp::ImageView(axp::Rect(98, 156, 2, 114), vScrollView_);
    leftSepImageView_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("home_fenshi_center")));
    // The rise/fall counts line above the small trend, for the kinds that have it: it
    // ends where the trend begins, so it never covers the trend's scale.
    riseAndFallInfoView_ = new AxRiseAndFallInfoView(axp::Rect(8, 0, 182, 20), vScrollView_);

    // Pane 1: the trend chart with its small buttons.
    trendView_ = new AxTrendHDView(axp::Rect(W + 3, 3, W - 6, H - 173), pageContentView_);
    trendView_->setTrendDataPack(trendDataPack_);
    trendView_->setBoundColor(bound);
    trendView_->setDelegate(std::weak_ptr<AxTrendDelegate>(chartGlue_));
    const auto chartButton = [this](axp::View* in, const axp::Rect& r, const QString& caption, const char* image,
                                    const char* highlighted, std::function<void()> action) {
        auto* b = new axp::Button(r, in);
        // Captioned too, for packages without its images.
        b->setTitle(caption);
        b->setTitleColor(drawDict_->colorForKey(QStringLiteral("KeyForClrHint")));
        b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(11));
        // The pictures are the button's frame, the caption its text.
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(image)));
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(highlighted)), axp::ControlStateHighlighted);
        b->addTarget(axp::ControlEventTouchUpInside, [action](axp::Control*) { action(); }, this);
        return b;
    };
    if (appType() != 3) {
        overlayButton_ = chartButton(pageContentView_, axp::Rect(2 * W - 40, 3, 33, 15), QStringLiteral("叠加"), "overlay.png",
                                     "overlay_hightlighted.png", [this] { overlayBtnPressed(); });
        overlayButton_->setHidden(true);
    }
    const double buttonY = std::trunc((H - 221) / 5) * 3 + 58;
    ddxButton_ = chartButton(trendView_, axp::Rect(W - 85, buttonY, 33, 15), QStringLiteral("DDX"), "ddx.png",
                             "ddx_hightlighted.png", [this] { switchPage(kCapitalFlow); });
    ddxButton_->setHidden(true);
    if (appType() != 3) {
        relativeBlockButton_ = chartButton(trendView_, axp::Rect(W - 44, buttonY, 33, 15), QStringLiteral("板块"),
                                           "relativeBlock.png", "relativeBlock_hightlighted.png",
                                           [this] { switchPage(kRelatedBlocks); });
        relativeBlockButton_->setHidden(true);
    }
    trendViewHoriz_ = new AxTrendHorizontalView(axp::Rect(), this);
    trendViewHoriz_->setTrendDataPack(trendDataPack_);
    trendViewHoriz_->setBoundColor(bound);
    trendViewHoriz_->setDelegate(std::weak_ptr<AxTrendDelegate>(chartGlue_));
    trendViewHoriz_->setHidden(true);

    // Pane 2: the period bar over the K-line chart, the zoom buttons on it.
    tabbar_ = new AxSimpleTabbar(axp::Rect(), pageContentView_);
    tabbar_->setNormalColor(css("qperiodbn", QColor(QStringLiteral("#454545"))));
    tabbar_->setHighColor(css("qfperiodbn", QColor(QStringLiteral("#f24957"))));
    tabbar_->generateButtonsWithArray({QStringLiteral("日线"), QStringLiteral("周线"), QStringLiteral("月线"), QStringLiteral("1分"),
                                       QStringLiteral("5分"), QStringLiteral("15分"), QStringLiteral("30分"), QStringLiteral("60分"),
                                       QStringLiteral("设置")});
    tabbar_->addTarget(this, [this](axp::Control* b) { tabbarTapByUser(static_cast<int>(b->tag())); }, axp::ControlEventTouchUpInside);
    tabbar_->setFocusIndex(0);
    klineView_ = new AxKlineHDView(axp::Rect(2 * W + 3, 25, W - 6, H - 195), pageContentView_);
    klineView_->setKlineDataPack(klineDataPack_);
    klineView_->setBoundColor(bound);
    klineViewHoriz_ = new AxKlineHorizontalView(axp::Rect(), this);
    klineViewHoriz_->setKlineDataPack(klineDataPack_);
    klineViewHoriz_->setBoundColor(bound);
    klineViewHoriz_->setDelegate(std::weak_ptr<AxKlineDelegate>(chartGlue_));
    klineDataPack_->setDelegate(std::weak_ptr<AxKlineDelegate>(chartGlue_));
    klineViewHoriz_->setHidden(true);
    zoomOutBtn_ = new axp::Button(axp::Rect(), pageContentView_);
    zoomOutBtn_->setTitle(QStringLiteral("-"));
    // Readable over the chart.
    zoomOutBtn_->setTitleColor(drawDict_->colorForKey(QStringLiteral("KeyForClrHint")));
    zoomOutBtn_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("zoom_out.png")));
    zoomOutBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { zoomOutBtnClicked(); }, this);
    zoomInBtn_ = new axp::Button(axp::Rect(), pageContentView_);
    zoomInBtn_->setTitle(QStringLiteral("+"));
    zoomInBtn_->setTitleColor(drawDict_->colorForKey(QStringLiteral("KeyForClrHint")));
    zoomInBtn_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("zoom_in.png")));
    zoomInBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { zoomInBtnClicked(); }, this);
    klineDataPack_->setPeriod(klinePeriod_);
    placeKlineControlsInPane();
    bringSubviewToFront(pageControl_);

    // The navigation bar's title: name over code between the neighbour arrows.
    titleView_ = AxStockTitleView::forPage(W, this, [this] { preCodePress(); }, [this] { nextCodePress(); });
    if (auto* item = navigationItem())
        item->setTitleView(titleView_);

    customBar_ = new axp::View(axp::Rect(), this);
    customBar_->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#251f21")));
    const auto barButton = [this](const QString& title, const char* image, std::function<void()> action) {
        auto* b = new axp::Button(axp::Rect(), customBar_);
        b->setTitle(title);
        b->setTitleColor(Qt::white);
        b->setBackgroundImage(axp::Image::named(QString::fromLatin1(image)));
        b->addTarget(axp::ControlEventTouchUpInside, [action](axp::Control*) { action(); }, this);
        return b;
    };
    myStockBtn_ = barButton(QStringLiteral("添加自选"), "mi_btn_optional_bg", [this] { changedMyStock(); });
    tradeBuyBtn_ = barButton(QStringLiteral("买"), "mi_btn_buy_bg", [this] { speedBuyStock(); });
    tradeSellBtn_ = barButton(QStringLiteral("卖"), "mi_btn_sell_bg", [this] { speedSellStock(); });
    menuMore_ = barButton(QString(), "mi_btn_more", [this] { moreMenuOnClick(); });
    // No delegate: the bar hands the entries to the root, which hands those from
    // 4096 up to the shown page (this one) and handles the system entries itself.
    customMenuBar_ = std::make_unique<AxMenuBar>(axp::Rect(0, H - 49, W, 49));
    generateMoreMenuView();
    layoutCustomBar(W, H);
    _showMoreCustomMenu();
    for (std::uint64_t n : {4001, 4002, 4003})
        AxMessageCenter::registerListener(this, n);
}

bool AxCompositePage::handleMessage(AxMessage& m)
{
    if (!hasStock_)
        return false;
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    if (m.number() == 4001 || m.number() == 4002) {
        const AxCodeInfo c = m.params().value(QStringLiteral("codeInfo")).value<AxCodeInfo>();
        if (c.getCode() == b.code() && c.getCodeType() == b.type())
            setInMyStock(m.number() == 4001);
    } else if (m.number() == 4003) {
        AxSelfStockService* self = AxSelfStockService::installed();
        setInMyStock(self && self->isMyStockContainCode(b.code(), b.type()));
    }
    return false;
}

void AxCompositePage::setFrame(const axp::Rect& f)
{
    if (f.width() <= 0 || f.height() <= 0)
        return;
    AxViewPage::setFrame(f);
    adjustForContentSize(f.size());
}

bool AxCompositePage::isLandscapeMode() const
{
    // The root controller turns the interface through the status bar's orientation.
    const axp::InterfaceOrientation o = axp::Application::sharedApplication().statusBarOrientation();
    const bool landscape = o == axp::InterfaceOrientation::LandscapeLeft || o == axp::InterfaceOrientation::LandscapeRight;
    return landscape && (currentPage_ == kTrend || currentPage_ == kKline);
}

void AxCompositePage::adjustForContentSize(const axp::Size& size)
{
    const double w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return;
    layoutCustomBar(w, h);
    if (isLandscapeMode())
        layoutLandscape(w, h);
    else
        layoutPortrait(w);
}

void AxCompositePage::placeKlineControlsInPane()
{
    const double W = pageW_;
    // Where the zoom buttons sit on the chart depends on the screen.
    const double t = std::abs(axp::Screen::main().height() - 568) < 2.2e-16 ? 201 : 153;
    pageContentView_->addSubview(tabbar_);
    tabbar_->setFrame(axp::Rect(2 * W + 3, 3, W - 6, 23));
    pageContentView_->addSubview(zoomOutBtn_);
    zoomOutBtn_->setFrame(axp::Rect(2 * W + 245, t, 25, 25));
    pageContentView_->addSubview(zoomInBtn_);
    zoomInBtn_->setFrame(axp::Rect(2 * W + 285, t, 25, 25));
}

void AxCompositePage::layoutPortrait(double w)
{
    if (topPane_->expanded())
        topPane_->setExpanded(false);
    topPane_->setFrame(axp::Rect(0, 0, w, 47));
    customBar_->setHidden(false);
    // A full pane lies over the paged area, which waits under it.
    const bool full = currentPage_ >= kCapitalFlow;
    pageContentView_->setHidden(full);
    pageControl_->setHidden(full);
    pageContentView_->setFrame(axp::Rect(0, 47, pageW_, pageH_ - 167));
    pageContentView_->setContentSize(axp::Size(3 * pageW_, pageH_ - 167));
    pageControl_->setFrame(axp::Rect(0, height() - 69, pageW_, 10));
    bringSubviewToFront(pageControl_);
    trendViewHoriz_->setHidden(true);
    klineViewHoriz_->setHidden(true);
    placeKlineControlsInPane();
    for (axp::View* v : {static_cast<axp::View*>(tabbar_), static_cast<axp::View*>(zoomOutBtn_), static_cast<axp::View*>(zoomInBtn_)})
        v->setHidden(false);
    klineDataPack_->setTotalWidth(static_cast<std::int64_t>(pageW_ - 20));
    klineView_->setNeedsDisplay();
}

void AxCompositePage::layoutLandscape(double w, double h)
{
    if (settingView_)
        settingView_->removeFromSuperview();
    if (!topPane_->expanded())
        topPane_->setExpanded(true);
    topPane_->setFrame(axp::Rect(0, 0, w, 47));
    pageContentView_->setHidden(true);
    pageControl_->setHidden(true);
    customBar_->setHidden(true);
    const bool kline = currentPage_ == kKline;
    trendViewHoriz_->setHidden(kline);
    klineViewHoriz_->setHidden(!kline);
    tabbar_->setHidden(!kline);
    zoomOutBtn_->setHidden(!kline);
    zoomInBtn_->setHidden(!kline);
    if (!kline) {
        trendViewHoriz_->setFrame(axp::Rect(0, 47, w, h - 47));
        trendViewHoriz_->setNeedsDisplay();
        return;
    }
    addSubview(tabbar_);
    tabbar_->setFrame(axp::Rect(3, 47, w - 6, 23));
    klineViewHoriz_->setFrame(axp::Rect(0, 70, w, h - 70));
    addSubview(zoomOutBtn_);
    zoomOutBtn_->setFrame(axp::Rect(w - 75, 172, 25, 25));
    addSubview(zoomInBtn_);
    zoomInBtn_->setFrame(axp::Rect(w - 35, 172, 25, 25));
    klineDataPack_->setTotalWidth(static_cast<std::int64_t>(axp::Screen::main().height() - 50));
    if (klineDataPack_->pillarNum() > klineDataPack_->pointNum())
        requestHistoryData();
    klineViewHoriz_->setNeedsDisplay();
}

void AxCompositePage::showOverlayButton()
{
    const AxStockBasicInfo* b = hasStock_ ? &staticInfo_.basicInfo() : nullptr;
    // The overlay is for stocks; on the trend pane's chart, top right.
    if (overlayButton_) {
        overlayButton_->setHidden(!b || b->layoutType() != 0);
        pageContentView_->bringSubviewToFront(overlayButton_);
    }
    if (ddxButton_)
        ddxButton_->setHidden(!b || !hasDDEView(*b));
    if (relativeBlockButton_)
        relativeBlockButton_->setHidden(!b || !b->normalStock());
}

void AxCompositePage::redrawTrends()
{
    trendView_->setNeedsDisplay();
    trendViewHoriz_->setNeedsDisplay();
    simpleTrendView_->setNeedsDisplay();
}

void AxCompositePage::redrawKlines()
{
    klineView_->setNeedsDisplay();
    klineViewHoriz_->setNeedsDisplay();
}

void AxCompositePage::setKlineStore(std::shared_ptr<AxKlineDataPackHD> store)
{
    klineDataPack_ = std::move(store);
    // The page hears of the focus the store draws; a new store has none.
    klineDataPack_->setDelegate(std::weak_ptr<AxKlineDelegate>(chartGlue_));
    shownKlineFocus_ = -1;
    // The landscape chart is as wide as the turned screen.
    if (isLandscapeMode())
        klineDataPack_->setTotalWidth(static_cast<std::int64_t>(axp::Screen::main().height() - 50));
    klineView_->setKlineDataPack(klineDataPack_);
    klineViewHoriz_->setKlineDataPack(klineDataPack_);
}

void AxCompositePage::layoutCustomBar(double w, double h)
{
    customBar_->setFrame(axp::Rect(0, h - 49, w, 49));
    myStockBtn_->setFrame(axp::Rect(10, 10, 80, 30));
    tradeBuyBtn_->setFrame(axp::Rect(110, 10, 49, 30));
    tradeSellBtn_->setFrame(axp::Rect(179, 10, 49, 30));
    menuMore_->setFrame(axp::Rect(248, 10, 49, 30));
    customMenuBar_->setFrame(axp::Rect(0, h - 49, w, 49));
    if (moreMenuView_)
        moreMenuView_->setFrame(axp::Rect(0, 0, w, h - 49));
}

// --- more-menu -----------------------------------------------------------------------------

bool AxCompositePage::hasDDEView(const AxStockBasicInfo& b)
{
    return requirementOn("1-23-1") && b.normalStock();
}

bool AxCompositePage::hasDetailView(const AxStockBasicInfo& b)
{
    return b.stock() || b.future() || b.HKStock() || b.isOptionMarket();
}

AxMenuItemList AxCompositePage::moreMenuEntries() const
{
    AxMenuItemList list;
    if (!hasStock_)
        return list;
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const auto add = [&list](std::uint64_t id, const char* title, const char* image) {
        auto e = std::make_shared<AxMenuItemInfo>(id);
        e->setTitle(QString::fromUtf8(title));
        e->setImagePath(QString::fromLatin1(image));
        list.append(e);
    };
    const auto addSystem = [&list](std::uint32_t id, const char* image) {
        if (auto e = AxMenuItemInfo::systemMenuInfoWithID(id)) {
            e->setImagePath(QString::fromLatin1(image));
            list.append(e);
        }
    };
    const int app = appType();
    if (app == 1 || app == 3) {
        if (hasDDEView(b))
            add(4102, "资金流", "mi_dde");
        if (hasDetailView(b))
            add(4101, "明细", "mi_mingi");
        if (app != 3 && b.normalStock())
            add(4105, "关联板块", "mi_bankuai");
        if (b.stock() && app != 3
            && AxConfigration::readConfigWithKey(QStringLiteral("source_of_information")).toString() == QLatin1String("true"))
            add(4103, "关联资讯", "mi_ziun");
        if (b.stock() && (app != 3 || requirementOn("1-6-5")))
            add(4104, "F10", "mi_f10");
    } else if (app == 2) {
        if (!b.index())
            add(4101, "明细", "mi_mingi");
        if (b.future()) {
            add(4106, "平仓", "menu_flatware");
            add(4107, "开仓", "menu_openware");
            add(4108, "合约", "menu_contract");
        }
        addSystem(385, "mi_shanghai");
        addSystem(386, "mi_dalian");
        addSystem(387, "mi_zhengzhou");
        addSystem(388, "mi_duojin");
        if (requirementOn("2-11"))
            addSystem(256, "mi_shichang");
    }
    return list;
}

void AxCompositePage::generateMoreMenuView()
{
    const double w = width() > 0 ? width() : 320;
    const double h = height() > 0 ? height() : 460;
    auto* holder = new axp::Button(axp::Rect(0, 0, w, h - 49));
    holder->setClipsToBounds(true);
    holder->setObjectName(QStringLiteral("moreMenuView"));
    holder->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        if (moreMenuView_ && moreMenuView_->superview())
            dismissMoreMenu();
    }, this);
    moreMenuView_ = holder;
}

void AxCompositePage::_showMoreCustomMenu()
{
    const AxMenuItemList list = moreMenuEntries();
    if (list.isEmpty()) {
        menuMore_->setHidden(true);
        return;
    }
    customMenuBar_->loadItemsFromCustomSource(list, false);
    menuMore_->setHidden(false);
}

void AxCompositePage::moreMenuOnClick()
{
    if (!moreMenuView_)
        return;
    if (moreMenuView_->superview()) {
        dismissMoreMenu();
        return;
    }
    customMenuBar_->presentMoreContentViewFromPoint(axp::Point(moreMenuView_->width(), moreMenuView_->height()), moreMenuView_);
    displayMoreMenu();
}

void AxCompositePage::displayMoreMenu()
{
    if (!moreMenuView_)
        return;
    moreMenuView_->setAlpha(0);
    addSubview(moreMenuView_);
    bringSubviewToFront(moreMenuView_);
    QPointer<axp::Button> holder = moreMenuView_;
    axp::ViewAnimation::animate(0.4, [holder] {
        if (holder)
            holder->setAlpha(1);
    }, {}, this);
}

void AxCompositePage::dismissMoreMenu()
{
    if (!moreMenuView_)
        return;
    QPointer<axp::Button> holder = moreMenuView_;
    axp::ViewAnimation::animate(0.4, [holder] {
        if (holder)
            holder->setAlpha(0);
    }, [holder](bool) {
        if (holder)
            holder->removeFromSuperview();
    }, this);
}

void AxCompositePage::clearMoreMenu()
{
    if (!moreMenuView_)
        return;
    const QList<axp::View*> subs = moreMenuView_->subviews();
    for (axp::View* v : subs) {
        // The grid belongs to the menu bar; it only leaves the holder.
        if (auto* grid = qobject_cast<AxMoreMenuContentView*>(v))
            grid->detachItems();
        v->removeFromSuperview();
    }
    moreMenuView_->removeFromSuperview();
}

namespace {
AxCompositePage::TradeRoute& tradeRoute()
{
    static AxCompositePage::TradeRoute r;
    return r;
}
} // namespace

void AxCompositePage::setTradeRoute(TradeRoute route) { tradeRoute() = std::move(route); }

// Every trade road of the page goes through the session's router, which shows a trade
// page only to a logged-in account of its trade type.
void AxCompositePage::routeTrade(const QString& action, const QVariantMap& params)
{
    if (tradeRoute()) {
        tradeRoute()(action, params);
        return;
    }
    AxTradeSessionHooks* trade = AxTradeSessionHooks::installed();
    if (!trade)
        return;
    if (action == QLatin1String("fastBuy"))
        trade->fastBuyWithParams(params);
    else if (action == QLatin1String("fastSell"))
        trade->fastSellWithParams(params);
    else if (action == QLatin1String("futsentrustpage"))
        trade->enterTradePageWithComponent(action, params, 1);
    else
        trade->directToTradePage(action, params);
}

void AxCompositePage::setInMyStock(bool in)
{
    inMyStock_ = in;
    myStockBtn_->setTitle(in ? QStringLiteral("删除自选") : QStringLiteral("添加自选"));
}

void AxCompositePage::changedMyStock()
{
    if (!hasStock_)
        return;
    if (auto* root = qobject_cast<AxViewController*>(AxShellServices::rootController()); root && root->isNotificationAnimating())
        return;
    // Not named yet (the field answer is out): the banner could not say what was done.
    if (staticInfo_.basicInfo().name().isEmpty()) {
        AxShellServices::displayNotification(AxSelfStockService::notReadyText());
        return;
    }
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const AxSelfStockService::Change c = AxSelfStockService::toggle(b.code(), b.type(), b.name(), inMyStock_);
    if (c.done)
        setInMyStock(!inMyStock_);
    AxShellServices::displayNotification(c.banner);
}

void AxCompositePage::speedTrade(bool sell)
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    if (AxShellServices::currentTradeType() == 3 && !b.isOptionMarket()) {
        AxShellServices::displayNotification(QStringLiteral("请您先切换账号，再重新操作!"));
        return;
    }
    QVariantMap params;
    const QString price = axp::fixedText(double(topPane_->newPrice()), 0);
    if (b.HKStock()) {
        if (b.type() == 0x2601 && AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-39"))) {
            params = {{QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())},
                      {QStringLiteral("EntrustPrice"), price},
                      {QStringLiteral("EntrustDirection"), sell ? QStringLiteral("1") : QStringLiteral("0")}};
            routeTrade(QStringLiteral("huGangTongTradeHomePage"), params);
            return;
        }
    } else if (b.stock() || b.isOptionMarket()) {
        params = {{QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())},
                  {QStringLiteral("EntrustPrice"), price}};
    }
    // The root remembers where to come back to after trading.
    AxMessage m(2016, this);
    AxMessageCenter::sendMessage(m);
    routeTrade(sell ? QStringLiteral("fastSell") : QStringLiteral("fastBuy"), params);
}

void AxCompositePage::userClickedOn(int tag, const QString& priceText)
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    if (AxShellServices::currentTradeType() == 3 && !b.isOptionMarket()) {
        AxShellServices::displayNotification(QStringLiteral("请您先切换账号，再重新操作!"));
        return;
    }
    const double unit = AxStockInfoDataImpl::sharedManager().getPriceUnit(static_cast<std::int16_t>(b.type()));
    const QString price = axp::fixedText(std::trunc(unit * axp::leadingDouble(priceText)), 0);
    const bool sell = tag > 4;
    if (b.HKStock()) {
        if (b.type() == 0x2601 && AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-39"))) {
            routeTrade(QStringLiteral("huGangTongTradeHomePage"),
                       {{QStringLiteral("EntrustPrice"), price},
                        {QStringLiteral("EntrustDirection"), sell ? QStringLiteral("1") : QStringLiteral("0")},
                        {QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())}});
        } else {
            AxNoticeWidget::toastWithTitle(QStringLiteral("提示"), QStringLiteral("不支持港股交易"), nullptr);
        }
        return;
    }
    if ((b.stock() || b.future() || b.isOptionMarket()) && axp::leadingDouble(priceText) > 0)
        routeTrade(sell ? QStringLiteral("fastSell") : QStringLiteral("fastBuy"),
                   {{QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())},
                    {QStringLiteral("EntrustPrice"), price}});
}

AxCompositePage::~AxCompositePage()
{
    clearMoreMenu();
    delete moreMenuView_.data();
    delete settingView_.data();
    AxMessageCenter::cancelAllEventsWithListener(this);
    C::unregisterAutoPush(this);
    C::removeNetworkListener(this);
}

AxCompositePage* AxCompositePage::createPage(const QVariant& params)
{
    const QVariantMap m = params.toMap();
    const axp::Size s = axp::Screen::main().pageSize();
    auto* p = new AxCompositePage(axp::Rect(0, 0, s.width(), s.height()));
    const QVariantList list = m.value(QStringLiteral("codeList")).toList();
    if (!list.isEmpty()) {
        p->setCodeList(list, m.value(QStringLiteral("codeIndex")).toInt());
    } else if (auto b = axStockFromEntry(m.value(QStringLiteral("basicInfo")))) {
        p->setBasicInfo(b);
        // The name is known: the field answer need not write the title.
        if (!b->name().isEmpty())
            p->setIsNeedRequst(false);
    }
    if (p->hasStock_) {
        const AxStockBasicInfo& b = p->staticInfo_.basicInfo();
        if (AxLastBrowseService* last = AxLastBrowseService::installed())
            last->addLastBrowseStock(AxCodeInfo(b.code(), static_cast<std::int16_t>(b.type())));
    }
    p->setNewPrice(m.value(QStringLiteral("newprice")).toInt());
    const int e = m.value(QStringLiteral("IndexOfPage")).toInt();
    if (e == 1 || e == 2 || (e > 0 && e <= 4 && !(p->hasStock_ && p->staticInfo_.basicInfo().index())))
        p->switchPageEvent(e, false);
    return p;
}

void AxCompositePage::setCodeList(const QVariantList& list, int index)
{
    if (list.isEmpty())
        return;
    switchCodeList_ = list;
    codeIndex_ = index >= 0 && index < list.size() ? index : 0;
    enableCodeArrows(*topPane_, titleView_, codeIndex_, switchCodeList_.size());
    if (auto b = axStockFromEntry(list.at(codeIndex_)))
        setBasicInfo(b);
    showOverlayButton();
}

void AxCompositePage::preCodePress()
{
    if (codeIndex_ > 0)
        codeChanged(switchCodeList_.at(--codeIndex_));
    changeTabbarTitle(QStringLiteral("设置"));
    if (settingView_)
        settingView_->removeFromSuperview();
}

void AxCompositePage::nextCodePress()
{
    if (codeIndex_ + 1 < switchCodeList_.size())
        codeChanged(switchCodeList_.at(++codeIndex_));
    changeTabbarTitle(QStringLiteral("设置"));
    if (settingView_)
        settingView_->removeFromSuperview();
}

void AxCompositePage::codeChanged(const QVariant& entry)
{
    dismissMoreMenu();
    enableCodeArrows(*topPane_, titleView_, codeIndex_, switchCodeList_.size());
    auto b = axStockFromEntry(entry);
    if (!b)
        return;
    if (AxLastBrowseService* last = AxLastBrowseService::installed())
        last->addLastBrowseStock(AxCodeInfo(b->code(), static_cast<std::int16_t>(b->type())));
    // The previous security's answers and pushes must not land.
    answers_.dropAll();
    C::removeNetworkListener(this);
    C::unregisterAutoPush(this);
    setBasicInfo(b);
    showOverlayButton();
    zoomOutBtn_->setEnabled(true);
    zoomInBtn_->setEnabled(true);
    // A full pane the new security has not: back to the overview.
    const bool unsuited = (currentPage_ == kCapitalFlow && !hasDDEView(*b)) || (currentPage_ == kTicks && !hasDetailView(*b))
                          || (currentPage_ == kRelatedBlocks && !b->stock());
    if (unsuited) {
        if (currentPage_ == kTicks && detailView_ && detailView_->isQueryDetail())
            detailView_->onRecentDetailBtnClick();
        switchPage(kOverview);
    }
    sendRequest();
}

void AxCompositePage::setBasicInfo(const std::shared_ptr<AxStockBasicInfo>& b)
{
    if (!b || b == staticInfo_.basicInfoPtr())
        return;
    staticInfo_ = AxStockStaticInfo(b, nullptr);
    hasStock_ = true;
    resetStores();
    arrangeByKind();
    _showMoreCustomMenu();
}

void AxCompositePage::resetStores()
{
    trendDataPack_ = std::make_shared<AxTrendDataPackHD>();
    trendDataPack_->setParser(staticInfo_.basicInfoPtr());
    const std::int64_t width = klineDataPack_->pillarWidth();
    auto kline = std::make_shared<AxKlineDataPackHD>();
    kline->setParser(staticInfo_.basicInfoPtr());
    kline->setPeriod(klinePeriod_);
    kline->setPillarWidth(width);
    setKlineStore(std::move(kline));
    trendView_->setTrendDataPack(trendDataPack_);
    trendViewHoriz_->setTrendDataPack(trendDataPack_);
    simpleTrendView_->setTrendDataPack(trendDataPack_);
    lastRequest_ = 0;
}

void AxCompositePage::arrangeByKind()
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const double W = pageW_, H = pageH_;
    leftInfoPaneView_->setStaticInfo(staticInfo_);
    riseAndFallInfoView_->setStaticInfo(staticInfo_);
    topPane_->setStaticInfo(staticInfo_);
    if (titleView_) {
        titleView_->setName(b.name());
        titleView_->setCode(b.code());
    }
    const int layout = b.layoutType();
    const bool option = layout == 7;
    // The right column: the value pane for the kinds without a book; else the
    // bid/ask column over the segment, with the tick column (an option: the value
    // pane) behind it.
    if (!hasTradePane()) {
        if (!rightInfoPaneView_)
            rightInfoPaneView_ = new AxInfoPaneView(axp::Rect(), vScrollView_);
        rightInfoPaneView_->setType(1);
        rightInfoPaneView_->setFrame(axp::Rect(W - 120, 4, 120, H - 169));
        rightInfoPaneView_->setStaticInfo(staticInfo_);
        leftSepImageView_->removeFromSuperview();
        vScrollView_->setContentOffset(axp::Point(0, 0));
        vScrollView_->setScrollEnabled(false);
    } else {
        if (!tradePaneView_) {
            // Its ten rows end where the segment below them begins.
            tradePaneView_ = new AxHeadTradePaneView(axp::Rect(W - 120, 4, 120, kSegmentTop - 4), vScrollView_);
            tradePaneView_->setPriceTapped([this](int tag, const QString& price) { userClickedOn(tag, price); });
        }
        tradePaneView_->clearContent();
        tradePaneView_->setBasicInfo(staticInfo_.basicInfoPtr());
        vScrollView_->setScrollEnabled(true);
        if (option) {
            if (!rightInfoPaneView_)
                rightInfoPaneView_ = new AxInfoPaneView(axp::Rect(), vScrollView_);
            rightInfoPaneView_->setType(1);
            rightInfoPaneView_->setStaticInfo(staticInfo_);
        } else if (!simpleDetailView_) {
            simpleDetailView_ = new AxDetailView(axp::Rect(W - 120, 5, 120, 270));
            simpleDetailView_->setType(2);
            simpleDetailView_->setDelegate(this);
            vScrollView_->addSubview(simpleDetailView_);
        }
        if (rightInfoPaneView_)
            rightInfoPaneView_->setFrame(axp::Rect(W - 120, 4, 120, 268));
        if (!segment_) {
            segment_ = new AxSimpleSegmentView(axp::Rect(W - 115, kSegmentTop, 108, 26), vScrollView_);
            segment_->setSeparatorImage(AxConfigrationHelpers::getImgFile(QStringLiteral("tab_common_sep")));
            segment_->setLeftHighImage(AxConfigrationHelpers::getImgFile(QStringLiteral("pankou_hightlighted")));
            segment_->setRightHighImage(AxConfigrationHelpers::getImgFile(QStringLiteral("mingxi_hightlighted")));
            // White on the red of the chosen side.
            segment_->setHighColor(Qt::white);
            segment_->backImageView()->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("pankou_mingxi")));
            segment_->setDelegate(segmentGlue_.get());
        }
        segment_->setTitles({QStringLiteral("盘口"), option ? QStringLiteral("实时") : QStringLiteral("明细")});
        // Without a delegate call: the column is shown below, and no ticks are asked.
        segment_->setFocusIndexWithoutAction(0);
        vScrollView_->bringSubviewToFront(segment_);
        if (b.HKMarket() || b.isOptionMarket())
            leftSepImageView_->removeFromSuperview();
        else if (leftSepImageView_->superview() != vScrollView_)
            vScrollView_->addSubview(leftSepImageView_);
    }
    if (simpleDetailView_)
        simpleDetailView_->setBasicInfo(staticInfo_.basicInfoPtr());
    showRightColumn(true);
    // The small trend: under the rise/fall counts for stocks, options and layout 6.
    const bool counts = layout == 0 || layout == 6 || layout == 7;
    riseAndFallInfoView_->setHidden(!counts);
    simpleTrendView_->setFrame(axp::Rect(0, counts ? 20 : 0, W - 125, 136));
    leftInfoPaneView_->setFrame(b.HKMarket() || b.index() ? axp::Rect(0, 136, W - 125, 134) : axp::Rect(0, 156, W - 125, 114));
    layoutLeftPane();
    // Indexes and stocks carry capital flow; the pane is made ready for them.
    if ((b.index() || b.stock()) && !ddeView_) {
        ddeView_ = new AxDDEView(axp::Rect(0, 47, W, H - 167), this);
        ddeView_->setDrawDictionary(drawDict_);
        ddeView_->setHidden(true);
    }
    if (detailView_)
        detailView_->setBasicInfo(staticInfo_.basicInfoPtr());
    if (relativeBlockview_)
        relativeBlockview_->setBasicCodeInfo(staticInfo_.basicInfoPtr());
    // The news titles of a stock, when the package offers information.
    const bool news = b.stock() && !b.HKStock() && !b.isOptionMarket();
    if (news && !newsView() && appType() != 3
        && AxConfigration::readConfigWithKey(QStringLiteral("source_of_information")).toString() == QLatin1String("true")) {
        // The overview is light: the titles in the page's dark text.
        infoTitleList_ = stockinfo::makeTitleList(axp::Rect(0, newsTop(), W, 44), vScrollView_, AxConfigrationHelpers::uiColorFromString(QStringLiteral("#333333")),
                                                  AxConfigrationHelpers::uiColorFromString(QStringLiteral("#9b9b9c")));
        if (infoTitleList_) {
            auto* more = new axp::Button(axp::Rect(265, 2, 60, 20), infoTitleList_);
            more->setTitle(QStringLiteral("更多"));
            more->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(16));
            more->titleLabel()->setTextAlignment(axp::TextAlignment::Right);
            more->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { openInformationPage(); }, this);
        } else {
            newsList_ = new AxStockNewsTitleList(axp::Rect(0, newsTop(), W, 44), vScrollView_);
            newsList_->onMore = [this] { openInformationPage(); };
            newsList_->onTitle = [this](int row) { openNewsTitle(row); };
        }
        newsView()->setHidden(true);
    }
    if (newsView() && !news) {
        newsView()->setHidden(true);
        vScrollView_->setContentSize(axp::Size(W, H - 167));
    }
    showOverlayButton();
    {
        AxSelfStockService* self = AxSelfStockService::installed();
        setInMyStock(self && self->isMyStockContainCode(b.code(), b.type()));
    }
}

bool AxCompositePage::hasTradePane() const
{
    if (!hasStock_)
        return false;
    const int t = staticInfo_.basicInfo().layoutType();
    return t != 1 && t != 2 && t != 3 && t != 5;
}

void AxCompositePage::showRightColumn(bool overview)
{
    const bool book = hasTradePane();
    const bool option = book && staticInfo_.basicInfo().layoutType() == 7;
    const bool behind = book && segment_ && segment_->focusIndex() == 1;
    if (tradePaneView_)
        tradePaneView_->setHidden(!overview || !book || behind);
    if (segment_)
        segment_->setHidden(!overview || !book);
    if (rightInfoPaneView_)
        rightInfoPaneView_->setHidden(!overview || (book && !(option && behind)));
    if (simpleDetailView_)
        simpleDetailView_->setHidden(!overview || !book || option || !behind);
}

void AxCompositePage::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to)
{
    if (to != 0 && to != 1)
        return;
    showRightColumn(true);
    if (to == 1)
        sendDetailRequest();
}

void AxCompositePage::componentDidDisplay()
{
    zoomOutBtn_->setEnabled(true);
    zoomInBtn_->setEnabled(true);
    if (ddeView_ && !ddeView_->isHidden())
        pageContentView_->setHidden(true);
    if (relativeBlockview_ && !relativeBlockview_->isHidden())
        relativeBlockview_->viewDidDisplay();
    sendRequest();
}

void AxCompositePage::componentDidDisappear()
{
    clearMoreMenu();
    C::unregisterAutoPush(this);
    answers_.dropAll();
    C::removeNetworkListener(this);
    if (relativeBlockview_)
        relativeBlockview_->viewDidDisappear();
}

// --- panes ---------------------------------------------------------------------------------

void AxCompositePage::switchPage(int pane)
{
    if (pane < kOverview || pane > kRelatedBlocks)
        return;
    if (settingView_)
        settingView_->removeFromSuperview();
    const double W = pageW_, H = pageH_;
    pageContentView_->setHidden(true);
    if (detailView_)
        detailView_->setHidden(true);
    if (ddeView_)
        ddeView_->setHidden(true);
    if (relativeBlockview_ && !relativeBlockview_->isHidden()) {
        relativeBlockview_->viewDidDisappear();
        relativeBlockview_->setHidden(true);
    }
    clearMoreMenu();
    if (pane <= kKline) {
        pageContentView_->setHidden(false);
        // Straight to the pane (the scroll-end of a swipe lands here as well).
        if (std::abs(pageContentView_->contentOffset().x() - pane * W) >= 0.01)
            pageContentView_->setContentOffset(axp::Point(pane * W, 0));
        switchedToPage(pane);
        return;
    }
    axp::View* full = nullptr;
    if (pane == kCapitalFlow) {
        if (!ddeView_) {
            ddeView_ = new AxDDEView(axp::Rect(0, 47, W, H - 167), this);
            ddeView_->setDrawDictionary(drawDict_);
        }
        full = ddeView_;
    } else if (pane == kTicks) {
        if (!detailView_) {
            detailView_ = new AxDetailView(axp::Rect(0, 47, W, H - 167));
            detailView_->setType(staticInfo_.basicInfo().future() ? 1 : 0);
            detailView_->setDelegate(this);
            addSubview(detailView_);
            detailView_->setBasicInfo(staticInfo_.basicInfoPtr());
        }
        full = detailView_;
    } else {
        if (!relativeBlockview_)
            relativeBlockview_ = new AxRelativeBlockView(axp::Rect(0, 47, W, H - 140), this);
        relativeBlockview_->setBasicCodeInfo(staticInfo_.basicInfoPtr());
        full = relativeBlockview_;
    }
    full->setHidden(false);
    bringSubviewToFront(full);
    switchedToPage(pane);
}

void AxCompositePage::switchedToPage(int pane)
{
    _showMoreCustomMenu();
    // The dots follow the three paged panes and go for a full pane.
    pageControl_->setHidden(pane > kKline);
    if (pane <= kKline)
        pageControl_->setCurrentPage(pane);
    currentPage_ = pane;
    pageEventCheck();
    topPane_->switchBtn()->setEnabled(false);
    if (pane == kTrend || pane == kKline) {
        topPane_->setTrend(pane == kTrend);
        topPane_->switchBtn()->setEnabled(true);
    }
    // The landscape arrangement follows the pane.
    adjustForContentSize(axp::Size(width() > 0 ? width() : pageW_, height() > 0 ? height() : pageH_));
    switch (pane) {
    case kCapitalFlow:
        sendDDXRequest();
        C::registerAutoPush(this, AxAutoPushManager::kTypeCapitalFlow);
        break;
    case kTicks: sendDetailRequest(); break;
    case kRelatedBlocks:
        relativeBlockview_->sendRequest();
        relativeBlockview_->viewDidDisplay();
        break;
    default: break;
    }
}

void AxCompositePage::pageEventCheck()
{
    pageContentView_->setScrollEnabled(true);
    if (trendDataPack_->focuseIndex() != -1) {
        trendDataPack_->setFocuseIndex(-1);
        redrawTrends();
    }
    if (klineDataPack_->focuseIndex() != -1) {
        klineDataPack_->setFocuseIndex(-1);
        redrawKlines();
    }
    changeTabbarTitle(QStringLiteral("设置"));
    sendFieldRequest();
    // Only the shown chart is loaded, the other when its page first shows.
    const int page = pageControl_->isHidden() ? -1 : pageControl_->currentPage();
    const bool noTrend = trendDataPack_->pointNum() <= 0, noBars = klineDataPack_->pointNum() <= 0;
    if (page >= 0 && page <= kKline && noTrend)
        sendTrendOrExtRequest();
    if ((page == kTrend || page == kKline) && noBars) {
        sendChuQuanRequest();
        sendKlineRequest(0);
    }
    if (page == kOverview) {
        leftInfoPaneView_->setNeedsDisplay();
        if (rightInfoPaneView_)
            rightInfoPaneView_->setNeedsDisplay();
    } else if (page == kTrend) {
        redrawTrends();
    } else if (page == kKline) {
        redrawKlines();
    }
}

void AxCompositePage::dealWithScollEndAciton()
{
    const double W = pageW_ > 0 ? pageW_ : 320;
    const int pane = static_cast<int>(std::trunc((pageContentView_->contentOffset().x() + 1) / W));
    if (pane != currentPage_)
        switchedToPage(std::clamp(pane, 0, 2));
}

void AxCompositePage::switchPageEvent(int pane, bool event)
{
    if (pane == currentPage_)
        return;
    const double W = pageW_;
    const double x = std::min<double>(pane, 2) * W;
    pageContentView_->setContentOffset(axp::Point(x, 0), event);
    // The shown chart is the one the display loads.
    pageControl_->setCurrentPage(static_cast<int>(x / W));
    if (event)
        pageEventCheck();
}

void AxCompositePage::userMoveToDirection(std::int64_t direction)
{
    const int page = pageControl_->currentPage();
    if (direction > 0 && page + 1 < pageControl_->numberOfPages())
        switchPage(page + 1);
    else if (direction < 0 && page > 0)
        switchPage(page - 1);
}

void AxCompositePage::startPageScrollEvent()
{
    pageContentView_->setScrollEnabled(true);
    backMoving_ = false;
}

void AxCompositePage::stopPageScrollEvent()
{
    pageContentView_->setScrollEnabled(false);
    backMoving_ = true;
}

void AxCompositePage::horizViewSwitched()
{
    pageContentView_->setContentOffset(axp::Point(currentPage_ == kTrend ? 2 * pageW_ : pageW_, 0));
    dealWithScollEndAciton();
    adjustForContentSize(axp::Size(width(), height()));
}

std::int64_t AxCompositePage::periodOfButton(int i)
{
    static const std::int64_t p[] = {16, 128, 144, 192, 48, 64, 80, 96};
    return i >= 0 && i < 8 ? p[i] : -1;
}

void AxCompositePage::switchPeriodToIndex(int i)
{
    if (i < 0 || i >= tabbar_->objectArray().size())
        return;
    sendFieldRequest();
    tabbar_->setFocusIndex(i);
    if (i > 7) {
        const QString title = tabbar_->objectArray().at(i)->titleForState(axp::ControlStateNormal);
        if (title == QStringLiteral("设置"))
            showSettingWithType(1);
        else if (title == QStringLiteral("历史"))
            showSettingWithType(2);
        return;
    }
    klinePeriod_ = periodOfButton(i);
    // No page of the previous period (a first page asked twice, an older page) may merge
    // into this one.
    answers_.drop(kSenderKline);
    answers_.drop(kKindKlineOlder);
    const std::int64_t width = klineDataPack_->pillarWidth();
    // The ex-rights records outlive the period: only day and week ask them again.
    std::vector<ChuQuan> events = klineDataPack_->chuQuanArr();
    auto kline = std::make_shared<AxKlineDataPackHD>();
    kline->setChuQuanArr(std::move(events));
    kline->setParser(staticInfo_.basicInfoPtr());
    kline->setPeriod(klinePeriod_);
    kline->setPillarWidth(width);
    setKlineStore(std::move(kline));
    if (i == 0 || i == 1)
        sendChuQuanRequest();
    // The ex-rights markers belong to the bars of the old period.
    for (axp::View* chart : {static_cast<axp::View*>(klineView_), static_cast<axp::View*>(klineViewHoriz_)}) {
        const QList<axp::View*> marks = chart->subviews();
        for (axp::View* v : marks)
            v->removeFromSuperview();
    }
    klineDataPack_->setFocuseIndex(-1);
    changeTabbarTitle(QStringLiteral("设置"));
    sendKlineRequest(0);
}

void AxCompositePage::changeTabbarTitle(const QString& text)
{
    const auto& buttons = tabbar_->objectArray();
    if (buttons.size() > 8) {
        buttons.at(8)->setTitle(text, axp::ControlStateNormal);
        buttons.at(8)->setTitle(text, axp::ControlStateHighlighted);
    }
}

void AxCompositePage::showSettingWithType(int t)
{
    const double w = width(), h = height();
    if (!settingView_) {
        settingView_ = new AxQuoteSettingView(axp::Rect(0, 0, w, h));
        settingView_->setDelegate(settingGlue_.get());
    }
    settingView_->setType(t);
    if (t == 0) {
        settingView_->setLocatedRect(axp::Rect((w - 300) / 2, (h - 169) / 2, 300, 169));
    } else if (t == 1) {
        settingView_->setLocatedRect(axp::Rect((w - 300) / 2, (h - 260) / 2, 300, 260));
    } else {
        settingView_->setDateList(klineDataPack_->dateList().value_or(QStringList()));
        settingView_->setLocatedRect(axp::Rect((w - 300) / 2, h - 197, 300, 169));
    }
    addSubview(settingView_);
    bringSubviewToFront(settingView_);
}

void AxCompositePage::sendHisTrendRequestWithDate(std::int64_t date, std::int64_t focus, std::int64_t direction)
{
    axPlaceKlineOnHistoryDay(*klineDataPack_, *klineViewHoriz_, focus, direction, settingView_);
    redrawKlines();
    if (!hasStock_)
        return;
    auto p = std::make_shared<AxQuoteReqHisTrend>();
    p->setCodeInfo(codeInfo());
    p->setLDate(date);
    // The day asked: its answer names it in its head, and only the latest day counts.
    send(std::move(p), kSenderHisTrend, 0, QString::number(date));
}

void AxCompositePage::clearFocuseIndex()
{
    klineDataPack_->setFocuseIndex(-1);
    changeTabbarTitle(QStringLiteral("设置"));
    dataChangeByUser();
}

void AxCompositePage::responseForHisTrend(const AxByteData& body, std::int64_t date)
{
    AxQuoteReqHisTrend p(AxFromStream{}, body);
    const AxAnsHisTrend* a = p.andHisTrend();
    // An answer for the security shown before a step to the next one is dropped, and so
    // is another day's.
    if (!a || !hasStock_ || forOther(p))
        return;
    if (a->shHead() && a->shHead()->lDate() != 0 && a->shHead()->lDate() != date)
        return;
    auto day = std::make_shared<AxTrendDataPackHD>();
    if (AxCompositeNetEvent::readTrendHistory(*a, staticInfo_, *day).empty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("无对应分时数据"));
        return;
    }
    if (settingView_)
        settingView_->showHistoryTrend(std::move(day));
}

void AxCompositePage::indicatrixSelectedWithIndex(std::int64_t i)
{
    if (i != -1)
        klineDataPack_->setIdxType(i);
    if (settingView_)
        settingView_->removeFromSuperview();
    klineDataPack_->readSysConfig();
    klineDataPack_->generateIndicatrix();
    redrawKlines();
}

void AxCompositePage::zoomOutBtnClicked()
{
    zoomInBtn_->setEnabled(true);
    std::int64_t w = klineDataPack_->pillarWidth() - 2;
    if (w <= 1) {
        w = kMinPillarWidth;
        zoomOutBtn_->setEnabled(false);
    }
    klineDataPack_->setPillarWidth(w);
    if (klineDataPack_->pillarNum() > klineDataPack_->pointNum())
        requestHistoryData();
    klineDataPack_->setFocuseIndex(-1);
    redrawKlines();
}

void AxCompositePage::zoomInBtnClicked()
{
    zoomOutBtn_->setEnabled(true);
    std::int64_t w = klineDataPack_->pillarWidth() + 2;
    if (w > kMaxPillarWidth) {
        w = kMaxPillarWidth;
        zoomInBtn_->setEnabled(false);
    }
    klineDataPack_->setPillarWidth(w);
    klineDataPack_->setFocuseIndex(-1);
    redrawKlines();
}

QObject* AxCompositePage::menuBarClickedWithMenuID(std::uint64_t id)
{
    changeTabbarTitle(QStringLiteral("设置"));
    switch (id) {
    case 4096: switchPage(kOverview); return nullptr;
    case 4097: switchPage(kTrend); return nullptr;
    case 4098: switchPage(kKline); return nullptr;
    case 4099:
    case 4100:
        // From the menu the order goes out without telling the root first.
        routeTrade(id == 4099 ? QStringLiteral("fastBuy") : QStringLiteral("fastSell"),
                   {{QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())},
                    {QStringLiteral("EntrustPrice"), axp::fixedText(double(topPane_->newPrice()), 0)}});
        return nullptr;
    case 4106: // "平仓" and "开仓": the futures order page, after the login it may need
    case 4107:
        routeTrade(QStringLiteral("futsentrustpage"),
                   {{QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())},
                    {QStringLiteral("EntrustPrice"), axp::fixedText(double(topPane_->newPrice()), 0)}});
        return nullptr;
    case 4108: { // "合约": the contract's margin page
        QVariantMap params;
        if (!staticInfo_.basicInfo().code().isEmpty())
            params.insert(QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr()));
        if (topPane_->newPrice() >= 1)
            params.insert(QStringLiteral("newprice"), axp::fixedText(double(topPane_->newPrice()), 0));
        const QString component = QStringLiteral("futscontractbailpage");
        QObject* page = AxComponentFactory::createAndRegComponent(component, params, component);
        AxMessage m(kMsgOpenPage, this);
        m.setName(component);
        if (page)
            params.insert(QStringLiteral("targetpage"), QVariant::fromValue(page));
        m.setParams(params);
        AxMessageCenter::sendMessage(m);
        return page;
    }
    case 4101: switchPage(kTicks); return nullptr;
    case 4102: switchPage(kCapitalFlow); return nullptr;
    case 4105: switchPage(kRelatedBlocks); return nullptr;
    case 4103: // "关联资讯" opens the same page as "F10"
    case 4104: openInformationPage(); return nullptr;
    default: return nullptr;
    }
}

void AxCompositePage::openInformationPage()
{
    QVariantMap params;
    if (!staticInfo_.basicInfo().code().isEmpty())
        params.insert(QStringLiteral("AxStockBasicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr()));
    QString component = QStringLiteral("informationF10Page");
    if (stockinfo::webProfileChosen()) {
        params.insert(QStringLiteral("pageType"), QStringLiteral("webF10"));
        component = QStringLiteral("webInfoListPage");
    }
    QObject* page = AxComponentFactory::createAndRegComponent(component, params, component);
    AxMessage m(kMsgOpenPage, this);
    m.setName(component); // the page asked for, also when none was made
    if (page)
        params.insert(QStringLiteral("targetpage"), QVariant::fromValue(page));
    m.setParams(params);
    AxMessageCenter::sendMessage(m);
}

void AxCompositePage::openNewsTitle(int row)
{
    const QList<AxStockNewsTitle>& titles = newsList_->titles();
    if (row < 0 || row >= titles.size())
        return;
    // The stock news detail page asks the item's text by its serial number. The list's
    // record carries the file path as its address; every present value is passed.
    const AxStockNewsTitle& t = titles.at(row);
    QVariantMap params;
    const std::pair<const char*, const QString*> values[] = {
        {"serialNO", &t.serialNo}, {"date", &t.sendDate}, {"contentTitle", &t.title}, {"url", &t.filePath}};
    for (const auto& [key, value] : values)
        if (!value->isEmpty())
            params.insert(QString::fromLatin1(key), *value);
    params.insert(QStringLiteral("vcFilePath"), QString());
    const QString component = QStringLiteral("stockinformationDetailPage");
    QObject* page = AxComponentFactory::createAndRegComponent(component, params, component);
    if (!page)
        return;
    AxMessage m(kMsgOpenPage, this);
    m.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
    AxMessageCenter::sendMessage(m);
}

// --- requests ------------------------------------------------------------------------------

AxCodeInfo AxCompositePage::codeInfo() const
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    return AxCodeInfo(b.code(), static_cast<std::int16_t>(b.type()));
}

QString AxCompositePage::securityKey() const
{
    const AxCodeInfo c = codeInfo();
    return c.getCode() + QLatin1Char(':') + QString::number(c.codeTypePattern());
}

QString AxCompositePage::keyOf(int kind) const
{
    switch (kind) {
    case kSenderKline:
    case kKindKlineOlder: return securityKey() + QLatin1Char('/') + QString::number(klinePeriod_);
    case kSenderOverlayField:
    case kSenderOverlayTrend: {
        const AxCodeInfo c = overlayCode();
        return overlayStock_ ? c.getCode() + QLatin1Char(':') + QString::number(c.codeTypePattern()) : QString();
    }
    // The full tick list in its latest ticks or on one page of its time query.
    case kSenderDetail: return detailView_ && detailView_->isQueryDetail() ? QStringLiteral("query") : QStringLiteral("latest");
    case kSenderQueryDetail:
        return detailView_ && detailView_->isQueryDetail()
                   ? QStringLiteral("%1+%2").arg(detailView_->beginTime()).arg(detailView_->queryBegin())
                   : QString();
    default: return securityKey();
    }
}

bool AxCompositePage::send(std::shared_ptr<AxQuotePacket> p, int senderId, int kind, const QString& key)
{
    AxNetEvent ev(std::move(p));
    ev.setSenderId(senderId);
    if (kind == 0)
        kind = senderId;
    return answers_.send(ev, kind, key.isNull() ? keyOf(kind) : key);
}

void AxCompositePage::sendRequest()
{
    if (!hasStock_)
        return;
    // Everything afresh: both stores, and the counter of pushes without an open.
    resetStores();
    for (axp::View* chart : {static_cast<axp::View*>(klineView_), static_cast<axp::View*>(klineViewHoriz_)}) {
        const QList<axp::View*> marks = chart->subviews();
        for (axp::View* v : marks)
            v->removeFromSuperview();
    }
    openCheckNum_ = 0;
    if (switchCodeList_.isEmpty())
        sendNeighborCodesRequest();
    sendFieldRequest();
    sendTrendOrExtRequest();
    if (staticInfo_.basicInfo().stock())
        sendStockInfoRequest();
    if (pageControl_->currentPage() > 0) {
        sendChuQuanRequest();
        sendKlineRequest(0);
    }
    if (detailView_ && !detailView_->isHidden()) {
        if (detailView_->isQueryDetail())
            sendDetailRequestfromBeginTime(detailView_->beginTime(), 0);
        else
            sendDetailRequest();
    } else if (ddeView_ && !ddeView_->isHidden()) {
        sendDDXRequest();
        C::registerAutoPush(this, AxAutoPushManager::kTypeCapitalFlow);
    } else if (relativeBlockview_ && !relativeBlockview_->isHidden()) {
        relativeBlockview_->sendRequest();
    } else if (simpleDetailView_ && !simpleDetailView_->isHidden()) {
        sendDetailRequest();
    }
}

void AxCompositePage::sendTrendOrExtRequest()
{
    if (staticInfo_.basicInfo().isOptionMarket())
        sendTrendExtRequest();
    else
        sendTrendRequest();
}

void AxCompositePage::sendTrendExtRequest()
{
    auto p = std::make_shared<AxQuoteTrendExt>();
    p->addReqCodeInfo(codeInfo());
    send(p, kSenderTrendExt);
    lastTrendTime_ = wallSeconds();
}

void AxCompositePage::sendNeighborCodesRequest()
{
    axSendNeighbourQuery(staticInfo_.basicInfo(), kSenderNeighbours, this);
}

void AxCompositePage::sendStockInfoRequest()
{
    // Another security's titles never stand under this one's name: neither those shown
    // nor an answer still on the way.
    if (stockInfoRequest_)
        C::cancelRequest(*stockInfoRequest_, this);
    const QString code = staticInfo_.basicInfo().code();
    if (code != stockInfoCode_) {
        stockInfoCode_ = code;
        if (infoTitleList_)
            stockinfo::setTitleRows(infoTitleList_, {});
        if (newsList_)
            newsList_->setTitles({});
    }
    auto q = std::make_shared<AxQurnStockInfoIndexPacket>();
    q->setCode(code);
    q->setRequestNum(4);
    q->setPositionStr(QStringLiteral("0"));
    stockInfoRequest_ = std::make_unique<AxNetEvent>(q);
    stockInfoRequest_->setSenderId(kSenderStockInfo);
    C::sendRequest(*stockInfoRequest_, this);
}

void AxCompositePage::sendFieldRequest()
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const AxCodeInfo code = codeInfo();
    auto p = std::make_shared<AxQuoteFieldPacket>();
    p->addReqData(code);
    // A stock's snapshot also brings the overlay's previous close and open.
    if (overlayStock_ && b.layoutType() == 0)
        p->addReqData(overlayCode());
    AxCodeInfo last = code;
    if (b.index())
        for (const AxCodeInfo& c : AxCompositeNetEvent::companionCodes(code.getCodeType())) {
            p->addReqData(c);
            last = c;
        }
    if (code.codeTypePattern() == 0x2601)
        for (int f : kStockConnectFieldIds)
            p->addReqField(f);
    if (last.getMarket() == 0x2000) {
        p->addReqField(2);
        p->addReqField(1);
    } else {
        for (int f : kStockCommonFieldIds)
            p->addReqField(f);
    }
    if (last.getMarket() == 0x7000) {
        p->addReqField(117);
        p->addReqField(77);
    }
    send(p, kSenderField);
}

void AxCompositePage::sendTrendRequest()
{
    if (AxCompositeNetEvent::isLeadIndex(staticInfo_.basicInfo().code())) {
        auto p = std::make_shared<AxQuoteLead>();
        p->addReqCodeInfo(codeInfo());
        send(p, kSenderTrend);
    } else {
        auto p = std::make_shared<AxQuoteTrend>();
        p->addReqCodeInfo(codeInfo());
        send(p, kSenderTrend);
    }
    lastTrendTime_ = wallSeconds();
}

void AxCompositePage::sendKlineRequest(std::int64_t begin)
{
    auto p = std::make_shared<AxQuoteKLine>();
    p->setReqCodeInfo(codeInfo());
    p->setreqBeginPosition(begin);
    p->setReqDay(kBarsPerPage + 1);
    p->setReqPeriod(static_cast<std::uint16_t>(klinePeriod_));
    klineDataPack_->setIsRequesting(true);
    // A first page asked again (a reload) drops the one that waits; an older page is a
    // request of its own.
    send(p, kSenderKline, begin == 0 ? int(kSenderKline) : kKindKlineOlder);
}

void AxCompositePage::requestHistoryData()
{
    if (klineDataPack_->isRequesting() || klineDataPack_->pointNum() <= 0 || lastRequest_ <= kBarsPerPage)
        return;
    sendKlineRequest(klineDataPack_->pointNum());
}

void AxCompositePage::sendChuQuanRequest()
{
    const bool hk = staticInfo_.basicInfo().HKStock();
    send(axExRightsRequest(codeInfo(), hk), hk ? kSenderChuQuanHK : kSenderChuQuan);
}

AxCodeInfo AxCompositePage::overlayCode() const
{
    return overlayStock_ ? AxCodeInfo(overlayStock_->code(), static_cast<std::int16_t>(overlayStock_->type())) : AxCodeInfo();
}

void AxCompositePage::setOverlayWithBasicInfo(std::shared_ptr<AxStockBasicInfo> index)
{
    if (!index) {
        trendDataPack_->clearOverlay();
        redrawTrends();
        overlayStock_ = nullptr;
        return;
    }
    if (!overlayStock_ || index->code() != overlayStock_->code() || index->type() != overlayStock_->type()) {
        // The last index's curve is not the new one's: none is drawn until the new one comes.
        trendDataPack_->clearOverlay();
        redrawTrends();
    }
    if (index != overlayStock_)
        overlayStock_ = std::move(index);
    sendOverlayFieldRequest();
}

void AxCompositePage::sendOverlayFieldRequest()
{
    if (!overlayStock_)
        return;
    send(axOverlayFieldRequest(overlayCode()), kSenderOverlayField);
    lastOverlayTrendTime_ = wallSeconds();
}

void AxCompositePage::sendOverlayTrendRequest()
{
    if (!overlayStock_)
        return;
    auto p = std::make_shared<AxQuoteLead>();
    p->addReqCodeInfo(overlayCode());
    send(p, kSenderOverlayTrend);
}

void AxCompositePage::sendDDXRequest()
{
    if (!classicDdxEnabled())
        return;
    auto p = std::make_shared<AxQuoteDDXData>();
    p->setCodeInfo(codeInfo());
    send(p, kSenderDDX);
}

void AxCompositePage::sendDetailRequest()
{
    auto p = std::make_shared<AxQuoteLimitTick>();
    p->setAlignment(0);
    p->setReqCodeInfo(codeInfo());
    p->setReqQuantity(40);
    send(p, kSenderDetail);
}

void AxCompositePage::dataChangeByUser()
{
    const std::int64_t f = klineDataPack_->focuseIndex();
    const auto& bars = klineDataPack_->klineDataArr();
    if (f < 0 || f >= static_cast<std::int64_t>(bars.size())) {
        shownKlineFocus_ = -1;
        // Back to the live values: the field answer registers the pushes again.
        sendFieldRequest();
    } else {
        shownKlineFocus_ = f;
        const auto i = static_cast<std::size_t>(f);
        topPane_->updateWithStockCompDayData(bars[i], i > 0 ? &bars[i - 1] : nullptr);
        // Pushes would overwrite an older bar's figures.
        if (f != klineDataPack_->lastIndex())
            C::unregisterAutoPush(this, AxAutoPushManager::kTypeRealtime);
    }
    redrawKlines();
}

void AxCompositePage::klineFocusDrawn()
{
    // Reported from inside a drawing pass: the pane follows after it.
    QPointer<AxCompositePage> self(this);
    const std::weak_ptr<AxKlineDataPackHD> store = klineDataPack_;
    axp::postToMain([self, store] {
        if (!self || store.lock() != self->klineDataPack_)
            return;
        const std::int64_t f = self->klineDataPack_->focuseIndex();
        const auto& bars = self->klineDataPack_->klineDataArr();
        if (f < 0 || f >= static_cast<std::int64_t>(bars.size()) || f == self->shownKlineFocus_)
            return;
        self->shownKlineFocus_ = f;
        const auto i = static_cast<std::size_t>(f);
        self->topPane_->updateWithStockCompDayData(bars[i], i > 0 ? &bars[i - 1] : nullptr);
        if (f != self->klineDataPack_->lastIndex())
            C::unregisterAutoPush(self.data(), AxAutoPushManager::kTypeRealtime);
    }, this);
}

void AxCompositePage::klineFocusEnded()
{
    // After the gesture's own steps: a two-finger move reports dataChangeByUser too, which
    // has asked for the live values already.
    QPointer<AxCompositePage> self(this);
    axp::postToMain([self] {
        if (!self || self->klineDataPack_->focuseIndex() >= 0 || self->shownKlineFocus_ < 0)
            return;
        self->shownKlineFocus_ = -1;
        self->sendFieldRequest();
    }, this);
}

void AxCompositePage::sendRealTimeExt()
{
    auto p = std::make_shared<AxQuoteRealTimeExtPacket>();
    p->addReqCodeInfo(codeInfo());
    send(p, kSenderRealtimeExt);
}

void AxCompositePage::sendDetailRequestfromBeginTime(std::int16_t beginTime, std::int32_t queryBegin)
{
    C::unregisterAutoPush(this, AxAutoPushManager::kTypeRealtime);
    if (detailView_)
        detailView_->setGettingData(true);
    auto p = std::make_shared<AxQuoteMinutePageTick>();
    AxReqMinuteTickData& r = p->reqtickinfo();
    r.setCodeInfo(codeInfo());
    r.setNMin(static_cast<std::int16_t>(beginTime + 1));
    r.setNOffset(static_cast<std::int16_t>(queryBegin));
    r.setNCount(static_cast<std::int16_t>(detailView_ ? detailView_->maxCount() : 0));
    send(p, kSenderQueryDetail);
}

// --- answers -------------------------------------------------------------------------------

bool AxCompositePage::forOther(const AxQuotePacket& p) const
{
    const std::optional<AxCodeInfo> key = p.getAnsInfo();
    if (!key || key->getCode().isEmpty())
        return false;
    const AxCodeInfo mine = codeInfo();
    return key->codeTypePattern() != mine.codeTypePattern() || key->getCode().compare(mine.getCode(), Qt::CaseInsensitive) != 0;
}

bool AxCompositePage::onNetResponse(AxNetEvent& e)
{
    const int sender = e.getSenderId();
    // A quote answer of a request dropped or superseded, or asked for what no longer
    // holds (another period, day, overlay, tick page), belongs to another moment: not
    // even its failure counts now. The access server's two queries keep their own rules.
    std::int64_t day = 0;
    if (sender != kSenderStockInfo && sender != kSenderNeighbours) {
        const std::optional<QString> asked = answers_.take(e);
        if (!asked)
            return true;
        if (sender == kSenderHisTrend)
            day = asked->toLongLong(); // the latest day asked; its head says which day it is
        else if (*asked != keyOf(sender))
            return true;
    }
    // Failures first: nothing of a failed answer is decoded.
    if (e.getReturnCode() != 0 || e.getErrorNO() != 0) {
        if (sender == kSenderKline)
            klineDataPack_->setIsRequesting(false);
        if (sender == kSenderQueryDetail && detailView_)
            detailView_->setGettingData(false);
        return true;
    }
    const AxByteData* b = e.getMessageBody();
    const AxByteData body = b ? *b : AxByteData();
    switch (sender) {
    case kSenderField: responseForField(body); break;
    case kSenderTrend: responseForTrend(body, false); break;
    case kSenderKline: responseForKline(body); break;
    case kSenderDetail: responseForDetails(body, false); break;
    case kSenderQueryDetail: responseForDetails(body, true); break;
    case kSenderDDX: responseForDDX(body); break;
    case kSenderRealtimeExt: responseForRealTimeExt(body); break;
    case kSenderOverlayField: responseForOverlayField(body); break;
    case kSenderOverlayTrend: responseForOverlayTrend(body); break;
    case kSenderChuQuan: responseForChuQuan(body, false); break;
    case kSenderChuQuanHK: responseForChuQuan(body, true); break;
    case kSenderTrendExt: responseForTrend(body, true); break;
    case kSenderNeighbours: responseForNeighborCodes(body); break;
    case kSenderStockInfo: responseForStockInfo(body); break;
    case kSenderHisTrend: responseForHisTrend(body, day); break;
    default: break;
    }
    return true;
}

void AxCompositePage::responseForNeighborCodes(const AxByteData& body)
{
    AxTablePacket table(AxFromStream{}, body);
    if (table.isBrokenAnswer() || !switchCodeList_.isEmpty())
        return;
    const AxNeighbourList n = axNeighbourListOf(table, staticInfo_.basicInfoPtr());
    // An answer without the shown security would make its first row the shown one
    // with nothing asked: such a list is not taken.
    if (n.index < 0)
        return;
    setCodeList(n.list, n.index);
}

double AxCompositePage::newsTop() const
{
    const axp::Rect& left = leftInfoPaneView_->frame();
    return std::max(270.0, left.y() + left.height());
}

void AxCompositePage::layoutLeftPane()
{
    // The value table is as tall as its rows, so none is cut off at the foot of the
    // frame; the separator between its two columns and the news titles follow it.
    axp::Rect f = leftInfoPaneView_->frame();
    f.setHeight(std::max(f.height(), leftInfoPaneView_->contentHeight() + 4));
    leftInfoPaneView_->setFrame(f);
    leftSepImageView_->setFrame(axp::Rect(98, f.y(), 2, f.height()));
    if (axp::View* list = newsView(); list && !list->isHidden()) {
        list->setFrame(axp::Rect(0, newsTop(), pageW_, list->frame().height()));
        vScrollView_->setContentSize(axp::Size(pageW_, newsTop() + list->frame().height()));
    } else if (vScrollView_->isScrollEnabled()) {
        vScrollView_->setContentSize(axp::Size(pageW_, std::max(pageH_ - 167, f.y() + f.height())));
    }
}

void AxCompositePage::responseForStockInfo(const AxByteData& body)
{
    AxTablePacket table(AxFromStream{}, body);
    if (table.isBrokenAnswer() || !newsView())
        return;
    if (infoTitleList_) {
        const QVariantList rows = stockinfo::titleRows(table);
        const double n = static_cast<double>(rows.size());
        infoTitleList_->setFrame(axp::Rect(0, newsTop(), pageW_, 44 * n + 44));
        infoTitleList_->setHidden(false);
        vScrollView_->setContentSize(axp::Size(pageW_, newsTop() + 44 * n + 44));
        stockinfo::setTitleRows(infoTitleList_, rows);
        return;
    }
    QList<AxStockNewsTitle> titles;
    table.beforeFirst();
    while (table.nextRow())
        titles.append({table.getStringValue(QStringLiteral("vc_title")).value_or(QString()),
                       table.getStringValue(QStringLiteral("l_send_date")).value_or(QString()),
                       table.getStringValue(QStringLiteral("vc_filepath")).value_or(QString()),
                       table.getStringValue(QStringLiteral("l_serial_no")).value_or(QString())});
    const double n = static_cast<double>(titles.size());
    newsList_->setFrame(axp::Rect(0, newsTop(), pageW_, 44 * n + 44));
    newsList_->setHidden(false);
    vScrollView_->setContentSize(axp::Size(pageW_, newsTop() + 44 * n + 44));
    newsList_->setTitles(titles);
}

void AxCompositePage::responseForField(const AxByteData& body)
{
    AxQuoteFieldPacket p(AxFromStream{}, body);
    const AxQuoteFieldAnsData* a = p.getAnsFieldData();
    const AxCodeInfo code = codeInfo();
    if (!a || !a->getValueByCodeEx(code, 2))
        return;
    staticInfo_.fillFromFieldAnswer(*a, code);
    // A connect Hong Kong stock's fundamentals (share capital, earnings, dividend ...) come
    // with its snapshot; the pane of any other security keeps what it held.
    if (code.codeTypePattern() == 0x2601)
        leftInfoPaneView_->setFinacialData(AxHuGangTongFinancialData::fromFieldAnswer(*a, code));
    if (staticInfo_.basicInfo().index()) {
        const auto comp = AxCompositeNetEvent::companionCodes(code.getCodeType());
        std::int64_t v[4] = {};
        for (std::size_t i = 0; i < comp.size() && i < 4; ++i)
            v[i] = a->getLongValueByCodeInfo(comp[i], 50);
        leftInfoPaneView_->setAStockVolume(v[0]);
        leftInfoPaneView_->setBStockVolume(v[1]);
        leftInfoPaneView_->setNationVolume(v[2]);
        leftInfoPaneView_->setFundVolume(v[3]);
    }
    leftInfoPaneView_->setStaticInfo(staticInfo_);
    riseAndFallInfoView_->setStaticInfo(staticInfo_);
    if (rightInfoPaneView_)
        rightInfoPaneView_->setStaticInfo(staticInfo_);
    // The book's prices are coloured against the previous close the answer brought.
    if (tradePaneView_)
        tradePaneView_->setBasicInfo(staticInfo_.basicInfoPtr());
    // Tick batches that came before the previous close are shown now.
    for (AxDetailView* v : {simpleDetailView_, detailView_})
        if (v)
            v->setBasicInfo(staticInfo_.basicInfoPtr());
    topPane_->setStaticInfo(staticInfo_);
    topPane_->updateWithNewPrice(staticInfo_.currentPrice);
    trendDataPack_->setParser(staticInfo_.basicInfoPtr());
    // A trend kept until the previous close was known is loaded now.
    trendDataPack_->refreshData();
    redrawTrends();
    klineDataPack_->setParser(staticInfo_.basicInfoPtr());
    const AxStockBasicInfo& bi = staticInfo_.basicInfo();
    if (isNeedRequst_ && titleView_) {
        titleView_->setName(bi.name().trimmed());
        titleView_->setCode(bi.code());
    }
    isNeedRequst_ = true;
    // Only a snapshot that asked for the overlay carries its prices; an index never
    // draws one from here.
    if (overlayStock_ && a->getValueByCodeEx(overlayCode(), 2)) {
        overlayStock_->setPreviousPrice(a->getLastClosePriceWidthEx(overlayCode()));
        overlayStock_->setOpenPrice(a->getOpenPriceWithCodeEx(overlayCode()));
        if (overlayStock_->previousPrice() != 0 && !bi.index())
            sendOverlayTrendRequest();
    }
    C::registerAutoPush(this, AxAutoPushManager::kTypeRealtime);
}

void AxCompositePage::responseForOverlayField(const AxByteData& body)
{
    if (!overlayStock_)
        return;
    AxQuoteFieldPacket p(AxFromStream{}, body);
    const AxQuoteFieldAnsData* a = p.getAnsFieldData();
    // An answer for an overlay replaced meanwhile names the other index.
    if (!a || !a->getValueByCodeEx(overlayCode(), 2))
        return;
    overlayStock_->setPreviousPrice(a->getLastClosePriceWidthEx(overlayCode()));
    overlayStock_->setOpenPrice(a->getOpenPriceWithCodeEx(overlayCode()));
    if (overlayStock_->previousPrice() != 0)
        sendOverlayTrendRequest();
}

void AxCompositePage::responseForOverlayTrend(const AxByteData& body)
{
    if (!overlayStock_)
        return;
    AxQuoteLead p(AxFromStream{}, body);
    const std::optional<AxCodeInfo> head = p.getAnsInfo();
    const AxCodeInfo mine = overlayCode();
    if (head && !head->getCode().isEmpty()
        && (head->codeTypePattern() != mine.codeTypePattern() || head->getCode().compare(mine.getCode(), Qt::CaseInsensitive) != 0))
        return;
    std::vector<AxTrendLeadItem> items;
    for (const auto& w : p.getAnsLeadData())
        items.push_back(leadItemFromWire(w));
    trendDataPack_->updateOverlayWithLeadTrendDatas(items, *overlayStock_);
    redrawTrends();
}

void AxCompositePage::responseForTrend(const AxByteData& body, bool ext)
{
    if (ext) {
        // An option's trend: its points in the extended form, then as an ordinary one.
        AxQuoteTrendExt p(AxFromStream{}, body);
        if (forOther(p))
            return;
        std::vector<AxTrendAnsItem> items;
        for (const auto& w : p.getAnsTrendDataExt())
            items.push_back(trendItemFromWire(w));
        trendDataPack_->updateWithAnsTrendDatas(items);
        if (const AxBaseRealtimeData* r = p.getRealData())
            applyRecordToPanes(AxCompositeNetEvent::copyRecord(*r), p.getOtherData());
    } else if (AxCompositeNetEvent::isLeadIndex(staticInfo_.basicInfo().code())) {
        AxQuoteLead p(AxFromStream{}, body);
        if (forOther(p))
            return;
        std::vector<AxTrendLeadItem> items;
        for (const auto& w : p.getAnsLeadData())
            items.push_back(leadItemFromWire(w));
        trendDataPack_->updateWithLeadTrendDatas(items);
        if (const AxIndexRealtimeData* r = p.getIndexData()) {
            auto record = AxCompositeNetEvent::copyRecord(*r);
            topPane_->updateWithRealtimeData(record);
            leftInfoPaneView_->setRealtimeData(record);
            if (rightInfoPaneView_)
                rightInfoPaneView_->setRealtimeData(record);
        }
    } else {
        AxQuoteTrend p(AxFromStream{}, body);
        if (forOther(p))
            return;
        std::vector<AxTrendAnsItem> items;
        for (const auto& w : p.getAnsTrendData())
            items.push_back(trendItemFromWire(w));
        trendDataPack_->updateWithAnsTrendDatas(items);
        if (const AxBaseRealtimeData* r = p.getRealData()) {
            auto record = AxCompositeNetEvent::copyRecord(*r);
            applyRecordToPanes(record, p.getOtherData());
            const AxStockBasicInfo& b = staticInfo_.basicInfo();
            if (tradePaneView_ && (b.stock() || b.HKStock()))
                tradePaneView_->upadateWithStockRealtime(record);
        }
    }
    trendDataPack_->refreshData();
    redrawTrends();
    // The trend's record of an option carries no book; the extended record does.
    if (staticInfo_.basicInfo().isOptionMarket())
        sendRealTimeExt();
}

void AxCompositePage::responseForRealTimeExt(const AxByteData& body)
{
    if (!tradePaneView_)
        return;
    AxQuoteRealTimeExtPacket p(AxFromStream{}, body);
    const AxCodeInfo mine = codeInfo();
    for (const auto& item : p.getAnsRealTimeData()) {
        if (!item || !item->getData())
            continue;
        const AxCodeInfo& c = item->getCodeInfo();
        if (c.codeTypePattern() != mine.codeTypePattern() || c.getCode().compare(mine.getCode(), Qt::CaseInsensitive) != 0)
            continue;
        tradePaneView_->upadateWithStockRealtime(AxCompositeNetEvent::copyRecord(*item->getData()));
    }
}

void AxCompositePage::responseForKline(const AxByteData& body)
{
    klineDataPack_->setIsRequesting(false);
    AxQuoteKLine p(AxFromStream{}, body);
    if (forOther(p))
        return;
    const auto& wire = p.getAnsDayData();
    lastRequest_ = static_cast<std::int64_t>(wire.size());
    std::vector<AxKlinePackedBar> bars;
    const std::size_t skip = wire.size() > static_cast<std::size_t>(kBarsPerPage) ? 1 : 0;
    for (std::size_t i = skip; i < wire.size(); ++i)
        bars.push_back(packedBarFromWire(wire[i]));
    klineDataPack_->updateWithStockCompdayDatas(bars);
    // The merge rebuilt the bars from the prices as received.
    applyChuQuan();
    redrawKlines();
}

void AxCompositePage::responseForChuQuan(const AxByteData& body, bool hk)
{
    const AxCodeInfo mine = codeInfo();
    std::optional<AxExRightsRecords> records = axExRightsRecords(body, hk);
    // Nothing, or another security's: the held records stay.
    if (!records)
        return;
    const AxCodeInfo& c = records->code;
    if (!c.getCode().isEmpty()
        && (c.codeTypePattern() != mine.codeTypePattern() || c.getCode().compare(mine.getCode(), Qt::CaseInsensitive) != 0))
        return;
    klineDataPack_->setChuQuanArr(std::move(records->events));
    applyChuQuan();
    redrawKlines();
}

void AxCompositePage::applyChuQuan()
{
    if (klineDataPack_->pointNum() <= 0)
        return;
    const bool adjusted = klinePeriod_ == 16 || klinePeriod_ == 128;
    klineDataPack_->chuQuanWithType(adjusted ? kChuQuanForward : kChuQuanNone);
    klineDataPack_->generateIndicatrix();
}

void AxCompositePage::responseForDetails(const AxByteData& body, bool query)
{
    if (query) {
        if (detailView_)
            detailView_->setGettingData(false);
        AxQuoteMinutePageTick p(AxFromStream{}, body);
        if (!forOther(p) && detailView_)
            detailView_->upadateWithDataArray(p.getAnsTickData());
        return;
    }
    C::registerAutoPush(this, AxAutoPushManager::kTypeRealtime);
    AxQuoteLimitTick p(AxFromStream{}, body);
    if (forOther(p))
        return;
    // The latest ticks never replace a page of the time query (the short column beside
    // the bid/ask levels still takes them).
    if (detailView_ && !detailView_->isQueryDetail())
        detailView_->upadateWithDataArray(p.getAnsTickData());
    if (simpleDetailView_)
        simpleDetailView_->upadateWithDataArray(p.getAnsTickData());
}

void AxCompositePage::responseForDDX(const AxByteData& body)
{
    AxQuoteDDXData p(AxFromStream{}, body);
    if (const AxDDXData* d = p.getResultDDXData(); d && ddeView_)
        ddeView_->updateWithDDXData(*d);
}

// --- pushes --------------------------------------------------------------------------------

std::optional<QList<AxPushCode>> AxCompositePage::getAutoPushDataWithPushType(int pushType)
{
    if (!hasStock_)
        return std::nullopt;
    const AxCodeInfo code = codeInfo();
    QList<AxPushCode> codes{AxQuotePushDecoders::pushCodeOf(code)};
    if (pushType == AxAutoPushManager::kTypeRealtime && staticInfo_.basicInfo().index())
        for (const AxCodeInfo& c : AxCompositeNetEvent::companionCodes(code.getCodeType()))
            codes.append(AxQuotePushDecoders::pushCodeOf(c));
    return codes;
}

void AxCompositePage::onAutoPushDataArrived(const AxPushRecords& records)
{
    const AxCodeInfo mine = codeInfo();
    for (const AxPushRecord& r : records) {
        if (const AxCapitalFlowStruct* cf = AxQuotePushDecoders::capitalFlowOf(r)) {
            applyCapitalFlow(*cf);
            return;
        }
        const AxRealtimeItemRef rt = AxQuotePushDecoders::realtimeOf(r);
        if (!rt)
            continue;
        const AxCodeInfo& c = rt->getCodeInfo();
        if (c.codeTypePattern() == mine.codeTypePattern() && c.getCode().compare(mine.getCode(), Qt::CaseInsensitive) == 0) {
            const AxRealtimeRecordRef d = rt->getData();
            if (!d)
                return;
            applyRealtime(rt);
            // After pushes without any opening price, the first with one reloads all.
            if (d->getOpen() != 0 || d->getBuyPrice1() != 0 || d->getSellPrice1() != 0) {
                if (openCheckNum_ >= 4)
                    sendRequest();
                openCheckNum_ = 0;
            } else {
                ++openCheckNum_;
            }
            continue;
        }
        applyCompanionRecord(rt);
    }
}

void AxCompositePage::applyCompanionRecord(const AxRealtimeItemRef& rt)
{
    if (!hasStock_ || !staticInfo_.basicInfo().index() || !rt.getData())
        return;
    // The section turnovers of an index: the pushed total volume, which is what the
    // snapshot's field 50 gives, so a push and an answer show the same figure.
    const QString code = rt.getCodeInfo().getCode();
    const std::int64_t volume = rt.getData()->getTotal();
    if (code == QLatin1String("1A0002") || code == QLatin1String("2C02"))
        leftInfoPaneView_->setAStockVolume(volume);
    else if (code == QLatin1String("1A0003") || code == QLatin1String("2C03"))
        leftInfoPaneView_->setBStockVolume(volume);
    else if (code == QLatin1String("1B0012") || code == QLatin1String("399005"))
        leftInfoPaneView_->setNationVolume(volume);
    else if (code == QLatin1String("1B0011") || code == QLatin1String("399006"))
        leftInfoPaneView_->setFundVolume(volume);
    else
        return;
    leftInfoPaneView_->setNeedsDisplay();
}

void AxCompositePage::applyCapitalFlow(const AxCapitalFlowStruct& record)
{
    if (!ddeView_)
        return;
    ddeView_->updateWithCapData(record);
    sendDDXRequest();
}

void AxCompositePage::applyRecordToPanes(const std::shared_ptr<const AxBaseRealtimeData>& record,
                                         const AxStockOtherData* other)
{
    topPane_->updateWithRealtimeData(record);
    leftInfoPaneView_->updateWithRealtimeData(record, other);
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    if (rightInfoPaneView_ && !b.stock() && !b.HKStock())
        rightInfoPaneView_->updateWithRealtimeData(record, other);
}

void AxCompositePage::applyRealtime(const AxRealtimeItemRef& rt)
{
    const AxRealtimeRecordRef d = rt.getData();
    if (!d)
        return;
    const AxTrendRealtime point = AxCompositeNetEvent::trendPointOf(rt);
    if (trendDataPack_->updateWithRealTimeData(point))
        lastTrendTime_ = wallSeconds();
    else if (wallSeconds() - lastTrendTime_ >= kTrendRefreshSeconds)
        sendTrendOrExtRequest();
    staticInfo_.currentPrice = d->getNewPrice();
    // The panes keep the record beyond the push: a copy of it.
    const std::shared_ptr<const AxBaseRealtimeData> record = d.copy();
    const AxStockOtherData other = rt.getOtherData();
    applyRecordToPanes(record, &other);
    // The records with a book.
    if (tradePaneView_
        && (d.is<AxStockRealtimeData>() || d.is<AxHongKongRealtimeData>() || d.is<AxOPTRealtimeData>()))
        tradePaneView_->upadateWithStockRealtime(record);
    for (AxDetailView* v : {simpleDetailView_, detailView_}) {
        if (!v || v->isHidden() || v->isQueryDetail())
            continue;
        const auto& pre = v->lastTickData();
        v->updateWithTickData(AxStockTickData::initWithRealtimeData(rt, pre ? &*pre : nullptr));
    }
    redrawTrends();
    leftInfoPaneView_->setNeedsDisplay();
}

void AxCompositePage::redrawPanes(AxChartCanvas& c)
{
    trendView_->drawInto(c, trendView_->width(), trendView_->height());
    if (ddeView_ && !ddeView_->isHidden())
        ddeView_->draw(c);
}

AX_REGISTER_FACTORY(AxCompositePage, "createPage:", [](const QVariant& p) -> QObject* { return AxCompositePage::createPage(p); });

} // namespace ax
