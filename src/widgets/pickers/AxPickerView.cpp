#include "widgets/pickers/AxPickerView.h"
#include "MainFrame/shell/AxAppDelegate.h"

namespace ax {

AxPickerView::AxPickerView(std::int64_t column, axp::View* superview)
    : axp::PickerView(axp::Rect(0, 0, AxPageWidth, 216), superview) {
    setShowsSelectionIndicator(true);
    setDataSource(this);
    setDelegate(this);
    setColumn(column);
}

const std::optional<QStringList>* AxPickerView::rowsOf(int component) const {
    return component >= 0 && component < 3 ? &data_[component] : nullptr;
}

void AxPickerView::selectRow(int row, int component, bool animated) {
    currentrow_ = row;
    currentcolumn_ = component;
    axp::PickerView::selectRow(row, component, animated);
}

int AxPickerView::numberOfComponentsInPickerView(axp::PickerView*) { return int(column_); }

int AxPickerView::pickerViewNumberOfRowsInComponent(axp::PickerView*, int component) {
    const auto* rows = rowsOf(component);
    return rows && *rows ? int((*rows)->size()) : 0;
}

qreal AxPickerView::pickerViewWidthForComponent(axp::PickerView*, int component) {
    if (column_ == 0) return 0;
    const qreal automatic = (AxPageWidth - 20) / double(column_);
    if (component < 0 || component >= 3) return automatic;
    return widths_[component] > 0 ? qreal(widths_[component]) : automatic;
}

std::optional<QString> AxPickerView::pickerViewTitleForRowForComponent(axp::PickerView*, int row, int component) {
    const auto* rows = rowsOf(component);
    if (!rows || !*rows || row < 0 || row >= (*rows)->size()) return std::nullopt;
    return (*rows)->at(row);
}

void AxPickerView::pickerViewDidSelectRowInComponent(axp::PickerView*, int row, int component) {
    currentrow_ = row;
    currentcolumn_ = component;
    AxPickerViewDelegate* d = backDelegate_.get();
    if (!d) return;
    if (component < 0 || component > 2) {
        d->onSelectResponse(std::nullopt);
        return;
    }
    d->onSelectResponse(QVariantMap{{QStringLiteral("row"), QString::number(row)},
                                    {QStringLiteral("component"), QString::number(component)}});
}

} // namespace ax
