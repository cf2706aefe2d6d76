#pragma once
// A table of sections and rows on a scroll view. Only rows in view have cells:
// cells leaving the view go to a pool by reuse identifier, and the data source
// takes them back with dequeueReusableCellWithIdentifier().
#include "platform/ui/Label.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

namespace axp {

struct IndexPath {
    int section = 0;
    int row = 0;
    bool operator==(const IndexPath&) const = default;
    auto operator<=>(const IndexPath&) const = default;
};

enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2 };
enum class TableViewCellAccessory { None = 0, DisclosureIndicator = 1, Checkmark = 3 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1 };
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };

class TableView;

class TableViewCell : public View {
    Q_OBJECT
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const QString& reuseIdentifier = QString());
    QString reuseIdentifier() const { return reuseId_; }
    TableViewCellStyle style() const { return style_; }
    View* contentView() const { return content_; }
    Label* textLabel();       // made on first use
    Label* detailTextLabel(); // made on first use (Value1, Value2, Subtitle)
    ImageView* imageView();   // made on first use
    // Owned; shown under the content while selected or highlighted.
    View* selectedBackgroundView() const { return selectedBackground_; }
    void setSelectedBackgroundView(View* v);
    View* backgroundView() const { return background_; }
    void setBackgroundView(View* v);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }
    TableViewCellAccessory accessoryType() const { return accessory_; }
    void setAccessoryType(TableViewCellAccessory a);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    // Called before the cell is handed out again.
    virtual void prepareForReuse() {}
    void layoutSubviews() override;
    void drawRect(QPainter& p, const Rect& rect) override;
    void touchesBegan(const TouchSet& t) override;
    void touchesEnded(const TouchSet& t) override;
    void touchesCancelled(const TouchSet& t) override;
    void touchesMoved(const TouchSet& t) override {}

private:
    friend class TableView;
    TableView* table() const;
    void showSelection();
    QString reuseId_;
    TableViewCellStyle style_;
    View* content_;
    Label* text_ = nullptr;
    Label* detail_ = nullptr;
    ImageView* image_ = nullptr;
    QPointer<View> selectedBackground_, background_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Gray;
    TableViewCellAccessory accessory_ = TableViewCellAccessory::None;
    bool selected_ = false, highlighted_ = false;
    QColor separatorColor_;
    bool separator_ = false;
};

class TableViewDataSource : public virtual Observed {
public:
    virtual int numberOfSectionsInTableView(TableView*) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView*, int section) = 0;
    // The cell for a row: dequeue one by identifier, or make one (the table owns it).
    virtual TableViewCell* tableViewCellForRowAtIndexPath(TableView*, const IndexPath&) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // Negative: the table's rowHeight / sectionHeaderHeight / sectionFooterHeight.
    virtual qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) { return -1; }
    virtual qreal tableViewHeightForHeaderInSection(TableView*, int) { return -1; }
    virtual qreal tableViewHeightForFooterInSection(TableView*, int) { return -1; }
    // Owned by the table from then on.
    virtual View* tableViewViewForHeaderInSection(TableView*, int) { return nullptr; }
    virtual View* tableViewViewForFooterInSection(TableView*, int) { return nullptr; }
    // nullopt refuses the selection.
    virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView*, const IndexPath& p) { return p; }
    virtual void tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath&) {}
    virtual void tableViewDidDeselectRowAtIndexPath(TableView*, const IndexPath&) {}
    virtual void tableViewDidHighlightRowAtIndexPath(TableView*, const IndexPath&) {}
    virtual void tableViewDidUnhighlightRowAtIndexPath(TableView*, const IndexPath&) {}
};

class TableView : public ScrollView {
    Q_OBJECT
public:
    explicit TableView(const Rect& frame = Rect(), TableViewStyle style = TableViewStyle::Plain, View* superview = nullptr);
    ~TableView() override;

    TableViewStyle style() const { return style_; }
    TableViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(TableViewDataSource* ds) { dataSource_ = ds; }
    TableViewDelegate* tableDelegate() const { return tableDelegate_.get(); }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* d);

    qreal rowHeight() const { return rowHeight_; }
    void setRowHeight(qreal h) { rowHeight_ = h; }
    qreal sectionHeaderHeight() const { return headerHeight_; }
    void setSectionHeaderHeight(qreal h) { headerHeight_ = h; }
    qreal sectionFooterHeight() const { return footerHeight_; }
    void setSectionFooterHeight(qreal h) { footerHeight_ = h; }
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle s) { separatorStyle_ = s; }
    QColor separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const QColor& c) { separatorColor_ = c; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }
    // Owned.
    View* tableHeaderView() const { return tableHeader_; }
    void setTableHeaderView(View* v);
    View* tableFooterView() const { return tableFooter_; }
    void setTableFooterView(View* v);
    View* backgroundView() const { return backgroundView_; }
    void setBackgroundView(View* v);

    // Asks the data source and delegate again and shows the rows in view.
    void reloadData();
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);
    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell of a row in view, else null.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& p) const;
    QList<TableViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(const Point& p) const;
    Rect rectForRowAtIndexPath(const IndexPath& p) const;
    Rect rectForHeaderInSection(int section) const;
    void scrollToRowAtIndexPath(const IndexPath& p, TableViewScrollPosition pos, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // No delegate calls, as on the platform.
    void selectRowAtIndexPath(const IndexPath& p, bool animated, TableViewScrollPosition pos);
    void deselectRowAtIndexPath(const IndexPath& p, bool animated);
    // Cells made since the table was created (pool hits do not count).
    int cellsCreated() const { return cellsCreated_; }

    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;

protected:
    void contentOffsetChanged() override { tile(); }

private:
    friend class TableViewCell;
    struct Section {
        qreal top = 0, headerHeight = 0, footerHeight = 0;
        std::vector<qreal> rowTops; // rowTops[i] = top of row i; one extra entry = bottom of rows
        QPointer<View> header, footer;
    };
    void tile();
    void cellTouched(TableViewCell* cell, TouchPhase phase);
    void enqueue(TableViewCell* cell);
    WeakRef<TableViewDataSource> dataSource_;
    WeakRef<TableViewDelegate> tableDelegate_;
    TableViewStyle style_;
    std::vector<Section> sections_;
    QMap<IndexPath, TableViewCell*> visible_;
    QHash<QString, QList<TableViewCell*>> pool_;
    QSet<const TableViewCell*> known_;
    QPointer<View> tableHeader_, tableFooter_, backgroundView_;
    std::optional<IndexPath> selected_;
    qreal rowHeight_ = 44, headerHeight_ = 0, footerHeight_ = 0;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    QColor separatorColor_ = QColor(200, 199, 204);
    bool allowsSelection_ = true;
    bool tiling_ = false;
    int cellsCreated_ = 0;
};

} // namespace axp
