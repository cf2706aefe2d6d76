#include "widgets/form/AxFormPicker.h"

#include <utility>

#include "platform/Timer.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AxFormPickerBase::AxFormPickerBase(axp::TextField* field, const QString& sheetTitle)
    : QObject(field), field_(field), title_(sheetTitle)
{
    if (field)
        field->setDelegate(this);
}

AxFormPickerBase::~AxFormPickerBase()
{
    if (sheet_)
        sheet_->disMissView();
}

bool AxFormPickerBase::textFieldShouldBeginEditing(axp::TextField*)
{
    open();
    return false;
}

void AxFormPickerBase::open()
{
    if (sheet_)
        return;
    axp::postToMain(
        [this] {
            const QStringList rows = shownTexts();
            if (rows.isEmpty() || sheet_)
                return;
            sheet_ = AxPickerViewSheet::showOneColumn(rows, std::max(selected_, 0), title_, this);
        },
        this);
}

bool AxFormPickerBase::onSheetDidDone()
{
    int row = selected_;
    if (sheet_)
        if (auto* picker = dynamic_cast<AxPickerView*>(sheet_->currentView()))
            row = int(picker->currentrow());
    sheet_ = nullptr;
    const int n = int(shownTexts().size());
    if (row >= 0 && row < n)
        choose(row);
    return true;
}

bool AxFormPickerBase::onSheetDidCancel()
{
    // The previous choice stays, whatever row the sheet was turned to.
    sheet_ = nullptr;
    return true;
}

void AxFormPickerBase::setSelectedIndex(int index)
{
    if (index >= 0 && index < int(shownTexts().size()))
        choose(index);
}

void AxFormPickerBase::listChanged()
{
    const QStringList rows = shownTexts();
    const int n = int(rows.size());
    if (sheet_) // the rows under an open sheet are gone: it closes, nothing chosen from it
        sheet_->disMissView();
    sheet_ = nullptr;
    const int clamped = n == 0 ? -1 : std::clamp(selected_ < 0 ? 0 : selected_, 0, n - 1);
    if (clamped != selected_ || (clamped >= 0 && field_ && field_->text() != rows[clamped]))
        choose(clamped);
}

void AxFormPickerBase::select(int index)
{
    auto told = std::exchange(onChosen_, {});
    choose(index);
    onChosen_ = std::move(told);
}

void AxFormPickerBase::choose(int index)
{
    selected_ = index;
    const QStringList rows = shownTexts();
    if (field_)
        field_->setText(index >= 0 && index < rows.size() ? rows[index] : QString());
    if (onChosen_)
        onChosen_(index);
}

} // namespace ax
