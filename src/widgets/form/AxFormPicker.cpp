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
    if (sheet_) // the rows under an open sheet are gone: it closes, nothing chosen from it
        sheet_->disMissView();
    sheet_ = nullptr;
    // The chosen row wherever it stands now; gone, the choice goes with it.
    const int at = chosenId_.isEmpty() ? -1 : int(identities().indexOf(chosenId_));
    if (at < 0) {
        if ((!everChosen_ || choosesFirst_) && !rows.isEmpty())
            choose(0);
        else if (selected_ >= 0 || (field_ && !field_->text().isEmpty()))
            choose(-1);
        return;
    }
    selected_ = at;
    if (field_ && field_->text() != rows[at])
        field_->setText(rows[at]);
}

void AxFormPickerBase::select(int index)
{
    auto told = std::exchange(onChosen_, {});
    choose(index);
    onChosen_ = std::move(told);
}

void AxFormPickerBase::choose(int index)
{
    const QStringList rows = shownTexts();
    index = index >= 0 && index < rows.size() ? index : -1;
    selected_ = index;
    chosenId_ = index >= 0 ? identities().value(index) : QString();
    everChosen_ = true;
    if (field_)
        field_->setText(index >= 0 && index < rows.size() ? rows[index] : QString());
    if (onChosen_)
        onChosen_(index);
}

} // namespace ax
