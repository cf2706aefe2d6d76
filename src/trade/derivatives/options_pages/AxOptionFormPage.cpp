#include "trade/derivatives/options_pages/AxOptionFormPage.h"

#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Label.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

namespace {
using Kit = AxOptionPageKit;
// A row of the form: 45 points high; its widget 30 high, 7 below the row's top, at x 112.
constexpr double kRowHeight = 45;
axp::Rect rowRect(int row, double width) { return axp::Rect(112, kRowHeight * row + 7, width, 30); }
} // namespace

AxOptionFormPage::AxOptionFormPage(const axp::Rect& frame, Look look) : AxViewPage(frame), look_(std::move(look))
{
    setMenuStatus(2);
    setBackgroundColor(QColor(QStringLiteral("#f3f3f4")));
    const double w = frame.width();
    form_ = new AxOptionKeyboardForm(axp::Rect(0, 0, w, frame.height()), this);
    for (int i = 0; i < look_.captions.size(); ++i) {
        Kit::strip(form_, kRowHeight * i, w, look_.lineHeight);
        Kit::caption(form_, axp::Rect(10, kRowHeight * i + 7, 102, 30), look_.captions[i], 14);
    }
}

AxOptionFormPage::~AxOptionFormPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_)
        sheet_->setSheetDelegate(nullptr);
}

void AxOptionFormPage::layoutSubviews()
{
    AxViewPage::layoutSubviews();
    form_->setFrame(axp::Rect(0, 0, width(), height()));
    if (!form_->isScrollEnabled())
        form_->setContentSize(axp::Size(width(), height()));
}

// --- the form's widgets ----------------------------------------------------------------------

axp::TextField* AxOptionFormPage::addCodeField(int row, const QString& placeholder)
{
    stockCodeField_ = Kit::entryField(form_, rowRect(row, width() - 122), placeholder, 14, false);
    static_cast<AxTextField*>(stockCodeField_)->setAxKeyboardType(AxKeyboardNumber);
    stockCodeField_->setDelegate(this);
    stockCodeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    return stockCodeField_;
}

axp::TextField* AxOptionFormPage::addChoiceField(int row)
{
    choiceField_ = Kit::choiceField(form_, rowRect(row, width() - 112), 14, false);
    choiceField_->setDelegate(this);
    choiceTitle_ = look_.captions.value(row);
    return choiceField_;
}

axp::Label* AxOptionFormPage::addValueLabel(int row) { return Kit::valueLabel(form_, rowRect(row, width() - 122), 14); }

axp::TextField* AxOptionFormPage::addAmountField(int row, const QString& placeholder)
{
    amountField_ = Kit::entryField(form_, rowRect(row, width() - 122), placeholder, 14, false);
    amountField_->setNumberInput(0);
    static_cast<AxTextField*>(amountField_)->setAxKeyboardType(AxKeyboardNumber);
    amountField_->setDelegate(this);
    return amountField_;
}

void AxOptionFormPage::addButtons(std::function<void()> reset)
{
    const double c = (width() - 40) / 2;
    submitButton_ = Kit::formButton(form_, axp::Rect(10, look_.buttonsTop, c, 45), QStringLiteral("提交"), "trade_btn_buy");
    submitButton_->setKeptAboveKeyboard(true);
    submitButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitButtonPressed(); }, this);
    resetButton_ = Kit::formButton(form_, axp::Rect(c + 30, look_.buttonsTop, c, 45), QStringLiteral("重置"), "trade_btn_clear");
    resetButton_->addTarget(axp::ControlEventTouchUpInside, [reset = std::move(reset)](axp::Control*) { reset(); }, this);
}

// --- typing ----------------------------------------------------------------------------------

bool AxOptionFormPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != choiceField_)
        return true;
    endEditing();
    if (!sheet_)
        sheet_ = AxPickerViewSheet::showOneColumn(choices_, choiceRow_, choiceTitle_, this);
    return false;
}

bool AxOptionFormPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                               axp::TextRange range,
                                                                               const QString& text)
{
    return Kit::takesTyping(field, range, text, {{stockCodeField_, Kit::kCodeTyping}, {amountField_, Kit::kAmountTyping}});
}

bool AxOptionFormPage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

void AxOptionFormPage::endEditing()
{
    // The choice field never edits; the code and amount fields give up the keyboard.
    for (axp::TextField* f : {stockCodeField_, amountField_})
        f->resignFirstResponder();
}

bool AxOptionFormPage::onSheetDidDone()
{
    const auto* picker = sheet_ ? dynamic_cast<AxPickerView*>(sheet_->currentView()) : nullptr;
    choose(picker ? int(picker->currentrow()) : choiceRow_);
    return true;
}

// --- requests and answers --------------------------------------------------------------------

void AxOptionFormPage::askCode(int senderId)
{
    auto p = std::make_shared<AxQurnStockExQuery>();
    p->setType(4);
    p->setCount(10);
    p->setCode(stockCodeField_->text());
    Kit::send(p, senderId, this, &gate_);
}

const AxByteData* AxOptionFormPage::takeGated(AxNetEvent& event)
{
    if (!gate_.take(event))
        return nullptr;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        if (window())
            AxFutsPageKit::alert(look_.failureTitle, v.errorInfo, {QStringLiteral("确定")});
        return nullptr;
    }
    return event.getMessageBody();
}

// --- submitting ------------------------------------------------------------------------------

void AxOptionFormPage::submitButtonPressed()
{
    endEditing();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || orderPending())
        return;
    const QString problem = check();
    std::unique_ptr<AxMoneyRequest> request = problem.isEmpty() ? formRequest() : nullptr;
    if (Kit::refused(problem, request.get()))
        return;
    const QString message = confirmationText(*request);
    gate_.confirm(std::move(request), Kit::confirmation(message, this, [this] { setPending(true); }));
}

void AxOptionFormPage::setPending(bool on)
{
    pending_ = on;
    submitButton_->setEnabled(!on);
}

bool AxOptionFormPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    setPending(false);
    outcomeArrived(o);
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

} // namespace ax
