#pragma once
// Pieces of the quote lists' tab menus and popovers: the tab item record, one
// button of the grid menu (AxPopItemView), the dimming full-screen layer that
// holds the grid (AxPopDownView), and the popover host that dims and blocks the
// view under a popover until it is dismissed (AXPopoverView).
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"

#include <QPointer>

namespace ax {

// A tab of a quote list page and, through innerItems, the entries of its menu.
struct AxStockListTabbarItemInfo {
    QString title;
    qint32 classType = 0;
    QList<AxStockListTabbarItemInfo> innerItems;
    bool ignoreSelect = false;
};

class AxPopItemView;

class PopItemClickDelegate : public virtual axp::Observed {
public:
    virtual void itemClickedWithInfo(AxPopItemView* item, const AxStockListTabbarItemInfo& info) = 0;
    virtual void popMenuCanceled() = 0;
};

class AxPopItemView : public axp::View {
    Q_OBJECT
public:
    explicit AxPopItemView(const axp::Rect& frame, axp::View* superview = nullptr);
    PopItemClickDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PopItemClickDelegate* d) { delegate_ = d; }
    axp::Button* menuItemBtn() const { return menuItemBtn_; }
    const AxStockListTabbarItemInfo& popMenuItemInfo() const { return popMenuItemInfo_; }
    void setPopItemContent(const AxStockListTabbarItemInfo& info);
    void setSelected(bool selected) { menuItemBtn_->setSelected(selected); }
    void setPopItemLeft();
    void setPopItemRight();
    void btnClinck();

private:
    void setHighlightImage(const QString& name);
    axp::Button* menuItemBtn_;
    AxStockListTabbarItemInfo popMenuItemInfo_;
    axp::WeakRef<PopItemClickDelegate> delegate_;
};

class AxPopDownView : public axp::View {
    Q_OBJECT
public:
    // Covers the root controller's view.
    AxPopDownView();
    axp::View* getContentView() const { return contnetView_; }
    PopItemClickDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PopItemClickDelegate* d) { delegate_ = d; }
    void touchesBegan(const axp::TouchSet&) override {}
    void touchesEnded(const axp::TouchSet& touches) override;
    // Lays the grid of `items` out in the box, three to a 40-point row.
    void layoutGrid(const QList<AxStockListTabbarItemInfo>& items, qreal itemWidth, PopItemClickDelegate* itemDelegate);

private:
    axp::View* contnetView_;
    axp::WeakRef<PopItemClickDelegate> delegate_;
};

class AXPopoverView;

class AXPopoverDelegate : public virtual axp::Observed {
public:
    virtual void didDismissPopView(AXPopoverView* view) = 0;
    virtual void touchEnd() = 0;
};

class AXPopoverView : public axp::Control {
    Q_OBJECT
public:
    AXPopoverView(const axp::Rect& frame, AXPopoverDelegate* delegate);
    ~AXPopoverView() override;
    AXPopoverDelegate* popoverDelegate() const { return popoverDelegate_.get(); }
    axp::View* enabelView() const { return enabelView_; }
    // Dims the presenting view (one dimming view, below the popover in the presenting
    // view's superview) and blocks its touches.
    void didPresentInView(axp::View* view);
    axp::View* dimmingView() const { return dimming_; }
    // Gives the touches back, leaves and tells the delegate.
    void didDismissPopView();
    void touchesEnded(const axp::TouchSet& touches) override;
    static constexpr int kDimmingTag = 99;

private:
    axp::WeakRef<AXPopoverDelegate> popoverDelegate_;
    QPointer<axp::View> enabelView_;
    // Owned: in the presenting view's superview while shown, deleted with the popover.
    QPointer<axp::View> dimming_;
};

} // namespace ax
