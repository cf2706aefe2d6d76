#include "widgets/popmenu/AxPopContentView.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"

namespace ax {

AxPopContentView::AxPopContentView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    setBackgroundColor(uiColor("#ffffff"));
    setClipsToBounds(true);
    barContentView_ = new axp::View(axp::Rect(8, 0, frame.width() - 16, 37), this);
    barContentView_->setBackgroundColor(uiColor("#251f21"));
    auto* layer = new AxPopDownView();
    layer->setHidden(true);
    layer->getContentView()->setBackgroundColor(Qt::gray);
    layer->setDelegate(this);
    popContentView_ = layer;
}

AxPopContentView::~AxPopContentView() {
    // The layer may sit in the root controller's view; it is still ours.
    delete popContentView_.data();
}

void AxPopContentView::layoutWithInfoList(const QList<AxStockListTabbarItemInfo>& items) {
    itemList_ = items;
    delete segment_.data();
    auto* seg = new AxSimpleSegmentView(barContentView_->bounds());
    seg->setBottomViewFlag(segmentBtmShow_);
    seg->setBackgroundColor(uiColor("#ffffff"));
    seg->backImageView()->setImage(axp::Image());
    seg->setHighImage(axp::Image());
    seg->setLeftHighImage(axp::Image());
    seg->setRightHighImage(axp::Image());
    seg->setSeparatorImage(axp::Image());
    seg->setNormalColor(QColor());
    seg->setHighColor(QColor());
    seg->setDelegate(this);
    barContentView_->addSubview(seg);
    segment_ = seg;
    QStringList titles;
    for (const auto& item : itemList_) titles << item.title;
    seg->setTitles(titles);
}

void AxPopContentView::setSegmentBtmShow(bool show) {
    segmentBtmShow_ = show;
    if (segment_) segment_->setBottomViewFlag(show);
}

void AxPopContentView::setIndex(qint32 index) {
    if (segment_) segment_->changeTheScrollPosition(index);
}

void AxPopContentView::setTabContentFrame(const axp::Rect& frame) { barContentView_->setFrame(frame); }

void AxPopContentView::layoutPopMenuViewWithArray(const QList<AxStockListTabbarItemInfo>& items) {
    if (popContentView_) popContentView_->layoutGrid(items, width(), this);
}

void AxPopContentView::segmentChangedFromTo(axp::View*, std::int64_t from, std::int64_t) { formerSelectIndex_ = from; }

std::optional<bool> AxPopContentView::judgeSegmentChangetoOtherPage(std::int64_t index) {
    if (index < 0 || index >= itemList_.size()) return false;
    return itemList_[int(index)].ignoreSelect;
}

void AxPopContentView::segmentClickSegmentIndex(axp::View*, std::int64_t index) {
    if (index < 0 || index >= itemList_.size()) return;
    // A copy: the delegate may lay the strip out again while it is told.
    const AxStockListTabbarItemInfo item = itemList_[int(index)];
    itemClickedWithInfo(nullptr, item);
}

void AxPopContentView::segmentPositionInit() {
    if (auto* d = delegate()) d->segmentPositionInit();
}

void AxPopContentView::itemClickedWithInfo(AxPopItemView*, const AxStockListTabbarItemInfo& chosen) {
    const AxStockListTabbarItemInfo info = chosen; // the grid that held it is rebuilt below
    const bool hasGrid = info.innerItems.size() >= 2;
    if (hasGrid) {
        if (info.classType == 0 && popContentView_) popContentView_->setHidden(false);
        layoutPopMenuViewWithArray(info.innerItems);
        if (superview() && popContentView_) AxViewController::sharedManager().view()->addSubview(popContentView_);
        return;
    }
    if (popContentView_) popContentView_->setHidden(true);
    QPointer<AxPopContentView> self(this);
    if (auto* d = delegate()) d->itemDidSelectItem(info);
    if (!self || !segment_) return;
    if (info.ignoreSelect)
        segment_->setFocusIndexWithoutAction(formerSelectIndex_);
    else
        formerSelectIndex_ = segment_->focusIndex();
}

void AxPopContentView::popMenuCanceled() {
    if (segment_ && segment_->focusIndex() != formerSelectIndex_) segment_->setFocusIndexWithoutAction(formerSelectIndex_);
    if (auto* d = delegate()) d->segmentLastPosition();
}

} // namespace ax
