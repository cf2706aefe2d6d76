#pragma once
// What the exercise and covered transfer pages share: 45-point labelled rows over the
// option keyboard form, a six-digit code field with its code query, a field that opens a
// one-column picker instead of editing, an amount field, "提交" and "重置"; the typing
// rules, the picker sheet, the check of an answer, the confirmation drawn from the request
// that is then sent through the one request lifecycle (once; the button waits while it is
// out) and the outcome's tail. Each page gives its rows and widgets, its checks, request,
// confirmation words and what an outcome does to its form; what the two pages' screens
// draw differently is the page's Look.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "trade/derivatives/options_pages/AxOptionPageKit.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace ax {

class AxByteData;

class AxOptionFormPage : public AxViewPage,
                         public axp::TextFieldDelegate,
                         public AxPickerViewSheetDelegate,
                         public AxMoneyObserver {
    Q_OBJECT
public:
    ~AxOptionFormPage() override;

    // The input check's message ("" when the request may go on).
    virtual QString check() const = 0;
    // Checks, builds the request and opens its confirmation; a tap while one is out (or
    // open) sends nothing.
    void submitButtonPressed();

    bool orderPending() const { return pending_ || AxMoneyLifecycle::sharedManager().isBusy(this); }
    axp::TextField* stockCodeField() const { return stockCodeField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Button* submitButton() const { return submitButton_; }
    AxPickerViewSheet* sheet() const { return sheet_; }
    // The form follows the keyboard within whatever area the page is given.
    AxOptionKeyboardForm* form() const { return form_; }
    void layoutSubviews() override;

    bool onSheetDidDone() override;
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) final;

protected:
    // Where the two screens differ as drawn: the captions of their rows, the height of
    // the rows' separator line (the exercise's 0.5, the covered page's 1), the top of the
    // buttons (below six rows or five) and the title of a refused answer's alert (the
    // exercise's "错误信息", the covered page's empty one).
    struct Look {
        QStringList captions;
        double lineHeight;
        double buttonsTop;
        QString failureTitle;
    };
    AxOptionFormPage(const axp::Rect& frame, Look look);

    // The widgets of row `row`, made in the order the page shows them. The code field
    // takes six digits and calls codeChanged() on every edit; the choice field opens the
    // picker titled with its row's caption; the amount field takes digits.
    axp::TextField* addCodeField(int row, const QString& placeholder);
    axp::TextField* addChoiceField(int row);
    axp::Label* addValueLabel(int row);
    axp::TextField* addAmountField(int row, const QString& placeholder);
    // "提交" and "重置" (which runs `reset`) below the rows.
    void addButtons(std::function<void()> reset);

    // The page made with the main screen's page size and titled `title` (its createPage).
    template <class Page>
    static QObject* create(const QString& title)
    {
        auto* page = new Page(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
        page->setTitle(title);
        return page;
    }

    // The code typed changed.
    virtual void codeChanged() = 0;
    // Done of the picker (choices_ on choiceRow_ when it opened) chooses `row`.
    virtual void choose(int row) = 0;
    // The request as it would be sent now (null when the checks fail or no option
    // session is logged in).
    virtual std::unique_ptr<AxMoneyRequest> formRequest() const = 0;
    // The confirmation's message for `request` (the page may add what it shows).
    virtual QString confirmationText(AxMoneyRequest& request) const = 0;
    // What an outcome does to the form, before it is told.
    virtual void outcomeArrived(const AxMoneyOutcome& outcome) = 0;

    // Asks the code query (type 4) for the six digits typed, under `senderId`.
    void askCode(int senderId);
    // The body of an answer the gate takes and the counter accepted; a refusal shows the
    // page's alert. Null for every other answer.
    const AxByteData* takeGated(AxNetEvent& event);
    void endEditing();
    void setPending(bool on);

    AxOptionKeyboardForm* form_ = nullptr;
    axp::TextField* stockCodeField_ = nullptr;
    // The field that opens the picker, the picker's rows and the row chosen, its sheet.
    axp::TextField* choiceField_ = nullptr;
    QStringList choices_;
    int choiceRow_ = 0;
    QPointer<AxPickerViewSheet> sheet_;
    axp::TextField* amountField_ = nullptr;
    axp::Button* submitButton_ = nullptr;
    axp::Button* resetButton_ = nullptr;
    // One cycle per the inputs the page's queries declare: a late answer is not the
    // current one's; a change refresh() finds withdraws an open confirmation.
    AxAnswerGate gate_{this};

private:
    const Look look_;
    QString choiceTitle_;
    bool pending_ = false;
};

} // namespace ax
