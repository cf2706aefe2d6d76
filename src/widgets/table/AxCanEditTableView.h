#pragma once
// Grids whose rows hold controls in equal-width columns (labels, text fields,
// check boxes, small buttons) under a row of column titles; every edit, tick and
// tap goes to a delegate with its row and column.
//
// AxCanEditTableView takes its columns once, as a cell style format of type
// codes joined by "," ("B" button, "T" text field, "C" check box, "LL" two-line
// label, anything else a label aligned by the part after "-"); each data row is
// a list of texts, one per column. Controls carry the tag 500 + column, and each
// cell's separator line 600 + its row, from which the row of a control is found.
//
// AxCanEditTableWidget with AxCanEditTableCell: a second grid in which each cell
// text carries its own type after a "-"; its controls carry row × 10000 + column.
//
// Delegates are not owned and never called once destroyed.
#include "platform/ui/TableView.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/textfield/AxTextField.h"

#include <QMetaObject>
#include <QStringList>
#include <optional>

namespace ax {

// Hands a text field's delegate calls to an owner that is not itself a field
// delegate (the field keeps a weak reference to the relay, owned by the owner).
template <class Owner>
class AxFieldRelay final : public AxTextFieldDelegate {
public:
    explicit AxFieldRelay(Owner* owner) : owner_(owner) {}
    void textFieldDidBeginEditing(axp::TextField* f) override { owner_->textFieldDidBeginEditing(f); }
    void textFieldDidEndEditing(axp::TextField* f) override { owner_->textFieldDidEndEditing(f); }
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange r,
                                                                 const QString& s) override {
        return owner_->textFieldShouldChangeCharactersInRangeReplacementString(f, r, s);
    }
    // The keyboard's return ("确定") ends the typing in a grid cell: the keyboard goes.
    bool textFieldShouldReturn(axp::TextField* f) override {
        f->resignFirstResponder();
        return true;
    }

private:
    Owner* owner_;
};

class AxCanEditTableViewDelegate : public virtual axp::Observed {
public:
    virtual void tableTextViewBegin(axp::TextField* field, int row) {}
    virtual void tableTextViewEnd(const QString& text, int row, int col) {}
    // The text as it would become; nullopt (not answered) lets the change through.
    virtual std::optional<bool> tableTextViewShouldChangeText(const QString& text, int row, int col) {
        return std::nullopt;
    }
    virtual void tableTextNoOneIsFirstResponder() {}
    virtual void tableCheckBox(bool checked, int row, int col) {}
    virtual void tableClickButton(axp::Button* button, int row, int col) {}
    virtual void tableSelectedRow(int row) {}
};

class AxCanEditTableView : public axp::View,
                           public axp::TableViewDataSource,
                           public axp::TableViewDelegate,
                           public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    AxCanEditTableView(const axp::Rect& frame, const QStringList& titles, const QString& cellStyleFormat,
                       axp::View* superview = nullptr);
    ~AxCanEditTableView() override;

    void setDataArray(const QList<QStringList>& rows);
    const QList<QStringList>& dataArray() const { return dataArray_; }
    void setFrame(const axp::Rect& frame) override;
    axp::View* titleView() const { return titleView_; }
    axp::TableView* contentTableView() const { return contentTableView_; }
    const QStringList& titleArray() const { return titleArray_; }
    QString cellStyleFormat() const { return cellStyleFormat_; }
    AxCanEditTableViewDelegate* canEditDelegate() const { return canEditDelegate_.get(); }
    void setCanEditDelegate(AxCanEditTableViewDelegate* d) { canEditDelegate_ = d; }

    void displayControlsWithFrame(const axp::Rect& frame);
    void configCell(axp::TableViewCell* cell);
    void displayCell(axp::TableViewCell* cell, const axp::IndexPath& p);
    // The row a control of a cell shows, read from the separator's tag.
    static int rowWithContentViewSubView(const axp::View* control);

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(dataArray_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    // Of its text fields (through the relay).
    void textFieldDidBeginEditing(axp::TextField* f);
    void textFieldDidEndEditing(axp::TextField* f);
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange r,
                                                                 const QString& s);
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    void tableBtnClick(axp::Button* button);

