#pragma once
// The one-column list of functions that the business function-list pages embed
// and that the root keeps as its left slide-in panel. A tap on a row opens the
// function's page through the bus (message 2003), unless the host takes it
// first (touchIn:) or checks it first (premisCheck:forward:).
#include "MainFrame/AxFuncObject.h"
#include "MainFrame/framework/AxSel.h"
#include "platform/ui/TableView.h"

#include <QList>
#include <functional>

namespace ax {

// The host of a list. Both operations are optional: the host answers
// respondsTo(AxSel::TouchIn / AxSel::PremisCheckForward) for those it has.
class AxFuncitonListViewDelegate : public axp::Observed {
public:
    virtual bool respondsTo(AxSel sel) const { return false; }
    // The host opens the function itself.
    virtual void touchIn(const QString& componentID) {}
    // The host checks first and calls `forward` (the list's defaultHandler: with
    // `function`) when the function may open, at once or later.
    virtual void premisCheck(const AxFuncObject::Ptr& function, std::function<bool()> forward) {}
};

class AxFuncitonListView : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxFuncitonListView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    void setFrame(const axp::Rect& frame) override;
    void reloadData();

    const QList<AxFuncObject::Ptr>& objectArray() const { return objectArray_; }
    void setObjectArray(const QList<AxFuncObject::Ptr>& functions) { objectArray_ = functions; }
    // Not owned.
    AxFuncitonListViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxFuncitonListViewDelegate* d) { delegate_ = d; }
    axp::TableView* contentTable() const { return contentTable_; }

    // Creates the function's page under its component id (its name when the id
    // is empty) as a child of the root, titles it, and sends message 2003 with it
    // as "targetpage". false, sending nothing, when the page cannot be made.
    bool defaultHandler(const AxFuncObject::Ptr& function);

    // --- table
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(objectArray_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }
    // Performs the tap and never leaves the row selected.
    std::optional<axp::IndexPath> tableViewWillSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& path) override;

private:
    QList<AxFuncObject::Ptr> objectArray_;
    axp::WeakRef<AxFuncitonListViewDelegate> delegate_;
    axp::TableView* contentTable_;
};

} // namespace ax
