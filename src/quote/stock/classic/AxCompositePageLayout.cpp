#include "quote/stock/classic/AxCompositePage.h"

// The arrangement of the classic composite page: portrait (the paged area, or a full
// pane over it) and landscape (the trend or K-line chart alone under the expanded top
// pane), the overview's columns for the kind of security shown (the value panes, the
// bid/ask column with its segment, the short tick column, the news titles under the
// value table), the buttons on the charts and the bottom bar's frame.

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/AxStockInfoTitles.h"
#include "quote/stock/classic/AxCompositePageSupport.h"

#include <algorithm>
#include <cmath>

namespace ax {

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
    if (news && !newsView() && compositepage::appType() != 3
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

} // namespace ax