private:
    void stopObservingKeyboard();
    QStringList titleArray_;
    QList<QStringList> dataArray_;
    axp::WeakRef<AxCanEditTableViewDelegate> canEditDelegate_;
    axp::View* titleView_ = nullptr;
    axp::TableView* contentTableView_ = nullptr;
    QString cellStyleFormat_;
    QMetaObject::Connection keyboardHide_;
    AxFieldRelay<AxCanEditTableView> relay_{this};
};

// ---------------------------------------------------------------- the second grid

// Rows are reported as the control's tag, row × 10000 + column.
class AxCanEditTableCellDelegate : public virtual axp::Observed {
public:
    virtual void tableTextViewBegin(int number, axp::TextField* field) {}
    virtual void tableTextViewEnd(const QString& text, int tag) {}
    virtual std::optional<bool> tableTextViewShouldChangeText(const QString& text, int tag) { return std::nullopt; }
    virtual void tableTextNoOneIsFirstResponder() {}
    virtual void tableCheckBox(bool checked, int tag) {}
    virtual void tableClickButton(axp::Button* button, int tag) {}
};

class AxCanEditTableCell : public axp::TableViewCell, public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    explicit AxCanEditTableCell(const QString& reuseIdentifier);
    ~AxCanEditTableCell() override;
    // Builds the controls of a row; an empty list changes nothing.
    void setData(const QStringList& texts, int row);
    AxCanEditTableCellDelegate* editTableCellDelegate() const { return delegate_.get(); }
    void setEditTableCellDelegate(AxCanEditTableCellDelegate* d) { delegate_ = d; }

    // Of its text fields (through the relay).
    void textFieldDidBeginEditing(axp::TextField* f);
    void textFieldDidEndEditing(axp::TextField* f);
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange r,
                                                                 const QString& s);
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

private:
    axp::WeakRef<AxCanEditTableCellDelegate> delegate_;
    QMetaObject::Connection keyboardHide_;
    AxFieldRelay<AxCanEditTableCell> relay_{this};
};

class AxCanEditTableWidget : public axp::View,
                             public axp::TableViewDataSource,
                             public axp::TableViewDelegate,
                             public AxCanEditTableCellDelegate {
    Q_OBJECT
public:
    AxCanEditTableWidget(const axp::Rect& frame, const QStringList& titles, const QList<QStringList>& rows,
                         axp::View* superview = nullptr);

    QList<QStringList>& dataArray() { return dataArray_; }
    void setDataArray(const QList<QStringList>& rows);
    const QStringList& titleArray() const { return titleArray_; }
    AxCanEditTableCellDelegate* canEditDelegate() const { return canEditDelegate_.get(); }
    void setCanEditDelegate(AxCanEditTableCellDelegate* d) { canEditDelegate_ = d; }
    axp::View* titleView() const { return titleView_; }
    axp::TableView* contentTableView() const { return contentTableView_; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(dataArray_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;

    void tableTextViewBegin(int number, axp::TextField* field) override;
    void tableTextViewEnd(const QString& text, int tag) override;
    std::optional<bool> tableTextViewShouldChangeText(const QString& text, int tag) override;
    void tableTextNoOneIsFirstResponder() override;
    void tableCheckBox(bool checked, int tag) override;
    void tableClickButton(axp::Button* button, int tag) override;

private:
    QList<QStringList> dataArray_;
    QStringList titleArray_;
    axp::WeakRef<AxCanEditTableCellDelegate> canEditDelegate_;
    axp::View* titleView_ = nullptr;
    axp::TableView* contentTableView_ = nullptr;
};

} // namespace ax
