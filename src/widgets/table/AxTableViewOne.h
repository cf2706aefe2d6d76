#pragma once
// The list base for lists the server delivers a page at a time. The table is its
// own data source and table delegate and hands the content questions to a
// page-level delegate. With paging on it carries a pull header above the first
// row and a pull footer below the last: pulling past the top asks for the
// previous page, past the end for the next, and the loading header or footer
// shows a spinner until the owner ends the load (setGettingData(false)).
// It always reports at least as many rows as fit whole into its height.
//
// Ownership: header and footer are the table's (deleted with it or when paging
// goes off); the delegate is not owned and is never called once destroyed.
#include "platform/ui/TableView.h"
#include "widgets/table/AxPullViews.h"

#include <cstdint>
#include <optional>

namespace ax {

// The plain cell a table answers for a row nobody draws: reused, not selectable, clear.
axp::TableViewCell* axPlainCell(axp::TableView* table);

// Every operation optional: a value-returning one answers nullopt when the
// delegate does not answer it; the operations the table tests before calling
// are listed by respondsTo.
class AxTableViewOneDelegate : public virtual axp::Observed {
public:
    enum class Sel { scrollToPrePage, scrollToNextPage, getScrollNextPage, getScrollPrePage, insertData };
    virtual bool respondsTo(Sel) const { return false; }

    virtual std::optional<std::uint64_t> currentPageNumber() { return std::nullopt; }
    // Unanswered counts as "no such page".
    virtual std::optional<bool> willScrollToPrePage() { return std::nullopt; }
    virtual bool scrollToPrePage() { return false; }
    virtual std::optional<bool> willScrollToNextPage() { return std::nullopt; }
    virtual bool scrollToNextPage() { return false; }
    virtual std::optional<std::int64_t> rowCount(std::int64_t section) { return std::nullopt; }
    virtual std::optional<std::int64_t> rowCount() { return std::nullopt; }
    virtual std::optional<std::int64_t> sectionCount() { return std::nullopt; }
    virtual std::optional<double> rowHeight() { return std::nullopt; }
    virtual std::optional<double> headerHeight() { return std::nullopt; }
    // Null: an empty cell is made.
    virtual axp::TableViewCell* getCellForRowAtIndexPath(const axp::IndexPath&) { return nullptr; }
};

// The row, header and cell answers the paged tables share.
class AxPagedTableCore : public axp::TableView, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    bool multiPages() const { return multiPages_; }
    bool gettingData() const { return gettingData_; }
    // false ends a load: header and footer idle; a pull inset goes and the list
    // returns to its first row.
    void setGettingData(bool on);
    virtual void changeBottomViewPosition() = 0;
    std::int64_t tableCellCount() const { return tableCellCount_; }
    std::int64_t tableCellHeight() const { return tableCellHeight_; }

    int numberOfSectionsInTableView(axp::TableView*) override { return 1; }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int section) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    void scrollViewWillBeginDragging(axp::ScrollView*) override;

protected:
    explicit AxPagedTableCore(const axp::Rect& frame, axp::View* superview);
    ~AxPagedTableCore() override;
    virtual AxTableViewOneDelegate* pageDelegate() const = 0;
    AxPullView* top() const { return topView_; }
    AxPullView* bottom() const { return bottomView_; }
    void setPullViews(AxPullView* top, AxPullView* bottom);
    void dropPullViews();
    // Paging on: the pull views made where missing (`makeTop`, `makeBottom`: each family
    // has its own), in their white colour, the header added at once; off: they go.
    template <class MakeTop, class MakeBottom>
    void turnMultiPages(bool on, MakeTop makeTop, MakeBottom makeBottom)
    {
        multiPages_ = on;
        if (!on) {
            dropPullViews();
            return;
        }
        AxPullView* t = top();
        AxPullView* b = bottom();
        if (!t) {
            t = makeTop();
            t->setWhiteColor();
            addSubview(t);
        }
        if (!b) {
            b = makeBottom();
            b->setWhiteColor();
        }
        setPullViews(t, b);
    }
    // The background picture `name` (loaded by `load`: each family reads its pictures
    // its own way) and, with paging on, the pull views in its colours: blue over a
    // picture, white without, the header's line (`separator`) with them.
    void showBackgroundImage(const QString& name, axp::Image (*load)(const QString&), axp::ImageView* separator);
    void placeFooter();
    bool willPre();
    bool willNext();
    std::int64_t pageOrMinusOne();
    // Rows below the filler count become filler rows.
    int fillerAnswer() const;

    std::int64_t tableCellCount_ = 0;
    std::int64_t tableCellHeight_ = 44;
    std::int64_t tableDisplayHeight_ = 0;
    std::int64_t tableHeaderHeight_ = 0;
    double scrollDragBegin_ = 0;
    double scrollDragEnd_ = 0;
    bool multiPages_ = false;
    bool gettingData_ = false;

private:
    QPointer<AxPullView> topView_;
    QPointer<AxPullView> bottomView_;
};

class AxTableViewOne : public AxPagedTableCore {
    Q_OBJECT
public:
    explicit AxTableViewOne(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    AxTableViewOneDelegate* axDelegate() const { return axDelegate_.get(); }
    void setAxDelegate(AxTableViewOneDelegate* d) { axDelegate_ = d; }
    void setMultiPages(bool on);
    // A background picture by file name; the header's separator and the pull
    // colours follow (blue with a picture, white without).
    void setBackgroundImage(const QString& name);
    void changeBottomViewPosition() override;
    AxTableTopView* topView() const { return static_cast<AxTableTopView*>(top()); }
    AxTableBottomView* bottomView() const { return static_cast<AxTableBottomView*>(bottom()); }

    void scrollViewDidScroll(axp::ScrollView*) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) override;

protected:
    AxTableViewOneDelegate* pageDelegate() const override { return axDelegate_.get(); }

private:
    axp::WeakRef<AxTableViewOneDelegate> axDelegate_;
};

// Sections by the delegate; every section's header from the delegate; rows of
// 44 points from rowCount(section).
class AxTableViewOneEx : public AxTableViewOne {
    Q_OBJECT
public:
    using AxTableViewOne::AxTableViewOne;
    int numberOfSectionsInTableView(axp::TableView*) override;
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int section) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
};

} // namespace ax
