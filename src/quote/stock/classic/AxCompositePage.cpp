#include "quote/stock/classic/AxCompositePage.h"

// The classic composite page: its views made once (the paged area, the charts, the
// period bar, the bottom bar), the glue the views hold weakly, its lifetime, and the
// security it shows (a list of neighbours or one security, a step to the next, the
// stores made afresh for it). The rest of the page lives beside it, one concern a file:
// AxCompositePageLayout.cpp (portrait, landscape and the overview's columns),
// AxCompositePagePanes.cpp (the panes and their switching), AxCompositePageCharts.cpp
// (periods, zoom, focus, the settings popup and the overlay), AxCompositePageMenus.cpp
// (the bottom bar, its more-menu and the trade roads), AxCompositePageRequests.cpp and
// AxCompositePageAnswers.cpp (what it asks, what it does with the answers and pushes).

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/classic/AxCompositePageSupport.h"

#include <cmath>

namespace ax {

namespace {
using C = AxNetworkController;
} // namespace

AxCompositePage::AxCompositePage(const axp::Rect& frame)
    : AxViewPage(frame), trendDataPack_(std::make_shared<AxTrendDataPackHD>()),
      klineDataPack_(std::make_shared<AxKlineDataPackHD>()), drawDict_(std::make_shared<AxDrawDictionary>()),
      settingGlue_(std::make_unique<SettingGlue>(this)), segmentGlue_(std::make_unique<SegmentGlue>(this)),
      chartGlue_(std::make_shared<ChartGlue>(this)), scrollGlue_(std::make_unique<ScrollGlue>(this))
{
    setTitle(QStringLiteral("综合屏"));
    setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    drawDict_->setObject(compositepage::css("qbound", QColor(QStringLiteral("#d6d6d7"))), QStringLiteral("KeyForClrBounds"));
    drawDict_->setObject(compositepage::css("qrise", QColor(QStringLiteral("#f24957"))), QStringLiteral("KeyForClrPriceRise"));
    drawDict_->setObject(compositepage::css("qstable", QColor(QStringLiteral("#9b9b9c"))), QStringLiteral("KeyForClrPriceStable"));
    drawDict_->setObject(compositepage::css("qfall", QColor(QStringLiteral("#07ae4c"))), QStringLiteral("KeyForClrPriceFall"));
    drawDict_->setObject(compositepage::css("qvalue", QColor(QStringLiteral("#454545"))), QStringLiteral("KeyForClrValues"));
    drawDict_->setObject(compositepage::css("qhint", QColor(QStringLiteral("#676769"))), QStringLiteral("KeyForClrHint"));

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
    if (compositepage::appType() != 3) {
        overlayButton_ = chartButton(pageContentView_, axp::Rect(2 * W - 40, 3, 33, 15), QStringLiteral("叠加"), "overlay.png",
                                     "overlay_hightlighted.png", [this] { overlayBtnPressed(); });
        overlayButton_->setHidden(true);
    }
    const double buttonY = std::trunc((H - 221) / 5) * 3 + 58;
    ddxButton_ = chartButton(trendView_, axp::Rect(W - 85, buttonY, 33, 15), QStringLiteral("DDX"), "ddx.png",
                             "ddx_hightlighted.png", [this] { switchPage(kCapitalFlow); });
    ddxButton_->setHidden(true);
    if (compositepage::appType() != 3) {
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
    tabbar_->setNormalColor(compositepage::css("qperiodbn", QColor(QStringLiteral("#454545"))));
    tabbar_->setHighColor(compositepage::css("qfperiodbn", QColor(QStringLiteral("#f24957"))));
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
    compositepage::enableCodeArrows(*topPane_, titleView_, codeIndex_, switchCodeList_.size());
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
    compositepage::enableCodeArrows(*topPane_, titleView_, codeIndex_, switchCodeList_.size());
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

AX_REGISTER_FACTORY(AxCompositePage, "createPage:", [](const QVariant& p) -> QObject* { return AxCompositePage::createPage(p); });

} // namespace ax
