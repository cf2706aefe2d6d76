#pragma once
// A host view around a plain table, a row list and the pull header and footer of
// the paged tables. The owner says whether a previous or next page exists
// (pageUpEnable / pageDownEnable); the delegate is only told to load one.
// Subclasses fill the row list and answer the cells, then call
// _reloadDataWithAnimatedType, which also ends a load.
//
// A release while a page loads requests nothing: the states of the pull that
// started the load stay frozen, and acting on them would ask for it twice.
#include "widgets/table/AxTableViewOne.h"

#include <QVariantList>

namespace ax {

class AxBasicTableView : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxBasicTableView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxBasicTableView() override;

    void setFrame(const axp::Rect& frame) override;
    bool multiPages() const { return multiPages_; }
    void setMultiPages(bool on);
    void setBackgroundImage(const QString& name);
    bool inControl() const { return inControl_; }
    void setInControl(bool on);
    // Type above 0 while no drag is under way: the reset is animated and the
    // table reloads when the animation stops.
    void _reloadDataWithAnimatedType(int type);
    bool pageUpEnable() const { return pageUpEnable_; }
    void setPageUpEnable(bool on) { pageUpEnable_ = on; }
    bool pageDownEnable() const { return pageDownEnable_; }
    void setPageDownEnable(bool on) { pageDownEnable_ = on; }
    AxTableViewOneDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxTableViewOneDelegate* d) { delegate_ = d; }
    QVariantList& dataArray() { return dataArray_; }
    axp::TableView* tableView() const { return tableView_; }
    AxTableTopView* topView() const { return topView_; }
    AxTableBottomView* bottomView() const { return bottomView_; }

    int numberOfSectionsInTableView(axp::TableView*) override { return 1; }
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(dataArray_.size()); }
    // Subclasses answer their rows; this makes an empty cell.
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    void scrollViewWillBeginDragging(axp::ScrollView*) override;
    void scrollViewDidScroll(axp::ScrollView*) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) override;

private:
    void animationDidStop();
    axp::TableView* tableView_;
    QPointer<AxTableTopView> topView_;
    QPointer<AxTableBottomView> bottomView_; // the view's own also while not placed
    QPointer<axp::ImageView> backView_;
    double scrollDragBegin_ = 0, scrollDragEnd_ = 0;
    bool inControl_ = false, multiPages_ = false, pageUpEnable_ = false, pageDownEnable_ = false;
    axp::WeakRef<AxTableViewOneDelegate> delegate_;
    QVariantList dataArray_;
};

} // namespace ax
