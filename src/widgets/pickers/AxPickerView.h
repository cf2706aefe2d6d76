#pragma once
// A wheel picker of one to three columns, each fed by a list of strings, that
// reports every wheel change to its back delegate.
#include "platform/ui/PickerView.h"

#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <optional>

namespace ax {

class AxPickerViewDelegate : public axp::Observed {
public:
    // {"row": row as decimal text, "component": "0" | "1" | "2"}; nothing for a
    // component beyond the third.
    virtual void onSelectResponse(const std::optional<QVariantMap>& selection) = 0;
};

class AxPickerView : public axp::PickerView, public axp::PickerViewDataSource, public axp::PickerViewDelegate {
    Q_OBJECT
public:
    // Full page width, 216 high; more than three columns are three.
    explicit AxPickerView(std::int64_t column, axp::View* superview = nullptr);

    const std::optional<QStringList>& dataSourceOne() const { return data_[0]; }
    void setDataSourceOne(const std::optional<QStringList>& rows) { data_[0] = rows; }
    const std::optional<QStringList>& dataSourceTwo() const { return data_[1]; }
    void setDataSourceTwo(const std::optional<QStringList>& rows) { data_[1] = rows; }
    const std::optional<QStringList>& dataSourceThree() const { return data_[2]; }
    void setDataSourceThree(const std::optional<QStringList>& rows) { data_[2] = rows; }
    AxPickerViewDelegate* backDelegate() const { return backDelegate_.get(); }
    void setBackDelegate(AxPickerViewDelegate* d) { backDelegate_ = d; }
    std::int64_t column() const { return column_; }
    void setColumn(std::int64_t c) { column_ = std::clamp<std::int64_t>(c, 0, 3); }
    std::int64_t currentrow() const { return currentrow_; }
    void setCurrentrow(std::int64_t r) { currentrow_ = r; }
    std::int64_t currentcolumn() const { return currentcolumn_; }
    void setCurrentcolumn(std::int64_t c) { currentcolumn_ = c; }
    std::int64_t columnWidthOne() const { return widths_[0]; }
    void setColumnWidthOne(std::int64_t w) { widths_[0] = w; }
    std::int64_t columnWidthTwo() const { return widths_[1]; }
    void setColumnWidthTwo(std::int64_t w) { widths_[1] = w; }
    std::int64_t columnWidthThree() const { return widths_[2]; }
    void setColumnWidthThree(std::int64_t w) { widths_[2] = w; }
    std::int64_t rowHeight() const { return rowHeight_; }
    void setRowHeight(std::int64_t h) { rowHeight_ = h; }

    // Records the row and column as current, then selects as the platform does.
    void selectRow(int row, int component, bool animated) override;

    int numberOfComponentsInPickerView(axp::PickerView*) override;
    int pickerViewNumberOfRowsInComponent(axp::PickerView*, int component) override;
    qreal pickerViewWidthForComponent(axp::PickerView*, int component) override;
    qreal pickerViewRowHeightForComponent(axp::PickerView*, int) override { return qreal(rowHeight_); }
    std::optional<QString> pickerViewTitleForRowForComponent(axp::PickerView*, int row, int component) override;
    void pickerViewDidSelectRowInComponent(axp::PickerView*, int row, int component) override;

private:
    const std::optional<QStringList>* rowsOf(int component) const;
    std::optional<QStringList> data_[3];
    std::int64_t widths_[3] = {0, 0, 0};
    axp::WeakRef<AxPickerViewDelegate> backDelegate_;
    std::int64_t column_ = 1;
    std::int64_t currentrow_ = 0;
    std::int64_t currentcolumn_ = 0;
    std::int64_t rowHeight_ = 50;
};

} // namespace ax
