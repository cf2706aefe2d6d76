#pragma once
// The covered transfer page ("optioncovered", "备兑划转"): locks underlying securities
// for covered calls or unlocks them. The customer chooses the direction, types a code
// and an amount; the page shows the security's name and the most that can be moved
// (9130) and sends the transfer (9131) with the client's ordinary and option fund
// accounts through the one request lifecycle (confirmed from the transfer that is sent,
// once). The exchange and account are those of the code typed last: until its search
// has answered, no transfer goes.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/derivatives/options_pages/AxOptionPageKit.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>

namespace axp {
class Button;
class Label;
} // namespace axp

namespace ax {

class AxOptionCoveredPage : public AxViewPage,
                            public axp::TextFieldDelegate,
                            public AxPickerViewSheetDelegate,
                            public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kCodeSender = 1001, kAmountSender = 1002 };

    static QObject* createPage(const QVariant& params);
    explicit AxOptionCoveredPage(const axp::Rect& frame);
    ~AxOptionCoveredPage() override;

    // Row 0 "备兑证券锁定" (entrust_bs "1"), row 1 "备兑证券解锁" ("2").
    static QStringList typeTitles();
    QString entrustBs() const { return typeRow_ == 1 ? QStringLiteral("2") : QStringLiteral("1"); }
    void chooseType(int row);
    QString check() const;
    void submitButtonPressed();
    // The transfer as it would be sent now (null when the checks fail).
    std::unique_ptr<AxMoneyRequest> transferRequest() const;
    void resetButtonPressed();

    const QString& exchangeType() const { return exchangeType_; }
    bool orderPending() const { return pending_ || AxMoneyLifecycle::sharedManager().isBusy(this); }
    axp::TextField* typeField() const { return coveredTypeField_; }
    axp::TextField* stockCodeField() const { return stockCodeField_; }
    axp::Label* nameView() const { return stockNameView_; }
    axp::Label* maxView() const { return avaiBuyAmountView_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Button* submitButton() const { return submitButton_; }
    AxPickerViewSheet* sheet() const { return sheet_; }

    bool onNetResponse(AxNetEvent& event) override;
    bool onSheetDidDone() override;
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

    // The form follows the keyboard within whatever area the page is given.
    AxOptionKeyboardForm* form() const { return form_; }
    void layoutSubviews() override;

private:
    AxOptionKeyboardForm* form_ = nullptr;
    void stockCodeChanged();
    void clearTextField();
    void requestMaximum();
    void setPending(bool on);
    void endEditing();
    // The columns both requests carry: fund accounts, account (and seat), code, direction.
    template <class P>
    void fillCommon(P& p) const;

    int typeRow_ = 0;
    QString exchangeType_;
    bool pending_ = false;
    // One cycle per code and direction: a late answer is not the current one's; a change of
    // either clears the maximum shown at once and withdraws an open confirmation.
    AxAnswerGate gate_{this};
    axp::TextField* coveredTypeField_;
    axp::TextField* stockCodeField_ = nullptr;
    axp::Label* stockNameView_;
    axp::Label* avaiBuyAmountView_;
    axp::TextField* amountField_;
    axp::Button* submitButton_;
    axp::Button* resetButton_;
    QPointer<AxPickerViewSheet> sheet_;
};

} // namespace ax
