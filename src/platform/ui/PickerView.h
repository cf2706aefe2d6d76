#pragma once
// A wheel picker: components (columns) of rows fed by a data source, titles and
// sizes from a delegate, one selected row per component drawn in the middle band.
// selectRow (code) tells nobody; a user's spin (userSelectRow, or a tap above or
// below the band) moves one component and tells the delegate.
#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

#include <QString>
#include <optional>

namespace axp {

class PickerView;

class PickerViewDataSource : public Observed {
public:
    virtual int numberOfComponentsInPickerView(PickerView* picker) = 0;
    virtual int pickerViewNumberOfRowsInComponent(PickerView* picker, int component) = 0;
};

class PickerViewDelegate : public Observed {
public:
    // 0 or less: the width is shared out equally.
    virtual qreal pickerViewWidthForComponent(PickerView*, int) { return 0; }
    virtual qreal pickerViewRowHeightForComponent(PickerView*, int) { return 32; }
    virtual std::optional<QString> pickerViewTitleForRowForComponent(PickerView*, int, int) { return std::nullopt; }
    virtual void pickerViewDidSelectRowInComponent(PickerView*, int, int) {}
};

class PickerView : public View {
    Q_OBJECT
public:
    explicit PickerView(const Rect& frame = Rect(), View* superview = nullptr);

    PickerViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(PickerViewDataSource* d) { dataSource_ = d; }
    PickerViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PickerViewDelegate* d) { delegate_ = d; }
    bool showsSelectionIndicator() const { return indicator_; }
    void setShowsSelectionIndicator(bool on) { indicator_ = on; update(); }

    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    Size rowSizeForComponent(int component) const;
    // -1 when the component has no rows.
    int selectedRowInComponent(int component) const;
    // Selects without telling the delegate; the row is kept within the rows.
    virtual void selectRow(int row, int component, bool animated);
    void reloadComponent(int component);
    void reloadAllComponents();

    // The user spins `component` to `row`: selects it and tells the delegate.
    // Returns false when there is no such row.
    bool userSelectRow(int row, int component);
    // The title drawn for a row (empty when the delegate gives none).
    QString titleForRow(int row, int component) const;
    // Left edge and width of each component, in this view's coordinates.
    QList<std::pair<qreal, qreal>> componentColumns() const;
    // The cell a row's title is drawn in when the row is `offset` rows from the selected one.
    Rect titleCell(int component, int offset) const;
    // The font a row's title is drawn with: the picker's own size, or smaller, whole, when
    // the title is wider than its cell.
    QFont titleFont(int row, int component) const;

    void drawRect(QPainter& p, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

private:
    WeakRef<PickerViewDataSource> dataSource_;
    WeakRef<PickerViewDelegate> delegate_;
    mutable QList<int> selected_;
    bool indicator_ = false;
};

} // namespace axp
