#include "quote/stock/classic/AxCompositePage.h"

// The panes of the classic composite page: the three paged panes (overview, trend,
// K-line) scrolled to or swiped, the three full panes (capital flow, ticks, related
// blocks) laid over them, and what reaching a pane asks (its fields, its chart's first
// load, its pushes).

#include "network/AxNetworkController.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace {
using C = AxNetworkController;
} // namespace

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

} // namespace ax
