#pragma once
// The list view of every product-mall page: a sort bar (column titles with sort arrows)
// above a plain table whose rows, ready-made cells of the page, are grouped into named
// sections, with pull-down refresh above the rows and pull-up loading below them. A
// section named "基金", "理财", "资管", "银行理财" or "服务产品" has a "更多" button in its
// header, which opens the matching list page itself. Column taps, row taps and the two
// pulls go back to the page through AxTableViewFourDelegate; a pull's spinner ends by
// doneLoadingTableViewData, and 2 s after the pull whatever the page does.
//
// Ownership: the table owns the cells it is given (a cell no section holds any more goes
// when the table next reloads) and its bar, inner table and pull views; the delegate is
// not owned and never called once destroyed.
#include "platform/ui/TableView.h"
#include "trade/otc/mall/AxMarketListItems.h"
#include "widgets/container/AxPageContainer.h"
#include "widgets/table/AxPullViews.h"

#include <QPointer>
#include <QSet>

namespace ax {

// Every operation optional (the defaults do nothing).
class AxTableViewFourDelegate : public virtual axp::Observed {
public:
    // A plain (type 1) bar's item was selected.
    virtual void topBarSelect(int index) {}
    // The sort bar's index and state (0 none, 1 up, 2 down); only with isTopBarSort.
    virtual void topBarSelectState(int index, int state) {}
    // The tapped sort item and its state; only with isTopBarSort.
    virtual void topBarSelectButtonState(AxCustomButton* item, int state) {}
    // A row was selected: the model of its cell.
    virtual void tableCellSelectData(const AxFundMarketListItemModel& model) {}
    virtual void refreshData() {}
    virtual void loadMoreData() {}
};

class AxTableViewFour : public axp::View,
                        public axp::TableViewDataSource,
                        public axp::TableViewDelegate,
                        public AxPageContainerTopBarDelegate {
    Q_OBJECT
public:
    explicit AxTableViewFour(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxTableViewFour() override;

    // --- set-up
    void setTopBarHeight(double height, bool separatorLine, int barType, const QString& bgColor, const QString& titleColor);
    void setTableViewHeaderHeight(double h) { headerHeight_ = h; }
    void setTableViewCellHeight(double h);
    void setIsTopBarSort(bool on) { isTopBarSort_ = on; }
    void setNeedRefreshHeader(bool on) { needRefreshHeader_ = on; }
    void setNeedRefreshFooter(bool on) { needRefreshFooter_ = on; }
    void setTableViewDelegate(AxTableViewFourDelegate* d) { delegate_ = d; }
    void addTopBarTitleArray(const QStringList& titles) { titles_ = titles; }
    void showTopBarSelIndex(int index, int state);
    void changeTopBarSelIndex(int index, int state);

    // --- data and display
    // The cells of a section (owned from now on); an empty list changes nothing. A new
    // name goes after the others; a known name keeps its place.
    void addCellArray(const QList<AxMarketCardCell*>& cells, const QString& section);
    void showView();
    void reloadData();
    void clear();
    void createHeaderView();
    void removeHeaderView();
    void setFooterView();
    void removeFooterView();
    void doneLoadingTableViewData();

    // --- state
    bool hasData() const { return !order_.isEmpty(); }
    const QStringList& sectionNames() const { return order_; }
    QList<AxMarketCardCell*> cellsOf(const QString& section) const;
    bool showsMoreButton(int section) const { return more_.value(section); }
    double tableViewBarHeight() const { return barHeight_; }
    double tableViewHeaderHeight() const { return headerHeight_; }
    double tableViewCellHeight() const { return cellHeight_; }
    bool isTopBarSort() const { return isTopBarSort_; }
    bool needRefreshHeader() const { return needRefreshHeader_; }
    bool needRefreshFooter() const { return needRefreshFooter_; }
    bool isReloading() const { return reloading_; }
    AxPageContainerTopBar* topBar() const { return bar_; }
    axp::TableView* tableView() const { return table_; }
    AxPullView* headerView() const { return header_; }
    AxPullView* footerView() const { return footer_; }
    // The list page a section's "更多" opens ("" for none).
    static QString morePageOf(const QString& section);
    // Opens the list page of section `index`, titled with its name.
    void moreButtonPressed(int index);

    // --- table
    int numberOfSectionsInTableView(axp::TableView*) override { return int(order_.size()); }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return cellHeight_; }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return headerHeight_ > 0 ? headerHeight_ : 0; }
    qreal tableViewHeightForFooterInSection(axp::TableView*, int) override { return 0; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    void tableViewDidHighlightRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    void tableViewDidUnhighlightRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    void scrollViewDidScroll(axp::ScrollView*) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) override;

    // --- sort bar
    bool respondsTo(Sel s) const override { return s == Sel::itemAtButtonState; }
    void itemAtIndexDidSelectInPagesContainerTopBar(std::uint64_t index, AxPageContainerTopBar* bar) override;
    void itemAtIndexState(std::uint64_t index, std::uint64_t state) override;
    void itemAtButtonState(AxCustomButton* button, std::uint64_t state) override;

private:
    AxMarketCardCell* cellAt(const axp::IndexPath& p) const;
    void trigger(int direction);
    void placeFooter();
    void returnFromPull();
    // Deletes the given cells that no section holds any more and the table shows nowhere.
    void dropCells(const QList<QPointer<AxMarketCardCell>>& cells);
    void releaseUnused();
    QSet<const axp::View*> heldCells() const;

    QMap<QString, QList<QPointer<AxMarketCardCell>>> data_;
    QStringList order_;
    QList<bool> more_;
    QStringList titles_;
    AxPageContainerTopBar* bar_;
    axp::TableView* table_ = nullptr;
    QPointer<AxPullView> header_, footer_;
    QPointer<AxMarketCardCell> current_, highlighted_;
    axp::WeakRef<AxTableViewFourDelegate> delegate_;
    double barHeight_ = 0, headerHeight_ = 30, cellHeight_ = 30;
    bool isTopBarSort_ = false, needRefreshHeader_ = false, needRefreshFooter_ = false, reloading_ = false;
    bool dataMade_ = false;
};

} // namespace ax
