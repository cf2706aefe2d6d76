#pragma once
// The cash repayment pages of the credit account. "margindirectmoney" repays financing
// debt from the account's cash: automatically in the counter's order, or (where
// `margin_money_pay_back_way` item 0 offers it) one financing contract picked from 720;
// the figures come from the debt summary 705 (需还款额 is the amount due) and the chosen
// contract; "还款" builds the 707 request and hands it to the one request lifecycle, whose
// "还款确认" is drawn from it. "marginterestmoney" pays the interest and fees of one
// securities-lending contract picked from 706, always by contract.
//
// The figures belong to their moment (trade/session/AxAnswerGate): the summary to the
// account, the contract list to the account and the way it was asked for, so a list of the
// designated way that comes after the customer went back to the automatic way is dropped.
// The chosen contract is kept by its identity (its number and open date): a list without it
// clears the choice until the customer picks again. A change of the way, the contract or
// the amount withdraws an open confirmation.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginContractModel.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>

namespace axp {
class Button;
class Label;
} // namespace axp

namespace ax {

class AxPickerView;

class AxMarginDirectMoney : public AxViewPage,
                            public axp::AlertViewDelegate,
                            public AxPickerViewSheetDelegate,
                            public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kSummarySender = 100, kRepaySender = 200, kContractSender = 1013 };
    static constexpr int kConfirmTag = 3000;
    static QObject* createPage(const QVariant& params);

    AxMarginDirectMoney(const axp::Rect& frame, bool interest);
    ~AxMarginDirectMoney() override;

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxMarginDirectMoney>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    bool interest() const { return interest_; }
    int kindIndex() const { return kindIndex_; }
    const QStringList& kindArray() const { return kindArray_; }
    const QList<AxMarginContractModel>& contractArray() const { return contracts_->items(); }
    // The chosen contract's row in the list, -1 when none is chosen.
    int contractIndex() const { return contracts_->selectedIndex(); }
    const AxMarginContractModel* chosenContract() const { return contracts_->chosen(); }
    AxFormPicker<AxMarginContractModel>* contractPicker() const { return contracts_; }
    axp::TextField* kindField() const { return kindField_; }
    axp::TextField* contractField() const { return contractField_; }
    axp::TextField* returnMoneyField() const { return returnMoneyField_; }
    axp::Label* enableMoneyLabel() const { return enableMoneyLabel_; }
    axp::Label* financeMoneyLabel() const { return financeMoneyLabel_; }
    axp::Label* financeCoseLabel() const { return financeCoseLabel_; }
    axp::Label* financeInterestLabel() const { return financeInterestLabel_; }
    axp::Label* mustMoneyLabel() const { return mustMoneyLabel_; }
    axp::Button* submitButton() const { return submitButton_; }
    QString confirmMessage() const { return confirmMessage_; }
    bool repayPending() const { return AxMoneyLifecycle::sharedManager().isBusy(this); }

    void showPayModelPicker();
    void showContractPicker();
    void choosePayMode(int row);
    void chooseContract(int row);
    void submit();
    void resetInputField();

    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    bool onSheetDidDone() override;
    bool onSheetDidCancel() override { return true; }
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void realign();
    void sendSummaryRequest();
    void sendContractRequest();
    // The 707 request of the form as it will be sent; null when no contract is chosen.
    std::unique_ptr<AxMoneyRequest> repayRequest();
    void selectedContract(const AxMarginContractModel* c);
    void responseForSummary(AxTablePacket& answer);
    void responseForContracts(AxTablePacket& answer);
    // The inputs the figures belong to: the credit account and the way.
    AxFormKey accountKey() const;
    AxFormKey contractsKey() const;
    void showSheet(const QStringList& rows, int selected, const QString& title, int type);

    bool interest_ = false;
    int kindIndex_ = 0;
    QStringList kindArray_;
    AxAnswerGate gate_{this};
    AxFormPicker<AxMarginContractModel>* contracts_ = nullptr;
    AxFormKey listedFor_; // the key of the list the picker holds
    // The way is chosen, never typed: a tap on its field opens the sheet.
    struct WayFieldRelay : axp::TextFieldDelegate {
        AxMarginDirectMoney* page = nullptr;
        bool textFieldShouldBeginEditing(axp::TextField*) override;
    } wayRelay_;
    int sheetType_ = 0;
    QString confirmMessage_;
    QPointer<AxPickerViewSheet> sheet_;
    QPointer<AxPickerView> picker_;
    QList<axp::Label*> hints_; // in the order of the rows
    axp::TextField* kindField_;
    axp::Button* kindButton_;
    axp::TextField* contractField_;
    axp::Button* contractButton_;
    axp::Label* enableMoneyLabel_;
    axp::Label* financeMoneyLabel_;
    axp::Label* financeCoseLabel_;
    axp::Label* financeInterestLabel_;
    axp::Label* mustMoneyLabel_;
    axp::TextField* returnMoneyField_;
    axp::Button* submitButton_;
    axp::Button* resetButton_ = nullptr;
};

class AxMarginInterestMoneyPage : public AxMarginDirectMoney {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxMarginInterestMoneyPage(const axp::Rect& frame) : AxMarginDirectMoney(frame, true) {}
};

} // namespace ax
