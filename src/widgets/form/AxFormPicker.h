#pragma once
// A picker field of a business form (an account, a product, a status): the field never
// takes the keyboard; a tap opens a one-column picker sheet on a later turn of the main
// loop (so the refused begin-editing has ended first). The form keeps the chosen model
// object itself - never recovered from the text the field shows. "确定" takes the row the
// sheet shows; "取消" (or the backdrop) leaves the previous choice in force. The choice is
// kept by the row's identity (an entrust number, a contract, an account; the text shown
// when the picker is given none), never by its place: a new list keeps the chosen row
// wherever it stands now, and a choice whose row is gone is cleared (the field empties,
// the chosen callback hears -1) until the customer chooses again. The first list a picker
// gets chooses its first row; a picker whose first row is the natural default (the
// accounts of the security's market) takes it also when its chosen row is gone
// (setChoosesFirst).
//
//   auto* accounts = new AxFormPicker<AxStockAccountModel>(field, QStringLiteral("股东账号"),
//       [](const AxStockAccountModel& a) { return a.accountKey(); },
//       [](const AxStockAccountModel& a) { return a.exchangeType + a.stockAccount; });
//   accounts->setItems(list);
//   if (const AxStockAccountModel* a = accounts->chosen()) request.insertValue(a->stockAccount, ...);
//
// The picker is a Qt child of its field and goes with it.
#include "platform/ui/TextField.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace ax {

class AxFormPickerBase : public QObject, public axp::TextFieldDelegate, public AxPickerViewSheetDelegate {
public:
    AxFormPickerBase(axp::TextField* field, const QString& sheetTitle);
    ~AxFormPickerBase() override;

    // The chosen row, or -1.
    int selectedIndex() const { return selected_; }
    // The identity of the chosen row; empty when nothing is chosen.
    const QString& chosenIdentity() const { return chosenId_; }
    // Opens the sheet on a later turn of the main loop (nothing for an empty list).
    void open();
    // The open sheet, or null.
    AxPickerViewSheet* sheet() const { return sheet_; }
    // Chooses `index` for the form (a model shown from elsewhere): the field shows it; the
    // chosen callback is not told.
    void select(int index);
    // Chooses row `index` as Done would (a page that follows another choice, the account
    // of a security's exchange); nothing for a row outside the list.
    void setSelectedIndex(int index);
    // Told after every choice (Done, or a new list that changed the choice).
    void setOnChosen(std::function<void(int index)> f) { onChosen_ = std::move(f); }
    // A new list without the chosen row chooses its first row instead of nothing.
    void setChoosesFirst(bool on) { choosesFirst_ = on; }

    bool textFieldShouldBeginEditing(axp::TextField*) override;
    bool onSheetDidDone() override;
    bool onSheetDidCancel() override;

protected:
    virtual QStringList shownTexts() const = 0;
    // The rows' identities in list order (by default the texts shown).
    virtual QStringList identities() const { return shownTexts(); }
    // After the list changed: the chosen row found again by its identity, or the choice
    // cleared when it is gone (the first row for the first list).
    void listChanged();

private:
    void choose(int index);
    QPointer<axp::TextField> field_;
    QString title_;
    QPointer<AxPickerViewSheet> sheet_;
    int selected_ = -1;
    QString chosenId_;
    bool everChosen_ = false;
    bool choosesFirst_ = false;
    std::function<void(int)> onChosen_;
};

template <class T>
class AxFormPicker : public AxFormPickerBase {
public:
    // `identity` names a row whatever its place (none: the text shown).
    AxFormPicker(axp::TextField* field, const QString& sheetTitle, std::function<QString(const T&)> shown,
                 std::function<QString(const T&)> identity = {})
        : AxFormPickerBase(field, sheetTitle), shown_(std::move(shown)), identity_(std::move(identity))
    {
    }
    void setItems(QList<T> items)
    {
        items_ = std::move(items);
        listChanged();
    }
    const QList<T>& items() const { return items_; }
    // The model object chosen, or null.
    const T* chosen() const { return selectedIndex() >= 0 && selectedIndex() < items_.size() ? &items_[selectedIndex()] : nullptr; }

protected:
    QStringList shownTexts() const override
    {
        QStringList out;
        for (const T& t : items_)
            out << shown_(t);
        return out;
    }
    QStringList identities() const override
    {
        if (!identity_)
            return shownTexts();
        QStringList out;
        for (const T& t : items_)
            out << identity_(t);
        return out;
    }

private:
    QList<T> items_;
    std::function<QString(const T&)> shown_;
    std::function<QString(const T&)> identity_;
};

} // namespace ax
