#pragma once
// The branch lookup (component "branchpage", opened by the home marquee's button): the
// segments "营业部搜索" and "我的营业部"; the search lists the branches of the province
// and city chosen in the area sheet, each opening its card; "我的营业部" shows the branch
// the user chose as an embedded card.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TableView.h"
#include "services/AxBranchData.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "widgets/segment/AxSegmentViews.h"

#include <QPointer>

namespace ax {

class BranchDetailView;

class AxBranchLookupView : public axp::View,
                           public axp::TableViewDataSource,
                           public axp::TableViewDelegate,
                           public AxPickerViewSheetDelegate,
                           public AxSimpleSegmentDelegate {
    Q_OBJECT
public:
    AxBranchLookupView(const axp::Rect& frame, axp::View* superview);
    AxBranchCascade* cascade() const { return cascade_; }
    axp::TableView* table() const { return table_; }
    BranchDetailView* currentDetail() const { return currentDetail_; }
    void setCurrentDetail(BranchDetailView* d) { currentDetail_ = d; }
    void setSegment(AxSimpleSegmentView* s) { segment_ = s; }

    void onChooseBranchArea();
    bool onSheetDidDone() override;
    void showMyBranchInfo();
    void refresh();
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;

    int numberOfSectionsInTableView(axp::TableView*) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& path) override;

private:
    AxBranchCascade* cascade_;
    axp::TableView* table_;
    QPointer<BranchDetailView> currentDetail_;
    QPointer<AxSimpleSegmentView> segment_;
};

class AxBranchPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createBranchPage(const QVariant& param);
    AxBranchPage();
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    // A pop-up card lives on the window: it leaves with the page.
    void componentWillDisappear() override;
    // The directory's cascade, once per page.
    void sendBranchRequest();
    AxBranchLookupView* lookupView() const { return lookup_; }
    AxSimpleSegmentView* segment() const { return segment_; }

private:
    AxSimpleSegmentView* segment_;
    AxBranchLookupView* lookup_;
};

} // namespace ax
