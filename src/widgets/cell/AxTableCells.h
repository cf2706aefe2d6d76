#pragma once
// Small cells of lists and forms: a cell base with select and deselect hooks, an
// image-and-text cell, the fixed list that shows such ready-made cells, and the
// foldable column cell of the information pages.
#include "platform/ui/TableView.h"

namespace ax {

class AxBaseTableCell : public axp::TableViewCell {
    Q_OBJECT
public:
    explicit AxBaseTableCell(const QString& reuseIdentifier = QString());
    // The content turns grey while highlighted and clear again; subclasses restyle.
    virtual void selectEvent();
    virtual void deselectEvent();
};

class AxImageTableCell : public axp::TableViewCell {
    Q_OBJECT
public:
    AxImageTableCell(axp::TableViewCellStyle style, const QString& reuseIdentifier);
    // The frames are not used: the cell places its own image view and label.
    void createImageViewByFrame(const axp::Rect& frame, const QString& imgName, int tag);
    void createTextLabelByFrame(const axp::Rect& frame, const QString& content, int tag);
};

class cellOnClickDelegate : public virtual axp::Observed {
public:
    virtual void didSelectRowAtIndexPath(int row) = 0;
};

// A plain list of ready-made cells, one per row, 44 points high. A selection
// reports the row number and is taken back at once.
class AxImageTableViewWidgets : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxImageTableViewWidgets(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxImageTableViewWidgets() override;
    // Keeps the cells as the rows (owned from now on) and reloads.
    void readloadTableCells(const QList<axp::TableViewCell*>& cells);
    QList<axp::TableViewCell*> tableCells() const;
    cellOnClickDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(cellOnClickDelegate* d) { delegate_ = d; }
    axp::TableView* tableView() const { return tableView_; }
    bool shouldAutorotateToInterfaceOrientation(int orientation) const { return orientation == 1; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(tableCells_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p) override;

private:
    axp::TableView* tableView_;
    QList<QPointer<axp::TableViewCell>> tableCells_;
    axp::WeakRef<cellOnClickDelegate> delegate_;
};

class AxExpansionTableCellClick : public virtual axp::Observed {
public:
    virtual void multiBtnOnClick(QObject* sender) = 0;
};

// A column title with a fold arrow over a folded or unfolded background.
class AxexpansionTableOneCell : public axp::TableViewCell {
    Q_OBJECT
public:
    AxexpansionTableOneCell(axp::TableViewCellStyle style, const QString& reuseIdentifier);
    axp::Label* label() const { return label_; }
    axp::ImageView* imgView() const { return imgView_; }
    axp::ImageView* expansionBg() const { return expansionBg_; }
    axp::ImageView* expansionBgH() const { return expansionBgH_; }
    axp::ImageView* cellSeparator() const { return cellSeparator_; }
    AxExpansionTableCellClick* delegate() const { return delegate_.get(); }
    void setDelegate(AxExpansionTableCellClick* d) { delegate_ = d; }
    // true: unfolded.
    void changeArrowWithStatus(bool unfolded);
    void OnMultiContentClick(QObject* sender);

private:
    axp::Label* label_;
    axp::ImageView* imgView_;
    axp::ImageView* expansionBg_;
    axp::ImageView* expansionBgH_;
    axp::ImageView* cellSeparator_;
    axp::WeakRef<AxExpansionTableCellClick> delegate_;
};

} // namespace ax
