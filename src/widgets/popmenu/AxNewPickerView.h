#pragma once
// The drop-down list of strings shown under a field (the server-address pages'
// site lists): a mark on the selected row and a delete button per row that asks
// "宝宝提醒" before the owner is told to delete. Tapping the control outside the
// list only hides it. Made once by its owner (who owns it) and shown repeatedly;
// the list never changes its own rows: the owner replaces them.
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "widgets/alert/AxAlertViewManager.h"

#include <memory>

namespace ax {

class AxNewPickerViewDelegate : public virtual axp::Observed {
public:
    virtual void userSelectedRowWithString(const QString& text) {}
    virtual void userSelectedRow(qint64 row) {}
    virtual void deleteSelectedRowWithString(const QString& text) {}
};

class AxNewPickerView : public axp::Control,
                        public axp::TableViewDataSource,
                        public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxNewPickerView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxNewPickerView() override;

    void setFrame(const axp::Rect& frame) override;
    axp::TableView* tableView() const { return tableView_; }
    const QStringList& searchResults() const { return searchResults_; }
    // Replaces the rows when they differ; reloads in any case.
    void setSearchResults(const QStringList& rows);
    int searchType() const { return searchType_; }
    void setSearchType(int t) { searchType_ = t; }
    AxNewPickerViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxNewPickerViewDelegate* d) { delegate_ = d; }
    // Selected row + 1; 0 marks the last row.
    qint64 selectedIndex() const { return selectedIndex_; }
    bool isBanDelete() const { return isBanDelete_; }
    void setIsBanDelete(bool on) { isBanDelete_ = on; }
    bool isSelectedHidden() const { return isSelectedHidden_; }
    void setIsSelectedHidden(bool on) { isSelectedHidden_ = on; }

    void showInView(axp::View* parent, const axp::Rect& tableViewRect, qint64 selectedIndex, bool animate);
    void dismiss(bool animated);
    void hiddenWhileTouch() { setHidden(true); }
    void deleteBtnPressed(axp::Button* sender);
    // The confirmation shown by the last delete button, while it is up.
    AxAlertViewManager* deleteConfirmation() const { return confirm_.get(); }
    static constexpr double kAnimation = 0.2;

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(searchResults_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p) override;
    // The answer of the delete confirmation.
    void alertViewManagerClickedButtonAtIndex(AxAlertViewManager* manager, qint64 index);

private:
    axp::TableView* tableView_;
    QStringList searchResults_;
    int searchType_ = 0;
    axp::WeakRef<AxNewPickerViewDelegate> delegate_;
    qint64 selectedIndex_ = 0;
    bool isBanDelete_ = false;
    bool isSelectedHidden_ = false;
    struct ConfirmAnswer : AxAlertViewManagerDelegate {
        AxNewPickerView* picker = nullptr;
        void alertViewManagerClickedButtonAtIndex(AxAlertViewManager* m, qint64 i) override {
            picker->alertViewManagerClickedButtonAtIndex(m, i);
        }
    };
    ConfirmAnswer answer_;
    std::unique_ptr<AxAlertViewManager> confirm_;
};

} // namespace ax
