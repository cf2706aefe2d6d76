#pragma once
// The tab strip of the quote list pages: a segment control with one tab per
// item; a tab whose item carries two or more inner items opens a grid of those
// items on the dimming full-screen layer instead of choosing the tab. A choice
// (tab or grid button) reaches the delegate as itemDidSelectItem; touching the
// layer puts the focus back on the tab that had it before.
//
// Ownership: the strip and the segment control are subviews; the dimming layer
// is owned by the content view even while it sits in the root controller's
// view, and goes with it. The delegate is never owned.
#include "widgets/popmenu/AxPopDownMenu.h"
#include "widgets/segment/AxSegmentViews.h"

#include <QPointer>

namespace ax {

// What the quote list pages answer for their tab strip; each operation is optional.
class AxTabbarDelegate : public virtual axp::Observed {
public:
    virtual void itemDidSelectItem(const AxStockListTabbarItemInfo& item) {}
    virtual void segmentPositionInit() {}
    virtual void segmentLastPosition() {}
};

class AxPopContentView : public axp::View, public AxSimpleSegmentDelegate, public PopItemClickDelegate {
    Q_OBJECT
public:
    explicit AxPopContentView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxPopContentView() override;

    void layoutWithInfoList(const QList<AxStockListTabbarItemInfo>& items);
    void setSegmentBtmShow(bool show);
    bool segmentBtmShow() const { return segmentBtmShow_; }
    void setIndex(qint32 index);
    void setTabContentFrame(const axp::Rect& frame);
    void layoutPopMenuViewWithArray(const QList<AxStockListTabbarItemInfo>& items);

    axp::View* barContentView() const { return barContentView_; }
    AxPopDownView* popContentView() const { return popContentView_; }
    AxSimpleSegmentView* segment() const { return segment_; }
    const QList<AxStockListTabbarItemInfo>& itemList() const { return itemList_; }
    qint64 formerSelectIndex() const { return formerSelectIndex_; }
    AxTabbarDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxTabbarDelegate* d) { delegate_ = d; }

    // AxSimpleSegmentDelegate
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;
    void segmentClickSegmentIndex(axp::View* segment, std::int64_t index) override;
    std::optional<bool> judgeSegmentChangetoOtherPage(std::int64_t index) override;
    void segmentPositionInit() override;
    // PopItemClickDelegate (a tab comes here without an item view)
    void itemClickedWithInfo(AxPopItemView* item, const AxStockListTabbarItemInfo& info) override;
    void popMenuCanceled() override;

private:
    axp::View* barContentView_;
    QPointer<AxPopDownView> popContentView_;
    QPointer<AxSimpleSegmentView> segment_;
    QList<AxStockListTabbarItemInfo> itemList_;
    axp::WeakRef<AxTabbarDelegate> delegate_;
    qint64 formerSelectIndex_ = 0;
    bool segmentBtmShow_ = false;
};

} // namespace ax
