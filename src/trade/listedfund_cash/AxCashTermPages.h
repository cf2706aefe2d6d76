#pragma once
// The two cash-management pages that set something of the registration for a term, long
// (the date "00000000") or until a chosen day, after loading the registration (7470):
// - "cashProtocolStatusMaintain": the status, normal or paused (7471 with ofcash_status
//   "0" or "1"; a normal status until a day carries it as pause_expiry_date);
// - "cashReatainSharePage": the retained amount (28503, with expiry_date only for a term).
// "设定" is offered only once the registration has loaded, so a change never goes out
// without its product.
#include "trade/listedfund_cash/AxCashFormPage.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/form/AxTypingRule.h"
#include "widgets/pickers/AxPickerViewSheet.h"

namespace axp {
class DatePicker;
}

namespace ax {

class AxCashTermPage : public AxCashFormPage,
                       public axp::TextFieldDelegate,
                       public AxPickerViewSheetDelegate,
                       public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    static constexpr int kLoadSender = 201;
    AxCashTermPage(const axp::Rect& frame);

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxCashTermPage>(sel) || AxCashFormPage::respondsTo(sel);
    }
    void componentDidDisplay() override;

    AxCheckBoxWidgets* longTermBox() const { return longTermBox_; }
    axp::TextField* deadlineField() const { return deadlineField_; }
    axp::Button* setButton() const { return setButton_; }
    // The registration's row as loaded (empty before).
    const QMap<QString, QString>& registration() const { return registration_; }
    bool loaded() const { return loaded_; }

    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool onSheetDidDone() override;
    virtual void confirmPressed() = 0;

protected:
    // Adds the long-term and deadline rows (after the page's own).
    void addTermRows();
    // Shows the term of `date`: long-term for "00000000", else that day.
    void showTerm(const QString& date);
    void layoutBelowForm() override;
    virtual void registrationLoaded() = 0;
    // Opens the status picker (the status page).
    virtual void openPicker(axp::TextField* field) { (void)field; }
    virtual bool pickerDone(int row) { (void)row; return false; }
    void failed() override;
    // The registration read again (at once when the page is on screen, else at its next
    // display), nothing to set until it is in: the form then shows what the counter holds.
    void readAgain();

    axp::Button* setButton_;
    axp::Button* resetButton_ = nullptr;
    QPointer<AxPickerViewSheet> sheet_;

private:
    AxCheckBoxWidgets* longTermBox_ = nullptr;
    axp::TextField* deadlineField_ = nullptr;
    QPointer<axp::DatePicker> datePicker_;
    QMap<QString, QString> registration_;
    bool loaded_ = false;
};

class AxCashProtocolStatusMaintain : public AxCashTermPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxCashProtocolStatusMaintain(const axp::Rect& frame);
    axp::TextField* statusField() const { return statusField_; }
    void confirmPressed() override;

protected:
    void registrationLoaded() override;
    void openPicker(axp::TextField* field) override;
    bool pickerDone(int row) override;
    QString placedText(const AxMoneyOutcome&) const override { return QStringLiteral("设置成功!"); }
    void placed(const AxMoneyOutcome& outcome) override;

private:
    axp::TextField* statusField_;
};

class AxCashRetainShare : public AxCashTermPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxCashRetainShare(const axp::Rect& frame);
    axp::Label* currentLabel() const { return currentLabel_; }
    axp::TextField* amountField() const { return amountField_; }
    void confirmPressed() override;

protected:
    void registrationLoaded() override;
    QString placedText(const AxMoneyOutcome&) const override { return QStringLiteral("设置成功!"); }
    void placed(const AxMoneyOutcome& outcome) override;
    // A setting of unknown outcome may be what the counter keeps now: its figure is asked again.
    void moneyFailed(const AxMoneyOutcome& outcome) override;

private:
    axp::Label* currentLabel_;
    axp::TextField* amountField_;
    AxNumberFilter amountFilter_;
    QString sentAmount_;
};

} // namespace ax
